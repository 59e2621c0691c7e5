// `ortwal-calc show FILE`: the inputs a data file gives, as JSON.
#include <iostream>

#include "commands.h"
#include "entry/data_file.h"
#include "entry/record_json.h"

namespace ortwal::calc {

int showCommand(const Options& options) {
  if (options.args.size() != 1) {
    std::cerr << "ortwal-calc: show takes one data file\n";
    return kExitUsage;
  }
  const std::string& path = options.args[0];
  GearPairData data;
  ResetToDefaults(data);
  const ReadDataResult read = ReadDataFile(data, path);
  if (read.status == ReadStatus::Missing) {
    std::cerr << "ortwal-calc: " << path << ": no such file\n";
    return kExitUsage;
  }
  if (read.status != ReadStatus::Ok) {
    std::cerr << "ortwal-calc: " << path << ": cannot be read: " << read.error << "\n";
    return kExitUsage;
  }
  for (const std::string& w : read.warnings) std::cerr << "ortwal-calc: " << path << ": " << w << "\n";
  JsonWriter json;
  json.beginObject();
  WriteInputsJson(json, data);
  json.endObject();
  std::cout << json.str() << "\n";
  return kExitOk;
}

}  // namespace ortwal::calc
