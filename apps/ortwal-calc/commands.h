// Commands of the batch tool.
#pragma once

#include <string>
#include <vector>

namespace ortwal::calc {

/// Exit statuses: 0 success, 2 usage error or unreadable input.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

struct Options {
  std::string moduleDir;   ///< where the dictionary and tables lie
  std::string programDir;  ///< where the tool lies, with the rendering plugin beside it
  std::vector<std::string> args;
};

int showCommand(const Options& options);
int tablesCommand(const Options& options);
int geometryCommand(const Options& options);
int strengthCommand(const Options& options);
int enduranceCommand(const Options& options);
int designCommand(const Options& options);

}  // namespace ortwal::calc
