// The product's name, release and build date, as every window, message box,
// report and file the program writes shows them.
#pragma once

#include <string>

namespace ortwal {

/// "Ortwal 5.5": the name with the release, through the dictionary (which may
/// still hold the title under the module's former name).
std::string ProductTitle();
/// The release alone, "5.5".
std::string ProductVersion();
/// The day the program was built, as the windows show dates: "25.12.2026".
std::string BuildDateText();

}  // namespace ortwal
