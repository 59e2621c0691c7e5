// The record: zero-filled creation and the contract of ResetToDefaults.
#include "forms/gear_pair_data.h"

#include <gtest/gtest.h>

#include "forms/gear_view.h"
#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

TEST(GearPairData, IsZeroFilledWhenCreated) {
  const GearPairData d;
  EXPECT_EQ(d.Z1, 0);
  EXPECT_EQ(d.Mn, 0);
  EXPECT_EQ(d.Alfn, 0);
  EXPECT_EQ(d.VariantCalc, vcAw);
  EXPECT_EQ(d.CalcTpic, ctpYes);
  EXPECT_TRUE(d.DegreeOfAccuracy_1.empty());
  EXPECT_TRUE(d.Regimes.empty());
  EXPECT_FALSE(d.Flag_21);
  EXPECT_EQ(d.Pick, MaterialPick{});
}

TEST(ResetToDefaults, SetsTheInputsOfANewCalculation) {
  GearPairData d;
  d.S = "old subject\n";
  d.Regimes.resize(3);
  d.CalcStage = 3;
  d.KindOfProcess_2 = kpGearShaperCutter;
  ResetToDefaults(d);
  EXPECT_EQ(d.Alfn, 20);  // exactly
  EXPECT_EQ(d.Betn, 0);
  EXPECT_EQ(d.Mn, 2);
  EXPECT_EQ(d.Ha, 1);
  EXPECT_EQ(d.C, 0.25);
  EXPECT_EQ(d.Rof, 0.38);
  EXPECT_EQ(d.Ksia, 0.315);
  EXPECT_EQ(d.CalcTpic, ctpNo);
  EXPECT_EQ(d.BentGear, bgNone);
  EXPECT_EQ(d.DegreeOfAccuracy_1, "7-C");
  EXPECT_EQ(d.DegreeOfAccuracy_2, "7-C");
  EXPECT_EQ(d.Typ_Gear, 5);
  EXPECT_EQ(d.Measur_Res, "час");
  EXPECT_EQ(d.N_Sat, 1);
  EXPECT_EQ(d.Irn, irSimple);
  EXPECT_EQ(d.FunVedGear, fvgSun);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    EXPECT_EQ(g.KindOfProcess, kpRack);
    EXPECT_EQ(g.Sh, 1.2);
    EXPECT_EQ(g.Sf, 1.55);
    EXPECT_EQ(g.Mh, 6);
    EXPECT_EQ(g.Mf, 9);
    EXPECT_EQ(g.Zr, 1);
    EXPECT_EQ(g.Nfo, 4);
  }
  EXPECT_EQ(d.Kkh, 0.6);
  EXPECT_EQ(d.Kkf, 0.6);
  EXPECT_TRUE(d.S.empty());
  EXPECT_TRUE(d.Regimes.empty());
  EXPECT_EQ(d.CalcStage, 0);
}

TEST(ResetToDefaults, LeavesGeometryChoicesResultsAndControlFields) {
  GearPairData d;
  d.VariantCalc = vcDa;
  d.Direction_Spiral = dsLeft;
  d.Aw = 61.5;
  d.Da1 = 44.2;
  d.Da2 = 84.2;
  d.U = 2;
  d.Zo1 = 25;
  d.Dao2 = 55.5;
  d.FactShaper1 = 1;
  d.QuanRegime = 4;
  d.HRC_1 = 45;
  d.HB_2 = 250;
  d.Sighr = 812.5;
  d.Flag_9 = true;
  d.W1 = 15.3208;
  d.ModuleDir = "/opt/ortwal/";
  d.LastFileName = "a.ortwal_dat";
  d.AskVariant = true;
  d.XSumTarget = 0.5;
  const GearPairData before = d;
  ResetToDefaults(d);
  EXPECT_EQ(d.VariantCalc, before.VariantCalc);
  EXPECT_EQ(d.Direction_Spiral, before.Direction_Spiral);
  EXPECT_EQ(d.Aw, before.Aw);
  EXPECT_EQ(d.Da1, before.Da1);
  EXPECT_EQ(d.Da2, before.Da2);
  EXPECT_EQ(d.U, before.U);
  EXPECT_EQ(d.Zo1, before.Zo1);
  EXPECT_EQ(d.Dao2, before.Dao2);
  EXPECT_EQ(d.FactShaper1, before.FactShaper1);
  EXPECT_EQ(d.QuanRegime, before.QuanRegime);
  EXPECT_EQ(d.HRC_1, before.HRC_1);
  EXPECT_EQ(d.HB_2, before.HB_2);
  EXPECT_EQ(d.Sighr, before.Sighr);
  EXPECT_EQ(d.Flag_9, before.Flag_9);
  EXPECT_EQ(d.W1, before.W1);
  EXPECT_EQ(d.ModuleDir, before.ModuleDir);
  EXPECT_EQ(d.LastFileName, before.LastFileName);
  EXPECT_EQ(d.AskVariant, before.AskVariant);
  EXPECT_EQ(d.XSumTarget, before.XSumTarget);
}

TEST(ResetToDefaults, TakesTheLifeUnitThroughTheDictionary) {
  ModuleDictionary().loadFromBytes(Utf8ToCp1251("\"час\"=\"hour\"\r"));
  GearPairData d;
  ResetToDefaults(d);
  EXPECT_EQ(d.Measur_Res, "hour");
  FreeDictionary();
}

TEST(GearView, ReachesEachGearsOwnFields) {
  GearPairData d;
  Gear(d, 1).Sh = 1.1;
  Gear(d, 2).Sh = 1.3;
  Gear(d, 2).Zo = 40;
  EXPECT_EQ(d.Sh_1, 1.1);
  EXPECT_EQ(d.Sh_2, 1.3);
  EXPECT_EQ(d.Zo2, 40);
  EXPECT_EQ(d.Zo1, 0);
}

TEST(EnumTexts, DataFileNamesRoundTripAndAreCaseSensitive) {
  EXPECT_EQ(DataFileName(kpGearShaperCutter), "kpGearShaperCutter");
  EXPECT_EQ(FromDataFileName<TVariantCalc>("vcDa"), vcDa);
  EXPECT_EQ(FromDataFileName<TVariantCalc>("vcda"), std::nullopt);
  EXPECT_EQ(ListText(dsCentr), "прямое");
  EXPECT_EQ(ListText(fvgSatellite), "Сателлит");
  EXPECT_EQ(DataFileName(static_cast<TIrn>(7)), "");
}

}  // namespace
}  // namespace ortwal
