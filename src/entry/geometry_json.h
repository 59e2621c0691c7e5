// The geometry's results as JSON, for the batch tool.
#pragma once

#include "model/gear_pair_data.h"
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

}  // namespace ortwal
