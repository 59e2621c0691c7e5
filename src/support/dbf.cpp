// dBASE III reading through a file descriptor and a read-ahead chunk of 16 KiB
// (the whole file when smaller): the positioned read at opening normally
// brings the header, the descriptors and the first records, so a scan of a
// reference table costs open, fstat, one pread and close. A record outside the
// chunk brings the chunk that starts at it; a large file is never read whole.
// Writing goes through atomic replacement. Every count taken from a file is
// checked against the file's size, so no byte pattern reads out of bounds.
#include "support/dbf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "support/atomic_file.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kDescriptorBytes = 32;
constexpr std::size_t kNameBytes = 11;
constexpr std::size_t kChunkBytes = 16 * 1024;

bool isNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void put16(std::string& out, std::size_t at, std::size_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

void put32(std::string& out, std::size_t at, std::size_t v) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// Reads up to `size` bytes at `offset`, retrying interrupted reads; gives the
// count read, short at the end of the file or on an error.
std::size_t readAt(int fd, char* buffer, std::size_t size, uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// A table left without records after a failed opening; the path is kept.
bool failOpen(DbfTable& table) {
  DbfClose(table);
  return false;
}

bool validName(std::string_view name) {
  return !name.empty() && name.size() < kNameBytes &&
         std::all_of(name.begin(), name.end(), [](char c) { return isNameChar(static_cast<unsigned char>(c)); });
}

std::string foldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::optional<std::string> fieldError(const std::vector<DbfField>& fields) {
  if (fields.empty()) return "a table needs at least one field";
  // Header and record lengths are 16-bit in the file.
  if (kHeaderBytes + kDescriptorBytes * fields.size() + 1 > std::numeric_limits<uint16_t>::max())
    return std::to_string(fields.size()) + " fields do not fit in a header";
  std::size_t recordLength = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const DbfField& f = fields[i];
    const std::string which = "field " + std::to_string(i + 1) + " \"" + f.name + "\": ";
    if (!validName(f.name)) return which + "a name is 1 to 10 letters, digits or underscores";
    for (std::size_t j = 0; j < i; ++j)
      if (foldAscii(fields[j].name) == foldAscii(f.name)) return which + "the name is used twice";
    if (f.type != 'C' && f.type != 'N') return which + "the type is not C or N";
    if (f.length < 1 || f.length > 254) return which + "the length is not 1 to 254";
    if (f.type == 'C' && f.decimals != 0) return which + "a character field has no decimals";
    // Room for at least one digit and the point.
    if (f.type == 'N' && f.decimals != 0 && f.decimals + 2 > f.length)
      return which + "the decimals leave no room for the integer part";
    recordLength += f.length;
  }
  if (recordLength > std::numeric_limits<uint16_t>::max()) return "the fields are longer than a record can be";
  return std::nullopt;
}

}  // namespace

DbfTable::~DbfTable() { DbfClose(*this); }

const char* DbfTable::bytes(uint64_t offset, std::size_t size) {
  if (offset >= chunkStart_ && offset - chunkStart_ + size <= chunkBytes_)
    return chunk_.data() + (offset - chunkStart_);
  if (offset > fileSize_) return nullptr;
  // A record longer than the chunk still comes in one read.
  const auto want = static_cast<std::size_t>(std::min<uint64_t>(fileSize_ - offset, std::max(kChunkBytes, size)));
  if (chunk_.size() < want) chunk_.resize(want);
  chunkStart_ = offset;
  chunkBytes_ = readAt(fd_, chunk_.data(), want, offset);
  return chunkBytes_ >= size ? chunk_.data() : nullptr;
}

