// The variables of the four printable reports (geometry, strength at maximum
// load, endurance, design), answered from the record by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/gear_pair_data.h"

namespace ortwal {

enum class ReportKind { Geometry, Strength, Endurance, Design };

/// A variable's value: a text, a whole number or a floating-point number.
using ReportValue = std::variant<std::string, long long, double>;

/// The value of the report variable `name` (compared exactly, letter case
/// included) for the given report, or nothing when the report has no such
/// variable (the caller then leaves its value as it was).
std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, std::string_view name);

/// A value as the report prints it: texts as they are, whole numbers in
/// decimal, floating-point numbers in their shortest exact form.
std::string ReportValueText(const ReportValue& value);

}  // namespace ortwal
