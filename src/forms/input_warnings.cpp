// Texts of the input warnings, and the checks of the record and the module directory.
#include "forms/input_warnings.h"

#include <sys/stat.h>

#include <cmath>

#include "forms/gear_view.h"
#include "forms/geometry_form.h"
#include "geometry/accuracy.h"
#include "support/dictionary.h"
#include "support/table_catalog.h"
#include "support/text.h"

namespace ortwal {
namespace {

// "Key = «text»" as the messages start (the quotes as the language writes
// them); a key alone when nothing was read.
std::string found(const InputWarning& w) {
  return w.text.empty() ? w.key : w.key + " = " + TranslateFilled("«%s»", {w.text});
}

std::string fill(const char* message, std::initializer_list<std::string> values) {
  std::string text = Translate(message);
  for (const std::string& v : values) text = ReplaceFirstPlaceholder(text, v);
  return text;
}

bool directoryExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The highest angle the three boxes can hold: all at their limits.
double boxMaximum(double maxDegrees) { return maxDegrees + 60.0 / 60 + 60.0 / 3600; }

}  // namespace

std::string InputWarningText(const InputWarning& w) {
  using enum InputWarningCode;
  switch (w.code) {
    case utf8:
      return Translate("файл прочитан в кодировке UTF-8");
    case unknownSection:
      return fill("[%s]: неизвестный раздел, не прочитан", {w.section});
    case unknownKey:
      return w.hint.empty() ? fill("%s: неизвестный ключ раздела [%s], не прочитан", {w.key, w.section})
                            : fill("%s: неизвестный ключ (может быть, %s?), не прочитан", {w.key, w.hint});
    case moreUnknownKeys:
      return fill("[%s]: еще неизвестных ключей: %s, не прочитаны", {w.section, w.text});
    case moreUnknownSections:
      return fill("еще неизвестных разделов: %s, не прочитаны", {w.text});
    case keyInOtherSection:
      return fill("%s: ключ раздела [%s], а не [%s], не прочитан", {w.key, w.hint, w.section});
    case notANumber:
      return fill("%s: не число, принято %s", {found(w), w.used});
    case notAWholeNumber:
      return fill("%s: не целое число, принято %s", {found(w), w.used});
    case outOfRange:
      return fill("%s: вне пределов %s, принято %s", {found(w), w.hint, w.used});
    case unknownName:
      return fill("%s: допустимые значения %s, принято %s", {found(w), w.hint, w.used});
    case regimesCapped:
      return fill("%s: прочитаны только первые %s режимов нагружения", {found(w), w.used});
    case boxLimit:
      return fill("%s: вне пределов окна (%s), принято %s", {found(w), w.hint, w.used});
    case accuracyInvalid:
      return fill("%s: неверное обозначение степени точности, расчет выполнен по «%s»", {found(w), w.used});
    case moduleDirectory:
      return fill("каталог модуля «%s» не найден: нет таблиц допусков, инструментов и материалов", {w.text});
    case tablesMissing:
      return fill("в каталоге модуля нет таблиц: %s", {w.text});
  }
  return w.key;
}

std::string InputWarningCodeName(InputWarningCode code) {
  using enum InputWarningCode;
  switch (code) {
    case utf8: return "utf8";
    case unknownSection: return "unknownSection";
    case unknownKey: return "unknownKey";
    case moreUnknownKeys: return "moreUnknownKeys";
    case moreUnknownSections: return "moreUnknownSections";
    case keyInOtherSection: return "keyInOtherSection";
    case notANumber: return "notANumber";
    case notAWholeNumber: return "notAWholeNumber";
    case outOfRange: return "outOfRange";
    case unknownName: return "unknownName";
    case regimesCapped: return "regimesCapped";
    case boxLimit: return "boxLimit";
    case accuracyInvalid: return "accuracyInvalid";
    case moduleDirectory: return "moduleDirectory";
    case tablesMissing: return "tablesMissing";
  }
  return "unknown";
}

InputWarnings RecordWarnings(const GearPairData& d) {
  InputWarnings warnings;
  const struct {
    const char* key;
    double angle, minDegrees, maxDegrees;
    const char* limits;
  } angles[] = {
      {"Betn", d.Betn, kHelixDegreesMin, kHelixDegreesMax, "0°..71°01'00\""},
      {"Alfn", d.Alfn, kProfileDegreesMin, kProfileDegreesMax, "10°..41°01'00\""},
  };
  for (const auto& a : angles)
    if (!(a.angle >= a.minDegrees && a.angle <= boxMaximum(a.maxDegrees)))
      warnings.push_back({InputWarningCode::boxLimit, "IniData", a.key, GeneralNumberText(a.angle),
                          TrimBlanks(AngleText(AngleThroughBoxes(a.angle, a.minDegrees, a.maxDegrees) + 0.0001)), a.limits});
  if (d.Irn == irPlanetar && (d.N_Sat < 1 || d.N_Sat > 12))
    warnings.push_back({InputWarningCode::boxLimit, "IniResourceData", "N_Sat", std::to_string(d.N_Sat),
                        std::to_string(d.N_Sat < 1 ? 1 : 12), "1..12"});
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    if (ParseAccuracy(g.DegreeOfAccuracy)) continue;
    const AccuracyDesignation used{g.DegreeKinematic, g.DegreeSmoothness, g.DegreeContact, g.FitType, g.BacklashType};
    warnings.push_back({InputWarningCode::accuracyInvalid, "IniData", "DegreeOfAccuracy_" + std::to_string(i),
                        g.DegreeOfAccuracy, ParseAccuracy(AccuracyText(used)) ? AccuracyText(used) : "7-C", ""});
  }
  return warnings;
}

InputWarnings ModuleDirectoryWarnings(const std::string& moduleDir) {
  if (!directoryExists(moduleDir)) return {{InputWarningCode::moduleDirectory, "", "", moduleDir, "", ""}};
  std::string missing;
  for (const TableSchema& table : ModuleTables())
    if (!fileExists(moduleDir + table.fileName)) missing += (missing.empty() ? "" : ", ") + table.fileName;
  if (missing.empty()) return {};
  return {{InputWarningCode::tablesMissing, "", "", missing, "", ""}};
}

}  // namespace ortwal
