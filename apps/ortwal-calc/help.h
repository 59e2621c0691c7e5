// The batch tool's help: the overview, each command's use and options, the version line.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

namespace ortwal::calc {

/// The languages the help is written in; each is one text column of the help tables.
enum class HelpLanguage { English };
inline constexpr std::size_t kHelpLanguages = 1;

/// The overview: the use, every command with its synopsis and one line, the
/// options every command takes, how to get a command's help, the exit statuses.
void PrintOverview(std::ostream& out, HelpLanguage language);

/// The help of one command ("geometry", or "tables" for both of its actions):
/// its use, what it does, its options and the exit statuses. False when no
/// command has that name.
bool PrintCommandHelp(std::ostream& out, std::string_view command, HelpLanguage language);

}  // namespace ortwal::calc
