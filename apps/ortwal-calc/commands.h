// Commands of the batch tool.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "help.h"
#include "support/dictionary.h"

namespace ortwal::calc {

/// Exit statuses: 0 success, 2 usage error or unreadable input (1 refused and 3
/// a failed check with --strict are the calculation commands', in session.h).
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

struct Options {
  std::string moduleDir;   ///< where the dictionary and tables lie
  std::string programDir;  ///< where the tool lies, with its twin ortwal-calc-qt beside it
  std::vector<std::string> args;
};

/// A message of the tool in the language chosen: the Russian text through the
/// dictionary, its "%s" filled in turn by `values`.
inline std::string Message(std::string_view russian, std::initializer_list<std::string_view> values = {}) {
  return TranslateFilled(russian, values);
}

/// What a file the tool cannot write says: its path and the system's reason.
inline std::string UnwritableMessage(std::string_view path, std::string_view reason) {
  return Message("%s: не удается записать: %s", {path, reason});
}

/// Prints "ortwal-calc: MESSAGE" on standard error; returns kExitUsage.
int UsageError(const std::string& message);

int newCommand(const Options& options);
int showCommand(const Options& options);
int tablesCommand(const Options& options);
int geometryCommand(const Options& options);
int strengthCommand(const Options& options);
int enduranceCommand(const Options& options);
int designCommand(const Options& options);
int profileCommand(const Options& options);
int inspectCommand(const Options& options);
int shiftMapCommand(const Options& options);

}  // namespace ortwal::calc
