// Data file sections, keys, value forms and reader defaults.
#include "entry/data_file.h"

#include "geometry/deviations.h"
#include "model/gear_view.h"
#include "model/numeric.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr const char* kSubject = "SubjectCalc";
constexpr const char* kIniData = "IniData";
constexpr const char* kStrength = "IniStrengthData";
constexpr const char* kResource = "IniResourceData";
constexpr const char* kRegimes = "IniRegimeData";
constexpr const char* kProject = "IniProjectData";
constexpr const char* kCalcData = "CalcData";

constexpr double kDegPerRad = 180 / kPi;

// Writes keys of one section in the data file's value forms.
class SectionWriter {
 public:
  SectionWriter(IniFile& ini, const char* section) : ini_(ini), section_(section) {}
  void real(const std::string& key, double x, int w, int d) { ini_.write(section_, key, FixedText(x, w, d)); }
  void integer(const std::string& key, long long x) { ini_.write(section_, key, std::to_string(x)); }
  void text(const std::string& key, const std::string& s) { ini_.write(section_, key, s); }
  template <class E>
  void enumeration(const std::string& key, E value) {
    ini_.write(section_, key, std::string(DataFileName(value)));
  }

 private:
  IniFile& ini_;
  const char* section_;
};

// Reads keys of one section with the reader's defaults.
class SectionReader {
 public:
  SectionReader(const IniFile& ini, const char* section) : ini_(ini), section_(section) {}
  std::string text(const std::string& key, std::string_view fallback) const {
    return ini_.read(section_, key, fallback);
  }
  double real(const std::string& key, std::string_view fallback) const { return TextToReal(text(key, fallback)); }
  int32_t integer(const std::string& key, int32_t fallback) const {
    const auto v = ini_.read(section_, key);
    return v ? ParseInteger(*v).value_or(fallback) : fallback;
  }
  // An unsigned 16-bit field: a value outside 0..65535 counts as unreadable.
  uint16_t word(const std::string& key, uint16_t fallback) const {
    const int32_t v = integer(key, fallback);
    return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : fallback;
  }
  template <class E>
  std::optional<E> enumeration(const std::string& key, std::string_view fallback) const {
    return FromDataFileName<E>(text(key, fallback));
  }

 private:
  const IniFile& ini_;
  const char* section_;
};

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

std::string gearKey(const char* base, int gear) { return base + std::to_string(gear); }

// Per-gear endurance data of [IniResourceData], in key order, with the reader's defaults.
struct PerGearReal {
  const char* base;
  double GearPairData::*field[2];
  const char* fallback;
};
constexpr PerGearReal kEnduranceKeys[] = {
    {"Sh_", {&GearPairData::Sh_1, &GearPairData::Sh_2}, "1.2"},
    {"Sf_", {&GearPairData::Sf_1, &GearPairData::Sf_2}, "1.55"},
    {"Mh_", {&GearPairData::Mh_1, &GearPairData::Mh_2}, "6"},
    {"Mf_", {&GearPairData::Mf_1, &GearPairData::Mf_2}, "9"},
    {"Zr_", {&GearPairData::Zr_1, &GearPairData::Zr_2}, "1"},
    {"Nfo_", {&GearPairData::Nfo_1, &GearPairData::Nfo_2}, "4"},
};

void writeCutterKeys(SectionWriter& w, const GearView<const GearPairData>& g, bool withShift) {
  const int n = g.number;
  w.integer(gearKey("Zo", n), g.Zo);
  if (withShift) w.real(gearKey("Xo", n), g.Xo, 10, 6);
  w.real(gearKey("Dao", n), g.Dao, 8, 3);
  w.real(gearKey("Fo", n), g.Fo, 8, 3);
  w.real(gearKey("Sno", n), g.Sno, 8, 3);
  w.real(gearKey("DeltaSno", n), g.DeltaSno, 8, 3);
  w.integer(gearKey("FactShaper", n), g.FactShaper);
  w.real(gearKey("Bo", n), g.Bo, 8, 3);
  w.real(gearKey("Roa0", n), g.Roa0, 8, 3);
}

