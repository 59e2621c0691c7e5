// The module's reference tables: file names and column layouts of the dBASE
// files it reads from its own directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/dbf.h"

namespace ortwal {

struct TableSchema {
  std::string name;              ///< table name, the stem of its files ("gear_b06")
  std::string fileName;          ///< the dBASE file the module opens ("gear_b06.DBF")
  std::vector<DbfField> fields;  ///< columns in file order; text (C) fields hold code page 866
  std::string contents;          ///< what the rows are, for listings
  /// How many of the first `fields` every file of the table has; the others (a
  /// trailing NOTE) a file may lack, all of them together. A table made before
  /// they existed stays a valid table.
  std::size_t requiredFields = 0;

  /// Whether `names` are the table's columns: all of them, or the required ones.
  bool columnsAre(const std::vector<std::string>& names) const;
};

/// Every table the module reads, in the order of their names.
const std::vector<TableSchema>& ModuleTables();

/// The table named by `fileOrStem`: its name alone or with a .DBF or .csv
/// extension, in any case ("gear_b06", "GEAR_B06.dbf", "gear_b06.csv");
/// nullptr when no module table has that name. No directory part is taken.
const TableSchema* FindModuleTable(std::string_view fileOrStem);

}  // namespace ortwal
