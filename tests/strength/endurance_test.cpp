// The endurance calculation against formulas written out here; the endurance window over its boxes and grid.
#include "strength/endurance.h"

#include <gtest/gtest.h>

#include "common/decimal_separator.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "forms/resource_form.h"

namespace ortwal {
namespace {

LoadRegime regime(double thk, double thi, double nv, double qc) {
  LoadRegime r;
  r.TH_K = thk;
  r.TH_I = thi;
  r.NVED = nv;
  r.QUANCYCLE = qc;
  return r;
}

// A spur pair 20/40, m = 3, d1 = 60, b = 40, with the coefficients a strength
// check leaves. Gear 1 hardened (HRC 57, HB 560), gear 2 soft (HB 270).
// Regime A at π m/s damages both gears; regime B at 3π m/s only gear 2, in
// contact and in bending.
GearPairData spurPair() {
  GearPairData d;
  ResetToDefaults(d);  // Kkh = Kkf = 0.6, Sh 1.2, Sf 1.55, Mh 6, Mf 9, Zr 1, Nfo 4
  d.Mn = 3;
  d.B1 = 45;
  d.B2 = 40;
  d.D1 = 60;
  d.Aw = 90;
  d.U = 2;
  d.DegreeSmoothness_1 = 8;
  d.DegreeSmoothness_2 = 7;
  d.Zh = 2.49;
  d.Ze = 190;
  d.Zeps = 0.88;
  d.DeltaH = 0.006;
  d.DeltaF = 0.016;
  d.G0 = 5.6;
  d.Wvmax = 410;
  d.Akha = 1;
  d.Akhb = 1.05;
  d.Akfa = 1;
  d.Akfb = 1.1;
  d.Yeps = d.Ybet = 1;
  d.Yfs1 = 3.9;
  d.Yfs2 = 3.6;
  d.Ymod = 1;
  d.Zx1 = d.Zx2 = d.Yxd1 = d.Yxd2 = 1;
  d.HB_1 = 560;
  d.HRC_1 = 57;
  d.HB_2 = 270;
  d.HRC_2 = 28;
  d.Sigma_Hlim_1 = 1050;
  d.Sigma_Hlim_2 = 610;
  d.Sigma_Flim_1 = 580;
  d.Sigma_Flim_2 = 472.5;
  d.Base_Res = 10000;
  d.Regimes = {regime(400, 450, 1000, 50), regime(40, 170, 3000, 200)};
  return d;
}

void expectRelative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << what;
}

// Everything the calculation may write.
struct Results {
  double ANho_1, ANho_2, Lh_1, Lh_2, Lf_1, Lf_2, Akha;
  uint8_t CalcStage;
  std::vector<LoadRegime> Regimes;
  bool operator==(const Results&) const = default;
};
Results resultsOf(const GearPairData& d) {
  return {d.ANho_1, d.ANho_2, d.Lh_1, d.Lh_2, d.Lf_1, d.Lf_2, d.Akha, d.CalcStage, d.Regimes};
}

TEST(Endurance, TwoRegimesMatchAnIndependentComputation) {
  GearPairData d = spurPair();
  ASSERT_TRUE(EnduranceOnRecord(d).empty());

  // The fixture's stresses of one regime, from the formulas with its numbers.
  struct Stress {
    double v, sigH, sigF1, sigF2;
  };
  const auto stresses = [](double thk, double thi, double nv) {
    const double v = std::numbers::pi * 60 * nv / 60000;
    const double kHv = 1 + std::min(410.0, std::sqrt(45.0) * 0.006 * 5.6 * v) * 2400 / (2000 * thk);
    const double sigH = std::sqrt(3 * (2000 * thk * 1.05 * kHv / 2400) / 120) * 2.49 * 190 * 0.88;
    const double kFv = 1 + std::min(410.0, std::sqrt(45.0) * 0.016 * 5.6 * v) * 2400 / (2000 * thi);
    const double wFt = 2000 * thi * 1.1 * kFv / 2400;
    return Stress{v, sigH, 3.9 * wFt / 3, 3.6 * wFt / 3};
  };
  const Stress a = stresses(400, 450, 1000), b = stresses(40, 170, 3000);
  const double zvB1 = 0.925 * std::pow(b.v, 0.1), zvB2 = 0.85 * std::pow(b.v, 0.1);
  ASSERT_LT(a.v, 5);
  ASSERT_GT(a.sigH, 0.6 * 1050 / 1.2);
  ASSERT_GT(a.sigF2, 0.6 * 472.5 / 1.55);
  ASSERT_LT(b.sigH, 0.6 * 1050 * zvB1 / 1.2);
  ASSERT_GT(b.sigH, 0.6 * 610 * zvB2 / 1.2);
  ASSERT_LT(b.sigF1, 0.6 * 580 / 1.55);
  ASSERT_GT(b.sigF2, 0.6 * 472.5 / 1.55);

  // Gear 2 turns U = 2 times slower: half the cycles.
  const double damageH1 = std::pow(a.sigH, 6) * 50;
  const double damageH2 = std::pow(a.sigH, 6) * 25 + std::pow(b.sigH / zvB2, 6) * 100;
  const double damageF1 = std::pow(a.sigF1, 9) * 50;
  const double damageF2 = std::pow(a.sigF2, 9) * 25 + std::pow(b.sigF2, 9) * 100;
  const double anho2 = 30 * std::pow(270, 2.4) / 1e6;

  EXPECT_EQ(d.ANho_1, 120);
  expectRelative(d.ANho_2, anho2, "ANho_2");
  expectRelative(d.Lh_1, std::pow(1050 / 1.2, 6) * 120 * 10000 / damageH1, "Lh_1");
  expectRelative(d.Lh_2, std::pow(610 / 1.2, 6) * anho2 * 10000 / damageH2, "Lh_2");
  expectRelative(d.Lf_1, std::pow(580 / 1.55, 9) * 4 * 10000 / damageF1, "Lf_1");
  expectRelative(d.Lf_2, std::pow(472.5 / 1.55, 9) * 4 * 10000 / damageF2, "Lf_2");
  expectRelative(*d.Regimes[0].SIGHR, a.sigH, "SIGHR A");
  expectRelative(*d.Regimes[1].SIGHR, b.sigH, "SIGHR B");
  expectRelative(*d.Regimes[0].SIGFR_1, a.sigF1, "SIGFR_1 A");
  expectRelative(*d.Regimes[1].SIGFR_2, b.sigF2, "SIGFR_2 B");
  EXPECT_EQ(d.CalcStage, 3);
}

TEST(Endurance, ARegimeBelowEveryLimitLeavesTheLivesUnlimited) {
  GearPairData d = spurPair();
  d.Regimes = {regime(1, 1, 1000, 50)};
  ASSERT_TRUE(EnduranceOnRecord(d).empty());
  EXPECT_EQ(d.Lh_1, kUnlimitedLife);
  EXPECT_EQ(d.Lh_2, kUnlimitedLife);
  EXPECT_EQ(d.Lf_1, kUnlimitedLife);
  EXPECT_EQ(d.Lf_2, kUnlimitedLife);
  EXPECT_GT(*d.Regimes[0].SIGHR, 0);  // the stresses are still reported
}

TEST(Endurance, SpeedFactorAndBaseCyclesAtTheirBoundaries) {
  struct Case {
    const char* name;
    double v;
    int32_t hb;
    double zv;
  };
  const Case cases[] = {
      {"at 5 m/s", 5, 400, 1},
      {"below 5 m/s", 1.5, 200, 1},
      {"just above 5 m/s, hard", 5.000001, 400, 0.925 * std::pow(5.000001, 0.1)},
      {"above, HB 350 counts as soft", 10, 350, 0.85 * std::pow(10, 0.1)},
      {"above, HB 351 is hard", 10, 351, 0.925 * std::pow(10, 0.1)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ContactSpeedFactor(c.v, c.hb), c.zv) << c.name;

  EXPECT_EQ(ContactBaseCycles(57, 0), 120);
  EXPECT_DOUBLE_EQ(ContactBaseCycles(56, 500), 30 * std::pow(500, 2.4) / 1e6);
}

TEST(Endurance, HelicalPairSetsKHalphaPerRegimeWithDegreeFourAsFive) {
  GearPairData spur = spurPair();
  GearPairData helical = spurPair();
  helical.Betn = 10;
  helical.DegreeSmoothness_1 = helical.DegreeSmoothness_2 = 4;
  ASSERT_TRUE(EnduranceOnRecord(spur).empty());
  ASSERT_TRUE(EnduranceOnRecord(helical).empty());
  // σH grows with the square root of KHα = 1 + 0.0008·v of its own regime.
  for (std::size_t j = 0; j < spur.Regimes.size(); ++j) {
    const double v = std::numbers::pi * 60 * *spur.Regimes[j].NVED / 60000;
    const double ratio = *helical.Regimes[j].SIGHR / *spur.Regimes[j].SIGHR;
    EXPECT_NEAR(ratio * ratio, 1 + 0.0008 * v, 1e-12) << j;
    EXPECT_EQ(helical.Regimes[j].SIGFR_1, spur.Regimes[j].SIGFR_1) << j;
  }
  EXPECT_DOUBLE_EQ(helical.Akha, 1 + 0.0008 * std::numbers::pi * 3);  // the last regime's
  EXPECT_EQ(spur.Akha, 1);
}

TEST(Endurance, PlanetaryStageCountsCyclesByTheRoleOfTheDrivingGear) {
  GearPairData simple = spurPair();
  ASSERT_TRUE(EnduranceOnRecord(simple).empty());
  struct Case {
    const char* name;
    TIrn irn;
    TFunVedGear role;
    int32_t satellites;
    double factor1, factor2;  // of the damage of gear 1 and gear 2
  };
  const Case cases[] = {
      {"sun with 3 satellites", irPlanetar, fvgSun, 3, 3, 1},
      {"satellite with 3 satellites", irPlanetar, fvgSatellite, 3, 1, 3},
      {"a simple pair ignores the count", irSimple, fvgSun, 3, 1, 1},
  };
  for (const Case& c : cases) {
    GearPairData d = spurPair();
    d.Irn = c.irn;
    d.FunVedGear = c.role;
    d.N_Sat = c.satellites;
    ASSERT_TRUE(EnduranceOnRecord(d).empty()) << c.name;
    EXPECT_DOUBLE_EQ(d.Lh_1, simple.Lh_1 / c.factor1) << c.name;
    EXPECT_DOUBLE_EQ(d.Lf_1, simple.Lf_1 / c.factor1) << c.name;
    EXPECT_DOUBLE_EQ(d.Lh_2, simple.Lh_2 / c.factor2) << c.name;
    EXPECT_DOUBLE_EQ(d.Lf_2, simple.Lf_2 / c.factor2) << c.name;
  }
}

TEST(Endurance, UndefinedInputsAreRefusedNamedAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(GearPairData&)> spoil;
    const char* named;  // in the only or in one of the reasons
  };
  const Case cases[] = {
      {"blank bending torque", [](GearPairData& d) { d.Regimes[1].TH_I.reset(); },
       "Режим нагружения № 2 задан некорректно: значение «Крутящий момент для расчета по изгибу» должно быть задано "
       "и больше нуля (Th_i_2)"},
      {"zero speed", [](GearPairData& d) { d.Regimes[0].NVED = 0; }, "№ 1 задан некорректно: значение «Частота вращения ведущего колеса»"},
      {"negative cycles", [](GearPairData& d) { d.Regimes[1].QUANCYCLE = -5; }, "(QuanCycle_2)"},
      {"no geometry: U = 0", [](GearPairData& d) { d.U = 0; }, "(U)"},
      {"no geometry: D1 = 0", [](GearPairData& d) { d.D1 = 0; }, "(D1)"},
      {"zero safety factor", [](GearPairData& d) { d.Sh_2 = 0; }, "(Sh_2)"},
      {"zero base life", [](GearPairData& d) { d.Base_Res = 0; }, "(Base_Res)"},
      {"no strength check", [](GearPairData& d) { d.Zx1 = d.Yfs2 = 0; }, "(Yfs2, Zx1)"},
      {"overflowing exponent", [](GearPairData& d) { d.Mh_1 = 400; }, "(Lh_1)"},
  };
  for (const Case& c : cases) {
    GearPairData d = spurPair();
    c.spoil(d);
    const Results before = resultsOf(d);
    const Refusals r = EnduranceOnRecord(d);
    ASSERT_TRUE(!r.empty()) << c.name;
    bool named = false;
    for (const std::string& reason : RefusalTexts(r)) named = named || reason.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << c.name << ": " << RefusalTexts(r).front();
    EXPECT_TRUE(resultsOf(d) == before) << c.name;
  }
}

// --- The endurance window.

const MaterialTable& materials() {
  static const MaterialTable table{{{"45", 994, 0, 1.1, 450, 332.5, 1.7, 190, 6, "нормализация"},
                                    {"40Х", 2100, 1002.9, 1.1, 610, 472.5, 1.7, 270, 6, "улучшение"}}};
  return table;
}

// The window over the fixture's record, shown.
struct Window {
  GearPairData d = spurPair();
  std::unique_ptr<ResourceForm> form;
  explicit Window(const std::function<void(GearPairData&)>& setup = {}) {
    if (setup) setup(d);
    form = std::make_unique<ResourceForm>(d, materials());
    form->show();
  }
};

TEST(ResourceForm, ShowingFillsAMarkedGearFromTheTableBeforeTheBoxes) {
  Window w([](GearPairData& d) {
    d.Mater_Gears_2 = "40Х";
    d.Sigma_Hd_2 = 2100;
    d.Sigma_Fd_2 = 1002.9;
    d.HRCHB_2 = 270;
    d.Sigma_Hlim_2 = 0;
    d.Sigma_Flim_2 = 300;  // set, yet overwritten
  });
  EXPECT_EQ(w.form->edtMaterial_2, "40Х");
  EXPECT_EQ(w.form->edtSigmaHd_2.text(), "610");
  EXPECT_EQ(w.form->edtSigmaFd_2.text(), "472.5");
  EXPECT_EQ(w.form->edtSh_2.text(), "1.1");
  EXPECT_EQ(w.form->edtSf_2.text(), "1.7");
  EXPECT_EQ(w.form->edtMf_2.text(), "6");
  EXPECT_EQ(w.d.Sigma_Flim_2, 472.5);
  EXPECT_EQ(w.form->edtSigmaHd_1.text(), "1050");  // gear 1 was not marked
  EXPECT_EQ(w.d.Sh_1, 1.2);
  EXPECT_TRUE(w.form->calcEnabled);
  EXPECT_FALSE(w.d.FillGuard);
}

// A material the table does not know is never taken for another: its limits
// stay empty and the calculation names the material.
TEST(ResourceForm, AnUnknownMaterialIsRefusedNotReplaced) {
  struct Case {
    const char* material;
    bool filled;
  };
  for (const Case& c : {Case{"40X", true}, Case{"40ХЛ", false}}) {  // a Latin X reads as Cyrillic
    SCOPED_TRACE(c.material);
    Window w([&](GearPairData& d) {
      d.Mater_Gears_1 = c.material;
      d.Sigma_Hd_1 = 2100;
      d.Sigma_Fd_1 = 1002.9;
      d.HRCHB_1 = 270;
      d.Sigma_Hlim_1 = 0;
    });
    EXPECT_EQ(w.d.Sigma_Hlim_1 > 0, c.filled);
    const Refusals r = w.form->calculate();
    if (c.filled) continue;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].code, RefusalCode::materialNotFound);
    EXPECT_EQ(RefusalText(r[0]),
              "Материал «40ХЛ» ведущего колеса не найден в таблице материалов: задайте пределы выносливости "
              "(Mater_Gears_1)");
    EXPECT_EQ(w.d.Sigma_Hlim_1, 0);  // the box left as it was
    w.form->edtSigmaHd_1.setText("600");  // the user gives the limit: the material no longer matters
    EXPECT_NE(w.form->disabled.empty() ? RefusalCode::notGiven : w.form->disabled[0].code, RefusalCode::materialNotFound);
  }
}

