// Data file sections, keys, value forms and reader defaults.
#include "entry/data_file.h"

#include <functional>
#include <type_traits>
#include <variant>

#include "entry/data_keys.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Writes the key's value in its written form.
void writeKey(IniFile& ini, const DataKey& k, const GearPairData& d) {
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
// number reads as its default's value; an optional real that is absent, empty
// or no number as not set (the last with a warning); a whole number outside its
// range as the default; an enumeration text that names no value keeps the
// member (or takes the key's value for unknown texts).
void readKey(const IniFile& ini, const DataKey& k, GearPairData& d, std::vector<std::string>& warnings) {
  const std::string fallback = k.translatedDefault ? Translate(*k.readDefault) : *k.readDefault;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
          auto& member = d.*field;
          using V = std::decay_t<decltype(member)>;
          if constexpr (std::is_same_v<V, double>) {
            member = TextToReal(ini.read(k.section, k.key, fallback));
          } else if constexpr (std::is_same_v<V, std::optional<double>>) {
            const std::string text = ini.read(k.section, k.key, fallback);
            member = text.empty() ? std::nullopt : ParseReal(text);
            if (!text.empty() && !member) warnings.push_back(k.key + " " + text + ": no number, taken as not given");
          } else if constexpr (std::is_same_v<V, std::string>) {
            member = ini.read(k.section, k.key, fallback);
          } else if constexpr (std::is_same_v<V, uint16_t> || std::is_same_v<V, int32_t>) {
            const int32_t byDefault = ParseInteger(fallback).value_or(0);
            const auto text = ini.read(k.section, k.key);
            const int32_t v = text ? ParseInteger(*text).value_or(byDefault) : byDefault;
            if constexpr (std::is_same_v<V, uint16_t>)
              // An unsigned 16-bit field: a value outside 0..65535 counts as unreadable.
              member = static_cast<uint16_t>(v >= 0 && v <= 0xFFFF ? v : byDefault);
            else
              member = v;
          } else {
            if (const auto v = FromDataFileName<V>(ini.read(k.section, k.key, fallback)))
              member = *v;
            else if (k.unknownValue)
              member = static_cast<V>(*k.unknownValue);
          }
        }
      },
      k.field);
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

}  // namespace

std::string UnableToWriteMessage(const std::string& path) {
  return ReplaceAll(Translate("Unable to write to %s"), "%s", path);
}

void WriteDataSections(GearPairData& d, IniFile& ini) {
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
    if (!k.written || k.written(d)) writeKey(ini, k, d);
  }
}

void WriteCalcDataSection(const GearPairData& d, IniFile& ini) {
  for (const DataKey& k : CalcDataKeys())
    if (!k.written || k.written(d)) writeKey(ini, k, d);
}

std::vector<std::string> ReadDataSections(GearPairData& d, const IniFile& ini) {
  FillGuardScope guard(d);
  std::vector<std::string> warnings;

  d.S.clear();
  for (const std::string& key : ini.keys(kSubjectSection)) d.S += ini.read(kSubjectSection, key, "") + "\n";

  // Angles are kept as written: only their split into degrees, minutes and
  // seconds for the boxes adds its 0.0001.
  for (const DataKey& k : InputKeys())
    if (k.readDefault && (!k.read || k.read(d))) readKey(ini, k, d, warnings);

  d.Regimes.clear();
  if (d.QuanRegime > kMaxRegimesInFile) {
    warnings.push_back("QuanRegime " + std::to_string(d.QuanRegime) + ": only the first " +
                       std::to_string(kMaxRegimesInFile) + " regimes are read");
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

std::optional<WriteFailure> updateFile(const std::string& path, const AtomicWriteOptions& options,
                                       const std::function<void(IniFile&)>& edit) {
  ReadStatus status = ReadStatus::Ok;
  std::string reason;
  IniFile ini = IniFile::load(path, &status, &reason);
  // An existing file that cannot be read is never overwritten: its sections would be lost.
  if (status != ReadStatus::Ok && status != ReadStatus::Missing) return WriteFailure{UnableToWriteMessage(path), reason};
  edit(ini);
  if (auto error = ini.save(path, options)) return WriteFailure{UnableToWriteMessage(path), *error};
  return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteDataFile(GearPairData& d, const std::string& path,
                                         const AtomicWriteOptions& options) {
  FillGuardScope guard(d);
  return updateFile(path, options, [&](IniFile& ini) { WriteDataSections(d, ini); });
}

std::optional<WriteFailure> WriteCalcDataSection(const GearPairData& d, const std::string& path,
                                                const AtomicWriteOptions& options) {
  return updateFile(path, options, [&](IniFile& ini) { WriteCalcDataSection(d, ini); });
}

ReadDataResult ReadDataFile(GearPairData& d, const std::string& path) {
  ReadDataResult result;
  std::string error;
  const IniFile ini = IniFile::load(path, &result.status, &error);
  if (result.status != ReadStatus::Ok && result.status != ReadStatus::Missing) {
    result.error = error;
    return result;
  }
  result.warnings = ReadDataSections(d, ini);
  return result;
}

}  // namespace ortwal
