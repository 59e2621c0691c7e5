// Preview rows of a data file: the results section dropped, the captions put
// in by text replacement, the lines split into name and value.
#include "entry/data_preview.h"

#include <utility>

#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// How a row of the caption table turns into search and replacement texts.
enum class Form {
  Section,  // "Name" -> "---" T(caption) "---" (inside the brackets of the heading)
  Key,      // "Key=" -> T(caption) "="; a second key takes the driven gear's caption
  Value,    // "=value" -> "=" T(caption)
  Subject,  // "S1=" ... "S100=" -> nothing: the subject line alone remains
  Regime,   // "Prefix_" -> T(caption) " ", the regime number following
};

struct CaptionRow {
  Form form;
  const char* search;
  const char* caption = "";
  const char* secondKey = nullptr;  // the driven gear's key of a pair
};

// Applied in this order over the whole text. The order matters where one
// search text lies inside another key: "Sno1=" also rewrites the tail of
// "DeltaSno1=", which therefore shows as "Delta" and the caption.
constexpr CaptionRow kCaptions[] = {
    {Form::Section, "IniData", "Исходные данные для проектного расчета"},
    {Form::Key, "VariantCalc", "Вариант расчета"},
    {Form::Value, "vcX", "По коэффициентам смещения"},
    {Form::Value, "vcAw", "По межосевому расстоянию"},
    {Form::Key, "Z1", "Число зубьев ведущего колеса", "Z2"},
    {Form::Key, "Mn", "Модуль"},
    {Form::Key, "Betn", "Угол наклона зубьев"},
    {Form::Key, "Alfn", "Угол профиля исходного контура"},
    {Form::Key, "Ha", "Коэффициент высоты головки зуба"},
    {Form::Key, "C", "Коэффициент радиального зазора"},
    {Form::Key, "Rof", "Коэффициент радиуса кривизны переходной кривой"},
    {Form::Key, "B1", "Ширина зубчатого венца ведущего колеса", "B2"},
    {Form::Key, "X1", "Коэффициент смещения исходного контура ведущего колеса", "X2"},
    {Form::Key, "KindOfProcess_1", "Метод обработки ведущего колеса", "KindOfProcess_2"},
    {Form::Value, "kpGearShaperCutter", "Долбяк"},
    {Form::Value, "kpRack", "Рейка(червячная фреза)"},
    {Form::Key, "Zo1", "Число зубьев долбяка для обработки ведущего колеса", "Zo2"},
    {Form::Key, "Dao1", "Диаметр вершин долбяка для обработки ведущего колеса", "Dao2"},
    {Form::Key, "Fo1", "Коэффициент высоты головки зуба долбяка для обработки ведущего колеса", "Fo2"},
    {Form::Key, "Sno1", "Нормальная толщина зуба долбяка для обработки ведущего колеса", "Sno2"},
    {Form::Key, "DegreeOfAccuracy_1", "Степень точности ведущего колеса", "DegreeOfAccuracy_2"},
    {Form::Key, "Aw", "Межосевое расстояние"},
    {Form::Key, "Dr1", "Диаметр ролика(шарика) для контроля ведущего колеса", "Dr2"},
    {Form::Key, "Da1", "Диаметр вершин ведущего колеса", "Da2"},
    {Form::Section, "IniStrengthData", "Исходные данные для расчета на прочность"},
    {Form::Key, "Typ_Gear", "Вариант схемы расположения передачи"},
    {Form::Key, "Mater_Gears_1", "Материал ведущего колеса", "Mater_Gears_2"},
    {Form::Key, "Sigma_Hd_1", "Допускаемое контактное напряжение ведущего колеса, МПа", "Sigma_Hd_2"},
    {Form::Key, "Sigma_Fd_1", "Допускаемое напряжение изгиба ведущего колеса, МПа", "Sigma_Fd_2"},
    {Form::Key, "HRCHB_1", "Твердость активных поверхностей зубьев ведущего колеса", "HRCHB_2"},
    {Form::Key, "Th", "Расчетная нагрузка, Н*м"},
    {Form::Key, "NVed", "Число оборотов на ведущем колесе, об/мин"},
    {Form::Key, "N_Sat", "Число сателлитов"},
    {Form::Section, "IniResourceData", "Исходные данные для расчета на выносливость"},
    {Form::Key, "Sigma_Hlim_1", "Предел выносливости по контакту ведущего колеса, МПа", "Sigma_Hlim_2"},
    {Form::Key, "Sigma_Flim_1", "Предел выносливости по изгибу ведущего колеса, МПа", "Sigma_Flim_2"},
    {Form::Key, "Base_Res", "Базовый ресурс"},
    {Form::Key, "Measur_Res", "Размерность базового ресурса"},
    {Form::Key, "Kkh", "Коэффициент ограничения усталостных повреждений по контакту"},
    {Form::Key, "Kkf", "Коэффициент ограничения усталостных повреждений по изгибу"},
    {Form::Key, "Sh_1", "Коэффициент безопасности по контакту ведущего колеса", "Sh_2"},
    {Form::Key, "Sf_1", "Коэффициент безопасности по изгибу ведущего колеса", "Sf_2"},
    {Form::Key, "Mh_1", "Показатель кривой выносливости по контакту ведущего колеса", "Mh_2"},
    {Form::Key, "Mf_1", "Показатель кривой выносливости по изгибу ведущего колеса", "Mf_2"},
    {Form::Key, "Zr_1", "Коэффициент учитывающий шероховатость ведущего колеса", "Zr_2"},
    {Form::Key, "Nfo_1", "Базовое число циклов при изгибе ведущего колеса, млн. циклов", "Nfo_2"},
    {Form::Key, "N_Sat", "Число сателлитов"},  // once more; the first pass left nothing to do
    {Form::Key, "QuanRegime", "Количество режимов нагружения"},
    {Form::Key, "Irn", "Тип передачи"},
    {Form::Value, "irPlanetar", "Планетарная"},
    {Form::Value, "irSimple", "Обычная"},
    {Form::Key, "FunVedGear", "Функциональное назначение ведущего колеса"},
    {Form::Value, "fvgSun", "Солнечная шестерня"},
    {Form::Value, "fvgSatellite", "Сателлит"},
    {Form::Section, "SubjectCalc", "Предмет расчета"},
    {Form::Subject, "S"},
    {Form::Section, "IniRegimeData", "Режимы нагружения для расчета на выносливость"},
    // The regime captions are 50 characters, the bar in the 42nd, so that the
    // numbers of the four kinds of rows line up in the fixed-pitch grid.
    {Form::Regime, "Th_k_", "Исходная нагрузка (контакт),Н*м          | режим №"},
    {Form::Regime, "Th_i_", "Исходная нагрузка (изгиб),Н*м            | режим №"},
    {Form::Regime, "Nved_", "Частота вращения ведущего колеса, об/мин | режим №"},
    {Form::Regime, "QuanCycle_", "Число циклов, млн                        | режим №"},
};

