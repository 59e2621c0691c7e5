// The one-line answer of every program to --version: name, release, build date.
#pragma once

#include <string>
#include <string_view>

#include "ortwal/version.h"
#include "support/dictionary.h"

namespace ortwal {

/// "ortwal-calc 5.5 (сборка 2025-06-01)": the program's name, the release and
/// the day it was built.
inline std::string VersionLine(std::string_view program) {
  return std::string(program) + " " ORTWAL_VERSION " (" + Translate("сборка") + " " ORTWAL_BUILD_DATE ")";
}

}  // namespace ortwal