TEST(ResourceForm, TheRecordTakesTheBoxesAsTheirTextReadsAndNothingUnderTheFillGuard) {
  Window w([](GearPairData& d) {
    d.Sigma_Flim_1 = 580.12345;
    d.Measur_Res = "км";
  });
  EXPECT_EQ(w.form->edtSigmaFd_1.text(), "580.123");
  EXPECT_EQ(w.d.Sigma_Flim_1, 580.123);
  EXPECT_EQ(w.form->cbMeasur_Res, "км");

  w.form->cbMeasur_Res = "смена";  // any typed unit
  w.form->edtBase_Res.setText("2500");
  EXPECT_EQ(w.d.Measur_Res, "смена");
  EXPECT_EQ(w.d.Base_Res, 2500);

  w.d.FillGuard = true;
  w.form->edtBase_Res.setText("7");
  EXPECT_EQ(w.d.Base_Res, 2500);
}

TEST(ResourceForm, SatelliteCountFromTheStageTypeAndItsBox) {
  struct Case {
    const char* name;
    int irn;
    const char* typed;
    int32_t nSat;
  };
  const Case cases[] = {
      {"simple pair", 0, "5", 1},
      {"planetary", 1, "3", 3},
      {"a typed half rounds up", 1, "2.5", 3},
      {"just below a half rounds down", 1, "2.48", 2},
  };
  for (const Case& c : cases) {
    Window w;
    w.form->cbIrn = c.irn;
    w.form->cbIrnChange();
    w.form->edtN_Sat.setText(c.typed);
    EXPECT_EQ(w.d.N_Sat, c.nSat) << c.name;
    EXPECT_EQ(w.d.Irn, c.irn == 1 ? irPlanetar : irSimple) << c.name;
  }
}

