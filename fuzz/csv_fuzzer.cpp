// The CSV reader on arbitrary text: rows it reads, with commas or semicolons
// between cells, are written back by CsvLine and read again to the same cells.
// The same text, as the source of the module table the first byte picks, goes
// through the import (its separator told by the header line); a table it makes
// is exported, and the export imports again to the same dBASE bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/atomic_file.h"
#include "support/csv.h"
#include "support/table_catalog.h"
#include "support/table_csv.h"

namespace {

namespace fs = std::filesystem;

// A private directory for the run, in memory where the system has one.
struct WorkDir {
  fs::path path;
  WorkDir() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ortwal_csv_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    path = pattern;
    fs::create_directory(path / "again");
  }
  ~WorkDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
} g_work;

const fs::path& workDir() { return g_work.path; }

std::string fileBytes(const fs::path& path) { return ortwal::ReadWholeFile(path.string(), 1u << 26).bytes; }

// Read with either separator, the cells written back as comma-separated text
// read again to the same cells.
void checkRoundTrip(std::string_view text, char separator) {
  const auto rows = ortwal::ParseCsv(text, nullptr, separator);
  if (!rows) return;
  std::string written = "\xEF\xBB\xBF";  // so that a mark the cells start with stays a cell's
  for (const ortwal::CsvRow& row : *rows) written += ortwal::CsvLine(row.cells);
  const auto again = ortwal::ParseCsv(written);
  if (!again || again->size() != rows->size()) __builtin_trap();
  for (std::size_t r = 0; r < rows->size(); ++r)
    if ((*again)[r].cells != (*rows)[r].cells) __builtin_trap();
}

void checkImport(const ortwal::TableSchema& table, std::string_view text) {
  const fs::path source = workDir() / (table.name + ".csv");
  if (ortwal::WriteFileAtomically(source.string(), text)) __builtin_trap();
  const fs::path made = workDir() / table.fileName;
  std::error_code ec;
  fs::remove(made, ec);
  if (ortwal::ImportTableCsv(source.string(), workDir().string())) return;

  const fs::path exported = workDir() / "again" / (table.name + ".csv");
  if (ortwal::ExportTableCsv(made.string(), exported.string())) __builtin_trap();
  if (ortwal::ImportTableCsv(exported.string(), (workDir() / "again").string())) __builtin_trap();
  if (fileBytes(made) != fileBytes(workDir() / "again" / table.fileName)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  checkRoundTrip(text, ',');
  checkRoundTrip(text, ';');
  const auto& tables = ortwal::ModuleTables();
  checkImport(tables[bytes[0] % tables.size()], text);
  return 0;
}