// The pair's own data, written alike in the input and the calculated-data sections.
void writePairKeys(SectionWriter& w, const GearPairData& d) {
  w.integer("Z1", d.Z1);
  w.integer("Z2", d.Z2);
  w.real("Mn", d.Mn, 8, 3);
  w.real("Betn", d.Betn, 10, 6);
  w.real("Alfn", d.Alfn, 10, 6);
  w.real("Ha", d.Ha, 8, 3);
  w.real("C", d.C, 8, 3);
  w.real("Rof", d.Rof, 8, 3);
  w.real("B1", d.B1, 8, 3);
  w.real("B2", d.B2, 8, 3);
  w.real("X1", d.X1, 10, 5);
  w.real("X2", d.X2, 10, 5);
  w.text("DegreeOfAccuracy_1", TrimBlanks(d.DegreeOfAccuracy_1));
  w.text("DegreeOfAccuracy_2", TrimBlanks(d.DegreeOfAccuracy_2));
}

}  // namespace

std::string UnableToWriteMessage(const std::string& path) {
  return ReplaceAll(Translate("Unable to write to %s"), "%s", path);
}

void WriteDataSections(GearPairData& d, IniFile& ini) {
  FillGuardScope guard(d);
  const GearPairData& c = d;  // the per-gear views only read

  ini.eraseSection(kSubject);
  {
    SectionWriter w(ini, kSubject);
    const auto lines = subjectLines(d.S);
    for (std::size_t i = 0; i < lines.size(); ++i) w.text("S" + std::to_string(i + 1), lines[i]);
  }
  {
    SectionWriter w(ini, kIniData);
    w.enumeration("VariantCalc", d.VariantCalc);
    writePairKeys(w, d);
    w.real("Dr1", d.Dr1, 8, 3);
    w.real("Dr2", d.Dr2, 8, 3);
    w.real("Dw1", d.Dw1, 8, 3);
    w.real("Dw2", d.Dw2, 8, 3);
    for (int i = 1; i <= 2; ++i) {
      const auto g = Gear(c, i);
      w.enumeration(gearKey("KindOfProcess_", i), g.KindOfProcess);
      if (g.KindOfProcess == kpGearShaperCutter) writeCutterKeys(w, g, false);
    }
    w.real("Da1", d.Da1, 8, 3);
    w.real("Da2", d.Da2, 8, 3);
    if (d.VariantCalc == vcAw) w.real("Aw", d.Aw, 8, 3);
    w.enumeration("Direction_Spiral", d.Direction_Spiral);
  }
  {
    SectionWriter w(ini, kStrength);
    w.integer("Typ_Gear", d.Typ_Gear);
    w.text("Mater_Gears_1", d.Mater_Gears_1);
    w.text("Mater_Gears_2", d.Mater_Gears_2);
    w.real("Sigma_Hd_1", d.Sigma_Hd_1, 9, 3);
    w.real("Sigma_Hd_2", d.Sigma_Hd_2, 9, 3);
    w.real("Sigma_Fd_1", d.Sigma_Fd_1, 9, 3);
    w.real("Sigma_Fd_2", d.Sigma_Fd_2, 9, 3);
    w.integer("HRCHB_1", d.HRCHB_1);
    w.integer("HRCHB_2", d.HRCHB_2);
    w.real("Th", d.Th, 10, 3);
    w.real("NVed", d.NVed, 10, 3);
  }
  {
    SectionWriter w(ini, kResource);
    w.real("Sigma_Hlim_1", d.Sigma_Hlim_1, 9, 3);
    w.real("Sigma_Hlim_2", d.Sigma_Hlim_2, 9, 3);
    w.real("Sigma_Flim_1", d.Sigma_Flim_1, 9, 3);
    w.real("Sigma_Flim_2", d.Sigma_Flim_2, 9, 3);
    w.real("Base_Res", d.Base_Res, 10, 2);
    w.text("Measur_Res", TrimText(d.Measur_Res));
    w.integer("N_Sat", d.N_Sat);
    if (!DataFileName(d.Irn).empty()) w.enumeration("Irn", d.Irn);
    if (!DataFileName(d.FunVedGear).empty()) w.enumeration("FunVedGear", d.FunVedGear);
    w.real("Kkh", d.Kkh, 9, 3);
    w.real("Kkf", d.Kkf, 9, 3);
    for (const PerGearReal& key : kEnduranceKeys)
      for (int i = 1; i <= 2; ++i) w.real(gearKey(key.base, i), d.*key.field[i - 1], 9, 3);
    d.QuanRegime = static_cast<int32_t>(d.Regimes.size());
    w.integer("QuanRegime", d.QuanRegime);
  }
  ini.eraseSection(kRegimes);
  {
    SectionWriter w(ini, kRegimes);
    for (std::size_t k = 0; k < d.Regimes.size(); ++k) {
      const LoadRegime& r = d.Regimes[k];
      const std::string n = std::to_string(k + 1);
      w.real("Th_k_" + n, r.TH_K.value_or(0), 9, 3);
      w.real("Th_i_" + n, r.TH_I.value_or(0), 9, 3);
      w.real("Nved_" + n, r.NVED.value_or(0), 9, 3);
      w.real("QuanCycle_" + n, r.QUANCYCLE.value_or(0), 9, 3);
    }
  }
  {
    SectionWriter w(ini, kProject);
    w.real("U", d.U, 10, 3);
    w.real("Th_pic", d.Th_pic, 10, 3);
    w.real("Ksia", d.Ksia, 10, 3);
    w.real("TimWork", d.TimWork, 12, 3);
    w.text("BentGear", d.BentGear == bgBent ? "bgBent" : "bgNone");
    w.text("CalcTpic", d.CalcTpic == ctpNo ? "ctpNo" : "ctpYes");
  }
}

