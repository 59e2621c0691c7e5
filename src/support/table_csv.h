// The reference tables' CSV sources (UTF-8) to dBASE files and back, under the
// layouts of the table catalogue.
#pragma once

#include <optional>
#include <string>

namespace ortwal {

/// Makes `intoDir`/<table>.DBF from the CSV at `csvPath`, the table chosen by
/// the CSV file's name ("gear_b06.csv" → gear_b06.DBF). The cells are
/// separated by commas, or by semicolons when the header line shows them (the
/// form Russian spreadsheet programs save; a header of one column without
/// either reads as such a file); a byte order mark is skipped. The
/// header must name the table's columns in order (those a table may lack, a
/// trailing NOTE, may be left out; the table then has none) and every row fill them: a
/// numeric cell is empty (a blank field) or a decimal number with a full stop
/// (or, in a semicolon-separated file, a decimal comma, stored as a full
/// stop), stored as written, that fits the field's length and decimals; a text
/// cell must be representable in code page 866 and fit the field. Nothing is
/// written unless every row passes. Returns the first refusal (file, line,
/// column) or the reason the table could not be written.
std::optional<std::string> ImportTableCsv(const std::string& csvPath, const std::string& intoDir);

/// Writes the dBASE table at `dbfPath` as CSV at `csvPath`: a header of the
/// table's columns and a row per record, numbers without their padding and text
/// in UTF-8 without trailing blanks. The table is chosen by the file name, and
/// its field descriptors must match that table's layout, with or without the
/// columns a table may lack. Returns the reason
/// when the table cannot be read or the CSV cannot be written.
std::optional<std::string> ExportTableCsv(const std::string& dbfPath, const std::string& csvPath);

}  // namespace ortwal
