// Data file sections, keys, value forms and reader defaults.
#include "entry/data_file.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "entry/data_keys.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Writes the key's value in its written form; an optional value not set
// removes the key, or with `emptyWhenUnset` leaves it empty.
void writeKey(IniFile& ini, const DataKey& k, const GearPairData& d, bool emptyWhenUnset = false) {
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, double (*)(const GearPairData&)>) {
          ini.write(k.section, k.key, FixedText(field(d), k.width, k.decimals));
        } else {
          const auto& value = d.*field;
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, double>) {
            ini.write(k.section, k.key, FixedText(value, k.width, k.decimals));
          } else if constexpr (std::is_same_v<V, std::optional<double>>) {
            if (value)
              ini.write(k.section, k.key, FixedText(*value, k.width, k.decimals));
            else if (emptyWhenUnset)
              ini.write(k.section, k.key, "");
            else
              ini.eraseKey(k.section, k.key);
          } else if constexpr (std::is_same_v<V, std::string>) {
            ini.write(k.section, k.key,
                      k.trim == WrittenTrim::blanks ? TrimBlanks(value)
                      : k.trim == WrittenTrim::text ? TrimText(value)
                                                    : value);
          } else if constexpr (std::is_same_v<V, uint16_t> || std::is_same_v<V, int32_t>) {
            ini.write(k.section, k.key, std::to_string(value));
          } else {
            ini.write(k.section, k.key, std::string(DataFileName(value)));
          }
        }
      },
      k.field);
}

// Reads the key into the record with the reader's rules: a real that is no
// number reads as 0; a whole number that is none, or outside its range, as its
// default; an optional real that is absent or empty as not set, and one that is
// no number as not set too; an enumeration text that names no value keeps the
// member (or takes the key's value for unknown texts). Each such value is a
// warning naming the text found and the value taken.
void readKey(const IniFile& ini, const DataKey& k, GearPairData& d, InputWarnings& warnings) {
  const std::string fallback = k.translatedDefault ? Translate(*k.readDefault) : *k.readDefault;
  const std::optional<std::string> present = ini.read(k.section, k.key);
  const auto warn = [&](InputWarningCode code, std::string used, std::string hint = {}) {
    warnings.push_back({code, k.section, k.key, *present, std::move(used), std::move(hint)});
  };
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
          auto& member = d.*field;
          using V = std::decay_t<decltype(member)>;
          if constexpr (std::is_same_v<V, double>) {
            bool number = true;
            member = TextToReal(present.value_or(fallback), number);
            if (present && !number) warn(InputWarningCode::notANumber, GeneralNumberText(member));
          } else if constexpr (std::is_same_v<V, std::optional<double>>) {
            const std::string text = present.value_or(fallback);
            member = text.empty() ? std::nullopt : ParseReal(text);
            if (!text.empty() && !member) warn(InputWarningCode::notANumber, Translate("значение по таблицам"));
          } else if constexpr (std::is_same_v<V, std::string>) {
            member = present.value_or(fallback);
          } else if constexpr (std::is_same_v<V, uint16_t> || std::is_same_v<V, int32_t>) {
            const int32_t byDefault = ParseInteger(fallback).value_or(0);
            const std::optional<int32_t> parsed = present ? ParseInteger(*present) : std::nullopt;
            int32_t v = parsed.value_or(byDefault);
            if (present && !parsed) warn(InputWarningCode::notAWholeNumber, std::to_string(byDefault));
            if constexpr (std::is_same_v<V, uint16_t>) {
              // An unsigned 16-bit field: a value outside 0..65535 counts as unreadable.
              if (!(v >= 0 && v <= 0xFFFF)) {
                v = byDefault;
                if (parsed) warn(InputWarningCode::outOfRange, std::to_string(byDefault), "0..65535");
              }
              member = static_cast<uint16_t>(v);
            } else {
              member = v;
            }
          } else {
            const std::string text = present.value_or(fallback);
            if (const auto v = FromDataFileName<V>(text)) {
              member = *v;
              return;
            }
            if (k.unknownValue) member = static_cast<V>(*k.unknownValue);
            if (present) {
              std::string names;
              for (const std::string_view name : EnumTexts<V>::dataNames)
                names += (names.empty() ? "" : ", ") + std::string(name);
              warn(InputWarningCode::unknownName, std::string(DataFileName(member)), names);
            }
          }
        }
      },
      k.field);
}

