// The record's fields to the engine's inputs and the engine's results back.
#include "forms/record_adapters.h"

#include <algorithm>
#include <utility>

#include "forms/gear_view.h"
#include "geometry/accuracy.h"
#include "strength/design.h"
#include "strength/endurance.h"
#include "strength/strength_check.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {

GeometryInput GeometryInputFromRecord(const GearPairData& d) {
  GeometryInput in;
  in.VariantCalc = d.VariantCalc;
  in.Mn = d.Mn;
  in.Betn = d.Betn;
  in.Alfn = d.Alfn;
  in.Ha = d.Ha;
  in.C = d.C;
  in.Rof = d.Rof;
  in.Direction_Spiral = d.Direction_Spiral;
  in.Aw = d.Aw;
  in.shiftsGiven = true;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    GearInput& gear = in.gears[i];
    gear.Z = g.Z;
    gear.B = g.B;
    gear.X = g.X;
    gear.Da = g.Da;
    gear.Dr = g.Dr;
    gear.KindOfProcess = g.KindOfProcess;
    gear.cutter = {g.Zo, g.Dao, g.Fo, g.Sno, g.DeltaSno, g.FactShaper, g.Bo, g.Roa0};
    gear.accuracy = {g.DegreeKinematic, g.DegreeSmoothness, g.DegreeContact, g.FitType, g.BacklashType};
    gear.EWmsUser = g.EWms_User;
    gear.TWmUser = g.TWm_User;
  }
  in.EaLowUser = d.EaLow_User;
  return in;
}

MeshGeometry MeshFromRecord(const GearPairData& d) {
  MeshGeometry m;
  m.Aref = d.Aref;
  m.Alft = d.Alft;
  m.Alftw = d.Alftw;
  m.Aw = d.Aw;
  m.U = d.U;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    m.gears[i] = {g.X, g.D, g.Dw, g.Da, g.Df};
  }
  m.XE = d.X1 + d.X2;
  m.Y = d.Mn > 0 ? (d.Aw - d.Aref) / d.Mn : 0;
  m.DeltaY = m.XE - m.Y;
  return m;
}

void StoreMesh(const MeshGeometry& m, GearPairData& d) {
  d.Aref = m.Aref;
  d.Alft = m.Alft;
  d.Alftw = m.Alftw;
  d.Aw = m.Aw;
  d.U = m.U;
  for (int i = 0; i < 2; ++i) {
    auto g = Gear(d, i + 1);
    const MeshGeometry::Gear& mg = m.gears[i];
    g.X = mg.X;
    g.D = mg.D;
    g.Dw = mg.Dw;
    g.Da = mg.Da;
    g.Df = mg.Df;
  }
}

void StoreGeometry(const GeometryResults& r, GearPairData& d) {
  StoreMesh(r.pair.mesh, d);
  d.Betb = r.pair.Betb;
  d.Px = r.pair.Px;
  d.Epsa = r.pair.Epsa;
  d.Epsb = r.pair.Epsb;
  d.Epsv = r.pair.Epsv;
  for (int i = 0; i < 2; ++i) {
    auto g = Gear(d, i + 1);
    const GearGeometry& s = r.gears[i];
    g.X = s.X;
    g.D = s.D;
    g.Dw = s.Dw;
    g.Da = s.Da;
    g.Df = s.Df;
    g.Db = s.Db;
    g.Alfa = s.Alfa;
    g.Rop = s.Rop;
    g.Sn = s.Sn;
    g.Sna = s.Sna;
    g.BetaA = s.BetaA;
    g.Xmin = s.Xmin;
    g.Rol = s.Rol;
    const ShaperMesh shaper = s.shaper.value_or(ShaperMesh{});
    g.Alftwo = shaper.Alftwo;
    g.Alfao = shaper.Alfao;
    g.Awo = shaper.Awo;
    g.Xo = shaper.Xo;
    g.Rolo = shaper.Rolo;
    g.Rocut = shaper.Rocut;
    g.S_c = s.S_c;
    g.H_c = s.H_c;
    g.Ros = s.Ros;
    g.Zn = s.Zn;
    g.W = s.W;
    g.Row = s.Row;
    g.Roa = s.Roa;
    g.Wb = s.Wb;
    g.AlfD = s.AlfD;
    g.Dd = s.Dd;
    g.Rom = s.Rom;
    g.Mr = s.Mr;
    const GearChecks& c = s.checks;
    g.FlagChord = c.chord;
    g.FlagRollerTip = c.rollerTip;
    g.FlagRollerAboveTip = c.rollerAboveTip;
    g.FlagRollerAboveRoot = c.rollerAboveRoot;
    g.FlagNoUndercutShift = c.noUndercutShift;
    g.FlagNoInterference = c.noInterference;
    g.FlagNoUndercut = c.noUndercut;
    g.FlagNormalBelowTip = c.normalBelowTip;
    g.FlagNormalMeasurable = c.normalMeasurable;
    g.FlagNoTipCut = c.noTipCut.value_or(false);
    const GearTolerances& t = s.tolerances;
    g.Fr = t.Fr;
    g.Fvw = t.Fvw;
    g.Fi_ = t.Fi_;
    g.fpt = t.fpt;
    g.ff = t.ff;
    g.fi__ = t.fi__;
    g.Fb = t.Fb;
    g.EWms = t.EWms;
    g.TWm = t.TWm;
    g.EaLow = t.EaLow;
    g.EWmsI = t.EWmsI;
    g.EWmsII = t.EWmsII;
    g.EWms_Given = t.EWmsSource == ToleranceSource::user;
    g.TWm_Given = t.TWmSource == ToleranceSource::user;
  }
  d.EaLow_Given = r.gears[0].tolerances.EaLowSource == ToleranceSource::user;
  d.ApproximateTolerances = r.approximateTolerances;
  d.MissingTolerances.clear();
  for (const MissingTolerance& m : r.missingTolerances)
    d.MissingTolerances.push_back(m.quantity + std::to_string(m.gear));
  d.Inspection = {};
}

