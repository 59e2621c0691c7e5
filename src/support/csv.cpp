// A single pass over the text with the line counted at every LF, so errors and
// rows carry the line an editor shows, also after quoted line ends.
#include "support/csv.h"

namespace ortwal {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool ForEachCsvRow(std::string_view text, const std::function<bool(const CsvRow&)>& take, CsvError* error,
                   char separator) {
  std::size_t line = 1;
  auto fail = [&](std::size_t at, std::size_t cell, std::string message) {
    if (error) *error = CsvError{at, cell, std::move(message)};
    return false;
  };
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  CsvRow row;  // one row at a time, its storage kept from row to row
  std::size_t i = 0;
  const std::size_t n = text.size();
  // At a line end (LF or CR LF) at i: its length, else 0.
  const auto lineEnd = [&](std::size_t at) -> std::size_t {
    if (at < n && text[at] == '\n') return 1;
    if (at + 1 < n && text[at] == '\r' && text[at + 1] == '\n') return 2;
    return 0;
  };
  while (i < n) {
    row.line = line;
    row.cells.clear();
    if (const std::size_t end = lineEnd(i)) {  // an empty line: a row without cells
      i += end;
      ++line;
      if (!take(row)) return true;
      continue;
    }
    for (;;) {  // one cell per turn, i at its first character
      std::string cell;
      const std::size_t index = row.cells.size();
      if (i < n && text[i] == '"') {
        const std::size_t openLine = line;
        ++i;
        for (;;) {
          if (i >= n) return fail(openLine, index, "ячейка в кавычках не закрыта");
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          cell += c;
        }
        if (i < n && text[i] != separator && lineEnd(i) == 0)
          return fail(
              line, index,
              text[i] == '\r' ? "возврат каретки без перевода строки" : "текст после закрывающей кавычки ячейки");
      } else {
        const std::size_t start = i;
        while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r' && text[i] != '"') ++i;
        cell.assign(text.substr(start, i - start));
        if (i < n && text[i] == '"') return fail(line, index, "кавычка внутри ячейки, которая начинается не с кавычки");
        if (i < n && text[i] == '\r' && lineEnd(i) == 0)
          return fail(line, index, "возврат каретки без перевода строки");
      }
      row.cells.push_back(std::move(cell));
      if (i < n && text[i] == separator) {
        ++i;
        continue;
      }
      if (const std::size_t end = lineEnd(i)) {
        i += end;
        ++line;
      }
      break;
    }
    if (!take(row)) return true;
  }
  return true;
}

std::optional<std::vector<CsvRow>> ParseCsv(std::string_view text, CsvError* error, char separator) {
  std::vector<CsvRow> rows;
  if (!ForEachCsvRow(
          text, [&](const CsvRow& row) { return rows.push_back(row), true; }, error, separator))
    return std::nullopt;
  return rows;
}

char CsvSeparatorOf(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::size_t commas = 0, semicolons = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;  // a doubled quote toggles twice
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == ',';
    semicolons += c == ';';
  }
  if (commas == 0 && semicolons == 0) return 0;
  return semicolons > commas ? ';' : ',';
}

std::string CsvLine(const std::vector<std::string>& cells) {
  if (cells.size() == 1 && cells[0].empty()) return "\"\"\n";
  std::string out;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) out += ',';
    const std::string& cell = cells[k];
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      out += cell;
      continue;
    }
    out += '"';
    for (const char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
  return out;
}

}  // namespace ortwal