const char* const kDataSections[] = {kSubjectSection, kIniDataSection, kStrengthSection, kResourceSection,
                                     kRegimeSection,  kProjectSection, kCalcDataSection};

bool knownSection(std::string_view name) {
  static const std::vector<std::string> folded = [] {
    std::vector<std::string> names;
    for (const char* known : kDataSections) names.push_back(FoldCase1251(known));
    return names;
  }();
  return std::find(folded.begin(), folded.end(), FoldCase1251(name)) != folded.end();
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// A key of [IniRegimeData] as the file has it (Windows-1251): the regime key
// whose prefix it starts with, in any case, and the digits that follow.
struct RegimeName {
  std::size_t key = 0;  // into RegimeKeys()
  std::string_view digits;
};

std::optional<RegimeName> regimeName(std::string_view name) {
  static const std::vector<std::string> prefixes = [] {
    std::vector<std::string> folded;
    for (const RegimeKey& k : RegimeKeys()) folded.push_back(FoldCase1251(k.prefix));
    return folded;
  }();
  for (std::size_t k = 0; k < prefixes.size(); ++k) {
    const std::string_view prefix = prefixes[k];
    if (name.size() <= prefix.size() ||
        !std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) { return a == asciiLower(b); }))
      continue;
    const std::string_view digits = name.substr(prefix.size());
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return RegimeName{k, digits};
  }
  return std::nullopt;
}

// The regimes' values in one pass over their section (a repeated key has its
// first line's value); a key the file lacks reads as 0; a number written
// otherwise than the writer writes it ("Th_k_01") names no regime.
void readRegimes(const IniFile& ini, GearPairData& d) {
  const std::vector<RegimeKey>& keys = RegimeKeys();
  const auto count = static_cast<std::size_t>(std::max(d.QuanRegime, 0));
  d.Regimes.assign(count, LoadRegime{});
  for (LoadRegime& row : d.Regimes)
    for (const RegimeKey& k : keys) row.*k.field = 0.0;
  ini.forEachKey(kRegimeSection, [&](std::string_view key, std::string_view value) {
    const auto name = regimeName(key);
    if (!name || name->digits.size() > 5 || name->digits.front() == '0') return;
    std::size_t n = 0;
    for (const char c : name->digits) n = n * 10 + static_cast<std::size_t>(c - '0');
    if (n > count) return;
    d.Regimes[n - 1].*keys[name->key].field = TextToReal(Cp1251ToUtf8(value));
  });
}

// Sections and keys the reader does not know; the subject takes any key, and
// the results section is the module's own. A file of millions of strange
// names gets the first kListedNames of each kind listed and the rest counted.
constexpr std::size_t kListedNames = 100;

void unknownNames(const IniFile& ini, InputWarnings& warnings) {
  std::size_t strangeSections = 0;
  ini.forEachSectionName([&](std::string_view cp1251Section) {
    const std::string section = Cp1251ToUtf8(cp1251Section);
    if (!knownSection(section)) {
      if (++strangeSections <= kListedNames)
        warnings.push_back({InputWarningCode::unknownSection, section, "", "", "", ""});
      return;
    }
    const std::string folded = FoldCase1251(section);
    if (folded == FoldCase1251(kSubjectSection) || folded == FoldCase1251(kCalcDataSection)) return;
    std::size_t strangeKeys = 0;
    const auto strange = [&](InputWarning warning) {
      if (++strangeKeys <= kListedNames) warnings.push_back(std::move(warning));
    };
    if (folded == FoldCase1251(kRegimeSection)) {
      ini.forEachKey(section, [&](std::string_view key, std::string_view) {
        if (!regimeName(key)) strange({InputWarningCode::unknownKey, section, Cp1251ToUtf8(key), "", "", ""});
      });
    } else {
      ini.forEachKey(section, [&](std::string_view cp1251Key, std::string_view) {
        const std::string key = Cp1251ToUtf8(cp1251Key);
        if (FindInputKey(section, key)) return;
        if (strangeKeys >= kListedNames) {
          ++strangeKeys;  // counted, not looked into
        } else if (const DataKey* elsewhere = FindInputKey("", key)) {
          strange({InputWarningCode::keyInOtherSection, section, key, "", "", elsewhere->section});
        } else {
          strange({InputWarningCode::unknownKey, section, key, "", "", NearestInputKey(section, key)});
        }
      });
    }
    if (strangeKeys > kListedNames)
      warnings.push_back(
          {InputWarningCode::moreUnknownKeys, section, "", std::to_string(strangeKeys - kListedNames), "", ""});
  });
  if (strangeSections > kListedNames)
    warnings.push_back(
        {InputWarningCode::moreUnknownSections, "", "", std::to_string(strangeSections - kListedNames), "", ""});
}

