// What a calculation window shows of its results: rows of a caption, a unit
// and the values of the pair or of each gear, grouped as the reports group
// them, every number in the digits the batch tool prints, every value a check
// rests on marked with its verdict in colour and in words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/gear_pair_data.h"
#include "geometry/geometry_types.h"

namespace ortwal {

/// How a shown value stands against the check it concerns.
enum class ResultMark : uint8_t { none, holds, fails };

struct ResultCell {
  std::string value;  ///< as printed: "123.504", "нет данных", "выполнено"
  ResultMark mark = ResultMark::none;
  std::string word;    ///< the verdict beside the value ("не обеспечена", "подрезание"), if any
  std::string reason;  ///< the full wording of a failed check, if any
  /// The value followed by its word: "0.823 — не обеспечена".
  std::string shown() const;
};

struct ResultRow {
  std::string group;               ///< the heading the row stands under
  std::string caption;             ///< the quantity with its symbol: "Межосевое расстояние aw"
  std::string unit;                ///< "мм", "°"; empty for a number without a unit
  std::vector<ResultCell> values;  ///< one of the pair, or of gear 1 and gear 2
  bool ofPair() const { return values.size() == 1; }
};

struct ResultTable {
  std::vector<ResultRow> rows;     ///< a group's rows one after another
  std::vector<std::string> notes;  ///< lines under the rows: the findings, what the tables lack
  bool empty() const { return rows.empty(); }
};

/// The geometric calculation as the record holds it, with the calculation's
/// findings: the pair, the diameters, the tooth thicknesses, the measurement
/// sizes with their limit deviations, the accuracy tolerances, the contact
/// ratios and the quality checks. A value a finding concerns is marked failed.
ResultTable GeometryResultTable(const GearPairData& data, const std::vector<Finding>& findings);
/// The strength check at maximum load: loads, factors, the stresses against the
/// allowable ones, each ratio judged.
ResultTable StrengthResultTable(const GearPairData& data);
/// The endurance calculation: the lives of each gear judged against the required life.
ResultTable EnduranceResultTable(const GearPairData& data);
/// The design proposal (aw, m, β, u, z, x, b) and its own check, each ratio judged.
ResultTable DesignResultTable(const GearPairData& data);

/// One row as tab-separated fields: caption, unit, then the values as shown.
std::string ResultRowText(const ResultRow& row);
/// The whole table so, each group's heading on a line before its rows, the
/// notes last under their heading.
std::string ResultTableText(const ResultTable& table);
/// The heading of the notes: "Примечания".
std::string NotesHeading();
/// What a panel says while it holds no current results.
std::string NotCalculatedText();

}  // namespace ortwal
