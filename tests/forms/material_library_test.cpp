// The materials library call against a stand-in library built by the tests.
#include "forms/material_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"

namespace ortwal {
namespace {

GearPairData withPick(const std::string& moduleDir, const std::string& name) {
  GearPairData d;
  d.ModuleDir = moduleDir;
  d.Pick.Name = name;
  d.Pick.HRCHB = 270;
  d.Pick.Sigma_Hd = 2100;
  d.Pick.Sigma_Fd = 1000;
  return d;
}

const std::string kFakeModule = std::string(ORTWAL_FAKE_LIBRARY_DIR) + "/";

TEST(MaterialLibrary, ChosenMaterialFillsThePickAndTheGearsText) {
  GearPairData d = withPick(kFakeModule, "40");
  ASSERT_EQ(PickMaterialFromLibrary(d, 2), 1);
  EXPECT_EQ(d.Pick.Name, "40Х");  // the answer's Windows-1251 read as text
  EXPECT_EQ(d.Pick.HRCHB, 270);    // what we offered came back
  EXPECT_EQ(d.Pick.Sigma_Hd, 2100);
  EXPECT_EQ(d.Pick.Sigma_Fd, 1002.9);  // a comma decimal in the answer
  EXPECT_EQ(d.Pick.Sigma_Hlim, 610);
  EXPECT_EQ(d.Pick.Sigma_Flim, 472.5);
  EXPECT_EQ(d.Pick.Sh, 1.1);
  EXPECT_EQ(d.Pick.Mf, 6);
  EXPECT_EQ(d.MaterialText_2.rfind("40Х#_#_#270#", 0), 0u);
  EXPECT_TRUE(d.MaterialText_1.empty());
}

TEST(MaterialLibrary, RefusedAnswersChangeNothing) {
  for (const char* name : {"cancel", "short", "null", "unreadable"}) {
    SCOPED_TRACE(name);
    GearPairData d = withPick(kFakeModule, name);
    const MaterialPick before = d.Pick;
    EXPECT_EQ(PickMaterialFromLibrary(d, 1), 0);
    EXPECT_EQ(d.Pick, before);
    EXPECT_TRUE(d.MaterialText_1.empty());
  }
}

TEST(MaterialLibrary, MissingLibraryOrEntryGivesZero) {
  testing::TempDir empty;
  GearPairData d = withPick(empty.path().string() + "/", "40");
  EXPECT_EQ(PickMaterialFromLibrary(d, 1), 0);
  // A file of the library's name that is no library.
  testing::WriteBytes(empty.file("libLomtex.so"), "not a shared object");
  EXPECT_EQ(PickMaterialFromLibrary(d, 1), 0);
  EXPECT_EQ(d.Pick.Name, "40");
}

}  // namespace
}  // namespace ortwal
