// ortwal-docs: the data file's key reference (docs/data-file.md) made from the
// key tables, and the code names the JSON output may carry, so that the
// documents are checked against the code instead of drifting from it.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "entry/data_keys.h"
#include "forms/input_warnings.h"
#include "forms/messages.h"

namespace ortwal {
namespace {

// What each section holds and when the module writes and reads it.
struct SectionText {
  const char* name;
  const char* title;
  const char* about;
};

const SectionText kSections[] = {
    {kSubjectSection, "the subject",
     "The subject of the calculation as typed on the windows' \"Предмет расчета\" pages: one key per line, `S1`, "
     "`S2`, ... in order. The writer erases the section first; an empty subject leaves no section. The reader takes "
     "the lines in file order, whatever their keys are called."},
    {kIniDataSection, "inputs of the geometric calculation",
     "The pair, its basic rack, the accuracy, the generating tools and the measuring rollers or balls."},
    {kStrengthSection, "inputs of the strength check under maximum load",
     "The arrangement scheme, the materials with their allowable stresses at maximum load and hardnesses, the "
     "torque and the speed."},
    {kResourceSection, "inputs of the endurance calculation",
     "The endurance limits, the required life and its unit, the kind of stage, the endurance factors of each gear "
     "and the number of load regimes; the regimes themselves are in [IniRegimeData]. A gear whose contact limit "
     "`Sigma_Hlim_` is 0 takes its endurance data (both limits, `Sh_`, `Sf_`, `Mf_`) from the materials table by its "
     "material when the endurance calculation is made."},
    {kRegimeSection, "the load regimes",
     "Four keys per regime k = 1 ... `QuanRegime`, each the prefix below followed by k in decimal (`Th_k_1`, "
     "`Th_i_1`, `Nved_1`, `QuanCycle_1`, `Th_k_2`, ...). The writer erases the section first and writes every row of "
     "the regime table; with no rows the section is absent. The reader reads `QuanRegime` rows (at most 10000); a "
     "missing key reads as 0, and a regime with a value not above 0 is refused by the calculation."},
    {kProjectSection, "inputs of the design calculation",
     "The design calculation also uses `Th`, `NVed`, `Typ_Gear`, the materials, hardnesses, endurance limits and "
     "accuracy designations above."},
    {kCalcDataSection, "results of the last geometric calculation",
     "Written after a geometric calculation by \"Запись\", by a call of the shaft-design host and by `ortwal-calc "
     "geometry|strength|endurance --write`; never erased by its writer (keys are replaced or appended) and never read "
     "back by the calculations: the results are computed again. Angles are in degrees here, converted from the "
     "radians the calculation holds."},
};

std::string code(std::string_view s) { return "`" + std::string(s) + "`"; }

// The written form of a key's value, in words.
std::string formText(const DataKey& k) {
  const bool optional = std::holds_alternative<std::optional<double> GearPairData::*>(k.field);
  switch (k.form) {
    case KeyForm::real:
      return "real, " + std::to_string(k.decimals) + " decimals" + (optional ? ", may be empty" : "");
    case KeyForm::integer:
      return "integer";
    case KeyForm::word:
      return "integer 0..65535";
    case KeyForm::text:
      return k.trim == WrittenTrim::blanks ? "text, blanks trimmed"
             : k.trim == WrittenTrim::text ? "text, trimmed"
                                           : "text";
    case KeyForm::enumeration:
      return "enumeration (below)";
  }
  return "";
}

// The values of an enumeration key and what another text reads as.
std::string enumerationText(const DataKey& k) {
  std::string out;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
          using V = std::decay_t<decltype(GearPairData{}.*field)>;
          if constexpr (std::is_enum_v<V>) {
            const auto& names = EnumTexts<V>::dataNames;
            for (std::size_t i = 0; i < names.size(); ++i)
              out += (i ? "; " : "") + code(names[i]) + " " + std::string(EnumTexts<V>::english[i]) + " (\"" +
                     std::string(EnumTexts<V>::listTexts[i]) + "\")";
            out += ". Any other text: ";
            if (k.unknownValue)
              out += "read as " + code(names[static_cast<std::size_t>(*k.unknownValue)]);
            else
              out += "the value stays as it was";
            out += ", with a reading warning.";
          }
        }
      },
      k.field);
  return out;
}

