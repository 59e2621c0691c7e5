// Import refuses rather than repairs: a cell that would be rounded, cut or
// re-encoded in the dBASE file is reported with its line and column, so the
// table the module reads always says what its source says.
#include "support/table_csv.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/atomic_file.h"
#include "support/codepage.h"
#include "support/csv.h"
#include "support/dbf.h"
#include "support/table_catalog.h"
#include "support/text.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;

// Far above any reference table; a guard against reading a wrong file whole.
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "," : "") + names[i];
  return out;
}

std::vector<std::string> columnNames(const std::vector<DbfField>& fields) {
  std::vector<std::string> names;
  for (const DbfField& f : fields) names.push_back(f.name);
  return names;
}

// The first `count` columns of the table: those a file of it holds.
std::vector<DbfField> leadingFields(const TableSchema& schema, std::size_t count) {
  return {schema.fields.begin(), schema.fields.begin() + static_cast<std::ptrdiff_t>(count)};
}

// What a refusal of a header or a layout adds for a table whose last columns
// may be left out: ' (or without "NOTE")'.
std::string optionalColumnsText(const TableSchema& schema) {
  if (schema.requiredFields == schema.fields.size()) return {};
  std::vector<std::string> optional = columnNames(schema.fields);
  optional.erase(optional.begin(), optional.begin() + static_cast<std::ptrdiff_t>(schema.requiredFields));
  return " (or without " + inQuotes(joined(optional)) + ")";
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string counted(std::size_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// The field text of a numeric cell in `stored`, or why the cell does not fit.
// The number keeps the form it is written in (9.0 stays 9.0): the text is the
// value, and no digit is dropped or added. With `decimalComma` (a semicolon-
// separated file) the one decimal separator may be a comma, stored as a point.
std::optional<std::string> numericCell(std::string_view cell, const DbfField& field, bool decimalComma,
                                       std::string& stored) {
  stored = std::string(trimBlanks(cell));
  if (stored.empty()) return std::nullopt;
  if (decimalComma) {
    const std::size_t comma = stored.find(',');
    if (comma != std::string::npos) {
      if (stored.find_first_of(".,", comma + 1) != std::string::npos || stored.find('.') < comma)
        return inQuotes(cell) + " is not a number (one decimal comma, no thousands separators)";
      stored[comma] = '.';
    }
  } else if (stored.find(',') != std::string::npos) {
    return inQuotes(cell) + " is not a number (decimals take a full stop)";
  }
  const std::string_view t = stored;
  // ParseReal also reads exponents; a field holds plain digits only.
  if (t.find_first_of("eE") != std::string_view::npos || !ParseReal(t)) return inQuotes(cell) + " is not a number";
  const std::size_t point = t.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : t.size() - point - 1;
  if (decimals > field.decimals)
    return inQuotes(cell) + " has " + counted(decimals, "decimal") + " where the column takes " +
           (field.decimals == 0 ? std::string("none") : std::to_string(field.decimals));
  if (t.size() > field.length)
    return inQuotes(cell) + " is " + counted(t.size(), "character") + " long where the column takes " +
           std::to_string(field.length);
  return std::nullopt;
}

// "U+20AC": the character's number as the Unicode charts give it.
std::string codePointText(char32_t c) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(c), 16).ptr;
  std::string hex(digits, end);
  for (char& d : hex)
    if (d >= 'a' && d <= 'f') d = static_cast<char>(d - 'a' + 'A');
  return "U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
}

// The code page 866 bytes of a text cell in `stored`, or why it cannot be stored.
std::optional<std::string> textCell(std::string_view cell, const DbfField& field, std::string& stored) {
  for (std::size_t pos = 0; pos < cell.size();) {
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(cell, pos);
    if (c == 0xFFFD && pos - start == 1) return std::string("the cell is not UTF-8 text");
    if (!Cp866Code(c)) {
      return inQuotes(cell) + " holds " + inQuotes(cell.substr(start, pos - start)) + " (" + codePointText(c) +
             "), which code page 866 lacks";
    }
  }
  stored = Utf8ToCp866(cell);
  if (stored.size() > field.length)
    return inQuotes(cell) + " takes " + counted(stored.size(), "byte") + " in code page 866 where the column takes " +
           std::to_string(field.length);
  return std::nullopt;
}