TEST(ResourceForm, CalculateButtonsNeedLimitsBaseLifeSatellitesAndRegimes) {
  struct Case {
    const char* name;
    std::function<void(ResourceForm&)> edit;
    const char* named;  // nullptr: enabled
  };
  const Case cases[] = {
      {"everything given", [](ResourceForm&) {}, nullptr},
      {"no contact limit of gear 2", [](ResourceForm& f) { f.edtSigmaHd_2.setText("0"); }, "(Sigma_Hlim_2)"},
      {"negative bending limit of gear 1", [](ResourceForm& f) { f.edtSigmaFd_1.setText("-1"); }, "(Sigma_Flim_1)"},
      {"no base life", [](ResourceForm& f) { f.edtBase_Res.setText(""); }, "(Base_Res)"},
      {"planetary without satellites",
       [](ResourceForm& f) {
         f.cbIrn = 1;
         f.cbIrnChange();
         f.edtN_Sat.setText("0");
       },
       "(N_Sat)"},
      {"no regimes",
       [](ResourceForm& f) {
         while (f.row() >= 0) f.deleteCurrentRegime();
       },
       "(QuanRegime)"},
  };
  for (const Case& c : cases) {
    Window w;
    c.edit(*w.form);
    EXPECT_EQ(w.form->calcEnabled, c.named == nullptr) << c.name;
    if (c.named == nullptr) continue;
    ASSERT_EQ(w.form->disabled.size(), 1u) << c.name;
    EXPECT_NE(RefusalTexts(w.form->disabled).front().find(c.named), std::string::npos) << c.name;
    const Results before = resultsOf(w.d);
    EXPECT_EQ(w.form->calculate(), w.form->disabled) << c.name;
    EXPECT_TRUE(resultsOf(w.d) == before) << c.name;
  }
}

