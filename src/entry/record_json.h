// The record's inputs as JSON, for the batch tool.
#pragma once

#include "model/gear_pair_data.h"
#include "support/json_writer.h"

namespace ortwal {

/// Writes the inputs of all four calculations as members of the current JSON
/// object: field names as in the record, enumerations by their data-file
/// names, the subject as an array of lines and the regime rows as objects.
void WriteInputsJson(JsonWriter& json, const GearPairData& data);

}  // namespace ortwal
