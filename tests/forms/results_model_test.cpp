// The result rows the windows show: a failed check marked beside its value in
// words, the verdicts of the ratios and lives, "нет данных" where the tables
// have nothing, the tab-separated text; and the design proposal made the
// geometry's input.
#include "forms/results_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/calculated_fixture.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "forms/messages.h"
#include "forms/proj_form.h"
#include "forms/record_adapters.h"

namespace ortwal {
namespace {

const ResultRow& rowOf(const ResultTable& table, const std::string& caption) {
  for (const ResultRow& row : table.rows)
    if (row.caption == caption) return row;
  ADD_FAILURE() << "no row " << caption;
  static const ResultRow none{{}, {}, {}, {{}, {}}};
  return none;
}

TEST(ResultsModel, AFindingMarksTheValueItConcerns) {
  std::vector<Finding> findings;
  const GearPairData d = testing::CalculatedFixture("spur_given_shifts.ortwal_dat", &findings);
  ASSERT_TRUE(findings.empty());
  // Each finding alone: the one value it concerns fails with its word and the
  // finding's text; no other value outside the checks does.
  struct Case {
    FindingCode code;
    int gear;
    const char* caption;  // null: no value concerns it, only its note
    const char* word;
  };
  const Case cases[] = {
      {FindingCode::chordBelowActive, 1, "Постоянная хорда sc", "ниже активного профиля"},
      {FindingCode::rollerBeyondTip, 2, "Размер по роликам M", "касание выше вершин"},
      {FindingCode::rollerBelowTip, 1, "Размер по роликам M", "не выступает над вершинами"},
      {FindingCode::rollerBelowRoot, 2, "Размер по роликам M", "касание дна впадины"},
      {FindingCode::undercutShift, 1, "Коэффициент смещения x", "подрезание"},
      {FindingCode::undercut, 2, "Коэффициент смещения x", "подрезание"},
      {FindingCode::tipCutByShaper, 2, "Диаметр вершин da", "срезание долбяком"},
      {FindingCode::normalAboveTip, 1, "Длина общей нормали W", "касание выше вершин"},
      {FindingCode::normalNotMeasurable, 2, "Длина общей нормали W", "не измеряется"},
      {FindingCode::contactRatioLow, 0, "Коэффициент торцового перекрытия εα", "меньше допустимого"},
      {FindingCode::pointedTip, 2, "Толщина зуба на вершине sna", "заострение"},
      {FindingCode::interference, 1, nullptr, nullptr},
  };
  for (const Case& k : cases) {
    const Finding finding{k.code, k.gear,
                          k.code == FindingCode::contactRatioLow ? std::vector{0.95, 1.0} : std::vector{0.0}};
    SCOPED_TRACE(FindingText(finding));
    const ResultTable table = GeometryResultTable(d, {finding});
    int failed = 0;
    for (const ResultRow& row : table.rows) {
      if (row.group == "Проверка качества зацепления") continue;
      for (std::size_t i = 0; i < row.values.size(); ++i) {
        const ResultCell& cell = row.values[i];
        if (cell.mark == ResultMark::none) continue;
        ++failed;
        EXPECT_EQ(cell.mark, ResultMark::fails);
        ASSERT_NE(k.caption, nullptr) << row.caption;
        EXPECT_EQ(row.caption, k.caption);
        EXPECT_EQ(row.ofPair() ? 0 : static_cast<int>(i) + 1, k.gear);
        EXPECT_EQ(cell.word, k.word);
        EXPECT_EQ(cell.shown(), cell.value + " — " + k.word);
        EXPECT_EQ(cell.reason, FindingText(finding));
      }
    }
    EXPECT_EQ(failed, k.caption ? 1 : 0);
    ASSERT_FALSE(table.notes.empty());
    EXPECT_EQ(table.notes.front(), FindingText(finding));
  }
}

TEST(ResultsModel, ChecksAreWordedAndTheTablesGapsSayNoData) {
  std::vector<Finding> findings;
  const GearPairData d = testing::CalculatedFixture("undercut.ortwal_dat", &findings);  // no tables
  const ResultTable table = GeometryResultTable(d, findings);

  const ResultRow& x = rowOf(table, "Коэффициент смещения x");
  EXPECT_EQ(x.values[0].shown(), "0.000 — подрезание");
  EXPECT_EQ(x.values[1].mark, ResultMark::none);
  const ResultRow& undercut = rowOf(table, "Отсутствие подрезания (x ≥ xmin)");
  EXPECT_EQ(undercut.values[0].value, "не выполнено");
  EXPECT_EQ(undercut.values[0].mark, ResultMark::fails);
  EXPECT_EQ(undercut.values[0].reason, "Подрезание зуба на шестерне. Увеличьте коэффициент смещения");
  EXPECT_EQ(undercut.values[1].value, "выполнено");
  EXPECT_EQ(undercut.values[1].mark, ResultMark::holds);
  // Tip trimming is no check of a rack-cut gear.
  for (const ResultCell& cell : rowOf(table, "Отсутствие срезания долбяком (ρcut ≥ ρa)").values) {
    EXPECT_EQ(cell.value, "—");
    EXPECT_EQ(cell.mark, ResultMark::none);
  }

  // Without tables every tolerance and the limits resting on them are no data, never 0.
  int noData = 0;
  for (const ResultRow& row : table.rows)
    if (row.group == "Допуски по степени точности" || row.caption.find("отклонение") != std::string::npos ||
        row.caption.find("TWm") != std::string::npos || row.caption.find("Слагаемое") != std::string::npos)
      for (const ResultCell& cell : row.values) {
        EXPECT_EQ(cell.value, "нет данных") << row.caption;
        ++noData;
      }
  EXPECT_EQ(noData, 2 * 7 + 2 + 2 * 8);
  EXPECT_EQ(table.notes,
            (std::vector<std::string>{FindingText(findings[0]), FindingText(findings[1]), MissingTolerancesNote(d)}));
}

TEST(ResultsModel, RatiosAndLivesAreJudged) {
  GearPairData d;
  d.Akhp1 = 1.147;
  d.Akhp2 = 0.626;
  d.Akfp1 = 1;
  d.Akfp2 = 0.99996;  // prints as 1.000, and falls short all the same
  d.Measur_Res = "час";
  d.Base_Res = 10000;
  d.Lh_1 = 12000;
  d.Lh_2 = 10000;
  d.Lf_1 = 9999.4;
  d.Lf_2 = kUnlimitedLife;
  struct Case {
    ResultTable table;
    const char* caption;
    std::vector<std::string> shown;
    std::vector<ResultMark> marks;
  };
  using enum ResultMark;
  const Case cases[] = {
      {StrengthResultTable(d), "Отношение σHP / σH", {"1.147 — обеспечена", "0.626 — не обеспечена"}, {holds, fails}},
      {StrengthResultTable(d), "Отношение σFP / σF", {"1.000 — обеспечена", "1.000 — не обеспечена"}, {holds, fails}},
      {EnduranceResultTable(d), "Ресурс по контакту", {"12000 — обеспечен", "10000 — обеспечен"}, {holds, holds}},
      {EnduranceResultTable(d), "Ресурс по изгибу", {"9999 — не обеспечен", "999999 — обеспечен"}, {fails, holds}},
      // The design's contact ratio is the pair's.
      {DesignResultTable(d), "Отношение σHP / σH", {"1.147 — обеспечена"}, {holds}},
      {DesignResultTable(d), "Отношение σFP / σF", {"1.000 — обеспечена", "1.000 — не обеспечена"}, {holds, fails}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    const ResultRow& row = rowOf(k.table, k.caption);
    ASSERT_EQ(row.values.size(), k.shown.size());
    for (std::size_t i = 0; i < row.values.size(); ++i) {
      EXPECT_EQ(row.values[i].shown(), k.shown[i]);
      EXPECT_EQ(row.values[i].mark, k.marks[i]);
    }
  }
  EXPECT_EQ(rowOf(EnduranceResultTable(d), "Ресурс по изгибу").unit, "час");
}

TEST(ResultsModel, TextIsTabSeparatedUnderTheGroupHeadings) {
  GearPairData d;
  d.Aw = 250;
  d.Mn = 2;
  d.Betn = 5.126;
  d.U = 3.15;
  d.Z1 = 60;
  d.Z2 = 189;
  d.X1 = -0.0738;
  d.X2 = 0.0738;
  d.Akfp1 = 1.114;
  d.Akfp2 = 0.95;
  const std::string text = ResultTableText(DesignResultTable(d));
  EXPECT_EQ(text.substr(0, text.find("Ширина")),
            "Предложение\n"
            "Межосевое расстояние aw\tмм\t250.000\n"
            "Модуль m\tмм\t2.000\n"
            "Угол наклона зубьев β\t\t5°07'33\"\n"
            "Передаточное число u\t\t3.15000\n"
            "Число зубьев z\t\t60\t189\n"
            "Коэффициент смещения x\t\t-0.074\t0.074\n");
  EXPECT_NE(text.find("\nПроверка предложения\nОкружная скорость V\tм/с\t0.000\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Отношение σFP / σF\t\t1.114 — обеспечена\t0.950 — не обеспечена\n"));

  // The notes last, under their heading.
  std::vector<Finding> findings;
  const GearPairData undercut = testing::CalculatedFixture("undercut.ortwal_dat", &findings);
  const std::string geometry = ResultTableText(GeometryResultTable(undercut, findings));
  EXPECT_TRUE(geometry.starts_with("Основные параметры передачи\nПередаточное число u\t\t3.00000\n"));
  EXPECT_TRUE(geometry.ends_with("Примечания\n" + FindingText(findings[0]) + "\n" + FindingText(findings[1]) + "\n" +
                                 MissingTolerancesNote(undercut) + "\n"));
}

// --- The proposal into the geometry.

double helixFor(int teeth, double module, double aw) {
  return std::acos(teeth * module / (2 * aw)) * 180 / std::numbers::pi;
}

TEST(ProposalIntoGeometry, ShiftsWhereTheyGiveTheCentreDistanceElseTheCentreDistance) {
  struct Case {
    const char* name;
    DesignProposal p;
    TDirectionSpiral hand;  // the record's before
    TVariantCalc variant;
    double x1, x2;
    TDirectionSpiral handAfter;
  };
  const auto proposal = [](double aw, double m, double betn, uint16_t z1, uint16_t z2, double x1) {
    DesignProposal p;
    p.Aw = aw;
    p.Mn = m;
    p.Betn = betn;
    p.Z1 = z1;
    p.Z2 = z2;
    p.X1 = x1;
    p.X2 = -x1;
    p.B1 = 0.35 * aw;
    p.B2 = 0.315 * aw;
    return p;
  };
  const Case cases[] = {
      {"spur, (z1 + z2)·m/2 = aw", proposal(180, 1.6, 0, 45, 180, 0), dsRight, vcX, 0, 0, dsCentr},
      {"spur, aw from the series above (z1 + z2)·m/2", proposal(100, 2, 0, 20, 79, 0.25), dsCentr, vcAw, 0, 0, dsCentr},
      {"helical, β makes aw", proposal(250, 2, helixFor(249, 2, 250), 60, 189, -0.074), dsCentr, vcX, -0.074, 0.074,
       dsRight},
      {"helical, its hand kept", proposal(250, 2, helixFor(249, 2, 250), 60, 189, -0.074), dsLeft, vcX, -0.074, 0.074,
       dsLeft},
      {"the pinion raised to 13 teeth", proposal(27, 1, 0, 13, 41, 4.0 / 13), dsCentr, vcX, 4.0 / 13, -4.0 / 13,
       dsCentr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testing::TempDir noTables;
    GearPairData d;
    ResetToDefaults(d);
    d.ModuleDir = noTables.path().string() + "/";
    d.Direction_Spiral = k.hand;
    d.Da1 = 80;  // a truncation of an earlier pair
    d.Da2 = 200;
    d.AskVariant = true;
    d.CalcStage = 3;
    d.KindOfProcess_1 = kpFrez;
    d.KindOfProcess_2 = kpGearShaperCutter;  // a cutter of the former module
    ProposalIntoGeometry(k.p, d);
    EXPECT_EQ(d.KindOfProcess_1, kpFrez);
    EXPECT_EQ(d.KindOfProcess_2, kpRack);
    EXPECT_EQ(d.VariantCalc, k.variant);
    EXPECT_EQ(d.X1, k.x1);
    EXPECT_EQ(d.X2, k.x2);
    EXPECT_EQ(d.Direction_Spiral, k.handAfter);
    EXPECT_EQ(d.Aw, k.p.Aw);
    EXPECT_EQ(d.Mn, k.p.Mn);
    EXPECT_EQ(d.Betn, k.p.Betn);
    EXPECT_EQ(d.Z1, k.p.Z1);
    EXPECT_EQ(d.Z2, k.p.Z2);
    EXPECT_EQ(d.B1, k.p.B1);
    EXPECT_EQ(d.B2, k.p.B2);
    EXPECT_EQ(d.Da1, 0);
    EXPECT_EQ(d.Da2, 0);
    EXPECT_FALSE(d.AskVariant);
    EXPECT_EQ(d.CalcStage, 0);
  }
}

TEST(ProposalIntoGeometry, OnlyACalculatedProposalIsTaken) {
  testing::TempDir noTables;
  GearPairData d;
  ResetToDefaults(d);
  ASSERT_EQ(ReadDataFile(d, std::string(ORTWAL_TEST_DATA_DIR) + "/strength/design_helical.ortwal_dat").status,
            ReadStatus::Ok);
  d.ModuleDir = noTables.path().string() + "/";
  ProjForm form(d);
  form.show();
  d.Z1 = 7;
  EXPECT_FALSE(form.takeIntoGeometry());
  EXPECT_EQ(d.Z1, 7);

  ASSERT_TRUE(form.calculate().empty());
  const GearPairData proposed = d;
  d.Z1 = 7;  // the geometry window changed the pair since
  ASSERT_TRUE(form.takeIntoGeometry());
  EXPECT_EQ(d.Z1, proposed.Z1);
  EXPECT_EQ(d.Aw, proposed.Aw);
  EXPECT_EQ(d.Betn, proposed.Betn);

  // A refusal forgets the proposal.
  form.edtNved.setValue(0);
  ASSERT_FALSE(form.calculate().empty());
  d.Z1 = 7;
  EXPECT_FALSE(form.takeIntoGeometry());
  EXPECT_EQ(d.Z1, 7);
}

}  // namespace
}  // namespace ortwal