// Subject lines S1 ... S100 lose their keys; later lines keep them.
constexpr int kSubjectKeysReplaced = 100;

// The second gear of a pair is named the driven one in its caption.
std::string drivenGearCaption(std::string_view caption) {
  return ReplaceAll(caption, "ведущего колеса", "ведомого колеса");
}

// The search and replacement texts in order, through the current dictionary.
std::vector<std::pair<std::string, std::string>> replacements() {
  std::vector<std::pair<std::string, std::string>> list;
  for (const CaptionRow& row : kCaptions) {
    const std::string search = row.search;
    switch (row.form) {
      case Form::Section:
        list.emplace_back(search, "---" + Translate(row.caption) + "---");
        break;
      case Form::Key:
        list.emplace_back(search + "=", Translate(row.caption) + "=");
        if (row.secondKey)
          list.emplace_back(std::string(row.secondKey) + "=", Translate(drivenGearCaption(row.caption)) + "=");
        break;
      case Form::Value:
        list.emplace_back("=" + search, "=" + Translate(row.caption));
        break;
      case Form::Subject:
        for (int n = 1; n <= kSubjectKeysReplaced; ++n) list.emplace_back(search + std::to_string(n) + "=", "");
        break;
      case Form::Regime:
        list.emplace_back(search, Translate(row.caption) + " ");
        break;
    }
  }
  return list;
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

// The lines without the results section: a section runs from its heading up
// to the next line beginning with "[", or to the end of the file.
std::vector<std::string> withoutResults(std::vector<std::string> lines) {
  std::vector<std::string> kept;
  bool dropping = false;
  for (std::string& line : lines) {
    if (isSectionLine(line)) dropping = line == "[CalcData]";
    if (!dropping) kept.push_back(std::move(line));
  }
  return kept;
}

// At most kPreviewFieldLength characters, cut between whole UTF-8 characters.
std::string field(std::string_view text) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < kPreviewFieldLength && pos < text.size(); ++n) DecodeUtf8(text, pos);
  return std::string(text.substr(0, pos));
}

}  // namespace

PreviewRow PreviewRowOf(std::string_view line) {
  if (isSectionLine(line)) return {kPreviewHeading, field(line), ""};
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
  return {kPreviewKeyLine, field(name), field(value)};
}

std::vector<PreviewRow> PreviewRows(std::string_view fileBytes) {
  // The working buffer is the file's text, each kept line ended by CR LF; the
  // replacements run over it as a whole, and a translated caption holding a
  // line break makes two lines of it, as it would in a text box.
  std::string buffer;
  for (const std::string& line : withoutResults(splitLines(Cp1251ToUtf8(fileBytes)))) buffer += line + "\r\n";
  for (const auto& [search, replacement] : replacements()) buffer = ReplaceAll(buffer, search, replacement);

  std::vector<PreviewRow> rows;
  for (const std::string& line : splitLines(buffer)) rows.push_back(PreviewRowOf(line));
  return rows;
}

std::string PreviewStartName(const std::string& lastFileName, const std::string& folder) {
  return lastFileName.find('/') == std::string::npos ? folder + lastFileName : lastFileName;
}

}  // namespace ortwal