// The text the reader takes for a missing key.
std::string defaultText(const DataKey& k) {
  if (!k.readDefault) return "—";
  const std::string& d = *k.readDefault;
  if (std::holds_alternative<std::optional<double> GearPairData::*>(k.field) && d.empty())
    return "not set (the tables' value)";
  if (k.translatedDefault) return code(d) + " through the dictionary";
  if (d.empty()) return "empty";
  std::string out = code(d);
  if (k.form == KeyForm::enumeration) {
    bool names = false;
    std::visit(
        [&](auto field) {
          using F = decltype(field);
          if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
            using V = std::decay_t<decltype(GearPairData{}.*field)>;
            if constexpr (std::is_enum_v<V>) names = FromDataFileName<V>(d).has_value();
          }
        },
        k.field);
    if (!names) out += " (names no value: the value stays as it was)";
  }
  return out;
}

std::string conditionText(RecordCondition condition, const DataKey& k, bool& fine) {
  const char* text = ConditionText(condition);
  if (!text) {
    std::cerr << "ortwal-docs: " << k.section << "/" << k.key
              << ": a condition without a description; add it to kConditions in src/entry/data_keys.cpp\n";
    fine = false;
    return "?";
  }
  return std::string("only when ") + text;
}

std::string writtenText(const DataKey& k, bool& fine) {
  if (k.written) return conditionText(k.written, k, fine);
  if (std::holds_alternative<std::optional<double> GearPairData::*>(k.field)) return "only when set";
  return "always";
}

std::string readText(const DataKey& k, bool& fine) {
  if (!k.readDefault) return "never (a result)";
  if (k.read) return conditionText(k.read, k, fine);
  return "always";
}

std::string row(const std::vector<std::string>& cells) {
  std::string out = "|";
  for (const std::string& c : cells) out += " " + c + " |";
  return out + "\n";
}

// One section's table of keys, and its enumerations below it.
void keyTable(std::ostream& out, const std::vector<const DataKey*>& keys, bool inputs, bool& fine) {
  std::vector<std::string> heading = {"Key", "Meaning", "Caption", "Unit", "Form"};
  if (inputs)
    heading.insert(heading.end(), {"Default", "Written", "Read"});
  else
    heading.push_back("Written");
  out << row(heading);
  out << row(std::vector<std::string>(heading.size(), "---"));
  for (const DataKey* k : keys) {
    if (k->english.empty()) {
      std::cerr << "ortwal-docs: " << k->section << "/" << k->key
                << ": no English meaning; add it to kEnglish in src/entry/data_keys.cpp\n";
      fine = false;
    }
    if (k->caption.empty()) {
      std::cerr << "ortwal-docs: " << k->section << "/" << k->key << ": no caption\n";
      fine = false;
    }
    // A caption stands for its key where the file is shown: two keys of a section never share one.
    for (const DataKey* other : keys)
      if (other != k && (other->caption == k->caption || other->english == k->english) && other->key < k->key) {
        std::cerr << "ortwal-docs: " << k->section << ": " << other->key << " and " << k->key
                  << " have the same caption or meaning; name what tells them apart\n";
        fine = false;
      }
    std::vector<std::string> cells = {code(k->key), k->english, k->caption, k->unit, formText(*k)};
    if (inputs)
      cells.insert(cells.end(), {defaultText(*k), writtenText(*k, fine), readText(*k, fine)});
    else
      cells.push_back(writtenText(*k, fine));
    out << row(cells);
  }
  // Keys with the same values are listed together.
  std::vector<std::pair<std::string, std::string>> enumerations;
  for (const DataKey* k : keys) {
    if (k->form != KeyForm::enumeration) continue;
    const std::string values = enumerationText(*k);
    if (!enumerations.empty() && enumerations.back().second == values)
      enumerations.back().first += ", " + code(k->key);
    else
      enumerations.emplace_back(code(k->key), values);
  }
  if (!enumerations.empty()) out << "\n";
  for (const auto& [names, values] : enumerations) out << "- " << names << ": " << values << "\n";
}