TEST(ResourceForm, SimplePairResetsTheSatellitesToOne) {
  Window w([](GearPairData& d) {
    d.Irn = irPlanetar;
    d.N_Sat = 3;
  });
  EXPECT_TRUE(w.form->satellitesEnabled);
  EXPECT_EQ(w.form->cbIrn, 1);
  EXPECT_EQ(w.d.N_Sat, 3);

  w.form->cbIrn = 0;
  w.form->cbIrnChange();
  EXPECT_FALSE(w.form->satellitesEnabled);
  EXPECT_EQ(w.form->edtN_Sat.text(), "1");
  EXPECT_EQ(w.d.N_Sat, 1);
  ASSERT_TRUE(w.form->calculate().empty());
  GearPairData simple = spurPair();
  ASSERT_TRUE(EnduranceOnRecord(simple).empty());
  EXPECT_EQ(w.d.Lh_1, simple.Lh_1);
  EXPECT_EQ(w.d.Lf_2, simple.Lf_2);
}

TEST(ResourceForm, TypedPointEntersTheDecimalComma) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  EXPECT_EQ(ResourceForm::DBGridEHKeyPress('.'), ',');
  EXPECT_EQ(ResourceForm::DBGridEHKeyPress('7'), '7');

  Window w;
  w.form->goToRow(1);
  w.form->goToColumn(colNVED);
  w.form->typeKeys("1.5x");  // a letter is no part of a number
  EXPECT_EQ(w.form->cellText(1, colNVED), "1,5");
  EXPECT_TRUE(w.form->rowEditing());
  EXPECT_EQ(w.d.Regimes[1].NVED, 3000);  // not yet committed
  w.form->goToRow(0);
  EXPECT_EQ(w.d.Regimes[1].NVED, 1.5);
  EXPECT_EQ(w.form->cellText(1, colNVED), "1,5");
}

