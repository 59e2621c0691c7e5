// The tooth form's and the mesh's inputs taken from a calculated record: the
// one place where the drawing of the teeth meets the calculation record.
#pragma once

#include "geometry/gear_mesh.h"
#include "geometry/tooth_form.h"
#include "forms/gear_pair_data.h"

namespace ortwal {

/// The tooth form input of gear `gear` (1 or 2) after a geometric calculation:
/// the basic rack, the shift, the tip diameter as calculated (truncated where
/// the pair has it), the root diameter and the tool with its machining mesh.
ToothFormInput ToothFormInputFromRecord(const GearPairData& data, int gear);

/// Both gears and the working centre distance `Aw`.
MeshInput MeshInputFromRecord(const GearPairData& data);

}  // namespace ortwal