int DbfTable::index(std::string_view name) const {
  for (std::size_t i = 0; i < fieldCount_; ++i) {
    if (nameLength_[i] < 0) continue;
    const std::string_view own(reinterpret_cast<const char*>(descriptors_[i].data()),
                               static_cast<std::size_t>(nameLength_[i]));
    if (own == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view DbfTable::fieldAt(int i) const {
  if (recNo_ == 0 || i < 0 || i >= fieldCount_) return {};
  // Descriptor lengths may add up to more than the record: cut at its end.
  const std::size_t offset = offset_[static_cast<std::size_t>(i)];
  if (offset >= record_.size()) return {};
  return {record_.data() + offset,
          std::min<std::size_t>(descriptors_[static_cast<std::size_t>(i)][16], record_.size() - offset)};
}

bool DbfOpen(DbfTable& table, const std::string& path) {
  DbfClose(table);
  table.path_ = path;
  // Non-blocking so that a FIFO at the path cannot stall the opening; it is
  // then refused as not a regular file.
  table.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (table.fd_ < 0) return false;
  struct stat st {};
  if (::fstat(table.fd_, &st) != 0 || !S_ISREG(st.st_mode)) return failOpen(table);
  const auto fileSize = static_cast<uint64_t>(st.st_size);
  table.fileSize_ = fileSize;
  const char* header = fileSize < kHeaderBytes ? nullptr : table.bytes(0, kHeaderBytes);
  if (header == nullptr) return failOpen(table);
  std::memcpy(table.header_.data(), header, kHeaderBytes);

  const uint32_t headerRecords = get32(&table.header_[4]);
  table.headerLength_ = get16(&table.header_[8]);
  table.recordLength_ = get16(&table.header_[10]);

  // Descriptors the header announces, as far as the file holds them whole.
  std::size_t fields = table.headerLength_ < kHeaderBytes ? 0 : (table.headerLength_ - kHeaderBytes) / kDescriptorBytes;
  fields = std::min<std::size_t>(fields, DbfTable::kMaxFields);
  fields = std::min<std::size_t>(fields, (fileSize - kHeaderBytes) / kDescriptorBytes);
  if (fields > 0) {
    const char* descriptors = table.bytes(kHeaderBytes, fields * kDescriptorBytes);
    if (descriptors == nullptr) return failOpen(table);
    std::memcpy(table.descriptors_.data(), descriptors, fields * kDescriptorBytes);
  }
  table.fieldCount_ = static_cast<uint16_t>(fields);

  std::size_t offset = 1;  // after the deletion flag
  for (std::size_t i = 0; i < fields; ++i) {
    const auto& d = table.descriptors_[i];
    std::size_t n = 0;
    while (n < kNameBytes && isNameChar(d[n])) ++n;
    table.nameLength_[i] = n == kNameBytes ? int8_t{-1} : static_cast<int8_t>(n);
    table.offset_[i] = offset;
    offset += d[16];
  }

  // Only complete records count; a truncated last one is left out.
  uint64_t records = 0;
  if (table.recordLength_ > 0 && fileSize > table.headerLength_)
    records = std::min<uint64_t>(headerRecords, (fileSize - table.headerLength_) / table.recordLength_);
  table.recordCount_ = static_cast<int32_t>(std::min<uint64_t>(records, std::numeric_limits<int32_t>::max()));
  if (table.recordCount_ == 0) return true;

  table.record_.assign(table.recordLength_, ' ');
  DbfGoTo(table, 1);
  if (table.recNo_ != 1) return failOpen(table);
  return true;
}

void DbfGoTo(DbfTable& table, int32_t r) {
  if (r < 1 || r > table.recordCount_) return;
  const uint64_t offset =
      table.headerLength_ + static_cast<uint64_t>(r - 1) * static_cast<uint64_t>(table.recordLength_);
  const char* record = table.bytes(offset, table.record_.size());
  if (record != nullptr) std::memcpy(table.record_.data(), record, table.record_.size());
  table.recNo_ = record != nullptr ? r : 0;
}

void DbfClose(DbfTable& table) {
  if (table.fd_ >= 0) ::close(table.fd_);
  table.fd_ = -1;
  table.fileSize_ = 0;
  table.chunk_ = {};
  table.chunkBytes_ = 0;
  table.chunkStart_ = 0;
  table.record_ = {};
  table.fieldCount_ = 0;
  table.headerLength_ = 0;
  table.recordLength_ = 0;
  table.recordCount_ = 0;
  table.recNo_ = 0;
}

std::string DbfFieldText(const DbfTable& table, std::string_view name) { return std::string(table.field(name)); }

int DbfFieldIndex(const DbfTable& table, std::string_view name) { return table.index(name); }

std::string_view DbfFieldAt(const DbfTable& table, int index) { return table.fieldAt(index); }

int32_t DbfFieldInteger(const DbfTable& table, std::string_view name) { return DbfInteger(table.field(name)); }

double DbfFieldReal(const DbfTable& table, std::string_view name) { return DbfReal(table.field(name)); }

int32_t DbfInteger(std::string_view run) {
  const std::size_t end = run.find_first_not_of("+-0123456789");
  if (end != std::string_view::npos) run = run.substr(0, end);
  // from_chars takes a minus but no plus; a plus followed by another sign is no integer.
  if (!run.empty() && run.front() == '+') {
    run.remove_prefix(1);
    if (!run.empty() && (run.front() == '+' || run.front() == '-')) return 0;
  }
  int32_t value = 0;
  const auto res = std::from_chars(run.data(), run.data() + run.size(), value);
  if (run.empty() || res.ec != std::errc() || res.ptr != run.data() + run.size()) return 0;
  return value;
}

double DbfReal(std::string_view text) {
  // A field is at most 255 bytes, so the kept characters fit on the stack.
  std::array<char, 256> kept;
  std::size_t n = 0;
  for (char c : text) {
    if (c == ',') c = '.';
    if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) kept[n++] = c;
  }
  // What is left is read as [sign] digits [. digits], digits on at least one
  // side of the point; anything else is no number. The digits make an integer
  // scaled by a power of ten: when both are exact doubles their quotient is
  // the correctly rounded number, as from_chars gives it; longer numbers go
  // to from_chars.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactMantissa = uint64_t{1} << 53;
  const bool signed_ = n > 0 && (kept[0] == '+' || kept[0] == '-');
  uint64_t mantissa = 0;
  std::size_t digits = 0, scale = 0;
  bool point = false, exact = true;
  for (std::size_t i = signed_ ? 1 : 0; i < n; ++i) {
    const char c = kept[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return 0;  // a second sign or point
    ++digits;
    if (mantissa >= kExactMantissa) {
      exact = false;
      continue;
    }
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    scale += point;
  }
  if (digits == 0) return 0;
  if (exact && mantissa < kExactMantissa && scale < std::size(kPowersOfTen)) {
    const double value = static_cast<double>(mantissa) / kPowersOfTen[scale];
    return kept[0] == '-' ? -value : value;
  }
  double value = 0;
  const char* begin = kept.data() + (n > 0 && kept[0] == '+' ? 1 : 0);
  const auto res = std::from_chars(begin, kept.data() + n, value);
  return res.ec == std::errc() && res.ptr == kept.data() + n && std::isfinite(value) ? value : 0;
}

std::optional<DbfBuilder> DbfBuilder::start(const std::vector<DbfField>& fields, std::string* error) {
  if (auto e = fieldError(fields)) {
    if (error) *error = std::move(*e);
    return std::nullopt;
  }
  DbfBuilder b;
  b.fields_ = fields;
  b.recordLength_ = 1;
  for (const DbfField& f : fields) b.recordLength_ += f.length;
  const std::size_t headerLength = kHeaderBytes + kDescriptorBytes * fields.size() + 1;

  std::string& out = b.bytes_;
  out.assign(headerLength, '\0');
  out[0] = 0x03;  // dBASE III without memo
  // A fixed update date (2000-01-01), so the same rows always give the same bytes.
  out[1] = 100;
  out[2] = 1;
  out[3] = 1;
  put16(out, 8, headerLength);
  put16(out, 10, b.recordLength_);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t at = kHeaderBytes + kDescriptorBytes * i;
    std::memcpy(&out[at], fields[i].name.data(), fields[i].name.size());
    out[at + 11] = fields[i].type;
    out[at + 16] = static_cast<char>(fields[i].length);
    out[at + 17] = static_cast<char>(fields[i].decimals);
  }
  out[headerLength - 1] = 0x0D;
  return b;
}

void DbfBuilder::reserve(std::size_t rows) { bytes_.reserve(bytes_.size() + recordLength_ * rows + 1); }

std::optional<std::string> DbfBuilder::add(const std::vector<std::string>& row) {
  const std::size_t number = rows_ + 1;
  if (rows_ >= std::numeric_limits<uint32_t>::max()) return std::string("too many rows");
  if (row.size() != fields_.size())
    return "row " + std::to_string(number) + " has " + std::to_string(row.size()) + " cells for " +
           std::to_string(fields_.size()) + " fields";
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (row[i].size() > fields_[i].length)
      return "row " + std::to_string(number) + ", field " + fields_[i].name + ": " + std::to_string(row[i].size()) +
             " bytes do not fit in " + std::to_string(fields_[i].length);
  bytes_ += ' ';  // not deleted
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string& cell = row[i];
    const std::size_t width = fields_[i].length;
    if (fields_[i].type == 'N') bytes_.append(width - cell.size(), ' ');
    bytes_ += cell;
    if (fields_[i].type == 'C') bytes_.append(width - cell.size(), ' ');
  }
  ++rows_;
  return std::nullopt;
}

std::string DbfBuilder::finish() && {
  put32(bytes_, 4, rows_);
  bytes_ += '\x1A';
  return std::move(bytes_);
}

std::optional<std::string> DbfBytes(const std::vector<DbfField>& fields,
                                    const std::vector<std::vector<std::string>>& rows, std::string* error) {
  auto builder = DbfBuilder::start(fields, error);
  if (!builder) return std::nullopt;
  builder->reserve(rows.size());
  for (const auto& row : rows) {
    if (auto e = builder->add(row)) {
      if (error) *error = std::move(*e);
      return std::nullopt;
    }
  }
  return std::move(*builder).finish();
}

std::optional<std::string> WriteDbf(const std::string& path, const std::vector<DbfField>& fields,
                                    const std::vector<std::vector<std::string>>& rows) {
  std::string error;
  const auto bytes = DbfBytes(fields, rows, &error);
  if (!bytes) return error;
  return WriteFileAtomically(path, *bytes);
}

}  // namespace ortwal
