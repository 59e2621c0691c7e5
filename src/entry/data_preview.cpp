// Preview rows of a data file: its lines read by the key tables, each key
// shown by its caption and each enumeration value in words, the key itself
// kept for a tooltip; the results section dropped.
#include "entry/data_preview.h"

#include <type_traits>
#include <utility>

#include "entry/data_keys.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// The sections the module reads, as the preview heads them.
constexpr std::pair<std::string_view, const char*> kSectionCaptions[] = {
    {"IniData", "Исходные данные геометрического расчета"},
    {"IniStrengthData", "Исходные данные расчета на прочность"},
    {"IniResourceData", "Исходные данные расчета на выносливость"},
    {"IniProjectData", "Исходные данные проектного расчета"},
    {"SubjectCalc", "Предмет расчета"},
    {"IniRegimeData", "Режимы нагружения"},
};

std::string sectionCaption(std::string_view name) {
  for (const auto& [section, caption] : kSectionCaptions)
    if (FoldCase1251(Utf8ToCp1251(section)) == FoldCase1251(Utf8ToCp1251(name))) return Translate(caption);
  return ReplaceFirstPlaceholder(Translate("Секция «%s», модулю неизвестна"), name);
}

// Lines as a text box holds them: CR LF, LF or CR ends a line, and a final
// line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool isSectionLine(std::string_view line) { return !line.empty() && line.front() == '['; }

// At most kPreviewFieldLength characters, cut between whole UTF-8 characters.
std::string field(std::string_view text) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < kPreviewFieldLength && pos < text.size(); ++n) DecodeUtf8(text, pos);
  return std::string(text.substr(0, pos));
}

// An enumeration value in the words the windows list it in; the text as it
// stands for any other key, or a value that names no value of its kind.
std::string valueInWords(const DataKey& key, const std::string& value) {
  return std::visit(
      [&](auto field) -> std::string {
        using F = decltype(field);
        if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
          using V = std::decay_t<decltype(std::declval<GearPairData&>().*field)>;
          if constexpr (std::is_enum_v<V>) {
            if (const auto e = FromDataFileName<V>(TrimBlanks(value))) return Translate(ListText(*e));
          }
        }
        return value;
      },
      key.field);
}

// The regime keys ("Th_k_3"): their caption with the regime's number.
bool describeRegime(PreviewRow& row) {
  for (const RegimeKey& k : RegimeKeys()) {
    const std::string_view name = row.name;
    if (!name.starts_with(k.prefix)) continue;
    const std::string_view number = name.substr(std::string_view(k.prefix).size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) continue;
    row.name = ReplaceFirstPlaceholder(Translate("Режим № %s: "), number) + Translate(k.caption) +
               (*k.unit ? ", " + Translate(k.unit) : std::string());
    return true;
  }
  return false;
}

// The row's key replaced by its caption (with its unit) and its value put in
// words, as the key tables of `section` know it; an unknown key keeps its name.
void describeKey(const std::string& section, PreviewRow& row) {
  if (row.name.empty()) return;
  const std::string folded = FoldCase1251(Utf8ToCp1251(section));
  if (folded == FoldCase1251(Utf8ToCp1251(kRegimeSection))) {
    if (!describeRegime(row) && FoldCase1251(row.name) != FoldCase1251("QuanRegime")) return;
  }
  const DataKey* key = FindInputKey(section, TrimBlanks(row.name));
  if (!key) return;
  row.value = field(valueInWords(*key, row.value));
  row.name = field(KeyCaption(*key) + (*key->unit ? ", " + Translate(key->unit) : std::string()));
}

}  // namespace

PreviewRow PreviewRowOf(std::string_view line) {
  if (isSectionLine(line)) return {kPreviewHeading, field(line), "", field(line)};
  // The n-th word: a maximal run of characters other than "=".
  std::size_t pos = 0;
  const auto nextWord = [&] {
    while (pos < line.size() && line[pos] == '=') ++pos;
    const std::size_t begin = pos;
    while (pos < line.size() && line[pos] != '=') ++pos;
    return line.substr(begin, pos - begin);
  };
  const std::string_view name = nextWord();
  const std::string_view value = nextWord();
  return {kPreviewKeyLine, field(name), field(value), field(name)};
}

std::vector<PreviewRow> PreviewRows(std::string_view fileBytes) {
  std::vector<PreviewRow> rows;
  std::string section;
  bool results = false;
  for (const std::string& line : splitLines(Cp1251ToUtf8(fileBytes))) {
    if (isSectionLine(line)) {
      section = TrimBlanks(std::string_view(line).substr(1, line.find(']') == std::string::npos
                                                                ? std::string::npos
                                                                : line.find(']') - 1));
      results = FoldCase1251(Utf8ToCp1251(section)) == FoldCase1251(Utf8ToCp1251(kCalcDataSection));
      if (!results) rows.push_back({kPreviewHeading, field(sectionCaption(section)), "", field(line)});
      continue;
    }
    if (results) continue;
    const std::size_t equals = line.find('=');
    if (FoldCase1251(Utf8ToCp1251(section)) == FoldCase1251(Utf8ToCp1251(kSubjectSection)) &&
        equals != std::string::npos) {
      // A line of the subject is text: all of it after its key.
      rows.push_back({kPreviewKeyLine, Translate("Строка предмета расчета"), field(line.substr(equals + 1)),
                      field(line.substr(0, equals))});
      continue;
    }
    PreviewRow row = PreviewRowOf(line);
    const std::string key = row.name;
    describeKey(section, row);
    row.key = field(key);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PreviewStartName(const std::string& lastFileName, const std::string& folder) {
  return lastFileName.find('/') == std::string::npos ? folder + lastFileName : lastFileName;
}

}  // namespace ortwal
