// A call of the module on a copy of a fixture data file, read as "Чтение"
// reads it, with the calculations a window needs before it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/temp_dir.h"
#include "ui/calc_windows.h"
#include "ui/module_call.h"

namespace ortwal::testing {

struct FixtureCall {
  TempDir dir;
  GearPairData d;
  std::string file;
  std::unique_ptr<ModuleCall> call;

  /// `fixture` is the data file's path; `moduleDir` the module directory.
  FixtureCall(const std::string& fixture, const std::string& moduleDir) : file(dir.file("pair.ortwal_dat")) {
    std::filesystem::copy_file(fixture, file);
    d.ModuleDir = moduleDir;
    call = std::make_unique<ModuleCall>(d, CallFiles{dir.file("call.tas"), false, false, false});
    call->ResetToDefaults();
    EXPECT_EQ(call->ReadDataFile(file).status, ReadStatus::Ok);
    d.AskVariant = false;
  }

  // The calculations a window needs before it, made by their windows' logic.
  void geometryDone() {
    GeometryForm& g = call->geometry->logic();
    g.show();
    ASSERT_TRUE(g.enterSecondPage().empty());
    ASSERT_TRUE(g.calculate().empty());
  }
  void strengthDone() {
    geometryDone();
    call->strength->logic().show();
    ASSERT_TRUE(call->strength->logic().calculate().empty());
  }
};

}  // namespace ortwal::testing
