// ortwal-calc: the gear-pair calculations on a data file, without windows.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "common/version_line.h"
#include "help.h"
#include "report_output.h"
#include "support/language.h"
#include "support/own_path.h"

namespace ortwal::calc {
namespace {

// `help [COMMAND]`: the overview, or one command's help.
int helpCommand(const Options& options) {
  if (options.args.empty()) {
    PrintOverview(std::cout, CurrentLanguage());
    return kExitOk;
  }
  std::string topic;
  for (const std::string& word : options.args) topic += (topic.empty() ? "" : " ") + word;
  if (PrintCommandHelp(std::cout, topic, CurrentLanguage())) return kExitOk;
  return UsageError(Message("help: нет команды «%s» (см. ortwal-calc help)", {topic}));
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

// The language of the run: --lang, else ORTWAL_LANG, else Russian. A value
// that names no language is said in the language used in its place.
struct LanguageChoice {
  Language language = Language::Russian;
  std::string unknown;  ///< --lang's value naming no language
  std::string unknownVariable;  ///< ORTWAL_LANG's value naming no language
};

LanguageChoice chooseLanguage(const std::optional<std::string>& option) {
  LanguageChoice choice;
  const std::optional<std::string> variable = LanguageVariable();
  if (variable) {
    if (const std::optional<Language> named = LanguageNamed(*variable))
      choice.language = *named;
    else
      choice.unknownVariable = *variable;
  }
  if (option) {
    if (const std::optional<Language> named = LanguageNamed(*option))
      choice.language = *named;
    else
      choice.unknown = *option;
  }
  return choice;
}

}  // namespace

int UsageError(const std::string& message) {
  std::cerr << "ortwal-calc: " << message << "\n";
  return kExitUsage;
}

}  // namespace ortwal::calc

int main(int argc, char** argv) {
  using namespace ortwal::calc;
  Options options;
  options.programDir = ortwal::ExecutableDirectory();
  options.moduleDir = options.programDir;
  std::string command;
  bool help = false;
  bool version = false;
  // Usage errors are said once the language is known.
  std::string_view missingValue;
  std::optional<std::string> language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--module-dir" || arg == "--lang") {
      if (++i >= argc) {
        missingValue = arg == "--lang" ? "--lang" : "--module-dir";
        break;
      }
      if (arg == "--lang") {
        language = argv[i];
        continue;
      }
      options.moduleDir = argv[i];
      if (!options.moduleDir.empty() && options.moduleDir.back() != '/') options.moduleDir += '/';
    } else if (command.empty()) {
      command = arg;
    } else {
      options.args.push_back(arg);
    }
  }
  const LanguageChoice chosen = chooseLanguage(language);
  if (!ortwal::LoadLanguage(options.moduleDir, chosen.language) && chosen.language == ortwal::Language::English)
    std::cerr << "ortwal-calc: " << options.moduleDir << ortwal::DictionaryFileName(chosen.language)
              << " cannot be read: the texts stay Russian\n";
  if (!chosen.unknownVariable.empty())
    std::cerr << "ortwal-calc: "
              << Message("ORTWAL_LANG=%s не называет язык (ru, en)", {chosen.unknownVariable}) << "\n";
  if (!chosen.unknown.empty()) return UsageError(Message("после --lang нужно ru или en, а не «%s»", {chosen.unknown}));
  if (missingValue == "--lang") return UsageError(Message("после --lang нужно ru или en"));
  if (!missingValue.empty()) return UsageError(Message("после --module-dir нужен каталог"));
  if (version) {
    std::cout << ortwal::VersionLine("ortwal-calc") << "\n";
    return kExitOk;
  }
  if (command.empty()) {
    PrintOverview(help ? std::cout : std::cerr, chosen.language);
    return help ? kExitOk : kExitUsage;
  }
  for (const CommandHandler& handler : kHandlers) {
    if (handler.name != command) continue;
    if (help) {
      PrintCommandHelp(std::cout, command, chosen.language);
      return kExitOk;
    }
    if (!HasQtRendering() && NeedsQtRendering(command, options.args))
      return HandOverToQtRendering(options.programDir, argv);
    return handler.run(options);
  }
  return UsageError(Message("неизвестная команда «%s» (см. ortwal-calc help)", {command}));
}
