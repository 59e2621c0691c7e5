// The accuracy designation parser on arbitrary text: what it takes lies within
// the degrees and letters that exist, and the designation box stores it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/record_adapters.h"
#include "geometry/accuracy.h"
#include "support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const auto parsed = ParseAccuracy(text);
  GearPairData d;
  ResetToDefaults(d);
  const GearPairData before = d;
  const bool applied = ApplyAccuracyText(d, 2, text);
  if (applied != parsed.has_value()) __builtin_trap();
  if (!parsed) {
    if (d.DegreeOfAccuracy_2 != before.DegreeOfAccuracy_2 || d.FitType_2 != before.FitType_2) __builtin_trap();
    return 0;
  }
  for (const uint16_t degree : {parsed->kinematic, parsed->smoothness, parsed->contact})
    if (degree < 3 || degree > 12) __builtin_trap();
  if (std::string_view("HEDCBA").find(parsed->fit) == std::string_view::npos ||
      std::string_view("hdcbaxyz").find(parsed->backlash) == std::string_view::npos)
    __builtin_trap();
  if (d.DegreeOfAccuracy_2 != TrimBlanks(text) || d.DegreeKinematic_2 != parsed->kinematic ||
      d.FitType_2 != parsed->fit || d.BacklashType_2 != parsed->backlash)
    __builtin_trap();
  // The stored designation parses to the same.
  const auto again = ParseAccuracy(d.DegreeOfAccuracy_2);
  if (!again || again->contact != parsed->contact || again->backlash != parsed->backlash) __builtin_trap();
  return 0;
}
