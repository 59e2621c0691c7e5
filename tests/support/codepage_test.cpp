// Code page tables checked against glibc's iconv, byte by byte.
#include "support/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace ortwal {
namespace {

std::string iconvToUtf8(const char* from, unsigned char byte, bool& ok) {
  iconv_t cd = iconv_open("UTF-8", from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  return std::string(out, static_cast<std::size_t>(outp - out));
}

TEST(Codepage, Cp1251AgreesWithIconvOnEveryDefinedByte) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned: we keep it as U+0098
    bool ok = false;
    const std::string expected = iconvToUtf8("CP1251", static_cast<unsigned char>(b), ok);
    ASSERT_TRUE(ok) << b;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp1251ToUtf8(byte), expected) << b;
    EXPECT_EQ(Utf8ToCp1251(expected), byte) << b;  // and back
  }
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8("\x98")), "\x98");
}

TEST(Codepage, Cp866AgreesWithIconvOnEveryByte) {
  for (int b = 0; b < 256; ++b) {
    bool ok = false;
    const std::string expected = iconvToUtf8("CP866", static_cast<unsigned char>(b), ok);
    ASSERT_TRUE(ok) << b;
    EXPECT_EQ(Cp866ToUtf8(std::string(1, static_cast<char>(b))), expected) << b;
  }
}

TEST(Codepage, UnmappableAndMalformedBecomeReplacement) {
  EXPECT_EQ(Utf8ToCp1251("Ω≈x"), "??x");
  EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");          // truncated sequence
  EXPECT_EQ(Utf8ToCp1251("\xE0\x80\x80z"), "???z");  // overlong, each byte refused
  EXPECT_EQ(Utf8ToCp1251("сталь 40Х", '_'), "\xF1\xF2\xE0\xEB\xFC 40\xD5");
}

TEST(Codepage, Utf8CheckRefusesWhatTheDecoderReplaces) {
  const struct {
    const char* name;
    std::string_view bytes;
    bool wellFormed;
  } cases[] = {
      {"empty", "", true},
      {"Cyrillic and symbols", "сталь σH ≥ 𝄞", true},
      {"replacement character itself", "\xEF\xBF\xBD", true},
      {"truncated", "a\xD1", false},
      {"lone continuation", "\x80", false},
      {"overlong", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"Windows-1251", "\xF1\xF2\xE0\xEB\xFC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.wellFormed) << c.name;
}

TEST(Codepage, CaseFoldingFollowsWindows1251Letters) {
  EXPECT_EQ(FoldCase1251("ВЫХОД Exit ЁЇЄІЎҐЂ"), "выход exit ёїєіўґђ");
  EXPECT_EQ(FoldCase1251("№ 7-C «»"), "№ 7-c «»");
}

}  // namespace
}  // namespace ortwal