std::vector<std::string> subjectLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void writeSubject(IniFile& ini, const GearPairData& d) {
  ini.eraseSection(kSubjectSection);
  const auto lines = subjectLines(d.S);
  for (std::size_t i = 0; i < lines.size(); ++i) ini.write(kSubjectSection, "S" + std::to_string(i + 1), lines[i]);
}

void writeRegimes(IniFile& ini, const GearPairData& d) {
  ini.eraseSection(kRegimeSection);
  for (std::size_t k = 0; k < d.Regimes.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    for (const RegimeKey& key : RegimeKeys())
      ini.write(kRegimeSection, key.prefix + n, FixedText((d.Regimes[k].*key.field).value_or(0), 9, 3));
  }
}

// The input sections and the subject; `everyKey` writes each key whatever its condition.
void writeInputSections(GearPairData& d, IniFile& ini, bool everyKey) {
  FillGuardScope guard(d);
  d.QuanRegime = static_cast<int32_t>(d.Regimes.size());
  writeSubject(ini, d);
  bool regimesWritten = false;
  for (const DataKey& k : InputKeys()) {
    // The regimes' own section is written anew after the section that counts them.
    if (k.section == kProjectSection && !regimesWritten) {
      writeRegimes(ini, d);
      regimesWritten = true;
    }
    if (everyKey || !k.written || k.written(d)) writeKey(ini, k, d, everyKey);
  }
}

}  // namespace

std::string UnableToWriteMessage(const std::string& path) {
  // The former English wording stays the key an existing dictionary translates.
  return ReplaceAll(Translate("Не удалось записать файл %s", "Unable to write to %s"), "%s", path);
}

void WriteDataSections(GearPairData& d, IniFile& ini) { writeInputSections(d, ini, false); }

void WriteEveryInputKey(GearPairData& d, IniFile& ini) { writeInputSections(d, ini, true); }

void WriteCalcDataSection(const GearPairData& d, IniFile& ini) {
  for (const DataKey& k : CalcDataKeys())
    if (!k.written || k.written(d)) writeKey(ini, k, d);
}

bool HasDataSections(const IniFile& ini) {
  bool known = false;
  ini.forEachSectionName([&](std::string_view section) { known = known || knownSection(Cp1251ToUtf8(section)); });
  return known;
}

InputWarnings ReadDataSections(GearPairData& d, const IniFile& ini) {
  FillGuardScope guard(d);
  InputWarnings warnings;
  unknownNames(ini, warnings);

  d.S.clear();
  ini.forEachKey(kSubjectSection, [&](std::string_view, std::string_view value) {
    d.S += Cp1251ToUtf8(value);
    d.S += '\n';
  });

  // Angles are kept as written: only their split into degrees, minutes and
  // seconds for the boxes adds its 0.0001.
  for (const DataKey& k : InputKeys())
    if (k.readDefault && (!k.read || k.read(d))) readKey(ini, k, d, warnings);

  d.Regimes.clear();
  if (d.QuanRegime > kMaxRegimesInFile) {
    warnings.push_back({InputWarningCode::regimesCapped, kResourceSection, "QuanRegime", std::to_string(d.QuanRegime),
                        std::to_string(kMaxRegimesInFile), ""});
    d.QuanRegime = kMaxRegimesInFile;
  }
  readRegimes(ini, d);

  d.AskVariant = false;
  return warnings;
}

