// The call's data file.
#include "entry/call_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace ortwal {

namespace {

// Whether `dir` is a directory of this user's (not a link to one) that no one
// else may write into.
bool ownPrivateDirectory(const std::string& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

// This user's own directory for the call's file when no variable names one:
// the session's runtime directory, else /tmp/ortwal-<uid>, made 0700. A name
// planted there by someone else is never used: a fresh directory of a random
// name is made instead.
std::string privateTemporaryDirectory() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && ownPrivateDirectory(runtime))
    return runtime;
  const std::string own = "/tmp/ortwal-" + std::to_string(::geteuid());
  if (::mkdir(own.c_str(), 0700) == 0 || ownPrivateDirectory(own))
    return own;  // an existing entry is judged, whoever made it
  std::string fresh = own + "-XXXXXX";
  if (::mkdtemp(fresh.data())) return fresh;
  return own;  // the write will fail there and say so
}

}  // namespace

std::string TemporaryDataFilePath() {
  std::string dir;
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      dir = value;
      break;
    }
  }
  if (dir.empty()) dir = privateTemporaryDirectory();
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
