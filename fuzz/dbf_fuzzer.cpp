// The dBASE reader on arbitrary bytes: opened from a memory file, every record
// visited (and the numbers around them), every field read in its three forms,
// by the names the descriptors hold and by names no table has.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/dbf.h"
#include "support/text.h"

namespace {

// One memory file for the whole run; DbfOpen takes it by its /proc path.
const std::string& tablePath() {
  static const std::string path = [] {
    const int fd = ::memfd_create("fuzz.DBF", 0);
    if (fd < 0) __builtin_trap();
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

int tableFd() {
  static const int fd = std::stoi(tablePath().substr(tablePath().rfind('/') + 1));
  return fd;
}

bool isNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The names in the descriptor area as the reader cuts them, whatever the header says.
std::vector<std::string> descriptorNames(const uint8_t* bytes, size_t size) {
  std::vector<std::string> names;
  for (size_t at = 32; at + 32 <= size && names.size() < ortwal::DbfTable::kMaxFields + 2; at += 32) {
    std::string name;
    while (name.size() < 11 && isNameChar(bytes[at + name.size()])) name.push_back(static_cast<char>(bytes[at + name.size()]));
    names.push_back(name);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const int fd = tableFd();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes, size, 0) != static_cast<ssize_t>(size)) __builtin_trap();

  std::vector<std::string> names = descriptorNames(bytes, size);
  for (const char* fixed : {"TIP", "STEP", "MODULN", "D1", "MATERIAL", "", "NONE", "ABCDEFGHIJK"}) names.push_back(fixed);

  DbfTable table;
  DbfOpen(table, tablePath());
  if (static_cast<uint64_t>(table.RecordCount()) > size || table.FieldCount() > DbfTable::kMaxFields) __builtin_trap();
  for (int32_t r = -1; r <= table.RecordCount() + 1; ++r) {
    DbfGoTo(table, r);
    if (table.RecNo() < 0 || table.RecNo() > table.RecordCount()) __builtin_trap();
    for (const std::string& name : names) {
      const std::string text = DbfFieldText(table, name);
      if (text.size() > 255) __builtin_trap();
      // Read by position as by name.
      if (DbfFieldAt(table, DbfFieldIndex(table, name)) != text) __builtin_trap();
      DbfFieldInteger(table, name);
      const double real = DbfFieldReal(table, name);
      if (!std::isfinite(real)) __builtin_trap();
      // The field's number is what the general reader makes of its signs, digits and points.
      std::string kept;
      for (char c : text)
        if (c == ',' || c == '.' || c == '+' || c == '-' || (c >= '0' && c <= '9')) kept.push_back(c == ',' ? '.' : c);
      if (real != ParseReal(kept).value_or(0.0)) __builtin_trap();
    }
  }
  // A second opening in the same handle closes the first.
  DbfOpen(table, tablePath());
  DbfClose(table);
  if (table.RecordCount() != 0 || !DbfFieldText(table, names.front()).empty()) __builtin_trap();
  return 0;
}
