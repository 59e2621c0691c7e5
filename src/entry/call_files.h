// The data file of one call of the module: the host's file, or a temporary
// one, and what the geometric calculation stores there when it finishes.
#pragma once

#include <optional>
#include <string>

#include "entry/data_file.h"
#include "forms/gear_pair_data.h"

namespace ortwal {

/// Name of the temporary data file of a call without one of its own.
inline constexpr const char* kTemporaryDataFileName = "ortwalw.tas";

/// Whether the inputs of a call differ from what was last read or written,
/// for the question on leaving. What a window does to the record while it is
/// shown counts; what showing it does (its boxes reading the values back in
/// their own precision) does not.
class UnsavedInputs {
 public:
  /// The record as it is counts as saved: read, written, or a new calculation.
  void saved(const GearPairData& data);
  /// A window has shown the record in its boxes.
  void windowShown(const GearPairData& data);
  /// A window has put its boxes into the record and closed.
  void windowClosed(const GearPairData& data);
  bool changed() const { return changed_; }

 private:
  std::string shown_;  ///< the input sections as the window was shown, or as last saved
  bool changed_ = false;
};

struct CallFiles {
  std::string CallDataFile;     ///< the call's data file
  bool AutoWrite = false;       ///< the whole data file is written after each calculation (shaft-design host)
  bool ResultsWritten = false;  ///< a geometric calculation of this call wrote its results
  bool temporary = false;       ///< CallDataFile is the temporary file, in a shared directory
  UnsavedInputs unsaved = {};   ///< the inputs since they were last read or written
};

/// The temporary data file ortwalw.tas: in `TEMP`, else `TMPDIR`, else in a
/// directory of the user's own that no other user can write into or plant
/// names in (`XDG_RUNTIME_DIR`, else /tmp/ortwal-<uid>, created 0700).
std::string TemporaryDataFilePath();

/// How the call's data file is replaced: a temporary file in a shared
/// directory is never written through a link planted there, and only its
/// owner may read it.
AtomicWriteOptions CallFileWriteOptions(const CallFiles& files);

/// What a finished geometric calculation stores: the call's data file then
/// holds [CalcData] alone and, with `AutoWrite`, the whole input data after it
/// (the subject `subjectText` becoming `S`, the inputs then saved);
/// `ResultsWritten` becomes true. The file is replaced in one step. Returns
/// the failure to show, if any.
std::optional<WriteFailure> StoreGeometryResults(GearPairData& data, CallFiles& files, const std::string& subjectText);

/// With `AutoWrite`, the whole data file written after a strength check or an
/// endurance calculation (the inputs then saved); nothing otherwise.
std::optional<WriteFailure> AutoWriteDataFile(GearPairData& data, CallFiles& files);

}  // namespace ortwal
