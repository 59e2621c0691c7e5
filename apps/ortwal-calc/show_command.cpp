// `ortwal-calc show FILE`: the inputs a data file gives, as JSON.
#include <iostream>

#include "commands.h"
#include "entry/data_file.h"
#include "entry/record_json.h"
#include "session.h"

namespace ortwal::calc {

int showCommand(const Options& options) {
  if (options.args.size() != 1) return UsageError(Message("show: нужен один файл данных"));
  Session session(std::cout, std::cerr);
  session.path = options.args[0];
  GearPairData& data = session.data;
  ResetToDefaults(data);
  data.VariantCalc = vcX;  // as the main window reads a file
  if (const int status = ReadDataFileReporting(session, data, session.path); status != kExitOk) return status;
  JsonWriter json;
  json.beginObject();
  WriteInputsJson(json, data);
  WriteWarningsJson(json, session);
  json.endObject();
  std::cout << json.str() << "\n";
  return kExitOk;
}

}  // namespace ortwal::calc