TEST(ResourceForm, BlankBendingTorqueTakesTheContactTorque) {
  struct Case {
    const char* name;
    std::function<void(ResourceForm&)> keys;
    std::optional<double> thi;
  };
  const Case cases[] = {
      {"leaving TH_K past TH_I",
       [](ResourceForm& f) {
         f.typeKeys("250");
         f.goToColumn(colNVED);
       },
       250},
      {"entering TH_I from another edited cell",
       [](ResourceForm& f) {
         f.goToColumn(colQUANCYCLE);
         f.typeKeys("7");
         f.goToColumn(colTH_I);
       },
       120},
      {"a typed TH_I stays",
       [](ResourceForm& f) {
         f.goToColumn(colTH_I);
         f.typeKeys("90");
         f.goToColumn(colTH_K);
         f.typeKeys("250");
         f.goToColumn(colTH_I);
       },
       90},
      {"a row not being edited stays blank", [](ResourceForm& f) { f.goToColumn(colTH_I); }, std::nullopt},
  };
  for (const Case& c : cases) {
    Window w([](GearPairData& d) { d.Regimes.push_back(regime(120, 1, 1, 1)); });
    w.d.Regimes.back().TH_I.reset();
    w.form->regimesReplaced();
    w.form->goToRow(2);
    c.keys(*w.form);
    w.form->commitRegimes();
    EXPECT_EQ(w.d.Regimes[2].TH_I, c.thi) << c.name;
  }
}

