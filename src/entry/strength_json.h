// The strength, endurance and design results as JSON, for the batch tool.
#pragma once

#include "forms/gear_pair_data.h"
#include "strength/strength_types.h"
#include "support/json_writer.h"

namespace ortwal {

/// Hardnesses, strength coefficients and the results of the strength check, as
/// members of the current object under the record's names.
void WriteStrengthResultsJson(JsonWriter& json, const GearPairData& data);
/// The endurance data used and the lives, as members of the current object.
void WriteEnduranceResultsJson(JsonWriter& json, const GearPairData& data);
/// The regime rows with their inputs and stresses, as an array value.
void WriteRegimesJson(JsonWriter& json, const GearPairData& data);
/// The design's proposal and its checks, as members of the current object.
void WriteDesignResultsJson(JsonWriter& json, const GearPairData& data);
/// Verdicts as an object value {"contact": [..], "bending": [..]}, one entry
/// per gear {"gear", "ratio", "holds", "text"}; `life` for the endurance's.
void WriteVerdictsJson(JsonWriter& json, const Verdicts& verdicts, bool life);

/// The two material records the shaft-design host receives, as an array value.
void WriteHostMaterialRecordsJson(JsonWriter& json, const GearPairData& data);

}  // namespace ortwal
