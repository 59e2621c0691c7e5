// Writing the data file when the system refuses: the user is told "Unable to
// write to <path>" with the system's reason, and the file on disk keeps every
// byte it had, with no temporary file left beside it. Every writer of the data
// file layer goes through each fault.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <functional>

#include "common/child_process.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"

namespace ortwal {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

// A file the user has: a section of another program and an input the writers replace.
const std::string kOldFile = "[Notes]\r\nkeep=this\r\n[IniData]\r\nZ1=20\r\n";

using Writer = std::function<std::optional<WriteFailure>(GearPairData&, const std::string&)>;

struct NamedWriter {
  const char* name;
  Writer write;
};

const NamedWriter kWriters[] = {
    {"inputs and results, as \"Запись\"",
     [](GearPairData& d, const std::string& path) { return WriteDataFile(d, path, kInputsAndResults); }},
    {"WriteDataFile", [](GearPairData& d, const std::string& path) { return WriteDataFile(d, path); }},
    {"WriteCalcDataSection", [](GearPairData& d, const std::string& path) { return WriteCalcDataSection(d, path); }},
};

// The failure the user is shown, checked where the write ran (perhaps a child).
bool failsWithMessage(const NamedWriter& writer, const std::string& path) {
  GearPairData d = testing::CompleteRecord();
  const auto failure = writer.write(d, path);
  return failure && failure->message == "Не удалось записать файл " + path && !failure->reason.empty();
}

std::size_t entries(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// How a fault is brought about around the write of `path` in `dir`; true when
// the write failed as it should.
struct Fault {
  const char* name;
  std::function<bool(const NamedWriter&, const TempDir& dir, const std::string& path)> run;
};

const Fault kFaults[] = {
    {"read-only directory",
     [](const NamedWriter& w, const TempDir& dir, const std::string& path) {
       ::chmod(dir.path().c_str(), 0555);
       const bool failed = RunInChild([&] { return testing::DropRoot() && failsWithMessage(w, path); });
       ::chmod(dir.path().c_str(), 0755);
       return failed;
     }},
    {"full disk",
     [](const NamedWriter& w, const TempDir&, const std::string& path) {
       // Room for the old file but not for the new one, which holds the whole record.
       return RunInChild([&] {
         testing::LimitFileSize(kOldFile.size() + 16);
         return failsWithMessage(w, path);
       });
     }},
    {"read-only file",  // refused as an editor refuses it, root or not
     [](const NamedWriter& w, const TempDir&, const std::string& path) {
       ::chmod(path.c_str(), 0444);
       const bool failed = RunInChild([&] {
         GearPairData d = testing::CompleteRecord();
         const auto failure = w.write(d, path);
         return failure && failure->reason == "файл только для чтения";
       });
       ::chmod(path.c_str(), 0644);
       return failed;
     }},
    {"unreadable existing file",  // never replaced: its other sections would be lost
     [](const NamedWriter& w, const TempDir&, const std::string& path) {
       ::chmod(path.c_str(), 0222);
       const bool failed = RunInChild([&] { return testing::DropRoot() && failsWithMessage(w, path); });
       ::chmod(path.c_str(), 0644);
       return failed;
     }},
};

TEST(WriteFaults, FailedWriteIsReportedAndTheFileKeepsItsBytes) {
  for (const NamedWriter& writer : kWriters) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(writer.name) + ", " + fault.name);
      TempDir dir;
      const std::string path = dir.file("pair.ortwal_dat");
      WriteBytes(path, kOldFile);
      EXPECT_TRUE(fault.run(writer, dir, path));
      EXPECT_EQ(ReadBytes(path), kOldFile);
      EXPECT_EQ(entries(dir.path()), 1u);  // no temporary left
    }
  }
}

// The disk full at any byte of the new content: the one replacement fails and
// the file is byte for byte the old one, inputs and results alike.
TEST(WriteFaults, AFullDiskAtEveryByteOfTheNewContentLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("pair.ortwal_dat");
  WriteBytes(path, kOldFile);
  std::size_t newSize = 0;
  {
    TempDir scratch;
    WriteBytes(scratch.file("copy"), kOldFile);
    GearPairData d = testing::CompleteRecord();
    ASSERT_EQ(WriteDataFile(d, scratch.file("copy"), kInputsAndResults), std::nullopt);
    newSize = ReadBytes(scratch.file("copy")).size();
  }
  ASSERT_GT(newSize, kOldFile.size());
  // One child tries every limit: writes beyond it fail as on a full disk.
  EXPECT_TRUE(RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const auto limitTo = [](rlim_t bytes) {
      const rlimit limit{bytes, RLIM_INFINITY};
      return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    for (std::size_t bytes = 0; bytes < newSize; ++bytes) {
      GearPairData d = testing::CompleteRecord();
      if (!limitTo(bytes) || !WriteDataFile(d, path, kInputsAndResults)) return false;
      if (!limitTo(RLIM_INFINITY) || ReadBytes(path) != kOldFile || entries(dir.path()) != 1) return false;
    }
    GearPairData d = testing::CompleteRecord();
    return limitTo(newSize) && !WriteDataFile(d, path, kInputsAndResults);  // exactly the room it needs
  }));
  EXPECT_EQ(ReadBytes(path).size(), newSize);
}

TEST(WriteFaults, PathThatIsADirectoryIsReportedAndLeftAlone) {
  for (const NamedWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const std::string path = dir.file("pair.ortwal_dat");
    fs::create_directory(path);
    WriteBytes(dir.file("pair.ortwal_dat/inside"), kOldFile);
    EXPECT_TRUE(failsWithMessage(writer, path));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(dir.file("pair.ortwal_dat/inside")), kOldFile);
    EXPECT_EQ(entries(dir.path()), 1u);
  }
}

// The faults above are the writers' only reason to fail: the same writes succeed
// without them, keeping the other program's section.
TEST(WriteFaults, SameWritesSucceedWithoutAFault) {
  for (const NamedWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const std::string path = dir.file("pair.ortwal_dat");
    WriteBytes(path, kOldFile);
    GearPairData d = testing::CompleteRecord();
    const auto failure = writer.write(d, path);
    EXPECT_FALSE(failure) << failure->message << ": " << failure->reason;
    EXPECT_EQ(IniFile::load(path).read("Notes", "keep"), "this");
    EXPECT_GT(ReadBytes(path).size(), kOldFile.size() + 16);
  }
}

}  // namespace
}  // namespace ortwal