std::string fieldText(const DbfField& f) {
  std::string s = f.name + " " + f.type + " " + std::to_string(f.length);
  if (f.type == 'N') s += " " + std::to_string(f.decimals);
  return s;
}

std::string layoutText(const std::vector<DbfField>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : "") + fieldText(fields[i]);
  return out;
}

struct DbfHeader {
  uint32_t records = 0;
  std::vector<DbfField> fields;
};

// The record count and field descriptors of a dBASE file, read from its header
// alone; nothing when the file is shorter than the header says.
std::optional<DbfHeader> readDbfHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[32];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  DbfHeader header;
  header.records = static_cast<uint32_t>(head[4] | head[5] << 8 | head[6] << 16) | static_cast<uint32_t>(head[7]) << 24;
  const std::size_t headerLength = static_cast<std::size_t>(head[8] | head[9] << 8);
  for (std::size_t at = 32; at + 32 <= headerLength; at += 32) {
    unsigned char d[32];
    if (!in.read(reinterpret_cast<char*>(d), 1)) return std::nullopt;
    if (d[0] == 0x0D) break;  // end of the descriptors
    if (!in.read(reinterpret_cast<char*>(d + 1), sizeof d - 1)) return std::nullopt;
    DbfField f;
    std::size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    f.name.assign(reinterpret_cast<const char*>(d), n);
    f.type = static_cast<char>(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    header.fields.push_back(std::move(f));
  }
  return header;
}

bool sameLayout(const std::vector<DbfField>& a, const std::vector<DbfField>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].length != b[i].length ||
        a[i].decimals != b[i].decimals)
      return false;
  return true;
}

}  // namespace

