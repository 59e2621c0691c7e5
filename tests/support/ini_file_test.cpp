// INI editing with profile-file semantics, and atomic saving.
#include "support/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/child_process.h"
#include "common/temp_dir.h"
#include "support/codepage.h"

namespace ortwal {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::string text(const IniFile& ini) { return Cp1251ToUtf8(ini.toBytes()); }

TEST(IniFile, FindsSectionsAndKeysWithoutLetterCase) {
  const IniFile ini = IniFile::fromBytes("[IniData]\r\nMn = 2,5 \r\nZ1=20\n[Ещё]\nКлюч=значение\n");
  EXPECT_EQ(ini.read("inidata", "MN"), "2,5");
  EXPECT_EQ(ini.read("INIDATA", "z1"), "20");
  EXPECT_EQ(ini.read("ЕЩЁ", "КЛЮЧ"), std::nullopt);  // the bytes are Windows-1251, not UTF-8
  const IniFile cyr = IniFile::fromBytes(Utf8ToCp1251("[Ещё]\nКлюч=значение\n"));
  EXPECT_EQ(cyr.read("ЕЩЁ", "ключ"), "значение");
  EXPECT_EQ(ini.read("IniData", "Absent"), std::nullopt);
  EXPECT_EQ(ini.read("IniData", "Absent", "dflt"), "dflt");
}

TEST(IniFile, AcceptsEveryLineEnding) {
  const IniFile ini = IniFile::fromBytes("[A]\r\na=1\nb=2\rc=3\r\n\r\n");
  EXPECT_EQ(ini.read("A", "a"), "1");
  EXPECT_EQ(ini.read("A", "b"), "2");
  EXPECT_EQ(ini.read("A", "c"), "3");
  EXPECT_EQ(Cp1251ToUtf8(ini.toBytes()), "[A]\r\na=1\r\nb=2\r\nc=3\r\n\r\n");
}

TEST(IniFile, FirstSectionAndFirstKeyOfANameCount) {
  const IniFile ini = IniFile::fromBytes("[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n");
  EXPECT_EQ(ini.read("A", "k"), "1");
  EXPECT_EQ(ini.read("A", "k"), "1");  // not the next line, though a reader in file order looks there first
  EXPECT_EQ(ini.read("A", "j"), std::nullopt);
  EXPECT_EQ(ini.keys("A"), (std::vector<std::string>{"k", "k"}));
  // Read in file order, then out of it, after writes that move and replace lines.
  IniFile edited = IniFile::fromBytes("[S]\na=1\nb=2\nA=3\nc=4\n\n[T]\nx=5\n");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(edited.read("S", "a"), "1");
    EXPECT_EQ(edited.read("S", "b"), "2");
    EXPECT_EQ(edited.read("S", "A"), "1");
    EXPECT_EQ(edited.read("S", "c"), pass == 0 ? "4" : "44");
    EXPECT_EQ(edited.read("S", "d"), pass == 0 ? std::nullopt : std::optional<std::string>("5"));
    EXPECT_EQ(edited.read("T", "x"), "5");
    edited.write("S", "d", "5");
    edited.write("S", "C", "44");
  }
  EXPECT_EQ(text(edited), "[S]\r\na=1\r\nb=2\r\nA=3\r\nC=44\r\nd=5\r\n\r\n[T]\r\nx=5\r\n");
}

TEST(IniFile, WritesInPlaceAppendsToSectionAndFile) {
  IniFile ini = IniFile::fromBytes("; notes\n[IniData]\nZ1=20\nMn=2\n\n[Other]\nx=1\n");
  ini.write("inidata", "mn", "2.500");  // replaced in place, under the new spelling
  ini.write("IniData", "B1", "10.000");  // appended before the blank separator line
  ini.write("New", "k", "v");            // new section at the end
  EXPECT_EQ(text(ini), "; notes\r\n[IniData]\r\nZ1=20\r\nmn=2.500\r\nB1=10.000\r\n\r\n[Other]\r\nx=1\r\n[New]\r\nk=v\r\n");
  EXPECT_EQ(ini.read("IniData", "B1"), "10.000");
  EXPECT_EQ(ini.read("New", "k"), "v");
}

TEST(IniFile, EraseSectionRemovesEveryOccurrence) {
  IniFile ini = IniFile::fromBytes("[S]\nS1=a\n[T]\nt=1\n[s]\nS2=b\n");
  ini.eraseSection("S");
  EXPECT_FALSE(ini.hasSection("S"));
  EXPECT_EQ(text(ini), "[T]\r\nt=1\r\n");
  ini.write("S", "S1", "c");
  EXPECT_EQ(ini.keys("s"), (std::vector<std::string>{"S1"}));
}

