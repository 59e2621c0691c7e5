// Data file sections, keys, value forms and reader defaults.
#include "entry/data_file.h"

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
  for (const char* known : kDataSections)
    if (FoldCase1251(known) == FoldCase1251(name)) return true;
  return false;
}

// A key of [IniRegimeData]: a prefix of the regime keys followed by a regime's number.
bool regimeKey(const std::string& key) {
  const std::string folded = FoldCase1251(key);
  for (const RegimeKey& k : RegimeKeys()) {
    const std::string prefix = FoldCase1251(k.prefix);
    if (folded.size() > prefix.size() && folded.starts_with(prefix) &&
        folded.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
      return true;
  }
  return false;
}

// Sections and keys the reader does not know; the subject takes any key, and
// the results section is the module's own.
void unknownNames(const IniFile& ini, InputWarnings& warnings) {
  for (const std::string& section : ini.sectionNames()) {
    if (!knownSection(section)) {
      warnings.push_back({InputWarningCode::unknownSection, section, "", "", "", ""});
      continue;
    }
    const std::string folded = FoldCase1251(section);
    if (folded == FoldCase1251(kSubjectSection) || folded == FoldCase1251(kCalcDataSection)) continue;
    for (const std::string& key : ini.keys(section)) {
      if (folded == FoldCase1251(kRegimeSection)) {
        if (!regimeKey(key)) warnings.push_back({InputWarningCode::unknownKey, section, key, "", "", ""});
        continue;
      }
      if (FindInputKey(section, key)) continue;
      if (const DataKey* elsewhere = FindInputKey("", key))
        warnings.push_back({InputWarningCode::keyInOtherSection, section, key, "", "", elsewhere->section});
      else
        warnings.push_back({InputWarningCode::unknownKey, section, key, "", "", NearestInputKey(section, key)});
    }
  }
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
  return ReplaceAll(Translate("Unable to write to %s"), "%s", path);
}

void WriteDataSections(GearPairData& d, IniFile& ini) { writeInputSections(d, ini, false); }

void WriteEveryInputKey(GearPairData& d, IniFile& ini) { writeInputSections(d, ini, true); }

void WriteCalcDataSection(const GearPairData& d, IniFile& ini) {
  for (const DataKey& k : CalcDataKeys())
    if (!k.written || k.written(d)) writeKey(ini, k, d);
}

bool HasDataSections(const IniFile& ini) {
  for (const std::string& section : ini.sectionNames())
    if (knownSection(section)) return true;
  return false;
}

InputWarnings ReadDataSections(GearPairData& d, const IniFile& ini) {
  FillGuardScope guard(d);
  InputWarnings warnings;
  unknownNames(ini, warnings);

  d.S.clear();
  for (const std::string& key : ini.keys(kSubjectSection)) d.S += ini.read(kSubjectSection, key, "") + "\n";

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
  for (int32_t k = 1; k <= d.QuanRegime; ++k) {
    const std::string n = std::to_string(k);
    LoadRegime& row = d.Regimes.emplace_back();
    for (const RegimeKey& key : RegimeKeys()) row.*key.field = TextToReal(ini.read(kRegimeSection, key.prefix + n, "0.0"));
  }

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

std::string NotADataFileMessage() {
  return Translate("не является файлом данных (нет ни одной известной секции)");
}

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
