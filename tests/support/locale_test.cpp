// Numbers in files and texts never follow the process locale: under a Russian
// locale (decimal comma) they are still written and read with a full stop.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "entry/data_file.h"
#include "support/json_writer.h"
#include "support/text.h"

namespace ortwal {
namespace {

class RussianLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
        << "the ru_RU.UTF-8 locale is missing (scripts/setup.sh generates it)";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(RussianLocale, TextFormsKeepTheFullStop) {
  EXPECT_EQ(FixedText(2.5, 8, 3), "2.500");
  EXPECT_EQ(PaddedFixedText(-12.5, 8, 3), " -12.500");
  EXPECT_EQ(TextToReal("2.5"), 2.5);
  EXPECT_EQ(TextToReal("2,5"), 2.5);
  EXPECT_EQ(ShortestNumber(0.315), "0.315");
  JsonWriter json;
  json.beginArray().value(1.25).endArray();
  EXPECT_NE(json.str().find("1.25"), std::string::npos);
}

TEST_F(RussianLocale, DataFileRoundTrips) {
  GearPairData d;
  ResetToDefaults(d);
  d.Mn = 2.5;
  d.X1 = -0.25;
  IniFile ini;
  WriteDataSections(d, ini);
  EXPECT_EQ(ini.read("IniData", "Mn"), "2.500");
  EXPECT_EQ(ini.read("IniData", "X1"), "-0.25000");
  GearPairData read;
  ReadDataSections(read, ini);
  EXPECT_EQ(read.Mn, 2.5);
  EXPECT_EQ(read.X1, -0.25);
}

}  // namespace
}  // namespace ortwal
