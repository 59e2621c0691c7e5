// The inspection window's logic over a calculated record: the boxes and their
// defaults, the verdicts at the limits as the user reads them, refusals, and
// the texts of the results.
#include "forms/inspection_form.h"

#include <gtest/gtest.h>

#include "common/calculated_pair.h"
#include "forms/record_adapters.h"
#include "model/numeric.h"
#include "support/text.h"

namespace ortwal {
namespace {

std::string mm(double x) { return FixedText(x, 0, 4); }

struct Window {
  GearPairData d;
  InspectionForm form{d};
  explicit Window(double beta = 0) : d(testing::CalculatedPair(beta)) { form.show(); }
};

TEST(InspectionForm, BoxesStartFromTheCalculation) {
  Window w;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.form.gears[i].W.text(), "");
    EXPECT_EQ(w.form.gears[i].M.text(), "");
    EXPECT_EQ(w.form.gears[i].Zn.text(), FixedText(Gear(w.d, i + 1).Zn, 0, 0));
    EXPECT_EQ(w.form.gears[i].Dr.text(), "3.5");
  }
  EXPECT_EQ(w.form.Aw.value(), std::stod(FixedText(w.d.Aw, 0, 4)));
  // Nothing typed: nothing measured, nothing refused.
  EXPECT_TRUE(w.form.calculate().empty());
  EXPECT_TRUE(w.d.Inspection.empty());
  EXPECT_FALSE(w.d.Inspection.Aw);
  EXPECT_FALSE(w.form.outcome.results.backlash);
}

TEST(InspectionForm, VerdictsAtTheLowerLimitAsTheUserReadsThem) {
  Window w;
  const Deviations dev = RecordDeviations(w.d);
  const double lowerW = w.d.W1 + dev.gear[0].W_DopuskDown;
  const double lowerM = w.d.Mr2 + dev.gear[1].Mr_DopuskDown;
  struct Case { double offset; const char* verdictW; const char* verdictM; };
  const Case cases[] = {
      {-0.001, "не годен: W меньше наименьшего предельного размера ",
       "не годен: M меньше наименьшего предельного размера "},
      {+0.001, "годен", "годен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    w.form.gears[0].W.setText(FixedText(lowerW + c.offset, 0, 7));
    w.form.gears[1].M.setText(FixedText(lowerM + c.offset, 0, 7));
    ASSERT_TRUE(w.form.calculate().empty());
    const InspectionResults& r = w.form.outcome.results;
    const std::string suffix = c.offset < 0 ? mm(lowerW) + " мм" : "";
    EXPECT_EQ(SizeVerdictText(*r.gears[0].normal, SizeKind::normal), c.verdictW + suffix);
    EXPECT_EQ(SizeVerdictText(*r.gears[1].rollers, SizeKind::rollers),
              c.verdictM + (c.offset < 0 ? mm(lowerM) + " мм" : ""));
    // The record keeps what was measured, and the defaults as defaults.
    EXPECT_EQ(w.d.Inspection.gears[0].W, std::stod(FixedText(lowerW + c.offset, 0, 7)));
    EXPECT_FALSE(w.d.Inspection.gears[0].Zn);
    EXPECT_FALSE(w.d.Inspection.gears[1].Dr);
    EXPECT_FALSE(w.d.Inspection.gears[1].W);
    // The record's own nominal sizes are the inspection's.
    EXPECT_EQ(r.gears[0].normal->nominal, w.d.W1);
    EXPECT_EQ(r.gears[1].rollers->nominal, w.d.Mr2);
    EXPECT_EQ(r.gears[1].rollers->lower, dev.gear[1].Mr_DopuskDown);
  }
}

TEST(InspectionForm, TypedOverDefaultsAreMeasuredAndBothGearsGiveTheBacklash) {
  Window w;
  const int zn = static_cast<int>(w.d.Zn1) + 1;
  w.form.gears[0].Zn.setText(std::to_string(zn));
  w.form.gears[0].W.setText(FixedText(w.d.W1 + kPi * 2 * CosD(20) - 0.1, 0, 6));  // one tooth more, thinned
  w.form.gears[1].M.setText(FixedText(w.d.Mr2, 0, 6));
  w.form.Aw.setText(FixedText(w.d.Aw + 0.05, 0, 4));
  ASSERT_TRUE(w.form.calculate().empty());
  EXPECT_EQ(w.d.Inspection.gears[0].Zn, zn);
  EXPECT_EQ(w.d.Inspection.Aw, std::stod(FixedText(w.d.Aw + 0.05, 0, 4)));
  const InspectionResults& r = w.form.outcome.results;
  EXPECT_NEAR(r.gears[0].normal->deltaSn * CosD(20), -0.1, 1e-5);  // the typed W kept six decimals
  ASSERT_TRUE(r.backlash);
  EXPECT_TRUE(r.backlash->positive);
  EXPECT_EQ(BacklashVerdictText(*r.backlash), "годен");
  EXPECT_EQ(BacklashText(*r.backlash), "jn = " + mm(r.backlash->jn) + " мм (толщина зубьев " +
                                           mm(r.backlash->fromThickness) + ", межосевое расстояние " +
                                           mm(r.backlash->fromCentreDistance) + ")");
}

TEST(InspectionForm, RefusalIsLoggedAndLeavesNoInspection) {
  Window w;
  w.form.gears[1].W.setText("1");
  const Refusals refusals = w.form.calculate();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].field, "W2");
  ASSERT_EQ(w.form.log.size(), 1u);
  EXPECT_NE(w.form.log[0].find("не соответствует ведомому колесу"), std::string::npos) << w.form.log[0];
  EXPECT_TRUE(w.d.Inspection.empty());
}

