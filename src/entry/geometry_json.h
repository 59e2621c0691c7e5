// The geometry's results as JSON, for the batch tool.
#pragma once

#include <vector>

#include "forms/gear_pair_data.h"
#include "geometry/geometry_types.h"
#include "model/refusal.h"
#include "support/json_writer.h"

namespace ortwal {

/// Writes every result of the geometric calculation as members of the current
/// JSON object, under the record's field names: angles in radians as held, the
/// quality flags as true/false, the accuracy fields and tolerances in mm, and
/// `MissingTolerances`.
void WriteGeometryResultsJson(JsonWriter& json, const GearPairData& data);

/// Writes the [CalcData] section as members of the current JSON object: every
/// key with its text exactly as the data file gets it.
void WriteCalcDataJson(JsonWriter& json, const GearPairData& data);

/// Writes the findings as an array of objects {"code", "gear", "text"}; the
/// gear is null for a finding of the pair.
void WriteFindingsJson(JsonWriter& json, const std::vector<Finding>& findings);

/// Writes refusals as an array of objects {"calculation", "code", "field",
/// "gear", "values", "text"}; field and gear are null where none applies.
void WriteRefusalsJson(JsonWriter& json, const Refusals& refusals);

}  // namespace ortwal
