// The life of the loaded module and of one call, behind the exported entry
// points (which only forward here, so tests can drive a call in process).
#pragma once

#include <cstdint>
#include <string>

#include "forms/gear_pair_data.h"

namespace ortwal {

/// The module-wide record, alive as long as the library is loaded.
GearPairData& ModuleData();

/// Library loaded: the module directory (`dir`, with its final '/'), the
/// dictionary from it, the module's title.
void ModuleLoaded(const std::string& dir);
/// Library unloaded: the dictionary is freed.
void ModuleUnloaded();

/// Results of a call, as the extended entry point reports them.
enum CallResult : int { kCallNoResults = 0, kCallResultsWritten = 1, kCallRefused = -1 };

/// One call: a QApplication when the process has none (kept for later calls),
/// the dictionary of the language chosen (ChosenLanguage), the windows in their order, the record reset, the host's data file read (or
/// the temporary file chosen when `dataPath` is empty), the main window shown
/// modally, the windows freed in reverse order. `autoWrite` is the
/// shaft-design host's call. `writtenPath` receives the call's data file.
/// Refused while another call runs, from a thread other than the
/// QApplication's, and (when the module must create the QApplication) from a
/// thread other than the process's main thread.
CallResult RunModuleCall(uintptr_t owner, const std::string& dataPath, bool autoWrite, std::string& writtenPath);

/// The material record of gear 1 or 2 handed to the host (Windows-1251), valid
/// until the next call. Read only by the call that made it (not by a refused one).
const std::string& HostMaterialRecord(int gear);

}  // namespace ortwal
