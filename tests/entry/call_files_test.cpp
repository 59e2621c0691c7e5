// The call's data file: where the temporary one lies, and what a finished
// geometric calculation leaves in it.
#include "entry/call_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/sample_record.h"
#include "common/temp_dir.h"

namespace ortwal {
namespace {

class Environment {
 public:
  Environment(const char* temp, const char* tmpdir) {
    save("TEMP", temp);
    save("TMPDIR", tmpdir);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }

 private:
  void save(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(CallFiles, TemporaryDataFilePath) {
  {
    Environment env("/data/temp", "/other");
    EXPECT_EQ(TemporaryDataFilePath(), "/data/temp/ortwalw.tas");
  }
  {
    Environment env(nullptr, "/var/tmp/");
    EXPECT_EQ(TemporaryDataFilePath(), "/var/tmp/ortwalw.tas");
  }
  {
    Environment env("", nullptr);  // never the root of the file system
    EXPECT_EQ(TemporaryDataFilePath(), "/tmp/ortwalw.tas");
  }
}

TEST(CallFiles, GeometryResultsReplaceTheFile) {
  testing::TempDir dir;
  CallFiles files{dir.file("host.ortwal_dat"), true, false, false};
  testing::WriteBytes(files.CallDataFile, "[Foreign]\r\nk=v\r\n");
  GearPairData d = testing::CompleteRecord();
  ASSERT_EQ(StoreGeometryResults(d, files, "Новый предмет\n"), std::nullopt);
  EXPECT_TRUE(files.ResultsWritten);
  EXPECT_EQ(d.S, "Новый предмет\n");
  const std::string text = testing::ReadBytes(files.CallDataFile);
  EXPECT_EQ(text.rfind("[CalcData]", 0), 0u);  // the file starts with the results
  EXPECT_EQ(text.find("[Foreign]"), std::string::npos);
  EXPECT_NE(text.find("[IniProjectData]"), std::string::npos);

  CallFiles launcher{dir.file("launcher.tas"), false, false, true};
  ASSERT_EQ(StoreGeometryResults(d, launcher, ""), std::nullopt);
  EXPECT_EQ(testing::ReadBytes(launcher.CallDataFile).find("[IniData]"), std::string::npos);  // results only
  struct stat st {};
  ::stat(launcher.CallDataFile.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(CallFiles, APlantedLinkIsReplacedNotFollowed) {
  testing::TempDir dir;
  testing::WriteBytes(dir.file("victim"), "keep");
  std::filesystem::create_symlink(dir.file("victim"), dir.file("ortwalw.tas"));
  CallFiles files{dir.file("ortwalw.tas"), false, false, true};
  GearPairData d;
  ASSERT_EQ(StoreGeometryResults(d, files, ""), std::nullopt);
  EXPECT_EQ(testing::ReadBytes(dir.file("victim")), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("ortwalw.tas")));
}

TEST(CallFiles, AFailedStoreKeepsTheFileAndReportsIt) {
  testing::TempDir dir;
  const std::string directory = dir.file("is_a_directory");
  std::filesystem::create_directory(directory);
  CallFiles files{directory, true, false, false};
  GearPairData d;
  const auto failure = StoreGeometryResults(d, files, "");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message, "Unable to write to " + directory);
  EXPECT_FALSE(files.ResultsWritten);
  CallFiles noAutoWrite{dir.file("x"), false, false, false};
  EXPECT_EQ(AutoWriteDataFile(d, noAutoWrite), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));  // without AutoWrite nothing is written
}

// The question on leaving: what a window changed while shown counts, what the
// showing did to the record does not, and a write of the whole data file (by
// the call itself with AutoWrite) saves.
TEST(CallFiles, UnsavedInputsCountWhatAWindowChanged) {
  testing::TempDir dir;
  GearPairData d = testing::CompleteRecord();
  CallFiles files{dir.file("host.ortwal_dat"), true, false, false};
  UnsavedInputs& unsaved = files.unsaved;
  unsaved.saved(d);

  d.Betn += 0.0001;  // a window reading the angle back through its boxes
  unsaved.windowShown(d);
  unsaved.windowClosed(d);
  EXPECT_FALSE(unsaved.changed());

  unsaved.windowShown(d);
  d.Rof = 0.25;  // typed
  unsaved.windowClosed(d);
  EXPECT_TRUE(unsaved.changed());
  unsaved.windowShown(d);
  unsaved.windowClosed(d);
  EXPECT_TRUE(unsaved.changed()) << "stays changed until saved";

  unsaved.windowShown(d);
  ASSERT_EQ(StoreGeometryResults(d, files, d.S), std::nullopt);  // the whole data file, written
  unsaved.windowClosed(d);
  EXPECT_FALSE(unsaved.changed());

  // Results alone are no change of the inputs; without AutoWrite a stored
  // calculation saves nothing.
  unsaved.windowShown(d);
  d.Sighr = 1234;
  unsaved.windowClosed(d);
  EXPECT_FALSE(unsaved.changed());
  files.AutoWrite = false;
  unsaved.windowShown(d);
  d.Th = 99;
  ASSERT_EQ(StoreGeometryResults(d, files, d.S), std::nullopt);
  unsaved.windowClosed(d);
  EXPECT_TRUE(unsaved.changed());
}

}  // namespace
}  // namespace ortwal
