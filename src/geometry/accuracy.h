// Accuracy designations of the gears ("7-C", "8-7-6-Ba"): degrees of kinematic
// accuracy, smoothness and contact, side fit and backlash tolerance type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ortwal {

struct AccuracyDesignation {
  uint16_t kinematic = 0;   ///< kinematic accuracy degree, 3..12
  uint16_t smoothness = 0;  ///< smoothness-of-running degree, 3..12
  uint16_t contact = 0;     ///< tooth-contact degree, 3..12
  char fit = 0;             ///< side fit, one of H E D C B A
  char backlash = 0;        ///< backlash tolerance type, one of h d c b a x y z

  bool operator==(const AccuracyDesignation&) const = default;
};

/// The degrees and letters of a designation, read from the text trimmed of
/// blanks: digits separated by '-' give up to three degrees (one given is
/// repeated for the others, two given repeat the second), the first Latin
/// letter ends the degrees. One letter is the fit (upper case) and, lower-cased,
/// the type; of two, the first is upper-cased and the second lower-cased; of
/// three or more, the first two count as typed. Nothing when a degree lies
/// outside 3..12, there is no letter, or the fit or type is not a known one.
/// Degrees after the third and letters after the third are ignored; a lone E
/// is invalid (type e does not exist: write 7-Eh).
std::optional<AccuracyDesignation> ParseAccuracy(std::string_view text);

/// The shortest designation of `a`: one degree when all three are equal
/// ("7-C"), else three ("8-7-6-Ba"); the type only when it is not the fit's own
/// letter in lower case.
std::string AccuracyText(const AccuracyDesignation& a);

}  // namespace ortwal