TEST(InspectionForm, ANewGeometricResultEmptiesTheInspection) {
  Window w;
  w.form.gears[0].W.setText(FixedText(w.d.W1, 0, 6));
  ASSERT_TRUE(w.form.calculate().empty());
  ASSERT_FALSE(w.d.Inspection.empty());
  StoreGeometry(GeometryResults{}, w.d);
  EXPECT_TRUE(w.d.Inspection.empty());
}

TEST(InspectionTexts, OneSizeAsTheWindowShowsIt) {
  SizeInspection s;
  s.measured = 40.1;
  s.nominal = 40.2;
  s.upper = -0.1;
  s.lower = -0.15;
  s.X = 0.27266;
  s.deltaSn = -0.0218;
  s.equivalent = {3, 15.2, 3.5, 44.81234, 2.9, 1.45};
  s.broken = BrokenLimit::none;
  struct Case { SizeKind kind; bool balls; BrokenLimit broken; SizeTexts expected; };
  const Case cases[] = {
      {SizeKind::normal, false, BrokenLimit::none,
       {"номинал 40.2000, пределы 40.0500 … 40.1000 мм", "x = 0.2727, Δsn = -0.0218 мм",
        "тот же зуб: M = 44.8123 мм по роликам D = 3.5; sc = 2.9000, hc = 1.4500 мм", "годен", true}},
      {SizeKind::normal, true, BrokenLimit::upper,
       {"номинал 40.2000, пределы 40.0500 … 40.1000 мм", "x = 0.2727, Δsn = -0.0218 мм",
        "тот же зуб: M = 44.8123 мм по шарикам D = 3.5; sc = 2.9000, hc = 1.4500 мм",
        "не годен: W больше наибольшего предельного размера 40.1000 мм", false}},
      {SizeKind::rollers, true, BrokenLimit::lower,
       {"номинал 40.2000, пределы 40.0500 … 40.1000 мм", "x = 0.2727, Δsn = -0.0218 мм",
        "тот же зуб: W = 15.2000 мм по zn = 3; sc = 2.9000, hc = 1.4500 мм",
        "не годен: M меньше наименьшего предельного размера 40.0500 мм", false}},
  };
  for (const Case& c : cases) {
    s.broken = c.broken;
    const SizeTexts t = SizeResultTexts(s, c.kind, c.balls);
    EXPECT_EQ(t.limits, c.expected.limits);
    EXPECT_EQ(t.shift, c.expected.shift);
    EXPECT_EQ(t.equivalent, c.expected.equivalent);
    EXPECT_EQ(t.verdict, c.expected.verdict);
    EXPECT_EQ(t.accepted, c.expected.accepted);
  }
}

}  // namespace
}  // namespace ortwal
