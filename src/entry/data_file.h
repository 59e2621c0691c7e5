// The data file: the INI text image of the record's inputs, the subject and the
// load regimes, plus the results section [CalcData] of the last geometry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/input_warnings.h"
#include "support/atomic_file.h"
#include "support/ini_file.h"

namespace ortwal {

/// Extension and default name of the user's data files.
inline constexpr const char* kDataFileExtension = "ortwal_dat";
inline constexpr const char* kDefaultDataFileName = "default.ortwal_dat";

/// Most regimes a data file may declare; more would only exhaust memory.
inline constexpr int32_t kMaxRegimesInFile = 10000;

/// The translated "Не удалось записать файл %s" with the path put in place of %s.
std::string UnableToWriteMessage(const std::string& path);

/// Writes the input sections and the subject into the INI (the regime count
/// `QuanRegime` is first recounted from the regime table).
void WriteDataSections(GearPairData& data, IniFile& ini);
/// Writes the input sections and the subject as WriteDataSections does, but
/// every input key whatever its condition (the cutter keys of a gear cut by a
/// rack, `Aw` of another variant), an optional value not set as an empty
/// one: the complete file a new calculation starts from.
void WriteEveryInputKey(GearPairData& data, IniFile& ini);

/// The input sections and the subject as the data file would hold them: two
/// records with the same image write the same file.
std::string DataSectionsImage(const GearPairData& data);
/// Writes the results section [CalcData] into the INI.
void WriteCalcDataSection(const GearPairData& data, IniFile& ini);
/// Reads the input sections, the subject and the regime table from the INI.
/// Returns warnings about what could not be taken as written: unknown sections
/// and keys (with the nearest known key), keys in another section than theirs,
/// values not of their key's form (with the value taken instead), enumeration
/// texts that name no value (with the accepted ones), too many regimes.
InputWarnings ReadDataSections(GearPairData& data, const IniFile& ini);

/// Whether the INI has at least one section of the data file.
bool HasDataSections(const IniFile& ini);

struct WriteFailure {
  std::string message;  ///< "Не удалось записать файл <path>", translated: what the user is shown
  std::string reason;   ///< the system's reason, for details
};

/// One step of a data file write, applied to the file's content in memory.
enum class DataFileStep {
  Clear,    ///< the old content dropped, as if the file were deleted first
  Inputs,   ///< the input sections and the subject (WriteDataSections)
  Results,  ///< [CalcData] (WriteCalcDataSection)
};

/// What "Запись" stores: the inputs, then [CalcData], keeping the file's other sections.
inline const std::vector<DataFileStep> kInputsAndResults = {DataFileStep::Inputs, DataFileStep::Results};

struct ReadDataResult {
  ReadStatus status = ReadStatus::Ok;  ///< Missing is no error: every field takes its default
  std::string error;                   ///< the reason when the file exists but cannot be read
  InputWarnings warnings;
};

/// The refusal of a file with content but none of the data file's sections.
std::string NotADataFileMessage();

/// A data file held from its reading to its replacement, so that another
/// writer's update (a window, a batch run, a script) comes wholly before or
/// after, never between. Released on destruction.
class DataFileUpdate {
 public:
  /// Takes the file's lock (see FileUpdate); fails, changing nothing, when
  /// another writer holds it for longer than `options.lockWaitMs`, or when the
  /// file is read-only or no regular file.
  std::optional<WriteFailure> begin(const std::string& path, const AtomicWriteOptions& options = {});
  /// Reads the input sections of the file as it is under the lock, as ReadDataFile does.
  ReadDataResult read(GearPairData& data) const;
  /// Applies `steps` in order to the file's content and replaces the file
  /// once: on failure the file keeps every byte it had. An existing file that
  /// cannot be read is never replaced unless the steps start with Clear.
  std::optional<WriteFailure> write(GearPairData& data, const std::vector<DataFileStep>& steps);

 private:
  FileUpdate file_;
  std::string path_;
};

/// Writes `steps` into the file at `path` in one replacement under its lock.
std::optional<WriteFailure> WriteDataFile(GearPairData& data, const std::string& path,
                                          const std::vector<DataFileStep>& steps,
                                          const AtomicWriteOptions& options = {});
/// Updates the file at `path` with the input sections alone, keeping its other sections.
std::optional<WriteFailure> WriteDataFile(GearPairData& data, const std::string& path,
                                          const AtomicWriteOptions& options = {});
/// Updates the file at `path` with [CalcData] alone.
std::optional<WriteFailure> WriteCalcDataSection(const GearPairData& data, const std::string& path,
                                                 const AtomicWriteOptions& options = {});

/// Reads the input sections of the file at `path` into the record. A missing
/// file gives every field its reader default; an unreadable one changes
/// nothing, and neither does a file with content but no section of a data
/// file (status Unreadable, NotADataFileMessage). A file in UTF-8 (with the
/// byte-order mark, or valid UTF-8 with multi-byte characters) is read as such
/// and said so in the warnings; writing keeps Windows-1251.
ReadDataResult ReadDataFile(GearPairData& data, const std::string& path);

}  // namespace ortwal
