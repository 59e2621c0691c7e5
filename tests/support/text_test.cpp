// Number and text forms of the data file and reports.
#include "support/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/decimal_separator.h"

namespace ortwal {
namespace {

TEST(FixedText, WritesRoundedFixedPointWithoutBlanks) {
  struct Case { double x; int w, d; const char* text; };
  const Case cases[] = {
      {2.5, 8, 3, "2.500"},        {8.5, 10, 6, "8.500000"},  {-0.25, 10, 5, "-0.25000"},
      {10000, 12, 3, "10000.000"}, {1, 10, 2, "1.00"},        {0, 8, 3, "0.000"},
      {1234.5, 0, 3, "1234.500"},  {-1, 0, 3, "-1.000"},      {0.0005, 8, 3, "0.001"},
      {0.125, 8, 2, "0.13"},       {-0.125, 8, 2, "-0.13"},   {2.675, 8, 2, "2.67"},  // 2.675 is below the tie
      {0.9995, 8, 3, "1.000"},     {999.9996, 8, 3, "1000.000"}, {-0.0004, 8, 3, "0.000"},
      {-0.0, 8, 3, "0.000"},       {3.7, 11, 0, "4"},         {999999, 10, 0, "999999"},
      {1e20, 8, 3, "100000000000000000000.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.x, c.w, c.d), c.text) << c.x;
}

TEST(FixedText, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FixedText(std::numeric_limits<double>::quiet_NaN(), 8, 3), "NaN");
  EXPECT_EQ(FixedText(INFINITY, 8, 3), "+Inf");
  EXPECT_EQ(FixedText(-INFINITY, 8, 3), "-Inf");
}

TEST(PaddedFixedText, RightAlignsAndWidens) {
  EXPECT_EQ(PaddedFixedText(12.5, 8, 3), "  12.500");
  EXPECT_EQ(PaddedFixedText(1500, 10, 3), "  1500.000");
  EXPECT_EQ(PaddedFixedText(123456.5, 8, 3), "123456.500");
}

TEST(TrimText, DropsBlanksControlsAndHighPunctuationAtBothEnds) {
  EXPECT_EQ(TrimText("  час \t"), "час");
  EXPECT_EQ(TrimText("\x7f«км»\x01"), "км");  // « and » are 171 and 187 in Windows-1251
  EXPECT_EQ(TrimText("Ёлка"), "лка");          // Ё is 168
  EXPECT_EQ(TrimText("а b"), "а b");
  EXPECT_EQ(TrimText(" \t "), "");
  EXPECT_EQ(TrimText("Ω"), "Ω");               // not in the code page: kept
}

TEST(TrimBlanks, DropsCodesUpTo32) {
  EXPECT_EQ(TrimBlanks("\t 7-C \r\n"), "7-C");
  EXPECT_EQ(TrimBlanks("«7-C»"), "«7-C»");
}

TEST(TextToReal, ReadsDecimalNumbersWithCommaOrPoint) {
  struct Case { const char* text; double value; bool ok; };
  const Case cases[] = {
      {"2,5", 2.5, true},  {"2.5", 2.5, true},   {" -0.25 ", -0.25, true}, {"1e3", 1000, true},
      {".5", 0.5, true},   {"5.", 5, true},      {"+7", 7, true},          {"abc", 0, false},
      {"", 0, false},      {"1,5,3", 0, false},  {"1.5.3", 0, false},      {"inf", 0, false},
      {"nan", 0, false},   {"0x10", 0, false},   {"1e999", 0, false},      {"-", 0, false},
      {"12 5", 0, false},  {"1,5e2", 150, true}, {"\xc2\xa0" "1", 0, false},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(TextToReal(c.text, ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(TextToInteger, ReadsDecimalIntegersOnly) {
  struct Case { const char* text; int32_t value; bool ok; };
  const Case cases[] = {
      {"42", 42, true}, {" -7 ", -7, true}, {"+5", 5, true}, {"5.0", 0, false}, {"x", 0, false},
      {"", 0, false}, {"2147483647", 2147483647, true}, {"2147483648", 0, false}, {"+-3", 0, false},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(TextToInteger(c.text, ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(AngleText, CutsMinutesAndSeconds) {
  struct Case { double degrees; const char* text; };
  const Case cases[] = {
      {15.5, " 15°30'00\""}, {0.0001, "  0°00'00\""}, {8.2501, "  8°15'00\""}, {20.0001, " 20°00'00\""},
      {19.9999999, " 19°59'59\""}, {14.59255 + 0.0001, " 14°35'33\""}, {123.75, "123°45'00\""},
  };
  for (const auto& c : cases) EXPECT_EQ(AngleText(c.degrees), c.text) << c.degrees;
}

TEST(CaptionNumber, TrimsZerosAndUsesAComma) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"2.500", "2,5"}, {"2.000", "2"}, {"  0.250  ", "0,25"}, {"2000", "2000"}, {"-1.000", "-1"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptionNumber(c.in), c.out) << c.in;
}

TEST(RussianCountForm, FollowsTheLastTwoDigits) {
  const struct {
    std::size_t n;
    const char* form;
  } cases[] = {{0, "ячеек"},  {1, "ячейка"},  {2, "ячейки"},   {4, "ячейки"},   {5, "ячеек"},
               {11, "ячеек"}, {12, "ячеек"},  {14, "ячеек"},   {21, "ячейка"},  {22, "ячейки"},
               {25, "ячеек"}, {101, "ячейка"}, {111, "ячеек"}, {1012, "ячеек"}, {1023, "ячейки"}};
  for (const auto& c : cases)
    EXPECT_STREQ(RussianCountForm(c.n, "ячейка", "ячейки", "ячеек"), c.form) << c.n;
}

TEST(ReplaceAll, DoesNotRescanInsertedText) {
  EXPECT_EQ(ReplaceAll("a||b||", "||", "\r\n"), "a\r\nb\r\n");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
}

}  // namespace
}  // namespace ortwal

