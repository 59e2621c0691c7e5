// The calculation log of the geometry: translated findings in the order the
// checks run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

using CalcLog = std::vector<std::string>;

/// Appends the translation of a resource text.
void LogMessage(CalcLog& log, std::string_view resourceText);

}  // namespace ortwal
