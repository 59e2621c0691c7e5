// dBASE III tables: the reader of the module's reference tables (every field is
// text, converted on request) and the writer that makes them from rows of text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

/// An open table and its current record. Read through the Dbf* functions;
/// callers loop `for r = 1..RecordCount(): DbfGoTo(table, r); read fields`.
class DbfTable {
 public:
  /// Descriptors read from a table; further fields are not visible.
  static constexpr uint16_t kMaxFields = 50;

  DbfTable() = default;
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;
  ~DbfTable();

  /// The records that can be read: the header's count, limited to the complete
  /// records the file holds.
  int32_t RecordCount() const { return recordCount_; }
  /// The record in the buffer, from 1; 0 when there is none.
  int32_t RecNo() const { return recNo_; }
  /// The field descriptors read (at most kMaxFields).
  uint16_t FieldCount() const { return fieldCount_; }
  /// The path given to the last DbfOpen.
  const std::string& Path() const { return path_; }

 private:
  friend bool DbfOpen(DbfTable& table, const std::string& path);
  friend void DbfGoTo(DbfTable& table, int32_t r);
  friend void DbfClose(DbfTable& table);
  friend std::string DbfFieldText(const DbfTable& table, std::string_view name);
  friend int32_t DbfFieldInteger(const DbfTable& table, std::string_view name);
  friend double DbfFieldReal(const DbfTable& table, std::string_view name);
  friend int DbfFieldIndex(const DbfTable& table, std::string_view name);
  friend std::string_view DbfFieldAt(const DbfTable& table, int index);

  // The field's bytes in the record buffer; empty when not found or no record.
  std::string_view field(std::string_view name) const { return fieldAt(index(name)); }
  int index(std::string_view name) const;
  std::string_view fieldAt(int index) const;
  // The `size` file bytes at `offset`, from the chunk, which is read anew from
  // `offset` when it does not hold them; null when the file does not hold them.
  const char* bytes(uint64_t offset, std::size_t size);

  std::string path_;
  int fd_ = -1;
  uint64_t fileSize_ = 0;  // at opening
  // Read-ahead: chunkBytes_ bytes of the file from chunkStart_ on.
  std::vector<char> chunk_;
  std::size_t chunkBytes_ = 0;
  uint64_t chunkStart_ = 0;
  std::array<unsigned char, 32> header_{};
  std::array<std::array<unsigned char, 32>, kMaxFields> descriptors_{};
  // Derived from the descriptors at opening: name length (-1: never found) and
  // offset of the field in the record.
  std::array<int8_t, kMaxFields> nameLength_{};
  std::array<std::size_t, kMaxFields> offset_{};
  uint16_t fieldCount_ = 0;
  uint16_t headerLength_ = 0;
  uint16_t recordLength_ = 0;
  int32_t recordCount_ = 0;
  std::vector<char> record_;
  int32_t recNo_ = 0;
};

/// Opens the table at `path` and reads its first record. False when the file
/// is missing, not a regular file, shorter than a header or cannot be read; the
/// table then has no records. An earlier table in the handle is closed first.
bool DbfOpen(DbfTable& table, const std::string& path);

/// Reads record `r` (1..RecordCount) into the buffer; any other number changes
/// nothing. A failed read leaves no current record.
void DbfGoTo(DbfTable& table, int32_t r);

/// Closes the file and releases the buffers; the table then has no records.
void DbfClose(DbfTable& table);

/// The raw text of the named field (case-sensitive) in the current record,
/// blanks included; empty when there is no such field or no record.
std::string DbfFieldText(const DbfTable& table, std::string_view name);

/// The decimal integer formed by the signs and digits at the start of the
/// field; 0 when there are none (a leading blank gives 0) or they are no
/// integer within 32 bits.
int32_t DbfFieldInteger(const DbfTable& table, std::string_view name);

/// The decimal number formed by the field's signs, digits and points wherever
/// they stand, a comma counting as a point; 0 when they form no number.
double DbfFieldReal(const DbfTable& table, std::string_view name);

/// The position of the named field (case-sensitive) for DbfFieldAt, which
/// reads a table's rows without looking the names up again; -1 when the table
/// has no such field.
int DbfFieldIndex(const DbfTable& table, std::string_view name);

/// The raw text of the field at `index` in the current record, as
/// DbfFieldText gives it by name; empty for -1 or when there is no record.
std::string_view DbfFieldAt(const DbfTable& table, int index);

/// DbfFieldInteger of a field's raw text.
int32_t DbfInteger(std::string_view field);

/// DbfFieldReal of a field's raw text.
double DbfReal(std::string_view field);

struct DbfField {
  std::string name;      ///< 1..10 letters, digits or underscores
  char type = 'C';       ///< 'C' character or 'N' numeric
  uint8_t length = 1;    ///< 1..254 bytes
  uint8_t decimals = 0;  ///< 0 for character fields
};

/// A dBASE III table built row by row, so that a big table costs no more than
/// its own bytes: the same bytes and the same refusals as DbfBytes.
class DbfBuilder {
 public:
  /// Nothing when the fields cannot make a table, with the reason in `error`.
  static std::optional<DbfBuilder> start(const std::vector<DbfField>& fields, std::string* error = nullptr);
  /// Room for `rows` more rows.
  void reserve(std::size_t rows);
  /// Appends one row of raw cells; the reason when it does not fit.
  std::optional<std::string> add(const std::vector<std::string>& row);
  /// The table's bytes.
  std::string finish() &&;

 private:
  DbfBuilder() = default;
  std::vector<DbfField> fields_;
  std::size_t recordLength_ = 0;
  std::size_t rows_ = 0;
  std::string bytes_;
};

/// A dBASE III table as bytes; cells are raw bytes (the caller converts code
/// pages). Character cells are left-aligned and padded with blanks, numeric
/// cells right-aligned; numeric cells are not checked for being numbers. Gives
/// nothing when a field or row is invalid, with the reason in `error`.
std::optional<std::string> DbfBytes(const std::vector<DbfField>& fields,
                                    const std::vector<std::vector<std::string>>& rows, std::string* error = nullptr);

/// Writes the table made by DbfBytes to `path`, atomically. Returns the
/// reason when the fields or rows are invalid or the file cannot be written.
std::optional<std::string> WriteDbf(const std::string& path, const std::vector<DbfField>& fields,
                                    const std::vector<std::vector<std::string>>& rows);

}  // namespace ortwal
