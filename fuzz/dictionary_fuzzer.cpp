// The dictionary loader on arbitrary bytes, then lookups through the module's
// dictionary: the first entry always translates to its own translation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/dictionary.h"
#include "support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  Dictionary& dictionary = ModuleDictionary();
  dictionary.loadFromBytes(input);
  if (!dictionary.loaded()) __builtin_trap();
  if (dictionary.size() > 0 &&
      Translate(dictionary.source(0)) != ReplaceAll(dictionary.translation(0), "||", "\r\n"))
    __builtin_trap();
  for (std::size_t i = 0; i < dictionary.size() && i < 64; ++i) Translate(dictionary.translation(i));
  Translate("Выход");
  Translate("Unable to write to %s");
  Translate(input);
  Translate(input.substr(0, 64));
  FreeDictionary();
  return 0;
}