TEST(ResourceForm, NewRegimeIsBlankAndCalculatingWithItChangesNothing) {
  Window w;
  w.form->goToRow(1);
  w.form->typeKeys("55");
  w.form->siAddRegimeClick();  // commits the edit first
  EXPECT_EQ(w.d.Regimes[1].TH_K, 55);
  ASSERT_EQ(w.d.Regimes.size(), 3u);
  EXPECT_EQ(w.form->row(), 2);
  EXPECT_EQ(w.form->column(), colTH_K);
  EXPECT_FALSE(w.form->rowEditing());
  for (RegimeColumn c : {colTH_K, colTH_I, colNVED, colQUANCYCLE}) EXPECT_EQ(w.form->cellText(2, c), "");
  EXPECT_EQ(w.d.QuanRegime, 3);
  EXPECT_TRUE(w.form->calcEnabled);  // regime values are the calculation's to check

  const Results before = resultsOf(w.d);
  EXPECT_EQ(RefusalTexts(w.form->calculate()),
            std::vector<std::string>{"Режим нагружения № 3 задан некорректно: значение «Крутящий момент для расчета по "
                                     "контакту» должно быть задано и больше нуля (Th_k_3)"});
  EXPECT_TRUE(resultsOf(w.d) == before);
}

TEST(ResourceForm, RowsAreAddedOnlyByTheCommandAndDeletedAfterTheQuestion) {
  Window w;
  // The grid's own append past the last row is refused; the edit is still committed.
  w.form->goToRow(1);
  w.form->typeKeys("41");
  EXPECT_FALSE(w.form->siDeleteRegimeClick());  // not while the row is being edited
  w.form->deleteCurrentRegime();
  EXPECT_EQ(w.d.Regimes.size(), 2u);
  w.form->goToRow(2);
  EXPECT_EQ(w.d.Regimes.size(), 2u);
  EXPECT_EQ(w.d.Regimes[1].TH_K, 41);
  EXPECT_EQ(w.form->row(), 1);

  EXPECT_EQ(w.form->siDeleteRegimeClick(), "Удалять текущий режим нагружения ?");
  w.form->deleteCurrentRegime();
  EXPECT_EQ(w.d.Regimes.size(), 1u);
  EXPECT_EQ(w.form->row(), 0);
  EXPECT_EQ(w.d.Regimes[0].TH_K, 400);
  w.form->deleteCurrentRegime();
  EXPECT_EQ(w.form->row(), -1);
  EXPECT_FALSE(w.form->deleteEnabled());
  EXPECT_TRUE(w.form->gridReadOnly());
  EXPECT_FALSE(w.form->siDeleteRegimeClick());
  EXPECT_FALSE(w.form->calcEnabled);
  w.form->typeKeys("5");  // read-only
  EXPECT_FALSE(w.form->rowEditing());
}

