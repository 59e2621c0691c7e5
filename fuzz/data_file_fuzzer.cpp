// The data file reader on arbitrary bytes: every key read with its reader
// default, the record written back over the same text as "Запись" does, and
// that text read again to the same tooth numbers, variant, regimes and subject.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entry/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  IniFile ini = IniFile::fromBytes(std::string(reinterpret_cast<const char*>(bytes), size));
  GearPairData d;
  ResetToDefaults(d);
  ReadDataSections(d, ini);
  if (d.Regimes.size() > static_cast<std::size_t>(kMaxRegimesInFile)) __builtin_trap();

  WriteDataSections(d, ini);
  WriteCalcDataSection(d, ini);
  GearPairData again;
  ResetToDefaults(again);
  ReadDataSections(again, IniFile::fromBytes(ini.toBytes()));
  if (again.Z1 != d.Z1 || again.Z2 != d.Z2 || again.VariantCalc != d.VariantCalc ||
      again.Regimes.size() != d.Regimes.size() || again.S != d.S)
    __builtin_trap();
  return 0;
}