Deviations RecordDeviations(const GearPairData& d) {
  DeviationSources s;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    GearTolerances& t = s.tolerances[i];
    t.fi__ = g.fi__;
    t.EaLow = g.EaLow;
    t.EWms = g.EWms;
    t.TWm = g.TWm;
    s.AlfD[i] = g.AlfD;
  }
  s.Betb = d.Betb;
  return DerivedDeviations(s);
}

bool ToleranceMissing(const GearPairData& d, std::string_view quantity, int gear) {
  const std::string name = std::string(quantity) + std::to_string(gear);
  for (const std::string& missing : d.MissingTolerances)
    if (missing == name) return true;
  return false;
}

MissingDeviations DeviationsWithoutData(const GearPairData& d) {
  MissingDeviations m;
  // A maximum over both gears is unknown when either gear's value is.
  m.awUp = ToleranceMissing(d, "fi__", 1) || ToleranceMissing(d, "fi__", 2);
  m.awDown = ToleranceMissing(d, "EaLow", 1) || ToleranceMissing(d, "EaLow", 2);
  for (int i = 0; i < 2; ++i) {
    // EWms is the sum of its two terms: without either it is unknown.
    m.wUp[i] = ToleranceMissing(d, "EWms", i + 1) || ToleranceMissing(d, "EWmsII", i + 1);
    m.wDown[i] = m.wUp[i] || ToleranceMissing(d, "TWm", i + 1);
  }
  return m;
}

std::string ToleranceCaption(std::string_view quantity) {
  static const std::pair<std::string_view, const char*> kNames[] = {
      {"Fr", "Fr (радиальное биение зубчатого венца)"},
      {"Fvw", "Fvw (колебание длины общей нормали)"},
      {"Fi_", "F′i (кинематическая погрешность)"},
      {"fpt", "fpt (отклонение шага)"},
      {"ff", "ff (погрешность профиля)"},
      {"fi__", "f″i (колебание измерительного межосевого расстояния на одном зубе)"},
      {"Fb", "Fβ (погрешность направления зуба)"},
      {"EaLow", "Ea″ (нижнее отклонение межосевого расстояния)"},
      {"EWms", "EWms, слагаемое I (наименьшее отклонение средней длины общей нормали)"},
      {"EWmsII", "EWms, слагаемое II (по радиальному биению)"},
      {"TWm", "TWm (допуск на среднюю длину общей нормали)"},
  };
  for (const auto& [key, name] : kNames)
    if (key == quantity) return Translate(name);
  return std::string(quantity);
}

std::string NoDataText() { return Translate("нет данных"); }

std::string MissingTolerancesNote(const GearPairData& d) {
  // Quantities in the order they are looked up, each with the gears it lacks.
  std::vector<std::string> quantities;
  for (const std::string& name : d.MissingTolerances) {
    const std::string quantity = name.substr(0, name.size() - 1);
    if (std::find(quantities.begin(), quantities.end(), quantity) == quantities.end()) quantities.push_back(quantity);
  }
  if (quantities.empty()) return {};
  std::string list;
  for (const std::string& q : quantities) {
    const bool first = ToleranceMissing(d, q, 1), second = ToleranceMissing(d, q, 2);
    list += (list.empty() ? "" : ", ") + ToleranceCaption(q) + " " +
            Translate(first && second ? "шестерни и колеса" : first ? "шестерни" : "колеса");
  }
  return ReplaceFirstPlaceholder(
      Translate("Нет данных в таблицах допусков: %s; отклонения, зависящие от них, не определены"), list);
}