TEST(ResourceForm, CalculationWritesTheResultsAndTheGridReturnsToItsFirstRow) {
  Window w;
  w.form->goToRow(1);
  w.form->goToColumn(colQUANCYCLE);
  w.form->typeKeys("400");  // pending when the button is pressed
  ASSERT_TRUE(w.form->calculate().empty());
  EXPECT_EQ(w.form->row(), 0);
  GearPairData expected = spurPair();
  expected.Regimes[1].QUANCYCLE = 400;
  ASSERT_TRUE(EnduranceOnRecord(expected).empty());
  EXPECT_TRUE(resultsOf(w.d) == resultsOf(expected));
  EXPECT_EQ(w.d.CalcStage, 3);
}

TEST(ResourceForm, EditingARegimesLoadClearsItsStressesOnly) {
  Window w;
  ASSERT_TRUE(w.form->calculate().empty());
  ASSERT_TRUE(w.d.Regimes[0].SIGHR && w.d.Regimes[1].SIGHR);
  const LoadRegime untouched = w.d.Regimes[0];

  // A cell typed again with the same number keeps the row's stresses.
  w.form->goToColumn(colNVED);
  w.form->typeKeys(w.form->cellText(0, colNVED));
  ASSERT_TRUE(w.form->rowEditing());
  w.form->goToRow(1);
  EXPECT_EQ(w.d.Regimes[0].SIGHR, untouched.SIGHR);

  w.form->goToColumn(colTH_K);
  w.form->typeKeys("999");
  w.form->goToRow(0);
  EXPECT_EQ(w.d.Regimes[1].TH_K, 999);
  EXPECT_FALSE(w.d.Regimes[1].SIGHR || w.d.Regimes[1].SIGFR_1 || w.d.Regimes[1].SIGFR_2);
  EXPECT_EQ(w.d.Regimes[0].SIGHR, untouched.SIGHR);
  EXPECT_EQ(w.d.Regimes[0].SIGFR_2, untouched.SIGFR_2);
}

TEST(ResourceForm, ClosingAndWritingTakeTheSubjectAndPendingEdits) {
  Window w([](GearPairData& d) { d.S = "Редуктор\n"; });
  EXPECT_EQ(w.form->memoSubjectCalc, "Редуктор\n");
  w.form->memoSubjectCalc = "Редуктор, ступень 2\n";
  w.form->typeKeys("380");
  w.form->btnWriteDataClick();
  EXPECT_EQ(w.d.S, "Редуктор, ступень 2\n");
  EXPECT_EQ(w.d.Regimes[0].TH_K, 380);

  w.form->memoSubjectCalc = "Привод\n";
  w.form->edtKkh.setText("0.5");
  w.form->typeKeys("390");
  w.form->FormClose();
  EXPECT_EQ(w.d.S, "Привод\n");
  EXPECT_EQ(w.d.Kkh, 0.5);
  EXPECT_EQ(w.d.Regimes[0].TH_K, 390);
}

}  // namespace
}  // namespace ortwal
