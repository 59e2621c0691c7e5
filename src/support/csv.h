// Comma-separated text after RFC 4180, or its semicolon-separated form: the
// form of the reference tables' sources, edited by hand or in a spreadsheet.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

struct CsvRow {
  std::size_t line = 0;            ///< line the row starts on, from 1
  std::vector<std::string> cells;  ///< unquoted; none for an empty line
};

struct CsvError {
  std::size_t line = 0;  ///< line of the fault, from 1
  std::size_t cell = 0;  ///< cell of the row where it lies, from 0
  std::string message;   ///< what is wrong, in Russian as written: the dictionary translates it
};

/// The rows of CSV text: cells separated by `separator` (a comma, or the
/// semicolon of spreadsheets in locales with a decimal comma), rows by CR LF
/// or LF, the last row with or without a line end. A cell in double quotes may
/// hold separators, line ends and doubled quotes. A leading UTF-8 byte order
/// mark is skipped; bytes are passed on as they are. Gives nothing on a
/// malformed quote or a lone CR, with the place in `error`.
std::optional<std::vector<CsvRow>> ParseCsv(std::string_view text, CsvError* error = nullptr, char separator = ',');

/// The separator of CSV text as its header line shows it: ';' when the first
/// line (after a byte order mark) holds more semicolons than commas outside
/// quotes, as Russian spreadsheet programs save, else ','; 0 when the line
/// holds neither (a header of one column), which does not tell.
char CsvSeparatorOf(std::string_view text);

/// The rows ParseCsv gives, handed to `take` one at a time (the row's storage
/// is reused for the next), without holding them all; `take` returns false to
/// stop. False on a malformed text, with the place in `error`; the rows before
/// the fault have been handed on.
bool ForEachCsvRow(std::string_view text, const std::function<bool(const CsvRow&)>& take, CsvError* error = nullptr,
                   char separator = ',');

/// One CSV row ending in LF. A cell is quoted only when it holds a comma, a
/// quote, CR or LF; a row of one empty cell is written as "" so that it is not
/// read back as an empty line.
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace ortwal