TEST(IniFile, EraseKeyRemovesEveryLineOfItInEveryOccurrence) {
  IniFile ini = IniFile::fromBytes("[S]\nk=1\nj=2\nK=3\n[T]\nk=4\n[s]\nk=5\n");
  ini.eraseKey("s", " K ");
  EXPECT_EQ(text(ini), "[S]\r\nj=2\r\n[T]\r\nk=4\r\n[s]\r\n");
  EXPECT_EQ(ini.read("S", "k"), std::nullopt);
  ini.eraseKey("S", "absent");
  ini.write("S", "k", "6");
  EXPECT_EQ(ini.read("S", "k"), "6");
}

TEST(IniFile, ValueLineBreaksCannotStartNewLines) {
  IniFile ini;
  ini.write("S", "S1", "one\r\n[Injected]\nk=v");
  EXPECT_FALSE(IniFile::fromBytes(ini.toBytes()).hasSection("Injected"));
  EXPECT_EQ(ini.read("S", "S1"), "one  [Injected] k=v");
}

TEST(IniFile, KeepsUntouchedLinesAndHeadersAsWritten) {
  const std::string bytes = "[IniData] ; комментарий\r\n  Z1 = 20\r\nlonely line\r\n";
  IniFile ini = IniFile::fromBytes(Utf8ToCp1251(bytes));
  EXPECT_EQ(Cp1251ToUtf8(ini.toBytes()), bytes);
  ini.write("IniData", "Z1", "21");
  EXPECT_EQ(Cp1251ToUtf8(ini.toBytes()), "[IniData] ; комментарий\r\nZ1=21\r\nlonely line\r\n");
}

TEST(IniFile, SavesWindows1251AndReloads) {
  TempDir dir;
  IniFile ini;
  ini.write("SubjectCalc", "S1", "Редуктор «Б-2»");
  ASSERT_EQ(ini.save(dir.file("a.ortwal_dat")), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.file("a.ortwal_dat")), "[SubjectCalc]\r\nS1=\xD0\xE5\xE4\xF3\xEA\xF2\xEE\xF0 \xAB\xC1-2\xBB\r\n");
  ReadStatus status{};
  EXPECT_EQ(IniFile::load(dir.file("a.ortwal_dat"), &status).read("subjectcalc", "s1"), "Редуктор «Б-2»");
  EXPECT_EQ(status, ReadStatus::Ok);
  IniFile::load(dir.file("missing"), &status);
  EXPECT_EQ(status, ReadStatus::Missing);
}

TEST(IniFile, FailedSavesLeaveTheOldFileIntact) {
  TempDir dir;
  const std::string path = dir.file("keep.ortwal_dat");
  const std::string old = "[IniData]\r\nZ1=20\r\n";
  WriteBytes(path, old);
  IniFile ini = IniFile::load(path);
  ini.write("IniData", "Z1", "99");
  ini.write("SubjectCalc", "S1", std::string(4096, 'x'));

  // A full disk: the temporary file cannot be written.
  EXPECT_TRUE(testing::RunInChild([&] {
    testing::LimitFileSize(1024);
    return ini.save(path).has_value();
  }));
  EXPECT_EQ(ReadBytes(path), old);

  // A read-only directory.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  ::chmod(path.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0555);
  EXPECT_TRUE(testing::RunInChild([&] { return testing::DropRoot() && ini.save(path).has_value(); }));
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(IniFile, SaveOntoADirectoryFails) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  IniFile ini;
  ini.write("A", "k", "v");
  EXPECT_NE(ini.save(dir.file("sub")), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(IniFile, LinkIsFollowedOrReplacedAsAsked) {
  TempDir dir;
  WriteBytes(dir.file("target"), "[A]\r\nk=old\r\n");
  std::filesystem::create_symlink(dir.file("target"), dir.file("link"));
  IniFile ini;
  ini.write("A", "k", "new");
  ASSERT_EQ(ini.save(dir.file("link")), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.file("target")), "[A]\r\nk=new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));

  ini.write("A", "k", "planted");
  ASSERT_EQ(ini.save(dir.file("link"), {.followSymlink = false, .newFileMode = 0600}), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.file("target")), "[A]\r\nk=new\r\n");  // the link's target is untouched
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("link")));
  struct stat st {};
  ::stat(dir.file("link").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace ortwal
