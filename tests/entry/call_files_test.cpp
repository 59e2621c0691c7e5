// The call's data file: where the temporary one lies, and what a finished
// geometric calculation leaves in it.
#include "entry/call_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/child_process.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"

namespace ortwal {
namespace {

class Environment {
 public:
  Environment(const char* temp, const char* tmpdir, const char* runtime = nullptr) {
    save("TEMP", temp);
    save("TMPDIR", tmpdir);
    save("XDG_RUNTIME_DIR", runtime);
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

std::string ownTmpDirectory() { return "/tmp/ortwal-" + std::to_string(::geteuid()); }

TEST(CallFiles, TemporaryDataFilePath) {
  {
    Environment env("/data/temp", "/other");
    EXPECT_EQ(TemporaryDataFilePath(), "/data/temp/ortwalw.tas");
  }
  {
    Environment env(nullptr, "/var/tmp/");
    EXPECT_EQ(TemporaryDataFilePath(), "/var/tmp/ortwalw.tas");
  }
  testing::TempDir runtime;
  ::chmod(runtime.path().c_str(), 0700);
  {
    Environment env("", nullptr, runtime.path().c_str());  // never the root of the file system
    EXPECT_EQ(TemporaryDataFilePath(), runtime.file("ortwalw.tas"));
  }
  ::chmod(runtime.path().c_str(), 0777);  // a runtime directory others may write into is not the user's own
  {
    Environment env(nullptr, nullptr, runtime.path().c_str());
    EXPECT_EQ(TemporaryDataFilePath(), ownTmpDirectory() + "/ortwalw.tas");
    struct stat st {};
    ASSERT_EQ(::lstat(ownTmpDirectory().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 022, 0u);
    EXPECT_EQ(st.st_uid, ::geteuid());
  }
}

// Two users on one machine, neither with TEMP, TMPDIR or a runtime directory:
// each call's file lies in the user's own directory, and a directory one user
// plants in /tmp under the other's name neither blocks nor redirects the
// other's call.
TEST(CallFiles, UsersOfOneMachineNeverShareTheTemporaryFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  // Users of this run alone, so that runs side by side keep apart.
  const uid_t kFirst = 60000 + static_cast<uid_t>(::getpid() % 2000) * 2, kSecond = kFirst + 1;
  const auto cleanUp = [&] {
    for (const auto& entry : std::filesystem::directory_iterator("/tmp")) {
      const std::string name = entry.path().filename().string();
      for (const uid_t uid : {kFirst, kSecond})
        if (name.rfind("ortwal-" + std::to_string(uid), 0) == 0) std::filesystem::remove_all(entry.path());
    }
  };
  cleanUp();
  Environment env(nullptr, nullptr, nullptr);
  // What a call stores, as `uid`: the results in the temporary file, owner-only.
  const auto callAs = [](uid_t uid) {
    return testing::RunInChild([uid] {
      if (!testing::BecomeUser(uid)) return false;
      CallFiles files{TemporaryDataFilePath(), false, false, true};
      GearPairData d = testing::CompleteRecord();
      if (StoreGeometryResults(d, files, "") || !files.ResultsWritten) return false;
      struct stat st {};
      const std::string dir = files.CallDataFile.substr(0, files.CallDataFile.rfind('/'));
      struct stat dirStat {};
      return ::stat(files.CallDataFile.c_str(), &st) == 0 && st.st_uid == uid && (st.st_mode & 0777) == 0600 &&
             ::lstat(dir.c_str(), &dirStat) == 0 && dirStat.st_uid == uid && (dirStat.st_mode & 0777) == 0700 &&
             dir.rfind("/tmp/ortwal-" + std::to_string(uid), 0) == 0;
    });
  };
  // The second user plants the first user's directory, open to all.
  ASSERT_TRUE(testing::RunInChild([&] {
    if (!testing::BecomeUser(kSecond)) return false;
    const std::string planted = "/tmp/ortwal-" + std::to_string(kFirst);
    return ::mkdir(planted.c_str(), 0777) == 0 && ::chmod(planted.c_str(), 0777) == 0;
  }));
  EXPECT_TRUE(callAs(kFirst));
  EXPECT_TRUE(callAs(kSecond));
  EXPECT_TRUE(callAs(kFirst));  // again, with both users' files in place
  EXPECT_TRUE(std::filesystem::is_empty("/tmp/ortwal-" + std::to_string(kFirst)));  // nothing went into the planted one
  cleanUp();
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
  EXPECT_EQ(failure->message, "Не удалось записать файл " + directory);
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
