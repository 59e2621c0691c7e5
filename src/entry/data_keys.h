// The data file's keys, one table per section: the record's member each key
// holds, its written form, the reader's default, and when it is written and
// read. Reading, writing, the JSON of the inputs and the key reference all
// walk these tables, so a key is described once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/gear_pair_data.h"

namespace ortwal {

inline constexpr const char* kSubjectSection = "SubjectCalc";
inline constexpr const char* kIniDataSection = "IniData";
inline constexpr const char* kStrengthSection = "IniStrengthData";
inline constexpr const char* kResourceSection = "IniResourceData";
inline constexpr const char* kRegimeSection = "IniRegimeData";
inline constexpr const char* kProjectSection = "IniProjectData";
inline constexpr const char* kCalcDataSection = "CalcData";

enum class KeyForm : uint8_t {
  real,         ///< fixed-point text of `width` characters and `decimals` decimals
  integer,      ///< a decimal integer (32 bits)
  word,         ///< a decimal integer 0..65535
  text,         ///< the text as it stands (Windows-1251 in the file)
  enumeration,  ///< the value's data-file name ("vcAw", "kpRack")
};

/// How a text is trimmed when it is written.
enum class WrittenTrim : uint8_t { none, blanks, text };

/// A key's value: a member of the record, or for [CalcData] a value derived
/// from it when written. An optional real is written only when set (its key is
/// removed from the file otherwise) and read as not set when the key is absent
/// or empty.
using KeyField =
    std::variant<double GearPairData::*, std::optional<double> GearPairData::*, uint16_t GearPairData::*, int32_t GearPairData::*, std::string GearPairData::*,
                 TVariantCalc GearPairData::*, TKindOfProcess GearPairData::*, TDirectionSpiral GearPairData::*,
                 TIrn GearPairData::*, TFunVedGear GearPairData::*, TBentGear GearPairData::*,
                 TCalcTpic GearPairData::*, double (*)(const GearPairData&)>;

using RecordCondition = bool (*)(const GearPairData&);

struct DataKey {
  std::string section;
  std::string key;
  KeyField field;
  KeyForm form = KeyForm::real;
  int width = 0, decimals = 0;  ///< of a real
  WrittenTrim trim = WrittenTrim::none;
  /// The text a missing or unreadable key reads as; none for a key that is only written.
  std::optional<std::string> readDefault;
  bool translatedDefault = false;  ///< the default is a resource text, read through the dictionary
  /// An enumeration text that names no value gives this value; none keeps the member as it was.
  std::optional<int> unknownValue;
  RecordCondition written = nullptr;  ///< written only when it holds (null: always)
  RecordCondition read = nullptr;     ///< read only when it holds on the record as read so far
  /// What the value is, in Russian, naming its gear: the untranslated text
  /// (KeyCaption gives it through the dictionary).
  std::string caption;
  const char* unit = "";  ///< its unit, if any
  std::string english;    ///< what the value is, in English, naming its gear
};

/// The key's caption as the user reads it: its Russian caption through the dictionary.
std::string KeyCaption(const DataKey& key);

/// What a key's write or read condition asks, in English ("gear 1 is cut by a
/// shaper cutter"); null for a condition that has no description.
const char* ConditionText(RecordCondition condition);

/// The keys of [IniData], [IniStrengthData], [IniResourceData] and
/// [IniProjectData] in their written order. The subject's lines and the load
/// regimes are rows of their own sections; `QuanRegime` counts the regimes.
const std::vector<DataKey>& InputKeys();

/// The keys of [CalcData] in their written order.
const std::vector<DataKey>& CalcDataKeys();

/// The input key named `key` (letter case aside) in `section`, or in any
/// section when `section` is empty; null when there is none.
const DataKey* FindInputKey(std::string_view section, std::string_view key);

/// The known key of `section` most like `key`: one whose name is near it in
/// spelling, or whose Russian or English description has it as a word
/// ("Module" finds Mn). Empty when nothing is near.
std::string NearestInputKey(std::string_view section, std::string_view key);

/// The per-regime keys of [IniRegimeData] ("Th_k_" and so on, followed by the regime's number).
struct RegimeKey {
  const char* prefix;
  std::optional<double> LoadRegime::*field;
  const char* caption;
  const char* unit;
  const char* english;
};
const std::vector<RegimeKey>& RegimeKeys();

}  // namespace ortwal
