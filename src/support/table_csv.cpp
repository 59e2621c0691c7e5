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
#include "support/dictionary.h"
#include "support/table_catalog.h"
#include "support/text.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;

// Far above any reference table; a guard against reading a wrong file whole.
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

// A text of the file in quotes: «…», or "…" where the dictionary says so.
std::string inQuotes(std::string_view s) { return TranslateFilled("«%s»", {s}); }

// A count and its noun in the Russian forms, each through the dictionary:
// `one` for 21, 31, …, `few` for 2–4, 22–24, …, `many` for the rest; 1 has a
// text of its own ("1 ячейка"), so that a language that tells 1 from 21 can.
struct CountForms {
  const char* one;
  const char* few;
  const char* many;
};
constexpr CountForms kCells{"%s ячейка", "%s ячейки", "%s ячеек"};
constexpr CountForms kColumns{"%s столбце", "%s столбцах", "%s столбцах"};  // after "при"
constexpr CountForms kDecimals{"%s знак", "%s знака", "%s знаков"};
constexpr CountForms kCharacters{"%s символ", "%s символа", "%s символов"};
constexpr CountForms kBytes{"%s байт", "%s байта", "%s байт"};
constexpr CountForms kRecords{"%s запись", "%s записи", "%s записей"};

std::string counted(std::size_t n, const CountForms& forms) {
  if (n == 1) return Translate(ReplaceFirstPlaceholder(forms.one, "1"));
  return TranslateFilled(RussianCountForm(n, forms.one, forms.few, forms.many), {std::to_string(n)});
}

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
  return TranslateFilled(" (или без %s)", {inQuotes(joined(optional))});
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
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
        return TranslateFilled("%s — не число (одна десятичная запятая, без разделителей разрядов)", {inQuotes(cell)});
      stored[comma] = '.';
    }
  } else if (stored.find(',') != std::string::npos) {
    return TranslateFilled("%s — не число (дробная часть отделяется точкой)", {inQuotes(cell)});
  }
  const std::string_view t = stored;
  // ParseReal also reads exponents; a field holds plain digits only.
  if (t.find_first_of("eE") != std::string_view::npos || !ParseReal(t))
    return TranslateFilled("%s — не число", {inQuotes(cell)});
  const std::size_t point = t.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : t.size() - point - 1;
  if (decimals > field.decimals)
    return field.decimals == 0
               ? TranslateFilled("%s: в дробной части %s, а столбец — целых чисел",
                                 {inQuotes(cell), counted(decimals, kDecimals)})
               : TranslateFilled("%s: в дробной части %s, а столбец допускает %s",
                                 {inQuotes(cell), counted(decimals, kDecimals), std::to_string(field.decimals)});
  if (t.size() > field.length)
    return TranslateFilled("%s: длина %s, а столбец вмещает %s",
                           {inQuotes(cell), counted(t.size(), kCharacters), std::to_string(field.length)});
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
    if (c == 0xFFFD && pos - start == 1) return Translate("ячейка — не текст UTF-8");
    if (!Cp866Code(c)) {
      return TranslateFilled("%s содержит %s (%s), которого нет в кодовой странице 866",
                             {inQuotes(cell), inQuotes(cell.substr(start, pos - start)), codePointText(c)});
    }
  }
  stored = Utf8ToCp866(cell);
  if (stored.size() > field.length)
    return TranslateFilled("%s: в кодовой странице 866 %s, а столбец вмещает %s",
                           {inQuotes(cell), counted(stored.size(), kBytes), std::to_string(field.length)});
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
  if (!schema)
    return TranslateFilled("%s: у модуля нет таблицы %s (таблицу выбирает имя файла)", {label, inQuotes(stem)});

  const FileContents file = ReadWholeFile(csvPath, kMaxCsvBytes);
  switch (file.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::Missing:
      return TranslateFilled("%s: нет такого файла", {label});
    case ReadStatus::TooLarge:
      return TranslateFilled("%s: больше любой справочной таблицы", {label});
    case ReadStatus::Unreadable:
      return TranslateFilled("%s: не удается прочитать: %s", {label, file.error});
  }

  const auto at = [&](std::size_t line, std::string_view column) {
    const std::string number = std::to_string(line);
    return column.empty() ? TranslateFilled("%s, строка %s: ", {label, number})
                          : TranslateFilled("%s, строка %s, столбец %s: ", {label, number, column});
  };
  const auto columnName = [&](std::size_t cell) {
    return cell < schema->fields.size() ? schema->fields[cell].name
                                        : TranslateFilled("номер %s", {std::to_string(cell + 1)});
  };

  // A spreadsheet of a locale with a decimal comma separates cells by
  // semicolons. A header that shows neither separator is one of a table of one
  // column, which has no cells to separate: a comma in its rows can only be a
  // decimal comma.
  char separator = CsvSeparatorOf(file.bytes);
  if (separator == 0) separator = schema->fields.size() == 1 ? ';' : ',';

  const std::string target = (fs::path(intoDir) / schema->fileName).string();
  const auto unwritable = [&](std::string_view why) {
    return TranslateFilled("%s: не удается записать %s: %s", {label, target, why});
  };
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
        refusal = at(row.line, column) +
                  TranslateFilled("заголовок %s, а у таблицы %s — %s",
                                  {inQuotes(joined(row.cells)), schema->name, inQuotes(joined(expected))}) +
                  optionalColumnsText(*schema);
        return true;
      }
      fields = leadingFields(*schema, row.cells.size());
      record.assign(fields.size(), {});
      std::string error;
      table = DbfBuilder::start(fields, &error);
      if (!table) {
        refusal = unwritable(error);
        return true;
      }
      table->reserve(static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n')));
      return true;
    }
    if (row.cells.empty()) return true;  // a blank line holds no row (a lone empty cell is written "")
    if (row.cells.size() < fields.size()) {
      refusal = at(row.line, fields[row.cells.size()].name) +
                TranslateFilled("нет ячейки: в строке %s при %s",
                                {counted(row.cells.size(), kCells), counted(fields.size(), kColumns)});
      return true;
    }
    if (row.cells.size() > fields.size()) {
      refusal = at(row.line, "") + TranslateFilled("в строке %s при %s", {counted(row.cells.size(), kCells),
                                                                          counted(fields.size(), kColumns)});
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
    if (auto e = table->add(record)) refusal = unwritable(*e);
    return true;
  };
  const bool wellFormed = ForEachCsvRow(file.bytes, take, &csvError, separator);
  if (!wellFormed) return at(csvError.line, columnName(csvError.cell)) + Translate(csvError.message);
  if (refusal) return refusal;
  if (!headerSeen) return TranslateFilled("%s: пустой файл, без строки заголовка", {label});
  if (auto e = WriteFileAtomically(target, std::move(*table).finish())) return unwritable(*e);
  return std::nullopt;
}

