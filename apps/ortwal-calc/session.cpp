// The shared steps of the calculation commands.
#include "session.h"

#include "entry/data_file.h"
#include "entry/geometry_json.h"
#include "forms/messages.h"
#include "support/text.h"

namespace ortwal::calc {

int Session::fail(int status, const std::string& message) {
  err << "ortwal-calc: " << message << "\n";
  if (error.empty()) error = message;
  return status;
}

int ReadDataFileReporting(Session& s, GearPairData& d) {
  const ReadDataResult read = ReadDataFile(d, s.path);
  if (read.status == ReadStatus::Missing) return s.fail(kExitUsage, s.path + ": no such file");
  if (read.status != ReadStatus::Ok) return s.fail(kExitUsage, s.path + ": cannot be read: " + read.error);
  for (const std::string& w : read.warnings) s.err << "ortwal-calc: " << s.path << ": " << w << "\n";
  return kExitOk;
}

int OpenSession(const Options& options, Session& s) {
  s.data.ModuleDir = options.moduleDir;
  s.materials = *ModuleMaterialTable(s.data.ModuleDir);
  // The windows exist before the reset.
  s.geometry = std::make_unique<GeometryForm>(s.data);
  s.strength = std::make_unique<StrengthForm>(s.data);
  s.resource = std::make_unique<ResourceForm>(s.data, s.materials);
  s.design = std::make_unique<ProjForm>(s.data);
  s.geometry->resetControls();
  ResetToDefaults(s.data);
  if (const int status = ReadDataFileReporting(s, s.data); status != kExitOk) return status;
  s.geometry->reflectDataFile();
  s.resource->regimesReplaced();
  return kExitOk;
}

int ReportRefusal(Session& s, const Refusals& refusals) {
  std::string message = s.path + ": расчет не выполняется:";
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

// The windows' order of the calculations: a later one needs the earlier ones done.
int OutOfOrder(Session& s, Calculation next) {
  return ReportRefusal(s, {{next, RefusalCode::notComputed, next == Calculation::strength ? "D1" : "Sighr", 0, {}}});
}

int RunStrength(Session& s) {
  if (!MayCalculate(Calculation::strength, s.data.CalcStage)) return OutOfOrder(s, Calculation::strength);
  s.strength->show();
  const Refusals refusals = s.strength->calculate();
  return refusals.empty() ? kExitOk : ReportRefusal(s, refusals);
}

int RunEndurance(Session& s) {
  if (!MayCalculate(Calculation::endurance, s.data.CalcStage)) return OutOfOrder(s, Calculation::endurance);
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
  auto failure = WriteDataFile(s.data, s.path);
  if (!failure) failure = WriteCalcDataSection(s.data, s.path);
  if (!failure) return kExitOk;
  return s.fail(kExitUsage, failure->message + ": " + failure->reason);
}

}  // namespace ortwal::calc
