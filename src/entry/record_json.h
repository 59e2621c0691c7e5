// The record's inputs as JSON, for the batch tool.
#pragma once

#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/input_warnings.h"
#include "support/json_writer.h"

namespace ortwal {

/// Writes the inputs of all four calculations as members of the current JSON
/// object: field names as in the record, enumerations by their data-file
/// names, the subject as an array of lines and the regime rows as objects.
void WriteInputsJson(JsonWriter& json, const GearPairData& data);

enum class RegimeColumns { Inputs, WithStresses };
/// The regime rows as an array value: their inputs, and the stresses of the
/// regime when asked; a blank cell is null.
void WriteRegimeRowsJson(JsonWriter& json, const std::vector<LoadRegime>& rows, RegimeColumns columns);

/// The warnings as an array value of objects {"code", "section", "key",
/// "text", "used", "hint", "message"}; empty members are null.
void WriteInputWarningsJson(JsonWriter& json, const InputWarnings& warnings);

}  // namespace ortwal
