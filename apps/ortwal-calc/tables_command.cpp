// `ortwal-calc tables export|import`: the module's reference tables between
// their dBASE files and the CSV sources kept under version control.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "commands.h"
#include "support/table_catalog.h"
#include "support/table_csv.h"

namespace ortwal::calc {
namespace {

namespace fs = std::filesystem;

int usage(const std::string& message) { return UsageError(Message("%s (см. --help)", {message})); }

// Every catalogue table found in the module directory, as DIR/<name>.csv.
int exportTables(const Options& options, const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    return UsageError(Message("%s: не удается создать: %s", {dir, ec.message()}));
  }
  for (const TableSchema& table : ModuleTables()) {
    const std::string dbf = (fs::path(options.moduleDir) / table.fileName).string();
    if (!fs::is_regular_file(dbf, ec)) {
      std::cerr << "ortwal-calc: " << Message("%s нет в %s, таблица пропущена", {table.fileName, options.moduleDir})
                << "\n";
      continue;
    }
    if (auto error = ExportTableCsv(dbf, (fs::path(dir) / (table.name + ".csv")).string())) {
      std::cerr << "ortwal-calc: " << *error << "\n";
      return kExitUsage;
    }
  }
  return kExitOk;
}

// The files in order; the first refusal stops, and that table is left as it was.
int importTables(const std::vector<std::string>& files, const std::string& dir) {
  for (const std::string& csv : files) {
    if (auto error = ImportTableCsv(csv, dir)) {
      std::cerr << "ortwal-calc: " << *error << "\n";
      return kExitUsage;
    }
  }
  return kExitOk;
}

}  // namespace

int tablesCommand(const Options& options) {
  const std::vector<std::string>& args = options.args;
  if (args.empty()) return usage(Message("tables: нужно export или import"));
  const std::string& action = args[0];
  if (action == "export") {
    if (args.size() != 2) return usage(Message("tables export: нужен один каталог"));
    return exportTables(options, args[1]);
  }
  if (action != "import") return usage(Message("tables: неизвестное действие «%s»", {action}));

  std::vector<std::string> files;
  std::string into = options.moduleDir;
  bool intoGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--into") {
      if (intoGiven) return usage(Message("tables import: --into задается один раз"));
      if (++i >= args.size()) return usage(Message("после --into нужен каталог"));
      into = args[i];
      intoGiven = true;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return usage(Message("tables import: неизвестный параметр «%s»", {args[i]}));
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) return usage(Message("tables import: нужен хотя бы один файл CSV"));
  return importTables(files, into);
}

}  // namespace ortwal::calc
