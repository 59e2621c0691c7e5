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

/// The translated "Unable to write to %s" with the path put in place of %s.
std::string UnableToWriteMessage(const std::string& path);

/// Writes the input sections and the subject into the INI (the regime count
/// `QuanRegime` is first recounted from the regime table).
void WriteDataSections(GearPairData& data, IniFile& ini);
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
  std::string message;  ///< "Unable to write to <path>", translated: what the user is shown
  std::string reason;   ///< the system's reason, for details
};

/// Updates the file at `path` with the input sections, keeping its other
/// sections. The file is replaced as a whole or not at all; on failure the
/// file keeps its previous content.
std::optional<WriteFailure> WriteDataFile(GearPairData& data, const std::string& path,
                                          const AtomicWriteOptions& options = {});
/// Updates the file at `path` with [CalcData], as WriteDataFile does.
std::optional<WriteFailure> WriteCalcDataSection(const GearPairData& data, const std::string& path,
                                                 const AtomicWriteOptions& options = {});

struct ReadDataResult {
  ReadStatus status = ReadStatus::Ok;  ///< Missing is no error: every field takes its default
  std::string error;                   ///< the reason when the file exists but cannot be read
  InputWarnings warnings;
};

/// The refusal of a file with content but none of the data file's sections.
std::string NotADataFileMessage();

/// Reads the input sections of the file at `path` into the record. A missing
/// file gives every field its reader default; an unreadable one changes
/// nothing, and neither does a file with content but no section of a data
/// file (status Unreadable, NotADataFileMessage). A file in UTF-8 (with the
/// byte-order mark, or valid UTF-8 with multi-byte characters) is read as such
/// and said so in the warnings; writing keeps Windows-1251.
ReadDataResult ReadDataFile(GearPairData& data, const std::string& path);

}  // namespace ortwal