namespace {

// The file's bytes as the INI reader takes them: a file an editor saved in
// UTF-8 is converted, and written again in Windows-1251, as the host reads it.
std::string asWindows1251(std::string bytes, bool& wasUtf8) {
  wasUtf8 = IsUtf8Text(bytes);
  if (!wasUtf8) return bytes;
  std::string_view text = bytes;
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return Utf8ToCp1251(text);
}

ReadDataResult readContents(GearPairData& d, FileContents file) {
  ReadDataResult result;
  result.status = file.status;
  if (file.status == ReadStatus::Missing) {
    result.warnings = ReadDataSections(d, IniFile());
    return result;
  }
  if (file.status != ReadStatus::Ok) {
    result.error = file.error;
    return result;
  }
  bool wasUtf8 = false;
  std::string bytes = asWindows1251(std::move(file.bytes), wasUtf8);
  const bool blank = bytes.find_first_not_of(" \t\r\n") == std::string::npos;
  const IniFile ini = IniFile::fromBytes(std::move(bytes));
  if (!HasDataSections(ini) && !blank) {
    result.status = ReadStatus::Unreadable;
    result.error = NotADataFileMessage();
    return result;
  }
  if (wasUtf8) result.warnings.push_back({InputWarningCode::utf8, "", "", "", "", ""});
  const InputWarnings read = ReadDataSections(d, ini);
  result.warnings.insert(result.warnings.end(), read.begin(), read.end());
  return result;
}

}  // namespace

std::optional<WriteFailure> DataFileUpdate::begin(const std::string& path, const AtomicWriteOptions& options) {
  path_ = path;
  if (auto error = file_.begin(path, options)) return WriteFailure{UnableToWriteMessage(path), *error};
  return std::nullopt;
}

ReadDataResult DataFileUpdate::read(GearPairData& d) const { return readContents(d, file_.read(IniFile::kMaxBytes)); }

std::optional<WriteFailure> DataFileUpdate::write(GearPairData& d, const std::vector<DataFileStep>& steps) {
  FillGuardScope guard(d);
  IniFile ini;
  if (steps.empty() || steps.front() != DataFileStep::Clear) {
    FileContents file = file_.read(IniFile::kMaxBytes);
    // An existing file that cannot be read is never overwritten: its sections would be lost.
    if (file.status != ReadStatus::Ok && file.status != ReadStatus::Missing)
      return WriteFailure{UnableToWriteMessage(path_), file.error};
    bool wasUtf8 = false;
    if (file.status == ReadStatus::Ok) ini = IniFile::fromBytes(asWindows1251(std::move(file.bytes), wasUtf8));
  }
  for (const DataFileStep step : steps) {
    switch (step) {
      case DataFileStep::Clear:
        ini = IniFile();
        break;
      case DataFileStep::Inputs:
        WriteDataSections(d, ini);
        break;
      case DataFileStep::Results:
        WriteCalcDataSection(d, ini);
        break;
    }
  }
  if (auto error = file_.replace(ini.toBytes())) return WriteFailure{UnableToWriteMessage(path_), *error};
  return std::nullopt;
}

std::optional<WriteFailure> WriteDataFile(GearPairData& d, const std::string& path,
                                          const std::vector<DataFileStep>& steps, const AtomicWriteOptions& options) {
  DataFileUpdate update;
  if (auto failure = update.begin(path, options)) return failure;
  return update.write(d, steps);
}

std::optional<WriteFailure> WriteDataFile(GearPairData& d, const std::string& path, const AtomicWriteOptions& options) {
  return WriteDataFile(d, path, {DataFileStep::Inputs}, options);
}

std::optional<WriteFailure> WriteCalcDataSection(const GearPairData& d, const std::string& path,
                                                 const AtomicWriteOptions& options) {
  GearPairData copy = d;  // the results step leaves the record as it is
  return WriteDataFile(copy, path, {DataFileStep::Results}, options);
}

std::string NotADataFileMessage() { return Translate("не является файлом данных (нет ни одной известной секции)"); }

ReadDataResult ReadDataFile(GearPairData& d, const std::string& path) {
  return readContents(d, ReadWholeFile(path, IniFile::kMaxBytes));
}

std::string DataSectionsImage(const GearPairData& d) {
  GearPairData copy = d;  // writing recounts the regimes
  IniFile ini;
  WriteDataSections(copy, ini);
  return ini.toBytes();
}

}  // namespace ortwal