std::optional<std::string> ImportTableCsv(const std::string& csvPath, const std::string& intoDir) {
  const fs::path path(csvPath);
  const std::string label = path.filename().string();
  const std::string stem = path.stem().string();
  const TableSchema* schema = FindModuleTable(stem);
  if (!schema) return label + ": no module table is named " + inQuotes(stem) + " (the file name chooses the table)";

  const FileContents file = ReadWholeFile(csvPath, kMaxCsvBytes);
  switch (file.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::Missing:
      return label + ": no such file";
    case ReadStatus::TooLarge:
      return label + ": larger than any reference table can be";
    case ReadStatus::Unreadable:
      return label + ": cannot be read: " + file.error;
  }

  const auto at = [&](std::size_t line, std::string_view column) {
    return label + ", line " + std::to_string(line) + (column.empty() ? "" : ", column " + std::string(column)) + ": ";
  };
  const auto columnName = [&](std::size_t cell) {
    return cell < schema->fields.size() ? schema->fields[cell].name : "number " + std::to_string(cell + 1);
  };

  // A spreadsheet of a locale with a decimal comma separates cells by
  // semicolons. A header that shows neither separator is one of a table of one
  // column, which has no cells to separate: a comma in its rows can only be a
  // decimal comma.
  char separator = CsvSeparatorOf(file.bytes);
  if (separator == 0) separator = schema->fields.size() == 1 ? ';' : ',';

  const std::string target = (fs::path(intoDir) / schema->fileName).string();
  const std::vector<std::string> expected = columnNames(schema->fields);
  // The table is written with the columns the header gives (the optional ones may be left out).
  std::vector<DbfField> fields;
  std::optional<DbfBuilder> table;
  std::optional<std::string> refusal;
  bool headerSeen = false;
  std::vector<std::string> record;
  // After a refusal the rest is still read through: a malformed line anywhere
  // is what is reported first.
  CsvError csvError;
  const auto take = [&](const CsvRow& row) {
    if (refusal) return true;
    if (!headerSeen) {
      headerSeen = true;
      if (!schema->columnsAre(row.cells)) {
        std::size_t k = 0;
        while (k < row.cells.size() && k < expected.size() && row.cells[k] == expected[k]) ++k;
        const std::string column = k < expected.size() ? expected[k] : row.cells[k];
        refusal = at(row.line, column) + "the header is " + inQuotes(joined(row.cells)) + " where " + schema->name +
                  " has " + inQuotes(joined(expected)) + optionalColumnsText(*schema);
        return true;
      }
      fields = leadingFields(*schema, row.cells.size());
      record.assign(fields.size(), {});
      std::string error;
      table = DbfBuilder::start(fields, &error);
      if (!table) {
        refusal = label + ": " + target + " cannot be written: " + error;
        return true;
      }
      table->reserve(static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n')));
      return true;
    }
    if (row.cells.empty()) return true;  // a blank line holds no row (a lone empty cell is written "")
    if (row.cells.size() < fields.size()) {
      refusal = at(row.line, fields[row.cells.size()].name) + "missing: the row has " +
                counted(row.cells.size(), "cell") + " for " + counted(fields.size(), "column");
      return true;
    }
    if (row.cells.size() > fields.size()) {
      refusal = at(row.line, "") + "the row has " + counted(row.cells.size(), "cell") + " for " +
                counted(fields.size(), "column");
      return true;
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const auto cell = fields[k].type == 'N' ? numericCell(row.cells[k], fields[k], separator == ';', record[k])
                                              : textCell(row.cells[k], fields[k], record[k]);
      if (cell) {
        refusal = at(row.line, fields[k].name) + *cell;
        return true;
      }
    }
    if (auto e = table->add(record)) refusal = label + ": " + target + " cannot be written: " + *e;
    return true;
  };
  const bool wellFormed = ForEachCsvRow(file.bytes, take, &csvError, separator);
  if (!wellFormed) return at(csvError.line, columnName(csvError.cell)) + csvError.message;
  if (refusal) return refusal;
  if (!headerSeen) return label + ": empty, with no header line";
  if (auto e = WriteFileAtomically(target, std::move(*table).finish()))
    return label + ": " + target + " cannot be written: " + *e;
  return std::nullopt;
}

std::optional<std::string> ExportTableCsv(const std::string& dbfPath, const std::string& csvPath) {
  const std::string label = fs::path(dbfPath).filename().string();
  const TableSchema* schema = FindModuleTable(label);
  if (!schema) return label + ": not a module table";
  std::error_code ec;
  if (!fs::is_regular_file(dbfPath, ec)) return label + ": no such file";
  const auto header = readDbfHeader(dbfPath);
  if (!header) return label + ": not a dBASE table";
  const std::size_t count = header->fields.size();
  const bool known = (count == schema->fields.size() || count == schema->requiredFields) &&
                     sameLayout(header->fields, leadingFields(*schema, count));
  if (!known)
    return label + ": the fields are " + layoutText(header->fields) + " where " + schema->name + " has " +
           layoutText(schema->fields) + optionalColumnsText(*schema);
  const std::vector<DbfField> fields = leadingFields(*schema, count);

  DbfTable table;
  if (!DbfOpen(table, dbfPath)) return label + ": cannot be read";
  if (static_cast<uint32_t>(table.RecordCount()) != header->records)
    return label + ": the header counts " + counted(header->records, "record") + " but the file holds " +
           std::to_string(table.RecordCount());

  std::string out = CsvLine(columnNames(fields));
  std::vector<std::string> cells(fields.size());
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    DbfGoTo(table, r);
    if (table.RecNo() != r) return label + ": record " + std::to_string(r) + " cannot be read";
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const DbfField& f = fields[k];
      const std::string raw = DbfFieldText(table, f.name);
      if (f.type == 'N') {
        cells[k] = TrimBlanks(raw);
      } else {
        cells[k] = Cp866ToUtf8(raw);
        while (!cells[k].empty() && cells[k].back() == ' ') cells[k].pop_back();
      }
    }
    out += CsvLine(cells);
  }
  if (auto error = WriteFileAtomically(csvPath, out)) return csvPath + " cannot be written: " + *error;
  return std::nullopt;
}

}  // namespace ortwal
