// Loading and caching of the tolerance tables.
#include "tables/reference_tables_file.h"

#include <array>
#include <string_view>
#include <vector>

#include "support/codepage.h"
#include "support/dbf.h"
#include "support/file_cache.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr std::array<std::string_view, 17> kColumns = {"D1",  "D2",  "D3",  "D4",  "D5",  "D6",
                                                       "D7",  "D8",  "D9",  "D10", "D11", "D12",
                                                       "D13", "D14", "D15", "D16", "D17"};

// The rows of one table with the key columns read as the lookups compare them:
// TIP as an integer, STEP and MODULN as reals, SOPR or DOP as stored; a cell of
// blanks (or a column the table lacks) holds no value, and the cells end at
// the table's last D column. The NOTE text is in code page 866, as every text
// of the module's tables.
ToleranceTable loadTable(const std::string& path) {
  ToleranceTable out;
  DbfTable table;
  DbfOpen(table, path);  // a table that cannot be opened has no records
  // The columns' positions, found once for all rows.
  const int tip = DbfFieldIndex(table, "TIP");
  const int step = DbfFieldIndex(table, "STEP");
  const int module = DbfFieldIndex(table, "MODULN");
  const int sopr = DbfFieldIndex(table, "SOPR");
  const int dop = DbfFieldIndex(table, "DOP");
  const int note = DbfFieldIndex(table, "NOTE");
  std::vector<int> cells;  // the D columns' positions, up to the last one the table has
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const int index = DbfFieldIndex(table, kColumns[c]);
    if (index < 0) continue;
    cells.resize(c + 1, -1);
    cells[c] = index;
  }
  out.rows.reserve(static_cast<std::size_t>(table.RecordCount()));
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    // DbfOpen has made record 1 current already.
    if (table.RecNo() != r) DbfGoTo(table, r);
    ToleranceRow& row = out.rows.emplace_back();
    row.TIP = DbfInteger(DbfFieldAt(table, tip));
    row.STEP = DbfReal(DbfFieldAt(table, step));
    row.MODULN = DbfReal(DbfFieldAt(table, module));
    row.letter = DbfFieldAt(table, sopr);
    if (row.letter.empty()) row.letter = DbfFieldAt(table, dop);
    row.approximate = note >= 0 && TrimBlanks(Cp866ToUtf8(DbfFieldAt(table, note))) == kApproximateNote;
    row.cells.reserve(cells.size());
    for (const int column : cells) {
      const std::string_view text = DbfFieldAt(table, column);
      if (text.find_first_not_of(' ') == std::string_view::npos)
        row.cells.emplace_back();
      else
        row.cells.emplace_back(DbfReal(text));
    }
  }
  DbfClose(table);
  return out;
}

}  // namespace

ReferenceTables LoadReferenceTables(const std::string& dir) {
  ReferenceTables t;
  t.byDiameter = loadTable(dir + "gear_b06.DBF");
  t.byWidth = loadTable(dir + "gear_b07.DBF");
  t.normalDeviation = loadTable(dir + "gear_b08.DBF");
  t.normalDeviationII = loadTable(dir + "gear_b17.DBF");
  t.normalTolerance = loadTable(dir + "gear_b09.DBF");
  t.centreDeviation = loadTable(dir + "gear_b18.DBF");
  return t;
}

std::shared_ptr<const ReferenceTables> ModuleReferenceTables(const std::string& dir) {
  static FileCache<ReferenceTables> cache;
  std::vector<std::string> files;
  for (const char* file : kToleranceTableFiles) files.push_back(dir + file);
  return cache.get(dir, files, [&] { return LoadReferenceTables(dir); });
}

}  // namespace ortwal
