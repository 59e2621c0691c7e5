// Layouts of the reference tables as the module's readers expect them. Widths
// matter beyond fitting the values: a code read as an integer (TIP) must fill
// its field, since the integer reader stops at a leading blank.
#include "support/table_catalog.h"

#include <algorithm>

namespace ortwal {
namespace {

DbfField numeric(std::string name, uint8_t length, uint8_t decimals) {
  return DbfField{std::move(name), 'N', length, decimals};
}

DbfField text(std::string name, uint8_t length) { return DbfField{std::move(name), 'C', length, 0}; }

// D1..Dn, the tolerance values of a row by size range.
void appendRanges(std::vector<DbfField>& fields, int count) {
  for (int i = 1; i <= count; ++i) fields.push_back(numeric("D" + std::to_string(i), 7, 1));
}

TableSchema table(std::string name, std::vector<DbfField> fields, std::string contents) {
  TableSchema t;
  t.fileName = name + ".DBF";
  t.name = std::move(name);
  t.fields = std::move(fields);
  t.contents = std::move(contents);
  t.requiredFields = t.fields.size();
  return t;
}

// A table whose rows may carry a note after their values; see kApproximateNote
// for the note the module reads.
TableSchema withNote(TableSchema t) {
  t.fields.push_back(text("NOTE", 30));
  return t;
}

std::vector<TableSchema> makeTables() {
  const std::vector<DbfField> diameters = {numeric("DIAM", 10, 4)};
  const std::vector<DbfField> helicalCutters = {numeric("ZO", 4, 0),  numeric("MODUL", 8, 3), numeric("DAO", 9, 3),
                                                text("BET", 6),       numeric("FO", 6, 3),    numeric("SNO", 8, 3)};
  std::vector<DbfField> byDiameter = {numeric("TIP", 1, 0), numeric("STEP", 2, 0), numeric("MODULN", 7, 2)};
  appendRanges(byDiameter, 4);
  std::vector<DbfField> byFaceWidth = {numeric("TIP", 1, 0), numeric("STEP", 2, 0), numeric("MODULN", 7, 2)};
  appendRanges(byFaceWidth, 6);
  std::vector<DbfField> normalShift = {text("SOPR", 1), numeric("STEP", 2, 0)};
  appendRanges(normalShift, 12);
  std::vector<DbfField> byGuarantee = {text("DOP", 1)};
  appendRanges(byGuarantee, 17);

  std::vector<TableSchema> tables;
  tables.push_back(table("gear_b01", diameters, "ball diameters (helical pairs)"));
  tables.push_back(table("gear_b02", diameters, "roller diameters (spur pairs)"));
  tables.push_back(table("gear_b03",
                         {numeric("ZO", 4, 0), numeric("MODUL", 8, 3), numeric("DAO", 9, 3), numeric("DAOPS", 9, 3),
                          numeric("XO", 7, 3), numeric("FO", 6, 3), numeric("SNO", 8, 3), numeric("DELTAS", 7, 3),
                          numeric("BON", 7, 2)},
                         "spur disc shaper cutters"));
  tables.push_back(table("gear_b04", helicalCutters, "helical shaper cutters, 15°"));
  tables.push_back(table("gear_b05", helicalCutters, "helical shaper cutters, 23°"));
  tables.push_back(
      withNote(table("gear_b06", byDiameter, "tolerances by reference diameter (Fr, Fvw, F'i, fpt, ff, f''i)")));
  tables.push_back(withNote(table("gear_b07", byFaceWidth, "helix tolerance Fβ by face width")));
  tables.push_back(table("gear_b08", normalShift, "smallest deviation of the mean common normal EWms, term I"));
  tables.push_back(table("gear_b09", byGuarantee, "tolerance of the mean common normal TWm"));
  tables.push_back(table("gear_b15",
                         {text("MATERIAL", 10), numeric("SIGMA_HD", 9, 2), numeric("SIGMA_FD", 9, 2),
                          numeric("SH", 6, 3), numeric("SIGMA_RHD", 9, 2), numeric("SIGMA_RFD", 9, 2),
                          numeric("SF", 6, 3), numeric("HRC_HB", 5, 0), numeric("MF", 5, 2), text("NOTE", 30)},
                         "gear materials"));
  std::vector<DbfField> byRunout;
  appendRanges(byRunout, 17);
  tables.push_back(table("gear_b17", byRunout, "smallest deviation of the mean common normal EWms, term II"));
  tables.push_back(table("gear_b18", byGuarantee, "lower centre-distance deviation terms"));
  return tables;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool TableSchema::columnsAre(const std::vector<std::string>& names) const {
  if (names.size() != fields.size() && names.size() != requiredFields) return false;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] != fields[i].name) return false;
  return true;
}

const std::vector<TableSchema>& ModuleTables() {
  static const std::vector<TableSchema> tables = makeTables();
  return tables;
}

const TableSchema* FindModuleTable(std::string_view fileOrStem) {
  std::string stem = lowerAscii(fileOrStem);
  for (std::string_view extension : {".dbf", ".csv"})
    if (endsWith(stem, extension)) {
      stem.resize(stem.size() - extension.size());
      break;
    }
  for (const TableSchema& t : ModuleTables())
    if (t.name == stem) return &t;
  return nullptr;
}

}  // namespace ortwal