int dataFileReference() {
  bool fine = true;
  std::ostringstream out;
  out << "# The data file\n\n"
      << "<!-- Made by `ortwal-docs data-file` from the key tables (src/entry/data_keys.cpp); do not edit it by "
         "hand: see CONTRIBUTING.md. -->\n\n"
      << "A data file (`*.ortwal_dat`) is an INI text in Windows-1251 with lines ended by CR LF: a line `[Name]` "
         "opens a section, `key=value` lines follow. Sections and keys are found without regard to letter case; "
         "blanks around a value are dropped. The module updates a file in place: sections and keys it does not "
         "write stay as they were, and a key written earlier under another condition (the cutter of a gear once "
         "cut by a shaper cutter, `Aw` of an earlier variant) stays but is not read. `ortwal-calc new FILE` writes "
         "a file with every input key below.\n\n"
      << "Reading never stops at a bad value: an unknown section or key, a key in another section than its own, "
         "a value not of its key's form and an enumeration text that names no value are each a reading warning "
         "(see [json.md](json.md#reading-warnings)) naming the key, the text found and the value taken.\n\n"
      << "## Forms of values\n\n"
      << row({"Form", "Written as", "Read as"}) << row({"---", "---", "---"})
      << row({"real, N decimals",
              "fixed point with N decimals and a full stop, a minus for negatives, no blanks (`2.500`, `-0.25000`)",
              "a decimal number; a decimal comma is taken as the point; a text that is no number reads as 0"})
      << row({"real, may be empty", "as a real when the value is set; the key is removed when it is not",
              "absent or empty: not set; a text that is no number: not set"})
      << row({"integer", "decimal digits, a minus for negatives",
              "a decimal integer of 32 bits; anything else reads as the key's default"})
      << row({"integer 0..65535", "decimal digits", "as an integer; a value outside 0..65535 reads as the default"})
      << row({"text",
              "as held; \"trimmed\": blanks and control characters removed at both ends (and codes 127 "
              "to 191 for `Measur_Res`)",
              "as it stands"})
      << row({"enumeration", "the value's name", "the names exactly, letter case included"})
      << "\nUnits are given as the windows show them: мм millimetres, ° degrees, МПа megapascals, Н·м newton "
         "metres, об/мин revolutions per minute, ч hours, млн циклов millions of cycles. The column Caption is the "
         "Russian caption of the value (shown through the dictionary); Default is the text a missing key reads as; "
         "Written and Read tell when the module writes and reads the key.\n";

  for (const SectionText& section : kSections) {
    out << "\n## [" << section.name << "]: " << section.title << "\n\n" << section.about << "\n";
    const bool results = std::string_view(section.name) == kCalcDataSection;
    std::vector<const DataKey*> keys;
    for (const DataKey& k : results ? CalcDataKeys() : InputKeys())
      if (k.section == section.name) keys.push_back(&k);
    if (std::string_view(section.name) == kRegimeSection) {
      out << "\n" << row({"Key", "Meaning", "Caption", "Unit", "Form"}) << row({"---", "---", "---", "---", "---"});
      for (const RegimeKey& r : RegimeKeys())
        out << row({code(std::string(r.prefix) + "k"), r.english, r.caption, r.unit, "real, 3 decimals"});
    }
    if (keys.empty()) continue;
    out << "\n";
    keyTable(out, keys, !results, fine);
  }
  if (!fine) return 1;
  std::cout << out.str();
  return 0;
}

// Every name the JSON may carry for a code, one "KIND NAME" a line; the enums
// are walked through their name functions, which answer "unknown" past the end.
int codeNames() {
  for (int c = 0; c <= static_cast<int>(kLastRefusalCode); ++c)
    std::cout << "refusal " << RefusalCodeName(static_cast<RefusalCode>(c)) << "\n";
  for (int c = 0; c < 256; ++c) {
    const std::string_view name = FindingCodeName(static_cast<FindingCode>(c));
    if (name == "unknown") break;
    std::cout << "finding " << name << "\n";
  }
  for (int c = 0; c < 256; ++c) {
    const std::string name = InputWarningCodeName(static_cast<InputWarningCode>(c));
    if (name == "unknown") break;
    std::cout << "warning " << name << "\n";
  }
  for (int c = 0; c < 256; ++c) {
    const std::string_view name = CalculationName(static_cast<Calculation>(c));
    if (name == "unknown") break;
    std::cout << "calculation " << name << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace ortwal

int main(int argc, char** argv) {
  const std::string_view what = argc == 2 ? argv[1] : "";
  if (what == "data-file") return ortwal::dataFileReference();
  if (what == "codes") return ortwal::codeNames();
  std::cerr << "Usage: ortwal-docs data-file|codes\n"
               "  data-file  the data file's key reference (docs/data-file.md) on standard output\n"
               "  codes      the code names of refusals, findings, reading warnings and calculations\n";
  return 2;
}