InspectionInput InspectionInputFromRecord(const GearPairData& d) {
  InspectionInput in;
  in.geometry = GeometryInputFromRecord(d);
  in.Aref = d.Aref;
  in.Alft = d.Alft;
  in.Aw = d.Aw;
  in.Betb = d.Betb;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    NominalGear& n = in.gears[i];
    n.X = g.X;
    n.Zn = g.Zn;
    n.D = g.D;
    n.Da = g.Da;
    n.tolerances.EWms = g.EWms;
    n.tolerances.TWm = g.TWm;
    n.limitsKnown = !DeviationsWithoutData(d).wDown[i];
  }
  in.measured = d.Inspection;
  return in;
}

StrengthGeometry StrengthGeometryFromRecord(const GearPairData& d) {
  StrengthGeometry s;
  s.Mn = d.Mn;
  s.Betn = d.Betn;
  s.Betb = d.Betb;
  s.Alft = d.Alft;
  s.Alftw = d.Alftw;
  s.Aw = d.Aw;
  s.U = d.U;
  s.Epsa = d.Epsa;
  s.Epsb = d.Epsb;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    s.gears[i] = {g.Z, g.X, g.B, g.D, g.Da, g.DegreeSmoothness, g.DegreeContact};
  }
  return s;
}

StrengthInput StrengthInputFromRecord(const GearPairData& d) {
  StrengthInput in;
  in.geometry = StrengthGeometryFromRecord(d);
  in.Typ_Gear = d.Typ_Gear;
  in.Th = d.Th;
  in.NVed = d.NVed;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    in.gears[i] = {g.Sigma_Hd, g.Sigma_Fd, g.HRCHB};
  }
  return in;
}

StrengthFactors StrengthFactorsFromRecord(const GearPairData& d) {
  StrengthFactors f;
  f.Zh = d.Zh;
  f.Zeps = d.Zeps;
  f.Ze = d.Ze;
  f.DeltaH = d.DeltaH;
  f.DeltaF = d.DeltaF;
  f.Yeps = d.Yeps;
  f.Ybet = d.Ybet;
  f.Akha = d.Akha;
  f.Akfa = d.Akfa;
  f.Ymod = d.Ymod;
  f.Akhb = d.Akhb;
  f.Akfb = d.Akfb;
  f.Wvmax = d.Wvmax;
  f.G0 = d.G0;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    f.gears[i] = {g.HB, g.HRC, g.Zx, g.Yxd, g.Yfs};
  }
  return f;
}

void StoreStrength(const StrengthResults& r, GearPairData& d) {
  const StrengthFactors& f = r.factors;
  d.Zh = f.Zh;
  d.Zeps = f.Zeps;
  d.Ze = f.Ze;
  d.DeltaH = f.DeltaH;
  d.DeltaF = f.DeltaF;
  d.Yeps = f.Yeps;
  d.Ybet = f.Ybet;
  d.Akha = f.Akha;
  d.Akfa = f.Akfa;
  d.Ymod = f.Ymod;
  d.Akhb = f.Akhb;
  d.Akfb = f.Akfb;
  d.Wvmax = f.Wvmax;
  d.G0 = f.G0;
  d.V = r.V;
  d.Fht = r.Fht;
  d.Fft = r.Fft;
  d.Whv = r.Whv;
  d.Wfv = r.Wfv;
  d.Wht = r.Wht;
  d.Wfpt = r.Wfpt;
  d.Akhv = r.Akhv;
  d.Akfv = r.Akfv;
  d.Sighr = r.Sighr;
  for (int i = 0; i < 2; ++i) {
    auto g = Gear(d, i + 1);
    const StrengthFactors::Gear& gf = f.gears[i];
    g.HB = gf.HB;
    g.HRC = gf.HRC;
    g.Zx = gf.Zx;
    g.Yxd = gf.Yxd;
    g.Yfs = gf.Yfs;
    g.Akhp = r.gears[i].Akhp;
    g.Sigfp = r.gears[i].Sigfp;
    g.Akfp = r.gears[i].Akfp;
  }
  d.CalcStage = 2;
}

EnduranceInput EnduranceInputFromRecord(const GearPairData& d) {
  EnduranceInput in;
  in.geometry = StrengthGeometryFromRecord(d);
  in.factors = StrengthFactorsFromRecord(d);
  in.Base_Res = d.Base_Res;
  in.N_Sat = d.N_Sat;
  in.Irn = d.Irn;
  in.FunVedGear = d.FunVedGear;
  in.Kkh = d.Kkh;
  in.Kkf = d.Kkf;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    in.gears[i] = {g.Sigma_Hlim, g.Sigma_Flim, g.Sh, g.Sf, g.Mh, g.Mf, g.Zr, g.Nfo};
  }
  in.regimes.reserve(d.Regimes.size());
  for (const LoadRegime& r : d.Regimes) in.regimes.push_back({r.TH_K, r.TH_I, r.NVED, r.QUANCYCLE});
  return in;
}

