// What the module could not take as the user wrote it: the warnings of reading
// a data file (encoding, unknown sections and keys, values not of their form),
// the record's values the windows' boxes cannot show, and a missing module
// directory or table. Each warning names the key, the text found and the value
// used, so nothing is substituted silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/gear_pair_data.h"

namespace ortwal {

enum class InputWarningCode : uint8_t {
  utf8,               ///< the file was read as UTF-8, not Windows-1251
  unknownSection,     ///< `section` is none of the data file's
  unknownKey,         ///< `key` is none of `section`'s; `hint` the nearest known key, if any
  moreUnknownKeys,    ///< `text` further strange keys of `section` beyond those listed; not read
  moreUnknownSections,  ///< `text` further unknown sections beyond those listed; not read
  keyInOtherSection,  ///< `key` belongs to section `hint`, not to `section`; not read
  notANumber,         ///< `text` is no number; `used` what was taken
  notAWholeNumber,    ///< `text` is no whole number; `used` what was taken
  outOfRange,         ///< `text` lies outside the field's range `hint`; `used` what was taken
  unknownName,        ///< `text` names no value; `hint` the accepted names; `used` what was taken
  regimesCapped,      ///< more regimes declared (`text`) than read (`used`)
  boxLimit,           ///< the window's boxes cannot show `text`; `hint` their limits; `used` what they give
  accuracyInvalid,    ///< the designation `text` does not parse; `used` the one the calculation takes
  moduleDirectory,    ///< the module directory `text` does not exist
  tablesMissing,      ///< the module directory lacks the tables listed in `text`
};

struct InputWarning {
  InputWarningCode code = InputWarningCode::unknownKey;
  std::string section, key;
  std::string text;  ///< what was found
  std::string used;  ///< the value taken instead
  std::string hint;  ///< the nearest key, the right section, the accepted values, the limits

  bool operator==(const InputWarning&) const = default;
};

using InputWarnings = std::vector<InputWarning>;

/// The user's message for a warning, translated.
std::string InputWarningText(const InputWarning& warning);
/// A stable identifier for JSON ("unknownKey").
std::string InputWarningCodeName(InputWarningCode code);

/// The record's inputs the windows cannot take as they are: angles beyond the
/// limits of their degree, minute and second boxes, a satellite count beyond
/// its box, an accuracy designation that does not parse (with the designation
/// the calculation uses instead).
InputWarnings RecordWarnings(const GearPairData& data);

/// The warning for a missing module directory, or for the tables it lacks
/// (none when every table is there).
InputWarnings ModuleDirectoryWarnings(const std::string& moduleDir);

}  // namespace ortwal
