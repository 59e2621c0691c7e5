// Materials table: loading from gear_b15.DBF, the best-match lookup, endurance data of a gear.
#include "forms/materials.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "forms/gear_view.h"
#include "support/codepage.h"
#include "support/dbf.h"
#include "support/file_cache.h"
#include "support/text.h"

namespace ortwal {
namespace {

// A matching row must score below this to be chosen at all.
constexpr double kNoCandidateScore = 100000;

// The first `count` characters of UTF-8 text, as a fixed-length text field keeps them.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) DecodeUtf8(text, pos);
  return text.substr(0, pos);
}

std::string textColumn(std::string_view field, std::size_t length) {
  return firstCharacters(TrimBlanks(Cp866ToUtf8(field)), length);
}

int32_t roundedHardness(double value) {
  const double r = std::nearbyint(value);  // half to even
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r < lo ? lo : r > hi ? hi : r);
}

}  // namespace

std::string MaterialMatchKey(std::string_view designation) {
  // Latin letters with a Cyrillic twin, folded first: a b c e h k m o p t x y.
  static constexpr std::string_view kLatin = "abcehkmoptxy";
  static constexpr const char* kCyrillic[] = {"а", "в", "с", "е", "н", "к", "м", "о", "р", "т", "х", "у"};
  const std::string folded = FoldCase1251(TrimBlanks(designation));
  std::string key;
  for (const char c : folded) {
    const std::size_t twin = kLatin.find(c);
    if (twin == std::string_view::npos)
      key += c;
    else
      key += kCyrillic[twin];
  }
  return key;
}

std::optional<std::size_t> MaterialTable::FindMaterialRow(const MaterialPick& pick) const {
  const std::string name = MaterialMatchKey(pick.Name);
  if (name.empty()) return std::nullopt;
  std::optional<std::size_t> best;
  double bestScore = kNoCandidateScore;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const MaterialRow& row = rows[r];
    if (MaterialMatchKey(row.MATERIAL) != name) continue;
    // Hardness difference in double: two 32-bit values may differ by more than 32 bits hold.
    const double score = std::fabs(row.SIGMA_HD - pick.Sigma_Hd) + std::fabs(row.SIGMA_FD - pick.Sigma_Fd) +
                         std::fabs(static_cast<double>(row.HRC_HB) - static_cast<double>(pick.HRCHB));
    if (score < bestScore) {  // strict: a tie keeps the earlier row
      bestScore = score;
      best = r;
    }
  }
  return best;
}

void MaterialTable::TakeMaterialRow(std::size_t row, MaterialPick& pick) const {
  const MaterialRow taken = row < rows.size() ? rows[row] : MaterialRow{};
  pick.Name = taken.MATERIAL;
  pick.Sigma_Hd = taken.SIGMA_HD;
  pick.Sigma_Fd = taken.SIGMA_FD;
  pick.Sigma_Hlim = taken.SIGMA_RHD;
  pick.Sigma_Flim = taken.SIGMA_RFD;
  pick.HRCHB = taken.HRC_HB;
  pick.Sh = taken.SH;
  pick.Sf = taken.SF;
  pick.Mf = taken.MF;
}

MaterialTable LoadMaterialTable(const std::string& moduleDir) {
  MaterialTable table;
  DbfTable dbf;
  if (DbfOpen(dbf, moduleDir + kMaterialTableFile)) {
    // The columns' positions, found once for all rows.
    const auto column = [&dbf](std::string_view name) { return DbfFieldIndex(dbf, name); };
    const int material = column("MATERIAL"), hd = column("SIGMA_HD"), fd = column("SIGMA_FD"), sh = column("SH"),
              rhd = column("SIGMA_RHD"), rfd = column("SIGMA_RFD"), sf = column("SF"), hardness = column("HRC_HB"),
              mf = column("MF"), note = column("NOTE");
    const auto real = [&dbf](int index) { return DbfReal(DbfFieldAt(dbf, index)); };
    table.rows.reserve(static_cast<std::size_t>(dbf.RecordCount()));
    for (int32_t r = 1; r <= dbf.RecordCount(); ++r) {
      DbfGoTo(dbf, r);
      if (dbf.RecNo() != r) break;  // a failed read: the rows read so far stand
      MaterialRow& row = table.rows.emplace_back();
      row.MATERIAL = textColumn(DbfFieldAt(dbf, material), 10);
      row.SIGMA_HD = real(hd);
      row.SIGMA_FD = real(fd);
      row.SH = real(sh);
      row.SIGMA_RHD = real(rhd);
      row.SIGMA_RFD = real(rfd);
      row.SF = real(sf);
      row.HRC_HB = roundedHardness(real(hardness));
      row.MF = real(mf);
      row.NOTE = textColumn(DbfFieldAt(dbf, note), 30);
    }
  }
  DbfClose(dbf);
  return table;
}

std::shared_ptr<const MaterialTable> ModuleMaterialTable(const std::string& moduleDir) {
  static FileCache<MaterialTable> cache;
  return cache.get(moduleDir, {moduleDir + kMaterialTableFile}, [&] { return LoadMaterialTable(moduleDir); });
}

bool FillEnduranceData(GearPairData& data, const MaterialTable& table, int gear) {
  auto g = Gear(data, gear);
  if (g.Sigma_Hlim != 0) return true;
  MaterialPick offered = data.Pick;
  offered.Name = g.Mater_Gears;
  offered.Sigma_Hd = g.Sigma_Hd;
  offered.Sigma_Fd = g.Sigma_Fd;
  offered.HRCHB = g.HRCHB;
  const std::optional<std::size_t> row = table.FindMaterialRow(offered);
  if (!row) return false;
  MaterialPick& pick = data.Pick;
  pick = offered;
  table.TakeMaterialRow(*row, pick);
  g.Sigma_Hlim = pick.Sigma_Hlim;
  g.Sigma_Flim = pick.Sigma_Flim;
  g.Sh = pick.Sh;
  g.Sf = pick.Sf;
  g.Mf = pick.Mf;
  return true;
}

}  // namespace ortwal
