// Between the record and the engine: accuracy designations as the box stores
// them, and the record-level calculations leaving the record alone on a refusal.
#include "forms/record_adapters.h"

#include <gtest/gtest.h>

#include "common/sample_record.h"
#include "forms/gear_view.h"

namespace ortwal {
namespace {

TEST(ApplyAccuracyText, StoresTrimmedTextAsTypedAndTheFieldsOfThatGearOnly) {
  GearPairData d;
  ASSERT_TRUE(ApplyAccuracyText(d, 1, "8-7-6-Ba"));
  ASSERT_TRUE(ApplyAccuracyText(d, 2, "  7-c "));

  EXPECT_EQ(d.DegreeOfAccuracy_2, "7-c");
  EXPECT_EQ(d.DegreeKinematic_2, 7);
  EXPECT_EQ(d.DegreeSmoothness_2, 7);
  EXPECT_EQ(d.DegreeContact_2, 7);
  EXPECT_EQ(d.FitType_2, 'C');
  EXPECT_EQ(d.BacklashType_2, 'c');

  EXPECT_EQ(d.DegreeOfAccuracy_1, "8-7-6-Ba");
  EXPECT_EQ(d.DegreeKinematic_1, 8);
  EXPECT_EQ(d.DegreeSmoothness_1, 7);
  EXPECT_EQ(d.DegreeContact_1, 6);
  EXPECT_EQ(d.FitType_1, 'B');
  EXPECT_EQ(d.BacklashType_1, 'a');
}

TEST(ApplyAccuracyText, InvalidTextLeavesThePreviousTextAndFields) {
  GearPairData d;
  ASSERT_TRUE(ApplyAccuracyText(d, 1, "8-7-6-Ba"));
  const GearPairData before = d;
  for (const char* text : {"2-C", "13-C", "7", "7-", "7-Q"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ApplyAccuracyText(d, 1, text));
    EXPECT_EQ(d.DegreeOfAccuracy_1, before.DegreeOfAccuracy_1);
    EXPECT_EQ(d.DegreeKinematic_1, before.DegreeKinematic_1);
    EXPECT_EQ(d.DegreeSmoothness_1, before.DegreeSmoothness_1);
    EXPECT_EQ(d.DegreeContact_1, before.DegreeContact_1);
    EXPECT_EQ(d.FitType_1, before.FitType_1);
    EXPECT_EQ(d.BacklashType_1, before.BacklashType_1);
  }
}

TEST(RecordAdapters, GeometryInputAndMeshCarryTheRecordsFields) {
  const GearPairData d = testing::CompleteRecord();
  const GeometryInput in = GeometryInputFromRecord(d);
  EXPECT_EQ(in.VariantCalc, vcAw);
  EXPECT_EQ(in.gears[1].Z, 64);
  EXPECT_EQ(in.gears[1].KindOfProcess, kpGearShaperCutter);
  EXPECT_EQ(in.gears[1].cutter.Zo, 31);
  EXPECT_EQ(in.gears[1].cutter.Roa0, 0.2);
  EXPECT_EQ(in.gears[0].Dr, 4.5);

  GearPairData copy;
  StoreMesh(MeshFromRecord(d), copy);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Gear(copy, i).D, Gear(d, i).D);
    EXPECT_EQ(Gear(copy, i).Da, Gear(d, i).Da);
    EXPECT_EQ(Gear(copy, i).X, Gear(d, i).X);
  }
  EXPECT_EQ(copy.Aw, d.Aw);
}

TEST(RecordAdapters, ARefusedCalculationLeavesTheRecordAsItWas) {
  GearPairData d = testing::CompleteRecord();
  d.Typ_Gear = 9;
  d.Sighr = 123;
  EXPECT_FALSE(StrengthCheckOnRecord(d).empty());
  EXPECT_EQ(d.Sighr, 123);
  d.Regimes[1].TH_I.reset();  // blank: the regimes are refused
  d.Lh_1 = 7;
  EXPECT_FALSE(EnduranceOnRecord(d).empty());
  EXPECT_EQ(d.Lh_1, 7);
  d.NVed = 0;
  const double aw = d.Aw;
  EXPECT_FALSE(DesignOnRecord(d).empty());
  EXPECT_EQ(d.Aw, aw);
}

}  // namespace
}  // namespace ortwal
