// Page breaks of the laid-out reports: headings stay with what they head, a
// table's header row with its first row, no row is split, and a table that
// runs on is continued under its header row.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "common/sample_record.h"
#include "render/report_document.h"

namespace ortwal {
namespace {

// Where each line of a laid-out document falls, read afresh from the layout.
struct PageView {
  struct Line {
    double top, bottom;
    int page;
    int heading;               // heading level, 0 for none
    const QTextTable* table;   // the table of a cell's line
    int row;
  };
  std::vector<Line> lines;
  double pageHeight;

  explicit PageView(const QTextDocument& d) : pageHeight(d.pageSize().height()) {
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      if (!layout || b.text().trimmed().isEmpty()) continue;
      const double top = d.documentLayout()->blockBoundingRect(b).top();
      const QTextTable* table = QTextCursor(b).currentTable();
      const int row = table ? table->cellAt(QTextCursor(b)).row() : -1;
      for (int i = 0; i < layout->lineCount(); ++i) {
        const double y = top + layout->lineAt(i).y();
        lines.push_back({y, y + layout->lineAt(i).height(), static_cast<int>(std::floor(y / pageHeight)),
                         b.blockFormat().headingLevel(), table, row});
      }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
  }

  // What breaks the rules, one text per fault.
  std::vector<std::string> faults() const {
    std::vector<std::string> found;
    std::map<std::pair<const QTextTable*, int>, std::set<int>> rowPages;
    std::map<const QTextTable*, std::set<int>> tablePages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& l = lines[i];
      const bool lastOfPage = i + 1 == lines.size() || lines[i + 1].page != l.page;
      if (l.heading > 0 && lastOfPage && i + 1 < lines.size())
        found.push_back("a heading ends page " + std::to_string(l.page + 1));
      if (l.table) {
        rowPages[{l.table, l.row}].insert(l.page);
        tablePages[l.table].insert(l.page);
      }
    }
    for (const auto& [row, pages] : rowPages) {
      if (pages.size() > 1)
        found.push_back("row " + std::to_string(row.second) + " split from page " + std::to_string(*pages.begin() + 1));
      const int headerRows = row.first->format().headerRowCount();
      if (row.second == 0 && headerRows > 0 && row.first->rows() > headerRows &&
          rowPages[{row.first, headerRows}] != pages)
        found.push_back("a header row alone on page " + std::to_string(*pages.begin() + 1));
    }
    for (const auto& [table, pages] : tablePages)
      if (pages.size() > 1 && table->format().headerRowCount() == 0)
        found.push_back("a table continued without its header row on page " + std::to_string(*pages.rbegin() + 1));
    return found;
  }
};

// The long case: a helical pair, one gear cut by a shaper cutter, 100 load regimes.
GearPairData longCase() {
  GearPairData d = testing::CompleteRecord();
  d.Betn = 12.5;
  d.KindOfProcess_2 = kpGearShaperCutter;
  d.Regimes.resize(100);
  for (std::size_t i = 0; i < d.Regimes.size(); ++i) {
    LoadRegime& r = d.Regimes[i];
    r.TH_K = r.TH_I = 50.0 + static_cast<double>(i);
    r.NVED = 980;
    r.QUANCYCLE = 10.0 + static_cast<double>(i);
    r.SIGHR = 400;
    r.SIGFR_1 = r.SIGFR_2 = 60;
  }
  d.QuanRegime = 100;
  return d;
}

TEST(ReportPages, EachModuleReportOfTheLongCaseKeepsThePageRules) {
  for (ReportKind kind : {ReportKind::Geometry, ReportKind::Strength, ReportKind::Endurance, ReportKind::Design}) {
    SCOPED_TRACE(ReportTitle(kind));
    const PreparedReport report = PrepareReport(ORTWAL_MODULE_DIR, kind, longCase(), {});
    ASSERT_TRUE(report.ready()) << report.error.message.toStdString();
    const ReportDocument document(report);
    EXPECT_GT(document.pageCount(), kind == ReportKind::Endurance ? 3 : 0);
    EXPECT_EQ(PageView(document.textDocument()).faults(), std::vector<std::string>{});
    EXPECT_TRUE(PageBreakFaults(document.textDocument()).empty());
  }
}

// Made-up pages that break every rule without the mending: a heading at the
// foot of the first page, a three-line row across the next break, a header
// row that would be left alone.
TEST(ReportPages, FaultsAreMendedByBreaksAndTablesContinuedUnderTheirHeader) {
  const auto filler = [](int paragraphs) {
    std::string html;
    for (int i = 0; i < paragraphs; ++i) html += "<p>Строка " + std::to_string(i) + "</p>";
    return html;
  };
  std::string table = "<table border=\"1\"><thead><tr><th>Параметр</th><th>Значение</th></tr></thead>";
  for (int r = 0; r < 60; ++r)
    table += "<tr><td>Ряд " + std::to_string(r) + "<br>вторая<br>третья</td><td>" + std::to_string(r) + "</td></tr>";
  table += "</table>";
  for (int lead = 30; lead < 60; lead += 3) {
    SCOPED_TRACE(lead);
    const std::string html = "<html><body>" + filler(lead) + "<h2>Раздел</h2>" + table + "<h3>Итог</h3>" +
                             table + "</body></html>";
    PreparedReport report;
    report.html = QString::fromStdString(html);
    const ReportDocument document(report);
    EXPECT_EQ(PageView(document.textDocument()).faults(), std::vector<std::string>{});
    EXPECT_TRUE(PageBreakFaults(document.textDocument()).empty());

    // Every row of the two tables is there once per table; only header rows are copied.
    const QString text = document.textDocument().toRawText();
    for (int r = 0; r < 60; ++r)
      EXPECT_EQ(text.count(QStringLiteral("Ряд %1\u2028").arg(r)), 2) << r;
  }
}

}  // namespace
}  // namespace ortwal
