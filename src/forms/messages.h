// The texts of the engine's coded refusals and findings, through the UI
// dictionary, and the stable names scripts see in JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry/geometry_types.h"
#include "model/refusal.h"
#include "strength/strength_types.h"

namespace ortwal {

/// The user's message for a refusal, translated.
std::string RefusalText(const Refusal& refusal);
/// The messages of refusals, in order.
std::vector<std::string> RefusalTexts(const Refusals& refusals);
/// One refusal for each message wording there is (its values and detail
/// placeholders), so that a dictionary can be checked against every one.
Refusals RefusalsOfEveryWording();

/// What the geometry window's first page still lacks, said as the page's line
/// and its tooltip say it: one sentence per input ("Не задан диаметр ролика
/// ведомого колеса"), both gears in one sentence where both lack the same
/// input, in the order of `refusals`; a refusal without a short form in its
/// full text. `balls`: the pair is helical and measured over balls.
std::vector<std::string> MissingInputTexts(const Refusals& refusals, bool balls);

/// The calculation log's entry for a finding, translated.
std::string FindingText(const Finding& finding);

/// What a verdict says: "контактная прочность обеспечена", "ресурс по изгибу не
/// обеспечен"; `life` for the endurance's verdicts, else the strength's.
enum class VerdictKind { contact, bending };
std::string VerdictText(VerdictKind kind, bool life, const Verdict& verdict);

/// Stable identifiers for JSON: "notGiven", "undercut", "geometry".
std::string_view RefusalCodeName(RefusalCode code);
std::string_view FindingCodeName(FindingCode code);
std::string_view CalculationName(Calculation calculation);

}  // namespace ortwal
