// `ortwal-calc shiftmap FILE --out OUT [--hardened] [--from X] [--to X]
// [--step S]`: the shift map of the pair as the geometry window opens it from
// its first page with the file's data, written as JSON, SVG or PNG.
#include <iostream>
#include <string>

#include "commands.h"
#include "entry/shift_map_json.h"
#include "geometry/quality.h"
#include "report_output.h"
#include "session.h"
#include "support/atomic_file.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

struct MapArgs {
  std::string path, out;
  ShiftMapOptions options;
};

bool endsWith(const std::string& s, const char* ending) {
  const std::string e = ending;
  if (s.size() < e.size()) return false;
  for (std::size_t k = 0; k < e.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - e.size() + k])) != e[k]) return false;
  return true;
}

bool parse(const Options& options, MapArgs& out) {
  const auto fail = [](const std::string& why) {
    UsageError("shiftmap: " + why);
    return false;
  };
  const std::vector<std::string>& a = options.args;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto number = [&](double& into) {
      const std::optional<double> value = i + 1 < a.size() ? ParseReal(a[i + 1]) : std::nullopt;
      if (!value) return false;
      into = *value;
      ++i;
      return true;
    };
    if (a[i] == "--out") {
      if (i + 1 >= a.size()) return fail(Message("после --out нужен файл .json, .svg или .png"));
      out.out = a[++i];
    } else if (a[i] == "--hardened") {
      out.options.tipThickness = kPointedTipLimit;
    } else if (a[i] == "--from") {
      if (!number(out.options.x1From)) return fail(Message("после %s нужно число", {"--from"}));
      out.options.x2From = out.options.x1From;
    } else if (a[i] == "--to") {
      if (!number(out.options.x1To)) return fail(Message("после %s нужно число", {"--to"}));
      out.options.x2To = out.options.x1To;
    } else if (a[i] == "--step") {
      if (!number(out.options.step)) return fail(Message("после %s нужно число", {"--step"}));
    } else if (out.path.empty() && !a[i].empty() && a[i][0] != '-') {
      out.path = a[i];
    } else {
      return fail(Message("лишний аргумент «%s»", {a[i]}));
    }
  }
  if (out.path.empty()) return fail(Message("не задан файл данных"));
  if (!(endsWith(out.out, ".json") || endsWith(out.out, ".svg") || endsWith(out.out, ".png")))
    return fail(Message("после --out нужен файл .json, .svg или .png"));
  return true;
}

}  // namespace

int shiftMapCommand(const Options& options) {
  MapArgs args;
  if (!parse(options, args)) return kExitUsage;
  Session session(std::cout, std::cerr);
  session.path = args.path;
  if (const int status = OpenSession(options, session)) return status;
  GeometryForm& form = *session.geometry;
  form.show();
  if (!form.shiftMapAvailable()) {
    Refusals why = form.unavailable;
    if (why.empty()) why.push_back({Calculation::geometry, RefusalCode::outOfRange, "VariantCalc", 0, {}});
    return ReportRefusal(session, why);
  }
  const ShiftMapOutcome drawn = CalculateShiftMap(form.shiftMapInput(), args.options);
  if (!drawn.refusals.empty()) return ReportRefusal(session, drawn.refusals);
  if (!endsWith(args.out, ".json")) return WriteShiftMapPictureFile(drawn.map, args.out);
  JsonWriter json;
  WriteShiftMapJson(json, drawn.map);
  if (const auto failure = WriteFileAtomically(args.out, json.str() + "\n")) {
    return UsageError(UnwritableMessage(args.out, *failure));
  }
  return kExitOk;
}

}  // namespace ortwal::calc
