// Filling of report templates, and the module's four templates against their reports.
#include "report/report_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/calculated_pair.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"

namespace ortwal {
namespace {

const ReportContext kContext{.moduleTitle = "Ortwal 5.5", .date = "22.12.2026"};

TEST(FillReportTemplate, EscapesValuesAndBreaksSubjectLines) {
  GearPairData d = testing::CompleteRecord();
  d.S = "Привод <A&B>\r\n\"Ступень 1\"\n";
  d.Mater_Gears_1 = "Сталь 40Х <ТВЧ>";
  d.Betn = 8.25;
  const FilledReport r = FillReportTemplate(
      "<p title=\"x\">[ModuleTitle], [ReportDate]</p><p>[Subject]</p><td>[Mater_Gears_1]</td><td>[Betn]</td>",
      ReportKind::Strength, d, kContext);
  EXPECT_EQ(r.html,
            "<p title=\"x\">Ortwal 5.5, 22.12.2026</p><p>Привод &lt;A&amp;B&gt;<br>&quot;Ступень 1&quot;</p>"
            "<td>Сталь 40Х &lt;ТВЧ&gt;</td><td>  8°15'00&quot;</td>");
  EXPECT_TRUE(r.unknownPlaceholders.empty());
}

TEST(FillReportTemplate, KeepsAndListsUnansweredPlaceholders) {
  const GearPairData d = testing::CompleteRecord();
  const FilledReport r = FillReportTemplate(
      "[Z1] [z1] [Nope_2] [z1] [TH_K] [Alftw] [] [мм] [a b] [x-y] a[1 [Z2]", ReportKind::Design, d, kContext);
  EXPECT_EQ(r.html, "21 [z1] [Nope_2] [z1] [TH_K] [Alftw] [] [мм] [a b] [x-y] a[1 64");
  EXPECT_EQ(r.unknownPlaceholders, (std::vector<std::string>{"z1", "Nope_2", "TH_K", "Alftw"}));
}

TEST(FillReportTemplate, RepeatsTheRegimeBlockPerRow) {
  GearPairData d = testing::CompleteRecord();  // two regimes, the second without TH_I
  const std::string html =
      "<table><!--REGIMES--><tr><td>[N]</td><td>[TH_K]</td><td>[TH_I]</td><td>[Z1]</td></tr><!--/REGIMES--></table>"
      "<p>[N]</p>";
  FilledReport r = FillReportTemplate(html, ReportKind::Endurance, d, kContext);
  EXPECT_EQ(r.html,
            "<table><tr><td>1</td><td> 1500.000</td><td> 1500.000</td><td>21</td></tr>"
            "<tr><td>2</td><td>  750.250</td><td></td><td>21</td></tr></table><p>[N]</p>");
  EXPECT_EQ(r.unknownPlaceholders, std::vector<std::string>{"N"});  // outside the block a row has no number

  d.Regimes.clear();
  r = FillReportTemplate(html, ReportKind::Endurance, d, kContext);
  EXPECT_EQ(r.html, "<table></table><p>[N]</p>");

  // Without its closing mark the block is no block: filled once, the mark kept.
  r = FillReportTemplate("<!--REGIMES-->[Z2] [N]", ReportKind::Endurance, d, kContext);
  EXPECT_EQ(r.html, "<!--REGIMES-->64 [N]");
}

TEST(FillReportTemplate, ConditionalBlocksFollowTheirVariables) {
  GearPairData d = testing::CompleteRecord();
  d.MissingTolerances.clear();  // [MissingTolerances] empty: its block is left out
  struct Case { const char* what; const char* html; const char* filled; std::vector<std::string> unknown; };
  const Case cases[] = {
      {"printed", "a<!--IF Subject-->[Z1]<!--/IF Subject-->b", "a21b", {}},
      {"left out", "a<!--IF MissingTolerances-->[Z1]<!--/IF MissingTolerances-->b", "ab", {}},
      {"nested", "<!--IF Subject-->1<!--IF MissingTolerances-->2<!--/IF MissingTolerances-->3<!--/IF Subject-->",
       "13", {}},
      {"a typo left out is still found", "<!--IF MissingTolerances-->[Z9]<!--/IF MissingTolerances-->", "", {"Z9"}},
      {"an unknown condition is printed", "<!--IF Nope-->[Z2]<!--/IF Nope-->", "64", {"Nope"}},
      {"no closing mark: a plain comment", "<!--IF MissingTolerances-->[Z2]", "<!--IF MissingTolerances-->64", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FilledReport r = FillReportTemplate(c.html, ReportKind::Geometry, d, kContext);
    EXPECT_EQ(r.html, c.filled);
    EXPECT_EQ(r.unknownPlaceholders, c.unknown);
  }
  // A regime block inside a printed block repeats as anywhere.
  const FilledReport r = FillReportTemplate("<!--IF Subject--><!--REGIMES-->[N];<!--/REGIMES--><!--/IF Subject-->",
                                            ReportKind::Endurance, d, kContext);
  EXPECT_EQ(r.html, "1;2;");
}

TEST(ReportTemplate, PathsAndTitles) {
  struct Case { ReportKind kind; const char* path; const char* title; };
  const Case cases[] = {
      {ReportKind::Geometry, "/opt/ortwal/Forms/Report/Ortwal_GM.html", "Геометрический расчет"},
      {ReportKind::Strength, "/opt/ortwal/Forms/Report/Ortwal_ST.html",
       "Расчет на прочность при действии максимальной нагрузки"},
      {ReportKind::Endurance, "/opt/ortwal/Forms/Report/Ortwal_RS.html", "Расчет на выносливость"},
      {ReportKind::Design, "/opt/ortwal/Forms/Report/Ortwal_PR.html", "Проектный расчет"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportTemplatePath("/opt/ortwal/", c.kind, Language::Russian), c.path);
    EXPECT_EQ(ReportTitle(c.kind), c.title);
    // The English templates have the same names, one folder down.
    std::string english = c.path;
    english.insert(english.rfind('/'), "/en");
    EXPECT_EQ(ReportTemplatePath("/opt/ortwal/", c.kind, Language::English), english);
  }
  EXPECT_EQ(ReportTemplatePath("/opt/ortwal", ReportKind::Geometry, Language::Russian),
            "/opt/ortwal/Forms/Report/Ortwal_GM.html");
}

// The module's own templates: a placeholder its report does not answer is a
// typo, and a variable of the report missing from its template is a gap.
// The English templates are held to the same, with their titles through the
// English dictionary.
TEST(ReportTemplate, ModuleTemplatesUseExactlyTheirReportsVariables) {
  const std::string moduleDir = ORTWAL_TEMPLATES_DIR "/../../";  // the sources' data/ stands for the module directory
  for (const Language language : {Language::Russian, Language::English})
  for (ReportKind kind : {ReportKind::Geometry, ReportKind::Strength, ReportKind::Endurance, ReportKind::Design}) {
    ASSERT_TRUE(LoadLanguage(moduleDir, language) || language == Language::Russian);
    const std::string path = ReportTemplatePath(moduleDir, kind, language);
    SCOPED_TRACE(path);
    const std::string html = testing::ReadBytes(path);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<title>" + ReportTitle(kind) + "</title>"), std::string::npos);

    const FilledReport r = FillReportTemplate(html, kind, testing::CompleteRecord(), kContext);
    EXPECT_TRUE(r.unknownPlaceholders.empty()) << ::testing::PrintToString(r.unknownPlaceholders);

    const auto answered = ReportVariableNames(kind);
    std::vector<std::string> names(answered.begin(), answered.end());
    names.insert(names.end(), {"ModuleTitle", "ReportDate"});
    if (kind == ReportKind::Endurance)
      names.insert(names.end(), {"N", "TH_K", "TH_I", "NVED", "QUANCYCLE", "SIGHR", "SIGFR_1", "SIGFR_2"});
    // A variable is used as a placeholder or as the condition of a block.
    for (const auto& name : names)
      EXPECT_TRUE(html.find("[" + name + "]") != std::string::npos ||
                  html.find("<!--IF " + name + "-->") != std::string::npos)
          << name;
    EXPECT_EQ(html.find("<script"), std::string::npos);
  }
  LoadLanguage(moduleDir, Language::Russian);
}

// The geometry report prints its inspection block only after an inspection.
TEST(ReportTemplate, GeometryReportPrintsTheInspectionWhenMeasured) {
  const std::string html =
      testing::ReadBytes(ReportTemplatePath(ORTWAL_TEMPLATES_DIR "/../../", ReportKind::Geometry, Language::Russian));
  GearPairData d = testing::CalculatedPair(15);
  FilledReport r = FillReportTemplate(html, ReportKind::Geometry, d, kContext);
  EXPECT_EQ(r.html.find("Контроль размеров"), std::string::npos);

  d.Inspection.gears[1].M = d.Mr2 - 0.2;
  r = FillReportTemplate(html, ReportKind::Geometry, d, kContext);
  EXPECT_TRUE(r.unknownPlaceholders.empty()) << ::testing::PrintToString(r.unknownPlaceholders);
  EXPECT_NE(r.html.find("2.8. Контроль размеров изготовленных колес"), std::string::npos);
  EXPECT_NE(r.html.find("По размеру по шарикам"), std::string::npos);
  EXPECT_EQ(r.html.find("По длине общей нормали"), std::string::npos);  // nothing measured over the common normal
  EXPECT_EQ(r.html.find("Боковой зазор передачи"), std::string::npos);  // one gear measured
}

}  // namespace
}  // namespace ortwal