void StoreEndurance(const EnduranceResults& r, GearPairData& d) {
  for (std::size_t j = 0; j < d.Regimes.size() && j < r.regimes.size(); ++j) {
    d.Regimes[j].SIGHR = r.regimes[j].sigH;
    d.Regimes[j].SIGFR_1 = r.regimes[j].sigF1;
    d.Regimes[j].SIGFR_2 = r.regimes[j].sigF2;
  }
  d.Akha = r.Akha;
  for (int i = 0; i < 2; ++i) {
    auto g = Gear(d, i + 1);
    g.ANho = r.gears[i].ANho;
    g.Lh = r.gears[i].Lh;
    g.Lf = r.gears[i].Lf;
  }
  d.CalcStage = 3;
}

DesignInput DesignInputFromRecord(const GearPairData& d) {
  DesignInput in;
  in.U = d.U;
  in.BentGear = d.BentGear;
  in.Ksia = d.Ksia;
  in.Th = d.Th;
  in.NVed = d.NVed;
  in.TimWork = d.TimWork;
  in.Typ_Gear = d.Typ_Gear;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    in.gears[i] = {g.Sigma_Hlim, g.Sigma_Flim, g.Sh, g.Sf, g.HB};
  }
  in.Mf_1 = d.Mf_1;
  in.DegreeSmoothness_1 = d.DegreeSmoothness_1;
  return in;
}

void StoreProposedPair(const DesignProposal& p, GearPairData& d) {
  d.Aw = p.Aw;
  d.B1 = p.B1;
  d.B2 = p.B2;
  d.Mn = p.Mn;
  d.Betn = p.Betn;
  d.Z1 = p.Z1;
  d.Z2 = p.Z2;
  d.X1 = p.X1;
  d.X2 = p.X2;
}

void StoreDesign(const DesignProposal& p, GearPairData& d) {
  StoreProposedPair(p, d);
  d.V = p.V;
  d.SigmaHP = p.SigmaHP;
  d.SigmaFP = p.SigmaFP;
  d.Sighr = p.Sighr;
  d.Akhp1 = d.Akhp2 = p.Akhp;
  d.Ybet = p.Ybet;
  if (p.Betn == 0) d.DeltaF = 0.016;
  d.Yfs1 = p.Yfs1;
  d.Yfs2 = p.Yfs2;
  d.Sigfp1 = p.Sigfp1;
  d.Sigfp2 = p.Sigfp2;
  d.Akfp1 = p.Akfp1;
  d.Akfp2 = p.Akfp2;
}

Refusals StrengthCheckOnRecord(GearPairData& d) {
  const StrengthOutcome outcome = CheckStrength(StrengthInputFromRecord(d));
  if (outcome.calculated()) StoreStrength(outcome.results, d);
  return outcome.refusals;
}

Refusals EnduranceOnRecord(GearPairData& d) {
  const EnduranceOutcome outcome = CalculateEndurance(EnduranceInputFromRecord(d));
  if (outcome.calculated()) StoreEndurance(outcome.results, d);
  return outcome.refusals;
}

Refusals DesignOnRecord(GearPairData& d) {
  const DesignOutcome outcome = ProposeDesign(DesignInputFromRecord(d));
  if (outcome.calculated()) StoreDesign(outcome.proposal, d);
  return outcome.refusals;
}

Verdicts StrengthVerdictsOf(const GearPairData& d) {
  StrengthResults r;
  r.gears[0].Akhp = d.Akhp1;
  r.gears[1].Akhp = d.Akhp2;
  r.gears[0].Akfp = d.Akfp1;
  r.gears[1].Akfp = d.Akfp2;
  return JudgeStrength(r);
}

Verdicts EnduranceVerdictsOf(const GearPairData& d) {
  EnduranceResults r;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d, i + 1);
    r.gears[i] = {g.ANho, g.Lh, g.Lf};
  }
  return JudgeEndurance(r, d.Base_Res);
}

Verdicts DesignVerdictsOf(const GearPairData& d) {
  DesignProposal p;
  p.Akhp = d.Akhp1;
  p.Akfp1 = d.Akfp1;
  p.Akfp2 = d.Akfp2;
  return JudgeDesign(p);
}

bool ApplyAccuracyText(GearPairData& data, int gear, std::string_view text) {
  const auto parsed = ParseAccuracy(text);
  if (!parsed) return false;
  const auto g = Gear(data, gear);
  g.DegreeOfAccuracy = TrimBlanks(text);
  g.DegreeKinematic = parsed->kinematic;
  g.DegreeSmoothness = parsed->smoothness;
  g.DegreeContact = parsed->contact;
  g.FitType = parsed->fit;
  g.BacklashType = parsed->backlash;
  return true;
}

}  // namespace ortwal
