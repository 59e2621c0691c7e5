// The materials table in memory, its best-match lookup and the filling of a gear's endurance data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/gear_pair_data.h"

namespace ortwal {

inline constexpr const char* kMaterialTableFile = "gear_b15.DBF";

/// One row of the materials table; texts are UTF-8, trimmed.
struct MaterialRow {
  std::string MATERIAL;  ///< designation, at most 10 characters
  double SIGMA_HD = 0;   ///< allowable contact stress, MPa
  double SIGMA_FD = 0;   ///< allowable bending stress, MPa
  double SH = 0;         ///< safety factor for contact endurance
  double SIGMA_RHD = 0;  ///< contact endurance limit, MPa
  double SIGMA_RFD = 0;  ///< bending endurance limit, MPa
  double SF = 0;         ///< safety factor for bending endurance
  int32_t HRC_HB = 0;    ///< hardness, HRC (100 or less) or HB
  double MF = 0;         ///< exponent of the bending fatigue curve
  std::string NOTE;      ///< at most 30 characters

  bool operator==(const MaterialRow&) const = default;
};

/// The materials table in file order. A lookup returns its answer row instead
/// of moving a current row, so the table stays read-only once loaded.
struct MaterialTable {
  std::vector<MaterialRow> rows;

  /// The index of the row that best matches the pick: among the rows whose
  /// MATERIAL names it (compared by MaterialMatchKey), the one with the
  /// smallest score |SIGMA_HD − Sigma_Hd| + |SIGMA_FD − Sigma_Fd| +
  /// |HRC_HB − HRCHB| below 100000, the earlier on a tie. Nothing when the name
  /// is blank or no row qualifies: a material the table does not know is never
  /// taken for another one.
  std::optional<std::size_t> FindMaterialRow(const MaterialPick& pick) const;

  /// Copies row `row` into the pick: MATERIAL → Name, SIGMA_HD → Sigma_Hd,
  /// SIGMA_FD → Sigma_Fd, SIGMA_RHD → Sigma_Hlim, SIGMA_RFD → Sigma_Flim,
  /// HRC_HB → HRCHB, SH → Sh, SF → Sf, MF → Mf (Code stays). Without such a row
  /// (an empty table) the pick gets an empty designation and zeros.
  void TakeMaterialRow(std::size_t row, MaterialPick& pick) const;
};

/// Reads every row of gear_b15.DBF in `moduleDir` (ending in '/'): texts from
/// code page 866, trimmed, MATERIAL cut to 10 and NOTE to 30 characters;
/// HRC_HB is the column's number rounded half to even. A missing or unreadable
/// table gives an empty table.
MaterialTable LoadMaterialTable(const std::string& moduleDir);

/// A designation as materials are compared: blanks at the ends dropped, letter
/// case folded, and the Latin letters that look like Cyrillic ones read as
/// those, since grades such as 40Х are typed with either alphabet.
std::string MaterialMatchKey(std::string_view designation);

/// The materials table of `moduleDir` as LoadMaterialTable reads it, read at
/// the first use in the process and again when the file changes (appears,
/// disappears, or changes its size, modification time or inode). Safe to call
/// from any thread.
std::shared_ptr<const MaterialTable> ModuleMaterialTable(const std::string& moduleDir);

/// Fills gear `gear`'s (1 or 2) endurance data from the table, only when its
/// `Sigma_Hlim` is exactly 0: the record's pick takes the gear's designation,
/// allowable stresses and hardness, then the best row; `Sigma_Hlim`,
/// `Sigma_Flim`, `Sh`, `Sf` and `Mf` of the gear take the pick's values,
/// whatever they held. Returns false, changing nothing, when the gear is
/// marked but the table knows no row of its material.
bool FillEnduranceData(GearPairData& data, const MaterialTable& table, int gear);

}  // namespace ortwal
