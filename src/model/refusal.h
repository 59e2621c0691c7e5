// Why a calculation is not made, as codes: which calculation refused, what kind
// of reason, the input or result concerned and the numbers the message names.
// The engine returns these; the forms turn them into text for the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ortwal {

enum class Calculation : uint8_t { geometry, strength, endurance, design, inspection };

enum class RefusalCode : uint8_t {
  notGiven,               ///< `field` must be given (a tooth number) or be above zero
  notComputed,            ///< `field` is a result of the geometric calculation that is missing
  negative,               ///< `field` must not be negative
  outOfRange,             ///< `field` lies outside its range; `values` = {the value} where named
  helixHand,              ///< a helix angle without a hand, or a hand without a helix angle
  tipShiftOutOfRange,     ///< the shift implied by a tip diameter; `values` = {da, x}
  tipIterationDiverges,   ///< the shifts by tip diameters do not converge
  tipIterationUndefined,  ///< the shifts by tip diameters come out undefined
  inputUndefined,         ///< the inputs give no defined preliminary result
  resultUndefined,        ///< result `field` came out infinite or undefined
  regimesIncorrect,       ///< a load regime with an empty or non-positive value
  noRegimes,              ///< no load regime given
  coefficientsMissing,    ///< the strength coefficients named in `field` ("Zh, Ze") are missing
  faceTooNarrow,          ///< a helical design whose face is too narrow; `values` = {b2, mn}
  toothNumberOutOfRange,  ///< the design's driven tooth number; `values` = {u}
  accuracyInvalid,        ///< the accuracy designation of `gear` does not parse
  cutterNotChosen,        ///< `gear` is to be cut by a shaper cutter but none is chosen
  windowFilling,          ///< the window is being filled with data
  noToothForm,            ///< the tool of `gear` generates no tooth profile
  profilesDoNotMesh,      ///< the generated profiles do not mesh at the centre distance
  materialNotFound,       ///< the material `detail` of `gear` is not in the materials table
};

/// The last code of the enumeration, for walking every code.
inline constexpr RefusalCode kLastRefusalCode = RefusalCode::materialNotFound;

struct Refusal {
  Calculation calculation = Calculation::geometry;
  RefusalCode code = RefusalCode::notGiven;
  std::string field;           ///< the input or result concerned ("Z1", "Sh_2"), if any
  int gear = 0;                ///< 1 or 2 when the reason concerns one gear, else 0
  std::vector<double> values;  ///< numbers the message states
  std::string detail = {};    ///< a text the message states (a material's designation)

  bool operator==(const Refusal&) const = default;
};

using Refusals = std::vector<Refusal>;

/// The gear a per-gear field name ends in ("Z1", "Sh_2", "DegreeOfAccuracy_1"): 1 or 2, else 0.
inline int GearOfField(const std::string& field) {
  if (field.empty()) return 0;
  const char last = field.back();
  return last == '1' ? 1 : last == '2' ? 2 : 0;
}

}  // namespace ortwal