void WriteCalcDataSection(const GearPairData& d, IniFile& ini) {
  SectionWriter w(ini, kCalcData);
  const Deviations dev = DerivedDeviations(d);
  writePairKeys(w, d);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    w.enumeration(gearKey("KindOfProcess_", i), g.KindOfProcess);
    if (g.KindOfProcess == kpGearShaperCutter) writeCutterKeys(w, g, true);
  }
  w.real("Aw", d.Aw, 8, 3);
  w.real("Aw_DopuskUp", dev.Aw_DopuskUp, 10, 6);
  w.real("Aw_DopuskDown", dev.Aw_DopuskDown, 10, 6);
  w.real("D1", d.D1, 8, 3);
  w.real("D2", d.D2, 8, 3);
  w.real("Da1", d.Da1, 8, 3);
  w.real("Da2", d.Da2, 8, 3);
  w.real("Df1", d.Df1, 8, 3);
  w.real("Df2", d.Df2, 8, 3);
  w.real("Dr1", d.Dr1, 8, 3);
  w.real("Dr2", d.Dr2, 8, 3);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    w.real(gearKey("Mr", i), g.Mr, 8, 3);
    w.real(gearKey("Mr", i) + "_DopuskUp", dev.gear[i - 1].Mr_DopuskUp, 10, 6);
    w.real(gearKey("Mr", i) + "_DopuskDown", dev.gear[i - 1].Mr_DopuskDown, 10, 6);
  }
  w.real("AlfD1", d.AlfD1 * kDegPerRad, 10, 6);
  w.real("AlfD2", d.AlfD2 * kDegPerRad, 10, 6);
  w.real("Rop1", d.Rop1, 8, 3);
  w.real("Rop2", d.Rop2, 8, 3);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    w.real(gearKey("W", i), g.W, 8, 3);
    w.real(gearKey("W", i) + "_DopuskUp", dev.gear[i - 1].W_DopuskUp, 10, 6);
    w.real(gearKey("W", i) + "_DopuskDown", dev.gear[i - 1].W_DopuskDown, 10, 6);
  }
  w.real("Betb", d.Betb * kDegPerRad, 10, 6);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    w.real(gearKey("Fr", i), g.Fr, 10, 6);
    w.real(gearKey("Fvw", i), g.Fvw, 10, 6);
    w.real(gearKey("Fi_", i), g.Fi_, 10, 6);
    w.real(gearKey("fpt", i), g.fpt, 10, 6);
    w.real(gearKey("ff", i), g.ff, 10, 6);
    w.real(gearKey("fi__", i), g.fi__, 10, 6);
    w.real(gearKey("Fb", i), g.Fb, 10, 6);
  }
  w.real("Sn1", d.Sn1, 8, 3);
  w.real("Sn2", d.Sn2, 8, 3);
}

