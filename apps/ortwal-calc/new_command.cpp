// `ortwal-calc new FILE [--helical] [--variant x|aw|da] [--shaper 1|2] [--force]`:
// a complete data file, every input key in it, of a pair ready to calculate.
#include <sys/stat.h>

#include <iostream>
#include <string>

#include "commands.h"
#include "entry/data_file.h"
#include "forms/input_warnings.h"
#include "forms/new_calculation.h"

namespace ortwal::calc {
namespace {

int usage(const std::string& message) {
  std::cerr << "ortwal-calc: new: " << message << " (see ortwal-calc help new)\n";
  return kExitUsage;
}

}  // namespace

int newCommand(const Options& options) {
  NewCalculationOptions pair;
  std::string path;
  bool force = false;
  const std::vector<std::string>& args = options.args;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--helical") {
      pair.helical = true;
    } else if (arg == "--force") {
      force = true;
    } else if (arg == "--variant") {
      const std::string value = hasValue ? args[++i] : "";
      if (value == "x")
        pair.variant = vcX;
      else if (value == "aw")
        pair.variant = vcAw;
      else if (value == "da")
        pair.variant = vcDa;
      else
        return usage("--variant takes x, aw or da, not '" + value + "'");
    } else if (arg == "--shaper") {
      const std::string value = hasValue ? args[++i] : "";
      if (value != "1" && value != "2") return usage("--shaper takes the gear, 1 or 2, not '" + value + "'");
      pair.shaper[value == "1" ? 0 : 1] = true;
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      return usage("unexpected argument '" + arg + "'");
    }
  }
  if (path.empty()) return usage("the name of the data file to write is missing");
  struct stat st {};
  if (!force && ::lstat(path.c_str(), &st) == 0) {
    std::cerr << "ortwal-calc: new: " << path << " exists; --force replaces it\n";
    return kExitUsage;
  }

  GearPairData data;
  data.ModuleDir = options.moduleDir;
  for (const InputWarning& w : ModuleDirectoryWarnings(data.ModuleDir))
    std::cerr << "ortwal-calc: " << InputWarningText(w) << "\n";
  const NewCalculationOutcome made = MakeNewCalculation(data, pair);
  switch (made.problem) {
    case NewCalculationProblem::none:
      break;
    case NewCalculationProblem::noRoller:
      std::cerr << "ortwal-calc: new: the module directory's " << (pair.helical ? "ball" : "roller")
                << " list offers no diameter for the module of " << data.Mn << " mm\n";
      return kExitUsage;
    case NewCalculationProblem::noCutter:
      std::cerr << "ortwal-calc: new: the module directory's cutter catalogue offers no shaper cutter for gear "
                << made.gear << "\n";
      return kExitUsage;
    case NewCalculationProblem::noMaterial:
      std::cerr << "ortwal-calc: new: the module directory's materials table has no row of "
                << (made.gear == 1 ? data.Mater_Gears_1 : data.Mater_Gears_2) << "\n";
      return kExitUsage;
  }

  IniFile ini;
  WriteEveryInputKey(data, ini);
  if (auto error = ini.save(path)) {
    std::cerr << "ortwal-calc: " << UnableToWriteMessage(path) << ": " << *error << "\n";
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace ortwal::calc
