// The variables of the four printable reports (geometry, strength at maximum
// load, endurance, design), answered from the record by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/gear_pair_data.h"

namespace ortwal {

enum class ReportKind { Geometry, Strength, Endurance, Design };

/// A variable's value: a text, a whole number or a floating-point number.
using ReportValue = std::variant<std::string, long long, double>;

/// The value of the report variable `name` (compared exactly, letter case
/// included) for the given report, or nothing when the report has no such
/// variable (the caller then leaves its value as it was).
///
/// Beside the calculation's variables every report answers two of our own:
///  - `Subject`: the subject text `S`, without its final line breaks;
///  - `MissingTolerances` (geometry report only): "Нет данных в таблицах
///    допусков для: Fr1, EWms1 — приняты равными 0" naming the tolerances the
///    tables gave no value for, or an empty text when every one was found;
///  - `ApproximateTolerances` (geometry): "Допуски по диаметру: расчетные
///    значения (приближение), см. SOURCES.md" while the tolerance tables hold
///    computed approximations, else an empty text;
///  - the tolerances of the tooth thickness (geometry): `EWms1`, `TWm1`, the
///    tables' terms `EWmsI1`, `EWmsII1` ("—" when the designer gave EWms), and
///    the centre distance's `Aw_DopuskUp`, `Aw_DopuskDown`, gear 2 likewise; a
///    value the designer gave ends in " (задано пользователем)".
/// `ModuleTitle` and `ReportDate` come from the report's context (the overload
/// in report_template.h); the regime rows from ReportRegimeVariable.
std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, std::string_view name);

/// The names ReportVariable answers for the report, each once, in table order.
std::vector<std::string_view> ReportVariableNames(ReportKind kind);

/// A variable of one row of the regime table: `N` (the row number, from 1) and
/// the row's `TH_K`, `TH_I`, `NVED`, `QUANCYCLE`, `SIGHR`, `SIGFR_1`, `SIGFR_2`
/// right-aligned with three decimals in nine characters, a blank cell as an
/// empty text. Nothing for any other name.
std::optional<ReportValue> ReportRegimeVariable(const LoadRegime& row, int number, std::string_view name);

/// A value as the report prints it: texts as they are, whole numbers in
/// decimal, floating-point numbers in their shortest exact form.
std::string ReportValueText(const ReportValue& value);

}  // namespace ortwal
