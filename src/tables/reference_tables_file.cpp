// Loading and caching of the tolerance tables.
#include "tables/reference_tables_file.h"

#include <sys/stat.h>

#include <array>
#include <map>
#include <mutex>
#include <string_view>

#include "support/codepage.h"
#include "support/dbf.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr std::array<std::string_view, 17> kColumns = {"D1",  "D2",  "D3",  "D4",  "D5",  "D6",
                                                       "D7",  "D8",  "D9",  "D10", "D11", "D12",
                                                       "D13", "D14", "D15", "D16", "D17"};

// The rows of one table with the key columns read as the lookups compare them:
// TIP as an integer, STEP and MODULN as reals, SOPR or DOP as stored; a cell of
// blanks (or a column the table lacks) holds no value. The NOTE text is in
// code page 866, as every text of the module's tables.
ToleranceTable loadTable(const std::string& path) {
  ToleranceTable out;
  DbfTable table;
  DbfOpen(table, path);  // a table that cannot be opened has no records
  out.rows.reserve(static_cast<std::size_t>(table.RecordCount()));
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    // DbfOpen has made record 1 current already.
    if (table.RecNo() != r) DbfGoTo(table, r);
    ToleranceRow& row = out.rows.emplace_back();
    row.TIP = DbfFieldInteger(table, "TIP");
    row.STEP = DbfFieldReal(table, "STEP");
    row.MODULN = DbfFieldReal(table, "MODULN");
    row.letter = DbfFieldText(table, "SOPR");
    if (row.letter.empty()) row.letter = DbfFieldText(table, "DOP");
    row.approximate = TrimBlanks(Cp866ToUtf8(DbfFieldText(table, "NOTE"))) == kApproximateNote;
    row.cells.reserve(kColumns.size());
    for (std::string_view column : kColumns) {
      const std::string text = DbfFieldText(table, column);
      if (text.find_first_not_of(' ') == std::string::npos)
        row.cells.emplace_back();
      else
        row.cells.emplace_back(DbfFieldReal(table, column));
    }
  }
  DbfClose(table);
  return out;
}

// What identifies a version of a table file: absent, or its size and time.
struct FileStamp {
  bool present = false;
  long long size = 0, seconds = 0, nanoseconds = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
}

using Stamps = std::array<FileStamp, std::size(kToleranceTableFiles)>;

Stamps stampsOf(const std::string& dir) {
  Stamps stamps;
  for (std::size_t i = 0; i < stamps.size(); ++i) stamps[i] = stampOf(dir + kToleranceTableFiles[i]);
  return stamps;
}

struct CachedTables {
  Stamps stamps;
  std::shared_ptr<const ReferenceTables> tables;
};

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
  static std::mutex mutex;
  static std::map<std::string, CachedTables> cache;
  const Stamps stamps = stampsOf(dir);
  {
    const std::lock_guard lock(mutex);
    const auto it = cache.find(dir);
    if (it != cache.end() && it->second.stamps == stamps) return it->second.tables;
  }
  auto tables = std::make_shared<const ReferenceTables>(LoadReferenceTables(dir));
  const std::lock_guard lock(mutex);
  cache[dir] = {stamps, tables};
  return tables;
}

}  // namespace ortwal
