// Replacing a user's file: one writer at a time, the file system's verdicts
// respected, the owner's marks kept, and nothing left beside the file however
// the writer ends.
#include "support/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/child_process.h"
#include "common/temp_dir.h"
#include "support/table_csv.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What a user's editor would not write: refused before anything is opened or
// made, so a FIFO cannot block and the directory stays as it was.
TEST(AtomicFile, RefusesWhatAnEditorWouldNotWrite) {
  const struct {
    const char* name;
    void (*make)(const std::string& path);
    std::string reason;
  } cases[] = {
      {"read-only file", [](const std::string& p) { WriteBytes(p, "old"), ::chmod(p.c_str(), 0444); },
       "файл только для чтения"},
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
      {"directory", [](const std::string& p) { fs::create_directory(p); }, std::strerror(EISDIR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("pair.ortwal_dat");
    c.make(path);
    const std::string before = fs::is_regular_file(path) ? ReadBytes(path) : "";
    // In a child with an alarm: a write or read that waits on the FIFO fails the test instead of hanging it.
    EXPECT_TRUE(RunInChild([&] {
      ::alarm(5);
      const auto failure = WriteFileAtomically(path, "new");
      const FileContents read = ReadWholeFile(path, 1024);
      return failure == c.reason && (read.status == ReadStatus::Ok) == fs::is_regular_file(path);
    }));
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"pair.ortwal_dat"});
  }
}

TEST(AtomicFile, TheReplacedFileKeepsItsOwnerGroupAndMode) {
  TempDir dir;
  const std::string path = dir.file("shared.ortwal_dat");
  WriteBytes(path, "old");
  const bool root = ::geteuid() == 0;
  const uid_t owner = root ? 12345 : ::geteuid();
  const gid_t group = root ? 23456 : ::getegid();
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_EQ(WriteFileAtomically(path, "new"), std::nullopt);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
}

// Names up to the file system's 255 bytes are written, new or replaced, and
// read back: the new content needs no longer name of its own.
TEST(AtomicFile, NamesOfEveryAllowedLengthAreWritten) {
  for (const std::size_t length : {241u, 250u, 255u}) {
    SCOPED_TRACE(length);
    TempDir dir;
    const std::string name = std::string(length - 11, 'n') + ".ortwal_dat";
    const std::string path = dir.file(name);
    ASSERT_EQ(WriteFileAtomically(path, "first"), std::nullopt);
    ASSERT_EQ(WriteFileAtomically(path, "second"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(path, 1024).bytes, "second");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{name});
  }
}

// A second writer of a file waits while the first holds it, and gives up,
// changing nothing, when the first holds it too long; a waiting writer's
// content comes after the holder's. Also while the file does not exist yet,
// when the directory stands for it. (The writers are threads: a child process
// would share the holder's lock.)
TEST(AtomicFile, WritersOfOneFileFollowEachOther) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "existing file" : "new file");
    TempDir dir;
    const std::string path = dir.file("pair.ortwal_dat");
    if (exists) WriteBytes(path, "old");
    FileUpdate holder;
    ASSERT_EQ(holder.begin(path), std::nullopt);

    std::optional<std::string> impatient;
    std::thread([&] { impatient = WriteFileAtomically(path, "impatient", {.lockWaitMs = 100}); }).join();
    EXPECT_EQ(impatient, "файл занят: его записывает другая программа");
    EXPECT_EQ(fs::exists(path) ? ReadBytes(path) : "none", exists ? "old" : "none");

    std::optional<std::string> waited;
    std::atomic<bool> finished{false};
    std::thread waiter([&] {
      waited = WriteFileAtomically(path, "waiter");
      finished = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(finished);
    ASSERT_EQ(holder.replace("holder"), std::nullopt);
    holder.end();
    waiter.join();
    EXPECT_EQ(waited, std::nullopt);
    EXPECT_EQ(ReadBytes(path), "waiter");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"pair.ortwal_dat"});
  }
}

// Whether `pid` holds a file without a name (or a temporary one) in `dir`:
// its new content, half written.
bool writing(pid_t pid, const fs::path& dir, const std::string& name) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (target.rfind(dir.string() + "/", 0) == 0 && target != (dir / name).string()) return true;
  }
  return false;
}

// A writer killed while its new content is half written leaves the old file
// as it was and nothing beside it: the data file (its content made big here)
// and a table import into the module directory.
TEST(AtomicFile, AKilledWriterLeavesNothingBehind) {
  TempDir source;
  std::string csv = "TIP,STEP,MODULN,D1,D2,D3,D4\n";
  while (csv.size() < (4u << 20)) csv += "1,3,3.5,6.3,9.0,11,13\n";
  WriteBytes(source.file("gear_b06.csv"), csv);
  const struct {
    const char* name;
    const char* file;
    std::function<void(const std::string& dir)> write;
  } writers[] = {
      {"data file", "pair.ortwal_dat",
       [](const std::string& dir) { WriteFileAtomically(dir + "/pair.ortwal_dat", std::string(32u << 20, 'x')); }},
      {"table import", "gear_b06.DBF",
       [&](const std::string& dir) { ImportTableCsv(source.file("gear_b06.csv"), dir); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    WriteBytes(dir.file(w.file), "old");
    const pid_t pid = ::fork();
    if (pid == 0) {
      w.write(dir.path().string());
      ::_exit(0);
    }
    bool caught = false;
    for (int i = 0; i < 20000 && !caught; ++i) {
      caught = writing(pid, dir.path(), w.file);
      if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(caught) << "the writer was never seen writing";
    EXPECT_EQ(ReadBytes(dir.file(w.file)), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{w.file});
  }
}

}  // namespace
}  // namespace ortwal
