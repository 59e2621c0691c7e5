// `ortwal-calc inspect FILE [--W1 V --Zn1 N] [--M1 V --D1 V] [--W2 ...] [--M2 ...]
// [--aw V] [--json] [--strict] [--report OUT]`: the geometric calculation as
// `geometry` makes it, then the inspection window's command on the sizes given.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "forms/inspection_form.h"
#include "report_output.h"
#include "session.h"
#include "summary.h"
#include "support/json_writer.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

struct InspectArgs {
  std::string path;
  bool json = false;
  bool strict = false;
  std::string report;
  /// Per gear the values for the boxes W, Zn, M, D; for the pair aw.
  struct Gear {
    std::optional<double> W, Zn, M, Dr;
  };
  Gear gears[2];
  std::optional<double> Aw;
};

std::optional<double> parsed(const std::string& text, bool whole) {
  if (!whole) return ParseReal(text);
  const std::optional<int32_t> n = ParseInteger(text);
  return n ? std::optional<double>(*n) : std::nullopt;
}

// The options that take a number: per gear W, Zn (a whole number), M, D; aw.
struct NumberOption {
  std::string spelling;
  std::optional<double>* value;
  bool whole;
};

std::vector<NumberOption> numberOptions(InspectArgs& a) {
  std::vector<NumberOption> options;
  for (int gear : {1, 2}) {
    InspectArgs::Gear& g = a.gears[gear - 1];
    const std::string n = std::to_string(gear);
    options.insert(
        options.end(),
        {{"--W" + n, &g.W, false}, {"--Zn" + n, &g.Zn, true}, {"--M" + n, &g.M, false}, {"--D" + n, &g.Dr, false}});
  }
  options.push_back({"--aw", &a.Aw, false});
  return options;
}

bool parseArgs(const Options& options, InspectArgs& out) {
  const std::vector<std::string>& args = options.args;
  const std::vector<NumberOption> numbers = numberOptions(out);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto number =
        std::find_if(numbers.begin(), numbers.end(), [&](const NumberOption& o) { return o.spelling == arg; });
    if (number != numbers.end()) {
      *number->value = i + 1 < args.size() ? parsed(args[i + 1], number->whole) : std::nullopt;
      if (!*number->value) {
        UsageError("inspect: " + Message(number->whole ? "после %s нужно целое число" : "после %s нужно число", {arg}));
        return false;
      }
      ++i;
    } else if (arg == "--json") {
      out.json = true;
    } else if (arg == "--strict") {
      out.strict = true;
    } else if (arg == "--report") {
      if (i + 1 >= args.size() || !IsReportPath(args[i + 1])) {
        UsageError(Message("%s: после --report нужен файл .pdf или .html", {"inspect"}));
        return false;
      }
      out.report = args[++i];
    } else if (out.path.empty() && (arg.empty() || arg[0] != '-')) {
      out.path = arg;
    } else {
      UsageError(Message("%s: лишний аргумент «%s»", {"inspect", arg}));
      return false;
    }
  }
  if (out.path.empty()) {
    UsageError(Message("%s: не задан файл данных", {"inspect"}));
    return false;
  }
  if (!out.gears[0].W && !out.gears[0].M && !out.gears[1].W && !out.gears[1].M) {
    UsageError(Message("inspect: задайте измеренный размер: --W1, --M1, --W2 или --M2"));
    return false;
  }
  return true;
}

// A given value into its box as typed; an absent one leaves the box as shown.
void typeInto(NumBox& box, const std::optional<double>& x) {
  if (x) box.setText(ShortestNumber(*x));
}

void writeSize(JsonWriter& json, const std::optional<SizeInspection>& size, SizeKind kind) {
  if (!size) {
    json.null();
    return;
  }
  const SizeInspection& s = *size;
  const char* broken = s.broken == BrokenLimit::upper ? "upper" : s.broken == BrokenLimit::lower ? "lower" : "none";
  json.beginObject();
  json.key("measured").value(s.measured).key("nominal").value(s.nominal);
  json.key("upperDeviation").value(s.upper + 0.0).key("lowerDeviation").value(s.lower + 0.0);  // no -0
  json.key("X").value(s.X).key("deltaSn").value(s.deltaSn);
  // A size of a gear whose limits the tables lack is judged neither way.
  if (s.judged())
    json.key("withinLimits").value(s.withinLimits()).key("brokenLimit").value(broken);
  else
    json.key("withinLimits").null().key("brokenLimit").null();
  json.key("verdict").value(SizeVerdictText(s, kind));
  const ToothSizes& e = s.equivalent;
  json.key("equivalent").beginObject();
  json.key("Zn").value(e.Zn).key("W").value(e.W).key("Dr").value(e.Dr).key("M").value(e.M);
  json.key("S_c").value(e.S_c).key("H_c").value(e.H_c);
  json.endObject().endObject();
}

