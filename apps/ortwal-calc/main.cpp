// ortwal-calc: the gear-pair calculations on a data file, without windows.

#include <iostream>
#include <string>
#include <string_view>

#include "commands.h"
#include "common/version_line.h"
#include "help.h"
#include "report_output.h"
#include "support/dictionary.h"
#include "support/own_path.h"

namespace ortwal::calc {
namespace {

constexpr HelpLanguage kLanguage = HelpLanguage::English;

// `help [COMMAND]`: the overview, or one command's help.
int helpCommand(const Options& options) {
  if (options.args.empty()) {
    PrintOverview(std::cout, kLanguage);
    return kExitOk;
  }
  std::string topic;
  for (const std::string& word : options.args) topic += (topic.empty() ? "" : " ") + word;
  if (PrintCommandHelp(std::cout, topic, kLanguage)) return kExitOk;
  std::cerr << "ortwal-calc: help: no command '" << topic << "' (see ortwal-calc help)\n";
  return kExitUsage;
}

struct CommandHandler {
  std::string_view name;
  int (*run)(const Options&);
};

const CommandHandler kHandlers[] = {
    {"new", newCommand},           {"show", showCommand},           {"tables", tablesCommand},
    {"geometry", geometryCommand}, {"strength", strengthCommand},   {"endurance", enduranceCommand},
    {"design", designCommand},     {"profile", profileCommand},     {"inspect", inspectCommand},
    {"shiftmap", shiftMapCommand}, {"help", helpCommand},
};

}  // namespace
}  // namespace ortwal::calc

int main(int argc, char** argv) {
  using namespace ortwal::calc;
  Options options;
  options.programDir = ortwal::ExecutableDirectory();
  options.moduleDir = options.programDir;
  std::string command;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--module-dir") {
      if (++i >= argc) {
        std::cerr << "ortwal-calc: --module-dir needs a directory\n";
        return kExitUsage;
      }
      options.moduleDir = argv[i];
      if (!options.moduleDir.empty() && options.moduleDir.back() != '/') options.moduleDir += '/';
    } else if (command.empty()) {
      command = arg;
    } else {
      options.args.push_back(arg);
    }
  }
  ortwal::LoadDictionary(options.moduleDir + "Axlonia.Dic");
  if (version) {
    std::cout << ortwal::VersionLine("ortwal-calc") << "\n";
    return kExitOk;
  }
  if (command.empty()) {
    PrintOverview(help ? std::cout : std::cerr, kLanguage);
    return help ? kExitOk : kExitUsage;
  }
  for (const CommandHandler& handler : kHandlers) {
    if (handler.name != command) continue;
    if (help) {
      PrintCommandHelp(std::cout, command, kLanguage);
      return kExitOk;
    }
    if (!HasQtRendering() && NeedsQtRendering(command, options.args))
      return HandOverToQtRendering(options.programDir, argv);
    return handler.run(options);
  }
  std::cerr << "ortwal-calc: unknown command '" << command << "' (see ortwal-calc help)\n";
  return kExitUsage;
}