std::vector<std::string> ReadDataSections(GearPairData& d, const IniFile& ini) {
  FillGuardScope guard(d);
  std::vector<std::string> warnings;

  d.S.clear();
  for (const std::string& key : ini.keys(kSubject)) d.S += ini.read(kSubject, key, "") + "\n";

  const SectionReader data(ini, kIniData);
  if (const auto v = data.enumeration<TVariantCalc>("VariantCalc", "vcX")) d.VariantCalc = *v;
  d.Z1 = data.word("Z1", 0);
  d.Z2 = data.word("Z2", 0);
  d.Mn = data.real("Mn", "2.000");
  d.Betn = data.real("Betn", "0.0") + 0.0001;
  d.Alfn = data.real("Alfn", "20.0") + 0.0001;
  d.Ha = data.real("Ha", "1.0");
  d.C = data.real("C", "0.25");
  d.Rof = data.real("Rof", "0.38");
  d.B1 = data.real("B1", "0.0");
  d.B2 = data.real("B2", "0.0");
  d.DegreeOfAccuracy_1 = data.text("DegreeOfAccuracy_1", "7-C");
  d.DegreeOfAccuracy_2 = data.text("DegreeOfAccuracy_2", "7-C");
  const std::string spiral = data.text("Direction_Spiral", "dsCentr");
  d.Direction_Spiral = spiral == "dsRight" ? dsRight : spiral == "dsLeft" ? dsLeft : dsCentr;
  if (d.VariantCalc == vcAw) d.Aw = data.real("Aw", "0.0");
  if (d.VariantCalc == vcAw || d.VariantCalc == vcX) {
    d.X1 = data.real("X1", "0.0");
    d.X2 = data.real("X2", "0.0");
  }
  d.Da1 = data.real("Da1", "0.0");
  d.Da2 = data.real("Da2", "0.0");
  d.Dr1 = data.real("Dr1", "0.0");
  d.Dr2 = data.real("Dr2", "0.0");
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    const auto kind = data.enumeration<TKindOfProcess>(gearKey("KindOfProcess_", i), "kpRack");
    if (!kind) continue;
    g.KindOfProcess = *kind;
    if (*kind != kpGearShaperCutter) continue;
    g.Zo = data.word(gearKey("Zo", i), 0);
    g.Dao = data.real(gearKey("Dao", i), "0.0");
    g.Fo = data.real(gearKey("Fo", i), "0.0");
    g.Sno = data.real(gearKey("Sno", i), "0.0");
    g.DeltaSno = data.real(gearKey("DeltaSno", i), "0.0");
    g.FactShaper = data.word(gearKey("FactShaper", i), 0);
    g.Bo = data.real(gearKey("Bo", i), "0.0");
    g.Roa0 = data.real(gearKey("Roa0", i), "0.0");
  }

  const SectionReader strength(ini, kStrength);
  d.Typ_Gear = strength.integer("Typ_Gear", 5);
  d.Mater_Gears_1 = strength.text("Mater_Gears_1", "");
  d.Mater_Gears_2 = strength.text("Mater_Gears_2", "");
  d.Sigma_Hd_1 = strength.real("Sigma_Hd_1", "0.0");
  d.Sigma_Hd_2 = strength.real("Sigma_Hd_2", "0.0");
  d.Sigma_Fd_1 = strength.real("Sigma_Fd_1", "0.0");
  d.Sigma_Fd_2 = strength.real("Sigma_Fd_2", "0.0");
  d.HRCHB_1 = strength.integer("HRCHB_1", 0);
  d.HRCHB_2 = strength.integer("HRCHB_2", 0);
  d.Th = strength.real("Th", "0.0");
  d.NVed = strength.real("NVed", "0.0");

  const SectionReader resource(ini, kResource);
  d.Sigma_Hlim_1 = resource.real("Sigma_Hlim_1", "0.0");
  d.Sigma_Hlim_2 = resource.real("Sigma_Hlim_2", "0.0");
  d.Sigma_Flim_1 = resource.real("Sigma_Flim_1", "0.0");
  d.Sigma_Flim_2 = resource.real("Sigma_Flim_2", "0.0");
  d.Base_Res = resource.real("Base_Res", "0.0");
  d.Measur_Res = resource.text("Measur_Res", Translate("час"));
  d.N_Sat = resource.integer("N_Sat", 1);
  if (const auto v = resource.enumeration<TIrn>("Irn", "irSun")) d.Irn = *v;
  if (const auto v = resource.enumeration<TFunVedGear>("FunVedGear", "fvgSun")) d.FunVedGear = *v;
  d.Kkh = resource.real("Kkh", "0.6");
  d.Kkf = resource.real("Kkf", "0.6");
  for (const PerGearReal& key : kEnduranceKeys)
    for (int i = 1; i <= 2; ++i) d.*key.field[i - 1] = resource.real(gearKey(key.base, i), key.fallback);
  d.QuanRegime = resource.integer("QuanRegime", 0);

  d.Regimes.clear();
  if (d.QuanRegime > kMaxRegimesInFile) {
    warnings.push_back("QuanRegime " + std::to_string(d.QuanRegime) + ": only the first " +
                       std::to_string(kMaxRegimesInFile) + " regimes are read");
    d.QuanRegime = kMaxRegimesInFile;
  }
  const SectionReader regimes(ini, kRegimes);
  for (int32_t k = 1; k <= d.QuanRegime; ++k) {
    const std::string n = std::to_string(k);
    LoadRegime& row = d.Regimes.emplace_back();
    row.TH_K = regimes.real("Th_k_" + n, "0.0");
    row.TH_I = regimes.real("Th_i_" + n, "0.0");
    row.NVED = regimes.real("Nved_" + n, "0.0");
    row.QUANCYCLE = regimes.real("QuanCycle_" + n, "0.0");
  }

  const SectionReader project(ini, kProject);
  d.U = project.real("U", "0.0");
  d.Th_pic = project.real("Th_pic", "0.0");
  d.Ksia = project.real("Ksia", "0.3");
  d.TimWork = project.real("TimWork", "0.0");
  d.BentGear = project.text("BentGear", "bgNone") == "bgNone" ? bgNone : bgBent;
  d.CalcTpic = project.text("CalcTpic", "ctpNo") == "ctpNo" ? ctpNo : ctpYes;

  d.AskVariant = false;
  return warnings;
}

namespace {

ReadDataResult readContents(GearPairData& d, FileContents file) {
  ReadDataResult result;
  result.status = file.status;
  if (file.status != ReadStatus::Ok && file.status != ReadStatus::Missing) {
    result.error = file.error;
    return result;
  }
  result.warnings =
      ReadDataSections(d, file.status == ReadStatus::Ok ? IniFile::fromBytes(std::move(file.bytes)) : IniFile());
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
    if (file.status == ReadStatus::Ok) ini = IniFile::fromBytes(std::move(file.bytes));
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

ReadDataResult ReadDataFile(GearPairData& d, const std::string& path) {
  return readContents(d, ReadWholeFile(path, IniFile::kMaxBytes));
}

}  // namespace ortwal
