// The 29-field material text: writing, reading back, and the host's records.
#include "forms/material_record.h"

#include <gtest/gtest.h>

namespace ortwal {
namespace {

constexpr const char* k40X =
    "40X#_#_#50#0.000#0.000#0.000#0.000#0.000#0.000#550.000#0.000#0.000#1050.000#0.000#600.000#0.000#0.000#0.000#"
    "1500.000#1.200#1.550#9.000#0#_#_#0#_#_#";

TEST(MaterialToText, WritesTheTwentyNineFieldsByteForByte) {
  EXPECT_EQ(MaterialToText(FillMaterial("40X", 50, 0, 1500, 600, 1050, 550, 1.2, 1.55, 9)), k40X);
}

TEST(MaterialToText, BlankTextsBecomePlaceholders) {
  const std::string text = MaterialToText(FillMaterial("   ", 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(text.substr(0, 6), "_#_#_#");
  EXPECT_EQ(text.substr(text.size() - 13), "#0#_#_#0#_#_#");
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 29);
}

TEST(MaterialToText, AHashInADesignationCannotShiftTheFields) {
  const std::string text = MaterialToText(FillMaterial("Ст#45", 200, 0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 29);
  Material m;
  MaterialPick pick;
  ASSERT_TRUE(TextToMaterial(text, m, pick));
  EXPECT_EQ(pick.Name, "Ст№45");
  EXPECT_EQ(pick.HRCHB, 200);
  EXPECT_EQ(pick.Sigma_Hd, 1);
  EXPECT_EQ(pick.Mf, 7);
}

TEST(TextToMaterial, ReadsTheWordsThisModuleUses) {
  Material m;
  MaterialPick pick;
  ASSERT_TRUE(TextToMaterial(k40X, m, pick));
  const MaterialPick expected{"40X", 1500, 600, 1050, 550, 50, 1.2, 1.55, 9, 0};
  EXPECT_EQ(pick, expected);
  EXPECT_EQ(m.Designation, "40X");
  EXPECT_EQ(m.ContactLimit, 1050);
}

TEST(TextToMaterial, RunsOfSeparatorsAndMissingWords) {
  for (const char* text : {"Steel 40X#_#_#50#", "Steel 40X##_#_##50#", "#Steel 40X#_#_#50"}) {
    SCOPED_TRACE(text);
    Material m;
    MaterialPick pick;
    pick.Sigma_Hd = 777;
    ASSERT_TRUE(TextToMaterial(text, m, pick));
    EXPECT_EQ(pick.Name, "Steel 40X");
    EXPECT_EQ(pick.HRCHB, 50);
    EXPECT_EQ(pick.Sigma_Hd, 0);
    EXPECT_EQ(pick.Mf, 0);
  }
}

TEST(TextToMaterial, CommaRealsAndRoundedHardness) {
  Material m;
  MaterialPick pick;
  std::string text = k40X;
  text.replace(text.find("1500.000"), 8, "1500,000");
  text.replace(text.find("#50#"), 4, "#49.5#");
  ASSERT_TRUE(TextToMaterial(text, m, pick));
  EXPECT_EQ(pick.Sigma_Hd, 1500);
  EXPECT_EQ(pick.HRCHB, 50);  // half to even
}

TEST(TextToMaterial, ATextWordInAReadPositionRejectsTheWholeText) {
  Material m;
  MaterialPick pick;
  pick.Name = "kept";
  std::string text = k40X;
  text.replace(text.find("1.550"), 5, "abc");  // word 22
  EXPECT_FALSE(TextToMaterial(text, m, pick));
  EXPECT_EQ(pick.Name, "kept");
  std::string ignored = k40X;
  ignored.replace(ignored.find("#_#_#50"), 7, "#note#_#50");  // word 2 is not read
  EXPECT_TRUE(TextToMaterial(ignored, m, pick));
  EXPECT_FALSE(TextToMaterial("X#_#_#1e300#", m, pick));  // a hardness beyond the integer range
}

TEST(TextToMaterial, TakesAtMostThirtyWords) {
  std::string text = "A#_#_#50";
  for (int i = 5; i <= 40; ++i) text += "#" + std::to_string(i) + ".5";
  Material m;
  MaterialPick pick;
  ASSERT_TRUE(TextToMaterial(text, m, pick));
  EXPECT_EQ(pick.Sigma_Hd, 20.5);
  EXPECT_EQ(pick.Mf, 23.5);
}

TEST(HostMaterialText, LibraryTextOrTheGearsFields) {
  GearPairData d;
  d.Mater_Gears_2 = "40X";
  d.HRCHB_2 = 50;
  d.Sigma_Hd_2 = 1500;
  d.Sigma_Fd_2 = 600;
  d.Sigma_Hlim_2 = 1050;
  d.Sigma_Flim_2 = 550;
  d.Sh_2 = 1.2;
  d.Sf_2 = 1.55;
  d.Mf_2 = 9;
  EXPECT_EQ(HostMaterialText(d, 2), k40X);
  d.MaterialText_2 = "from library#";
  d.MaterialFromLibrary_2 = true;
  EXPECT_EQ(HostMaterialText(d, 2), "from library#");
  EXPECT_EQ(HostMaterialText(d, 1).substr(0, 10), "_#_#_#0#0.");
}

}  // namespace
}  // namespace ortwal
