// The library's exported entry points; everything else stays inside.
#include <limits.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "module/module_entry.h"
#include "ortwal/ortwal_module.h"
#include "support/own_path.h"

#define ORTWAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The tables and the dictionary sit beside the library, wherever it is installed.
__attribute__((constructor)) void onLoad() {
  ortwal::ModuleLoaded(ortwal::DirectoryOfCode(reinterpret_cast<void*>(&onLoad)));
}
__attribute__((destructor)) void onUnload() { ortwal::ModuleUnloaded(); }

}  // namespace

ORTWAL_EXPORT int AxlonRun_OrtwalCalcEx(uintptr_t ownerWindow, char* dataPath, size_t dataPathSize,
                                        const char** materialText1, const char** materialText2) {
  std::string written;
  const std::string given = dataPath && dataPathSize ? std::string(dataPath, ::strnlen(dataPath, dataPathSize)) : "";
  int result = ortwal::RunModuleCall(ownerWindow, given, true, written);
  if (result == ORTWAL_RESULTS_WRITTEN && dataPath) {
    if (written.size() + 1 > dataPathSize)
      result = ORTWAL_PATH_BUFFER_TOO_SMALL;
    else
      std::memcpy(dataPath, written.c_str(), written.size() + 1);
  }
  // A refused call may run beside the call that owns the records: it hands back empty ones.
  const bool refused = result == ORTWAL_CALL_REFUSED;
  if (materialText1) *materialText1 = refused ? "" : ortwal::HostMaterialRecord(1).c_str();
  if (materialText2) *materialText2 = refused ? "" : ortwal::HostMaterialRecord(2).c_str();
  return result;
}

ORTWAL_EXPORT bool AxlonRun_OrtwalCalc(uintptr_t ownerWindow, char* dataPath, const char** materialText1,
                                       const char** materialText2) {
  return AxlonRun_OrtwalCalcEx(ownerWindow, dataPath, PATH_MAX, materialText1, materialText2) ==
         ORTWAL_RESULTS_WRITTEN;
}

ORTWAL_EXPORT void Run_OrtwalCalc(uintptr_t ownerWindow) {
  std::string written;
  ortwal::RunModuleCall(ownerWindow, "", false, written);
}
