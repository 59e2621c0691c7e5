// `ortwal-calc new FILE [--helical] [--variant x|aw|da] [--shaper 1|2] [--force]`:
// a complete data file, every input key in it, of a pair ready to calculate.
#include <sys/stat.h>

#include <iostream>
#include <sstream>
#include <string>

#include "commands.h"
#include "entry/data_file.h"
#include "forms/input_warnings.h"
#include "forms/new_calculation.h"

namespace ortwal::calc {
namespace {

int usage(const std::string& message) { return UsageError(Message("new: %s (см. ortwal-calc help new)", {message})); }

// A number as the stream writes it (the module of 2 mm as "2").
std::string streamed(double x) {
  std::ostringstream out;
  out << x;
  return out.str();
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
        return usage(Message("после --variant нужно x, aw или da, а не «%s»", {value}));
    } else if (arg == "--shaper") {
      const std::string value = hasValue ? args[++i] : "";
      if (value != "1" && value != "2")
        return usage(Message("после --shaper нужен номер колеса, 1 или 2, а не «%s»", {value}));
      pair.shaper[value == "1" ? 0 : 1] = true;
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      return usage(Message("лишний аргумент «%s»", {arg}));
    }
  }
  if (path.empty()) return usage(Message("не задано имя файла данных для записи"));
  struct stat st {};
  if (!force && ::lstat(path.c_str(), &st) == 0)
    return UsageError(Message("new: %s уже существует; --force заменяет его", {path}));

  GearPairData data;
  data.ModuleDir = options.moduleDir;
  for (const InputWarning& w : ModuleDirectoryWarnings(data.ModuleDir))
    std::cerr << "ortwal-calc: " << InputWarningText(w) << "\n";
  const NewCalculationOutcome made = MakeNewCalculation(data, pair);
  switch (made.problem) {
    case NewCalculationProblem::none:
      break;
    case NewCalculationProblem::noRoller:
      return UsageError(Message(pair.helical ? "new: в перечне шариков каталога модуля нет диаметра для модуля %s мм"
                                             : "new: в перечне роликов каталога модуля нет диаметра для модуля %s мм",
                                {streamed(data.Mn)}));
    case NewCalculationProblem::noCutter:
      return UsageError(
          Message("new: в каталоге долбяков модуля нет долбяка для колеса %s", {std::to_string(made.gear)}));
    case NewCalculationProblem::noMaterial:
      return UsageError(Message("new: в таблице материалов модуля нет строки %s",
                                {made.gear == 1 ? data.Mater_Gears_1 : data.Mater_Gears_2}));
  }

  IniFile ini;
  WriteEveryInputKey(data, ini);
  if (auto error = ini.save(path)) {
    return UsageError(UnwritableMessage(path, *error));
  }
  return kExitOk;
}

}  // namespace ortwal::calc
