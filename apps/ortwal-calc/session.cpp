// The shared steps of the calculation commands.
#include "session.h"

#include <iostream>

#include "entry/data_file.h"
#include "entry/geometry_json.h"
#include "entry/record_json.h"
#include "forms/messages.h"
#include "report_output.h"
#include "support/text.h"

namespace ortwal::calc {

bool ParseCalcArgs(const char* command, const Options& options, CalcArgs& out) {
  for (std::size_t i = 0; i < options.args.size(); ++i) {
    const std::string& arg = options.args[i];
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--write") {
      out.write = true;
    } else if (arg == "--strict") {
      out.strict = true;
    } else if (arg == "--report") {
      if (i + 1 >= options.args.size() || !IsReportPath(options.args[i + 1])) {
        std::cerr << "ortwal-calc: " << command << ": --report needs a file ending in .pdf or .html\n";
        return false;
      }
      out.report = options.args[++i];
    } else if (out.path.empty() && (arg.empty() || arg[0] != '-')) {
      out.path = arg;
    } else {
      std::cerr << "ortwal-calc: " << command << ": unexpected argument '" << arg << "'\n";
      return false;
    }
  }
  if (out.path.empty()) std::cerr << "ortwal-calc: " << command << " takes a data file\n";
  return !out.path.empty();
}

namespace {

void printWarnings(const std::string& path, const InputWarnings& warnings) {
  for (const InputWarning& w : warnings) std::cerr << "ortwal-calc: " << path << ": " << InputWarningText(w) << "\n";
}

// The reading's outcome said: a missing or unreadable file is an error, the
// warnings of the file and of the record are printed and kept.
int reportRead(const ReadDataResult& read, const GearPairData& d, const std::string& path, InputWarnings& warnings) {
  if (read.status == ReadStatus::Missing) {
    std::cerr << "ortwal-calc: " << path << ": no such file\n";
    return kExitUsage;
  }
  if (read.status != ReadStatus::Ok) {
    std::cerr << "ortwal-calc: " << path << ": cannot be read: " << read.error << "\n";
    return kExitUsage;
  }
  InputWarnings found = read.warnings;
  const InputWarnings record = RecordWarnings(d);
  found.insert(found.end(), record.begin(), record.end());
  printWarnings(path, found);
  warnings.insert(warnings.end(), found.begin(), found.end());
  return kExitOk;
}

int reportFailure(const WriteFailure& failure) {
  std::cerr << "ortwal-calc: " << failure.message << ": " << failure.reason << "\n";
  return kExitUsage;
}

}  // namespace

int ReadDataFileReporting(GearPairData& d, const std::string& path, InputWarnings& warnings) {
  return reportRead(ReadDataFile(d, path), d, path, warnings);
}

void WriteWarningsJson(JsonWriter& json, const Session& s) { WriteInputWarningsJson(json.key("readWarnings"), s.warnings); }

int OpenSession(const Options& options, const CalcArgs& args, Session& s) {
  const std::string& path = args.path;
  s.data.ModuleDir = options.moduleDir;
  // A missing module directory or table is said once, before anything else.
  s.warnings = ModuleDirectoryWarnings(s.data.ModuleDir);
  printWarnings(path, s.warnings);
  s.materials = LoadMaterialTable(s.data.ModuleDir);
  // The windows exist before the reset.
  s.geometry = std::make_unique<GeometryForm>(s.data);
  s.strength = std::make_unique<StrengthForm>(s.data);
  s.resource = std::make_unique<ResourceForm>(s.data, s.materials);
  s.design = std::make_unique<ProjForm>(s.data);
  s.geometry->resetControls();
  ResetToDefaults(s.data);
  // As the main window does before reading: an unknown variant text leaves vcX.
  s.data.VariantCalc = vcX;
  if (args.write) {
    if (const auto failure = s.file.begin(path)) return reportFailure(*failure);
    if (const int status = reportRead(s.file.read(s.data), s.data, path, s.warnings); status != kExitOk) return status;
  } else if (const int status = ReadDataFileReporting(s.data, path, s.warnings); status != kExitOk) {
    return status;
  }
  s.geometry->reflectDataFile();
  s.resource->regimesReplaced();
  return kExitOk;
}

int ReportRefusal(const Session& s, const std::string& path, const Refusals& refusals) {
  std::cerr << "ortwal-calc: " << path << ": расчет не выполняется:\n";
  for (const std::string& reason : RefusalTexts(refusals))
    std::cerr << "  " << ReplaceAll(reason, "\r\n", "\n  ") << "\n";
  if (s.json) {
    JsonWriter json;
    json.beginObject().key("refusals");
    WriteRefusalsJson(json, refusals);
    json.endObject();
    std::cout << json.str() << "\n";
  }
  return kExitRefused;
}

int RunGeometry(Session& s, const std::string& path) {
  s.geometry->show();
  Refusals refusals = s.geometry->enterSecondPage();
  if (refusals.empty()) refusals = s.geometry->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, path, refusals);
}

// The windows' order of the calculations: a later one needs the earlier ones done.
int OutOfOrder(const Session& s, const std::string& path, Calculation next) {
  return ReportRefusal(s, path, {{next, RefusalCode::notComputed, next == Calculation::strength ? "D1" : "Sighr",
                                  0, {}, {}}});
}

int RunStrength(Session& s, const std::string& path) {
  if (!MayCalculate(Calculation::strength, s.data.CalcStage)) return OutOfOrder(s, path, Calculation::strength);
  s.strength->show();
  const Refusals refusals = s.strength->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, path, refusals);
}

int RunEndurance(Session& s, const std::string& path) {
  if (!MayCalculate(Calculation::endurance, s.data.CalcStage)) return OutOfOrder(s, path, Calculation::endurance);
  s.resource->show();
  const Refusals refusals = s.resource->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, path, refusals);
}

int RunDesign(Session& s, const std::string& path) {
  s.design->show();
  const Refusals refusals = s.design->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, path, refusals);
}

int FinishSession(Session& s, const CalcArgs& args, ReportKind report) {
  if (!args.report.empty())
    if (const int status = WriteReportFile(s.data, report, args.report)) return status;
  if (!args.write) return kExitOk;
  if (const auto failure = s.file.write(s.data, kInputsAndResults)) return reportFailure(*failure);
  return kExitOk;
}

}  // namespace ortwal::calc
