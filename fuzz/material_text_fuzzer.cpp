// The material text reader on arbitrary text: a text it takes is written back
// as 29 fields that it takes again with the same hardness.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/material_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  Material record;
  MaterialPick pick;
  if (!TextToMaterial(text, record, pick)) return 0;
  if (pick.HRCHB != record.Hardness || pick.Name != record.Designation) __builtin_trap();

  const std::string written = MaterialToText(record);
  if (std::count(written.begin(), written.end(), '#') != 29 || written.back() != '#') __builtin_trap();
  Material reread;
  MaterialPick repick;
  if (!TextToMaterial(written, reread, repick) || reread.Hardness != record.Hardness) __builtin_trap();
  return 0;
}
