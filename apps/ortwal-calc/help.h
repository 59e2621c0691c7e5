// The batch tool's help: the overview, each command's use and options, the version line.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "support/language.h"

namespace ortwal::calc {

/// The languages the help is written in, each one text column of the help
/// tables, in the order of `Language`.
inline constexpr std::size_t kHelpLanguages = 2;

/// The overview: the use, every command with its synopsis and one line, the
/// options every command takes, how to get a command's help, the exit statuses.
void PrintOverview(std::ostream& out, Language language);

/// The help of one command ("geometry", or "tables" for both of its actions):
/// its use, what it does, its options and the exit statuses. False when no
/// command has that name.
bool PrintCommandHelp(std::ostream& out, std::string_view command, Language language);

}  // namespace ortwal::calc