void printJson(const Session& s, const InspectionResults& r) {
  JsonWriter json;
  json.beginObject().key("gears").beginArray();
  for (int i = 0; i < 2; ++i) {
    json.beginObject().key("gear").value(i + 1);
    json.key("normal");
    writeSize(json, r.gears[i].normal, SizeKind::normal);
    json.key("rollers");
    writeSize(json, r.gears[i].rollers, SizeKind::rollers);
    json.endObject();
  }
  json.endArray().key("backlash");
  if (r.backlash) {
    const BacklashInspection& b = *r.backlash;
    json.beginObject().key("Aw").value(b.Aw).key("fromThickness").value(b.fromThickness);
    json.key("fromCentreDistance").value(b.fromCentreDistance).key("jn").value(b.jn);
    json.key("positive").value(b.positive).key("verdict").value(BacklashVerdictText(b)).endObject();
  } else {
    json.null();
  }
  json.key("accepted");
  if (const std::optional<bool> verdict = r.verdict())
    json.value(*verdict);
  else
    json.null();
  json.key("missingTolerances").beginArray();
  for (const std::string& name : s.data.MissingTolerances) json.value(name);
  json.endArray().key("geometryLog").beginArray();
  for (const std::string& entry : s.geometry->log) json.value(entry);
  json.endArray().endObject();
  std::cout << json.str() << "\n";
}

void printSize(const std::string& heading, const SizeInspection& s, SizeKind kind, bool balls) {
  const SizeTexts t = SizeResultTexts(s, kind, balls);
  std::cout << "  " << heading << "\n";
  for (const std::string* line : {&t.limits, &t.shift, &t.equivalent, &t.verdict}) std::cout << "    " << *line << "\n";
}

void printSummary(const Session& s, const InspectionForm& form, const InspectionResults& r, const std::string& path) {
  const GearPairData& d = s.data;
  std::cout << Message("Контроль размеров: %s", {path}) << "\n\n" << Message("Геометрический расчет, ход расчета:")
            << "\n";
  for (const std::string& entry : s.geometry->log) std::cout << "  " << ReplaceAll(entry, "\r\n", "\n  ") << "\n";
  const bool balls = form.balls();
  for (int i = 0; i < 2; ++i) {
    const GearInspection& g = r.gears[i];
    if (!g.normal && !g.rollers) continue;
    std::cout << "\n" << Message(i == 0 ? "Шестерня" : "Колесо") << ":\n";
    if (g.normal)
      printSize(Message("Длина общей нормали W = %s мм по zn = %s",
                        {Number(g.normal->measured, 4), FixedText(g.normal->equivalent.Zn, 0, 0)}),
                *g.normal, SizeKind::normal, balls);
    if (g.rollers)
      printSize(Message(balls ? "Размер по шарикам M = %s мм, D = %s мм" : "Размер по роликам M = %s мм, D = %s мм",
                        {Number(g.rollers->measured, 4), ShortestNumber(g.rollers->equivalent.Dr)}),
                *g.rollers, SizeKind::rollers, balls);
  }
  if (r.backlash) {
    std::cout << "\n" << Message("Боковой зазор при aw = %s мм:", {Number(r.backlash->Aw, 4)}) << "\n  "
              << BacklashText(*r.backlash) << "\n  " << BacklashVerdictText(*r.backlash) << "\n";
  } else if (!d.Inspection.gears[0].empty() != !d.Inspection.gears[1].empty()) {
    std::cout << "\n" << Message("Боковой зазор: измерьте оба колеса") << "\n";
  }
  PrintMissingTolerances(std::cout, d);
  std::cout << "\n" << Message("Заключение: %s", {InspectionVerdictText(r)}) << "\n";
}

}  // namespace

int inspectCommand(const Options& options) {
  InspectArgs args;
  if (!parseArgs(options, args)) return kExitUsage;
  Session session(std::cout, std::cerr);
  session.path = args.path;
  session.json = args.json;
  if (const int status = OpenSession(options, session)) return status;
  if (const int status = RunGeometry(session)) return status;

  InspectionForm form(session.data);
  form.show();
  for (int i = 0; i < 2; ++i) {
    const InspectArgs::Gear& given = args.gears[i];
    InspectionForm::GearBoxes& boxes = form.gears[i];
    typeInto(boxes.W, given.W);
    typeInto(boxes.Zn, given.Zn);
    typeInto(boxes.M, given.M);
    typeInto(boxes.Dr, given.Dr);
  }
  typeInto(form.Aw, args.Aw);
  if (const Refusals refusals = form.calculate(); !refusals.empty()) return ReportRefusal(session, refusals);

  const InspectionResults& results = form.outcome.results;
  if (args.json)
    printJson(session, results);
  else
    printSummary(session, form, results, args.path);
  if (!args.report.empty())
    if (const int status = WriteCalculationReport(session, ReportKind::Geometry, args.report)) return status;
  return args.strict && !results.accepted() ? kExitCheckFailed : kExitOk;
}

}  // namespace ortwal::calc
