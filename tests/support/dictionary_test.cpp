// The UI text dictionary: file quirks and lookup rules.
#include "support/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/codepage.h"

namespace ortwal {
namespace {

Dictionary fromLines(const std::string& utf8) {
  Dictionary d;
  d.loadFromBytes(Utf8ToCp1251(utf8));
  return d;
}

TEST(Dictionary, LooksUpWithoutLetterCaseFirstEntryWins) {
  const Dictionary d = fromLines("\"Выход\"=\"Exit\"\r\n\"выход\"=\"Quit\"\r\n\"Ёлка\"=\"Tree\"\r\n");
  EXPECT_EQ(d.translate("Выход"), "Exit");
  EXPECT_EQ(d.translate("выход"), "Exit");
  EXPECT_EQ(d.translate("ВЫХОД"), "Exit");
  EXPECT_EQ(d.translate("ёЛКА"), "Tree");
  EXPECT_EQ(d.translate("Вход"), "Вход");
}

TEST(Dictionary, LineBreaksTravelAsDoubleBars) {
  const Dictionary d = fromLines("\"Строка 1||Строка 2\"=\"Line 1||Line 2\"\r");
  EXPECT_EQ(d.translate("Строка 1\r\nСтрока 2"), "Line 1\r\nLine 2");
  EXPECT_EQ(d.translate("a||b"), "a\r\nb");  // no entry: the bars still break
  Dictionary none;
  EXPECT_EQ(none.translate("Дальнейший расчет||не выполняется!"), "Дальнейший расчет\r\nне выполняется!");
  EXPECT_FALSE(none.loaded());
}

// A corrected wording still finds the translation a dictionary holds under
// the wording it had; an entry for the corrected one wins.
TEST(Dictionary, CorrectedWordingsFindTheirFormerEntries) {
  const Dictionary old = fromLines(
      "\"Режимы нагружения заданы не корректно!\"=\"Load regimes are wrong!\"\r\n"
      "\"C\u0443ммарный коэффициент смещения\"=\"Total shift coefficient\"\r\n");
  EXPECT_EQ(old.translate("Режим нагружения № 2 задан некорректно", "Режимы нагружения заданы не корректно!"),
            "Load regimes are wrong!");
  EXPECT_EQ(old.translate("Суммарный коэффициент смещения"), "Total shift coefficient") << "Cyrillic С, Latin C before";
  EXPECT_EQ(old.translate("Новое", "Старое"), "Новое");

  const Dictionary both = fromLines("\"Старое\"=\"Old\"\r\n\"Новое\"=\"New\"\r\n");
  EXPECT_EQ(both.translate("Новое", "Старое"), "New");
}

TEST(Dictionary, ParsesLinesByPositionNotByQuotes) {
  struct Case { const char* name; const char* bytes; std::vector<std::pair<std::string, std::string>> entries; };
  const Case cases[] = {
      {"carriage returns end lines", "\"a\"=\"b\"\r\"c\"=\"d\"", {{"a", "b"}, {"c", "d"}}},
      {"line feeds are ignored anywhere", "\"a\n\"=\"b\"\r\n", {{"a", "b"}, {"", ""}}},
      {"first and last characters dropped unread", "xa\"=\"by", {{"a", "b"}}},
      {"no separator: empty source", "\"only text\"", {{"", "nly text"}}},
      {"separator at the start", "\"=\"x\"", {{"", "x"}}},
      {"short lines", "\r\"\r", {{"", ""}, {"", ""}}},
      {"line feeds only: one line", "\"a\"=\"b\"\n\"c\"=\"d\"\n", {{"a", "b\"\"c\"=\"d"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dictionary d;
    d.loadFromBytes(c.bytes);
    ASSERT_EQ(d.size(), c.entries.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      EXPECT_EQ(d.source(i), c.entries[i].first);
      EXPECT_EQ(d.translation(i), c.entries[i].second);
    }
  }
}

TEST(Dictionary, EmptySourceEntryTranslatesEmptyText) {
  EXPECT_EQ(fromLines("\"a\"=\"b\"\r").translate(""), "");
  EXPECT_EQ(fromLines("\"\"=\"hint\"\r").translate(""), "hint");
}

TEST(Dictionary, LoadsTheModuleFileOrStaysUnloaded) {
  const auto dir = std::filesystem::temp_directory_path() / "ortwal_dictionary_test";
  std::filesystem::create_directories(dir);
  const auto path = (dir / "Axlonia.Dic").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << Utf8ToCp1251("\"час\"=\"hour\"\r\n");
  }
  EXPECT_TRUE(LoadDictionary(path));
  EXPECT_EQ(Translate("Час"), "hour");
  FreeDictionary();
  EXPECT_EQ(Translate("час"), "час");
  EXPECT_FALSE(LoadDictionary((dir / "missing.Dic").string()));
  EXPECT_FALSE(ModuleDictionary().loaded());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ortwal
