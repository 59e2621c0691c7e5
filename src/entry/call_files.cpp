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
  std::vector<DataFileStep> steps = {DataFileStep::Clear, DataFileStep::Results};
  if (files.AutoWrite) {
    d.S = subjectText;
    steps.push_back(DataFileStep::Inputs);
  }
  if (auto failure = WriteDataFile(d, files.CallDataFile, steps, CallFileWriteOptions(files))) return failure;
  files.ResultsWritten = true;
  return std::nullopt;
}

std::optional<WriteFailure> AutoWriteDataFile(GearPairData& d, const CallFiles& files) {
  if (!files.AutoWrite) return std::nullopt;
  return WriteDataFile(d, files.CallDataFile, CallFileWriteOptions(files));
}

}  // namespace ortwal
