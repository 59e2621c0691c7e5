// The call's data file.
#include "entry/call_files.h"

#include <cstdlib>

namespace ortwal {

std::string TemporaryDataFilePath() {
  std::string dir;
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      dir = value;
      break;
    }
  }
  if (dir.empty()) dir = "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir + kTemporaryDataFileName;
}

AtomicWriteOptions CallFileWriteOptions(const CallFiles& files) {
  if (files.temporary) return {.followSymlink = false, .newFileMode = 0600};
  return {};
}

std::optional<WriteFailure> StoreGeometryResults(GearPairData& d, CallFiles& files, const std::string& subjectText) {
  // The file is replaced by [CalcData] (and the input sections after it) in
  // one step, as deleting it and writing anew would leave it, but never empty.
  IniFile ini;
  WriteCalcDataSection(d, ini);
  if (files.AutoWrite) {
    d.S = subjectText;
    WriteDataSections(d, ini);
  }
  if (auto error = ini.save(files.CallDataFile, CallFileWriteOptions(files)))
    return WriteFailure{UnableToWriteMessage(files.CallDataFile), *error};
  files.ResultsWritten = true;
  if (files.AutoWrite) files.unsaved.saved(d);
  return std::nullopt;
}

std::optional<WriteFailure> AutoWriteDataFile(GearPairData& d, CallFiles& files) {
  if (!files.AutoWrite) return std::nullopt;
  auto failure = WriteDataFile(d, files.CallDataFile, CallFileWriteOptions(files));
  if (!failure) files.unsaved.saved(d);
  return failure;
}

void UnsavedInputs::saved(const GearPairData& d) {
  shown_ = DataSectionsImage(d);
  changed_ = false;
}

void UnsavedInputs::windowShown(const GearPairData& d) { shown_ = DataSectionsImage(d); }

void UnsavedInputs::windowClosed(const GearPairData& d) {
  if (DataSectionsImage(d) != shown_) changed_ = true;
}

}  // namespace ortwal
