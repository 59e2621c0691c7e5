// The shared steps of the calculation commands.
#include "session.h"

#include "entry/geometry_json.h"
#include "entry/record_json.h"
#include "forms/messages.h"
#include "support/text.h"

namespace ortwal::calc {

int Session::fail(int status, const std::string& message) {
  err << "ortwal-calc: " << message << "\n";
  if (error.empty()) error = message;
  return status;
}

namespace {

void printWarnings(Session& s, const InputWarnings& warnings) {
  for (const InputWarning& w : warnings) s.err << "ortwal-calc: " << s.path << ": " << InputWarningText(w) << "\n";
}

// The reading's outcome said: a missing or unreadable file is an error, the
// warnings of the file and of the record are printed and kept.
int reportRead(Session& s, const ReadDataResult& read, const GearPairData& d, const std::string& path) {
  if (read.status == ReadStatus::Missing) return s.fail(kExitUsage, Message("%s: нет такого файла", {path}));
  if (read.status != ReadStatus::Ok)
    return s.fail(kExitUsage, Message("%s: не удается прочитать: %s", {path, read.error}));
  InputWarnings found = read.warnings;
  const InputWarnings record = RecordWarnings(d);
  found.insert(found.end(), record.begin(), record.end());
  printWarnings(s, found);
  s.warnings.insert(s.warnings.end(), found.begin(), found.end());
  return kExitOk;
}

int reportFailure(Session& s, const WriteFailure& failure) {
  return s.fail(kExitUsage, UnwritableMessage(s.path, failure.reason));
}

}  // namespace

int ReadDataFileReporting(Session& s, GearPairData& d, const std::string& path) {
  return reportRead(s, ReadDataFile(d, path), d, path);
}

void WriteWarningsJson(JsonWriter& json, const Session& s) { WriteInputWarningsJson(json.key("readWarnings"), s.warnings); }

int OpenSession(const Options& options, Session& s, bool forWriting) {
  s.data.ModuleDir = options.moduleDir;
  // A missing module directory or table is said once, before anything else.
  s.warnings = ModuleDirectoryWarnings(s.data.ModuleDir);
  printWarnings(s, s.warnings);
  s.materials = *ModuleMaterialTable(s.data.ModuleDir);
  // The windows exist before the reset.
  s.geometry = std::make_unique<GeometryForm>(s.data);
  s.strength = std::make_unique<StrengthForm>(s.data);
  s.resource = std::make_unique<ResourceForm>(s.data, s.materials);
  s.design = std::make_unique<ProjForm>(s.data);
  s.geometry->resetControls();
  ResetToDefaults(s.data);
  // As the main window does before reading: an unknown variant text leaves vcX.
  s.data.VariantCalc = vcX;
  if (forWriting) {
    if (const auto failure = s.file.begin(s.path)) return reportFailure(s, *failure);
    s.locked = true;
    if (const int status = reportRead(s, s.file.read(s.data), s.data, s.path); status != kExitOk) return status;
  } else if (const int status = ReadDataFileReporting(s, s.data, s.path); status != kExitOk) {
    return status;
  }
  s.geometry->reflectDataFile();
  s.resource->regimesReplaced();
  return kExitOk;
}

int ReportRefusal(Session& s, const Refusals& refusals) {
  std::string message = Message("%s: расчет не выполняется:", {s.path});
  for (const std::string& reason : RefusalTexts(refusals)) message += "\n  " + ReplaceAll(reason, "\r\n", "\n  ");
  s.fail(kExitRefused, message);
  s.refusals = refusals;
  if (s.json && !s.listed) {
    JsonWriter json;
    json.beginObject().key("refusals");
    WriteRefusalsJson(json, refusals);
    json.endObject();
    s.out << json.str() << "\n";
  }
  return kExitRefused;
}

int RunGeometry(Session& s) {
  s.geometry->show();
  Refusals refusals = s.geometry->enterSecondPage();
  if (refusals.empty()) refusals = s.geometry->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, refusals);
}

namespace {

// The windows' order of the calculations: a later one needs the earlier ones done.
int outOfOrder(Session& s, Calculation next) {
  return ReportRefusal(s, {{next, RefusalCode::notComputed, next == Calculation::strength ? "D1" : "Sighr", 0, {}}});
}

}  // namespace

int RunStrength(Session& s) {
  if (!MayCalculate(Calculation::strength, s.data.CalcStage)) return outOfOrder(s, Calculation::strength);
  s.strength->show();
  const Refusals refusals = s.strength->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, refusals);
}

int RunEndurance(Session& s) {
  if (!MayCalculate(Calculation::endurance, s.data.CalcStage)) return outOfOrder(s, Calculation::endurance);
  s.resource->show();
  const Refusals refusals = s.resource->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, refusals);
}

int RunDesign(Session& s) {
  s.design->show();
  const Refusals refusals = s.design->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, refusals);
}

int WriteSession(Session& s) {
  const auto failure = s.locked ? s.file.write(s.data, kInputsAndResults)
                                : WriteDataFile(s.data, s.path, kInputsAndResults);
  return failure ? reportFailure(s, *failure) : kExitOk;
}

}  // namespace ortwal::calc
