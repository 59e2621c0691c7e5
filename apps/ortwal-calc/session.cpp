// The shared steps of the calculation commands.
#include "session.h"

#include <iostream>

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

int reportRead(const ReadDataResult& read, const std::string& path) {
  if (read.status == ReadStatus::Missing) {
    std::cerr << "ortwal-calc: " << path << ": no such file\n";
    return kExitUsage;
  }
  if (read.status != ReadStatus::Ok) {
    std::cerr << "ortwal-calc: " << path << ": cannot be read: " << read.error << "\n";
    return kExitUsage;
  }
  for (const std::string& w : read.warnings) std::cerr << "ortwal-calc: " << path << ": " << w << "\n";
  return kExitOk;
}

int reportFailure(const WriteFailure& failure) {
  std::cerr << "ortwal-calc: " << failure.message << ": " << failure.reason << "\n";
  return kExitUsage;
}

}  // namespace

int ReadDataFileReporting(GearPairData& d, const std::string& path) { return reportRead(ReadDataFile(d, path), path); }

int OpenSession(const Options& options, const CalcArgs& args, Session& s) {
  s.data.ModuleDir = options.moduleDir;
  s.materials = LoadMaterialTable(s.data.ModuleDir);
  // The windows exist before the reset.
  s.geometry = std::make_unique<GeometryForm>(s.data);
  s.strength = std::make_unique<StrengthForm>(s.data);
  s.resource = std::make_unique<ResourceForm>(s.data, s.materials);
  s.design = std::make_unique<ProjForm>(s.data);
  s.geometry->resetControls();
  ResetToDefaults(s.data);
  if (args.write) {
    if (const auto failure = s.file.begin(args.path)) return reportFailure(*failure);
    if (const int status = reportRead(s.file.read(s.data), args.path); status != kExitOk) return status;
  } else if (const int status = ReadDataFileReporting(s.data, args.path); status != kExitOk) {
    return status;
  }
  s.geometry->reflectDataFile();
  s.resource->regimesReplaced();
  return kExitOk;
}

int ReportRefusal(const std::string& path, const Refusal& refusal) {
  std::cerr << "ortwal-calc: " << path << ": расчет не выполняется:\n";
  for (const std::string& reason : refusal.reasons) std::cerr << "  " << ReplaceAll(reason, "\r\n", "\n  ") << "\n";
  return kExitRefused;
}

int RunGeometry(Session& s, const std::string& path) {
  s.geometry->show();
  Refusal refusal = s.geometry->enterSecondPage();
  if (!refusal.refused()) refusal = s.geometry->calculate();
  return refusal.refused() ? ReportRefusal(path, refusal) : kExitOk;
}

int RunStrength(Session& s, const std::string& path) {
  s.strength->show();
  const Refusal refusal = s.strength->calculate();
  return refusal.refused() ? ReportRefusal(path, refusal) : kExitOk;
}

int RunEndurance(Session& s, const std::string& path) {
  s.resource->show();
  const Refusal refusal = s.resource->calculate();
  return refusal.refused() ? ReportRefusal(path, refusal) : kExitOk;
}

int RunDesign(Session& s, const std::string& path) {
  s.design->show();
  const Refusal refusal = s.design->calculate();
  return refusal.refused() ? ReportRefusal(path, refusal) : kExitOk;
}

int FinishSession(Session& s, const CalcArgs& args, ReportKind report) {
  if (!args.report.empty())
    if (const int status = WriteReportFile(s.data, report, args.report)) return status;
  if (!args.write) return kExitOk;
  if (const auto failure = s.file.write(s.data, kInputsAndResults)) return reportFailure(*failure);
  return kExitOk;
}

}  // namespace ortwal::calc