std::optional<std::string> ExportTableCsv(const std::string& dbfPath, const std::string& csvPath) {
  const std::string label = fs::path(dbfPath).filename().string();
  const TableSchema* schema = FindModuleTable(label);
  if (!schema) return TranslateFilled("%s: не таблица модуля", {label});
  std::error_code ec;
  if (!fs::is_regular_file(dbfPath, ec)) return TranslateFilled("%s: нет такого файла", {label});
  const auto header = readDbfHeader(dbfPath);
  if (!header) return TranslateFilled("%s: не таблица dBASE", {label});
  const std::size_t count = header->fields.size();
  const bool known = (count == schema->fields.size() || count == schema->requiredFields) &&
                     sameLayout(header->fields, leadingFields(*schema, count));
  if (!known)
    return TranslateFilled("%s: поля %s, а у таблицы %s — %s",
                           {label, layoutText(header->fields), schema->name, layoutText(schema->fields)}) +
           optionalColumnsText(*schema);
  const std::vector<DbfField> fields = leadingFields(*schema, count);

  DbfTable table;
  if (!DbfOpen(table, dbfPath)) return TranslateFilled("%s: не удается прочитать", {label});
  if (static_cast<uint32_t>(table.RecordCount()) != header->records)
    return TranslateFilled("%s: в заголовке %s, а в файле %s",
                           {label, counted(header->records, kRecords), std::to_string(table.RecordCount())});

  std::string out = CsvLine(columnNames(fields));
  std::vector<std::string> cells(fields.size());
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    DbfGoTo(table, r);
    if (table.RecNo() != r) return TranslateFilled("%s: запись %s не читается", {label, std::to_string(r)});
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
  if (auto error = WriteFileAtomically(csvPath, out))
    return TranslateFilled("%s: не удается записать: %s", {csvPath, *error});
  return std::nullopt;
}

}  // namespace ortwal
