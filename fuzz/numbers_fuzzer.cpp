// The number readers and the text forms around them on arbitrary text: a
// number read is finite and reads back from every form it is written in; an
// integer is the same number to the real reader; the code pages convert back
// byte for byte.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/codepage.h"
#include "support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);

  bool realOk = false;
  const double x = TextToReal(text, realOk);
  if (!std::isfinite(x) || (!realOk && x != 0)) __builtin_trap();
  if (realOk) {
    if (ParseReal(ShortestNumber(x)) != x) __builtin_trap();
    for (const int decimals : {0, 3, 6})
      if (!ParseReal(FixedText(x, 10, decimals))) __builtin_trap();
    GeneralNumberText(x);
    AngleText(x);
    CaptionNumber(FixedText(x, 8, 3));
  }

  bool integerOk = false;
  const int32_t n = TextToInteger(text, integerOk);
  if (!integerOk && n != 0) __builtin_trap();
  if (integerOk && (ParseInteger(std::to_string(n)) != n || !realOk || x != n)) __builtin_trap();

  if (Utf8ToCp1251(Cp1251ToUtf8(text)) != text || Utf8ToCp866(Cp866ToUtf8(text)) != text) __builtin_trap();
  TrimText(text);
  TrimBlanks(text);
  FoldCase1251(text);
  CaptionNumber(text);
  return 0;
}
