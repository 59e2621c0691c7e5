// Between the record and the engine: the engine's inputs as the record holds
// them, and the engine's results put back into the record's fields.
#pragma once

#include <string_view>

#include "forms/gear_pair_data.h"
#include "geometry/deviations.h"
#include "geometry/geometry_types.h"
#include "strength/strength_types.h"

namespace ortwal {

/// The geometric calculation's input from the record (shifts as given).
GeometryInput GeometryInputFromRecord(const GearPairData& data);
/// The working mesh the record holds (the preliminary stage's results, with
/// the shifts and tip diameters as they stand now).
MeshGeometry MeshFromRecord(const GearPairData& data);
/// Puts a mesh into the record: a, αt, αtw, aw, u and per gear x, d, dw, da, df.
void StoreMesh(const MeshGeometry& mesh, GearPairData& data);
/// Puts the main calculation's results into the record, the mesh included,
/// with the missing tolerances by their field names ("Fr1", "EWms2"); the
/// inspection of the previous results is emptied.
void StoreGeometry(const GeometryResults& results, GearPairData& data);

/// The limit deviations of the measurement sizes and the centre distance from
/// the tolerances the record holds.
Deviations RecordDeviations(const GearPairData& data);

/// Whether the tolerance `quantity` ("Fr", "EWms") of gear `gear` came from no
/// table data (it then holds 0).
bool ToleranceMissing(const GearPairData& data, std::string_view quantity, int gear);

/// Which derived deviations rest on a tolerance without table data, so that
/// they are shown as "нет данных" rather than as the 0 they hold.
struct MissingDeviations {
  bool awUp = false, awDown = false;
  bool wUp[2] = {false, false}, wDown[2] = {false, false};  ///< also those of M
};
MissingDeviations DeviationsWithoutData(const GearPairData& data);

/// "Fr (радиальное биение)": a tolerance's symbol with its name, as reports print it.
std::string ToleranceCaption(std::string_view quantity);
/// The note of the tolerances without table data ("Нет данных в таблицах
/// допусков: Fr (радиальное биение) шестерни и колеса, ..."); empty when none.
std::string MissingTolerancesNote(const GearPairData& data);
/// The text shown in place of a value that rests on missing data.
std::string NoDataText();

/// The inspection of the calculated pair the record holds, with the sizes
/// measured in `Inspection`.
InspectionInput InspectionInputFromRecord(const GearPairData& data);

/// What the strength methods read of the geometry in the record.
StrengthGeometry StrengthGeometryFromRecord(const GearPairData& data);
StrengthInput StrengthInputFromRecord(const GearPairData& data);
/// The strength coefficients as the last strength check left them in the record.
StrengthFactors StrengthFactorsFromRecord(const GearPairData& data);
/// Puts the strength check's results into the record and sets `CalcStage` = 2.
void StoreStrength(const StrengthResults& results, GearPairData& data);

EnduranceInput EnduranceInputFromRecord(const GearPairData& data);
/// Puts the lives, base cycles, KHα and the regimes' stresses into the record
/// and sets `CalcStage` = 3.
void StoreEndurance(const EnduranceResults& results, GearPairData& data);

DesignInput DesignInputFromRecord(const GearPairData& data);
/// Puts a design proposal into the record: aw, b, m, β, z, x and the check's values.
void StoreDesign(const DesignProposal& proposal, GearPairData& data);
/// Puts the proposed pair alone into the record: aw, b, m, β, z, x.
void StoreProposedPair(const DesignProposal& proposal, GearPairData& data);

/// The strength check, the endurance calculation and the design calculation on
/// the record's data; when calculated, their results go into the record (a
/// refusal changes nothing).
Refusals StrengthCheckOnRecord(GearPairData& data);
Refusals EnduranceOnRecord(GearPairData& data);
Refusals DesignOnRecord(GearPairData& data);

/// The verdicts of the strength check, the endurance and the design as the
/// record holds their results.
Verdicts StrengthVerdictsOf(const GearPairData& data);
Verdicts EnduranceVerdictsOf(const GearPairData& data);
Verdicts DesignVerdictsOf(const GearPairData& data);

/// What the designation box of gear `gear` (1, anything else gear 2) does on a
/// change: when the text parses, stores it trimmed but otherwise as typed in
/// DegreeOfAccuracy and its degrees and letters in the gear's fields, and
/// returns true; otherwise changes nothing and returns false (shown in red).
bool ApplyAccuracyText(GearPairData& data, int gear, std::string_view text);

}  // namespace ortwal
