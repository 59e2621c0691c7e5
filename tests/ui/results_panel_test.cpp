// The results pages of the calculation windows driven as a user drives them:
// the panels hold what the batch tool prints for the same file, a failed check
// is red and says so, Ctrl+C copies tab-separated lines, changed inputs empty
// the panel, and a design proposal taken into the geometry calculates there as
// the batch tool's written proposal does.
#include "ui/results_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/fixture_call.h"
#include "entry/geometry_json.h"
#include "module/module_entry.h"
#include "support/json_writer.h"
#include "support/text.h"
#include "ui/calc_windows.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/module_call.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::WhenModal;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

const QColor kRed(200, 0, 0), kGreen(0, 128, 0);

QByteArray runTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(ORTWAL_MODULE_DIR "ortwal-calc"), arguments);
  EXPECT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return tool.readAllStandardOutput();
}

// The rows of the batch tool's summary: "  caption, unit   value [value]", by
// caption; a caption printed twice ("верхнее отклонение, мм") is left out.
QMap<QString, QStringList> summaryRows(const QByteArray& output) {
  static const QRegularExpression row(QStringLiteral("^  +(\\S.*?)  +(\\S.*?)(?:  +(\\S.*))?$"));
  QMap<QString, QStringList> rows;
  QStringList twice;
  for (const QString& line : QString::fromUtf8(output).split(QChar('\n'))) {
    const QRegularExpressionMatch m = row.match(line);
    if (!m.hasMatch()) continue;
    const QString caption = m.captured(1).toLower();
    if (rows.contains(caption)) twice << caption;
    rows[caption] = m.captured(3).isEmpty() ? QStringList{m.captured(2)} : QStringList{m.captured(2), m.captured(3)};
  }
  for (const QString& caption : twice) rows.remove(caption);
  return rows;
}

// A call of the module on a copy of a fixture of tests/data, read as "Чтение" reads it.
struct Session : testing::FixtureCall {
  explicit Session(const char* fixture)
      : FixtureCall(std::string(ORTWAL_TEST_DATA_DIR) + "/" + fixture + ".ortwal_dat", ORTWAL_MODULE_DIR) {}
};

ResultsPanel* panelOf(const QWidget* window) { return window->findChild<ResultsPanel*>("pnlResults"); }

// The window's calculation as a user makes it, its report closed; the panel then shown.
ResultsPanel* calculateIn(QDialog* window, const char* command) {
  window->show();
  auto report = WhenModal("TfrSCalcReport", testing::CloseDialog);
  window->findChild<QAction*>(command)->trigger();
  EXPECT_TRUE(*report);
  return panelOf(window);
}

ResultsPanel* geometryInWindow(Session& s) {
  TFormGeom& w = *s.call->geometry;
  w.show();
  auto* pages = w.findChild<QTabWidget*>("pcMain");
  pages->setCurrentIndex(1);  // entering the second page prepares the mesh
  w.findChild<QAction*>("siCalc")->trigger();
  EXPECT_EQ(pages->currentWidget()->objectName(), "tsResults");
  return panelOf(&w);
}

struct Calculation {
  const char* command;
  const char* fixture;
  std::function<ResultsPanel*(Session&)> run;
  int rowsAlsoInTheSummary;  // at least
};

const Calculation kCalculations[] = {
    {"geometry", "geometry/helical_shaper", geometryInWindow, 30},
    {"geometry", "geometry/undercut", geometryInWindow, 30},
    {"strength", "strength/strength_helical",
     [](Session& s) {
       s.geometryDone();
       return calculateIn(s.call->strength.get(), "btnCalc");
     },
     8},
    {"endurance", "strength/endurance_planetary",
     [](Session& s) {
       s.strengthDone();
       return calculateIn(s.call->resource.get(), "btnCalc");
     },
     5},
    {"design", "strength/design_helical", [](Session& s) { return calculateIn(s.call->design.get(), "siCalc"); }, 10},
};

class ResultsPanels : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
};

TEST_F(ResultsPanels, HoldWhatTheBatchToolPrintsForTheSameFile) {
  for (const Calculation& k : kCalculations) {
    SCOPED_TRACE(k.fixture);
    Session s(k.fixture);
    ResultsPanel* panel = k.run(s);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->hasResults());
    const QMap<QString, QStringList> summary =
        summaryRows(runTool({u(k.command), u(std::string(ORTWAL_TEST_DATA_DIR) + "/" + k.fixture + ".ortwal_dat")}));
    int matched = 0;
    for (const ResultRow& row : panel->model()->table().rows) {
      const QString caption = (u(row.caption) + (row.unit.empty() ? QString() : ", " + u(row.unit))).toLower();
      if (!summary.contains(caption)) continue;
      ++matched;
      const QStringList& printed = summary[caption];
      for (std::size_t i = 0; i < row.values.size(); ++i)  // the design's one contact ratio stands for both gears
        EXPECT_EQ(u(row.values[i].value).toLower().toStdString(),
                  printed[static_cast<qsizetype>(i) % printed.size()].toLower().toStdString())
            << row.caption;
    }
    EXPECT_GE(matched, k.rowsAlsoInTheSummary);
  }

  // The accuracy tolerances the summary leaves out, against the golden JSON.
  Session s("geometry/helical_shaper");
  const ResultsPanel* panel = geometryInWindow(s);
  QFile json(QStringLiteral(ORTWAL_TEST_DATA_DIR "/geometry/helical_shaper.json"));
  ASSERT_TRUE(json.open(QIODevice::ReadOnly));
  const QJsonObject results = QJsonDocument::fromJson(json.readAll()).object()["results"].toObject();
  const std::pair<const char*, const char*> tolerances[] = {{"Fr", "Fr (радиальное биение зубчатого венца)"},
                                                            {"fpt", "fpt (отклонение шага)"},
                                                            {"Fb", "Fβ (погрешность направления зуба)"}};
  for (const auto& [key, caption] : tolerances) {
    for (const ResultRow& row : panel->model()->table().rows) {
      if (row.caption != caption) continue;
      for (int gear : {1, 2}) {
        const double golden = results[QString("%1%2").arg(key).arg(gear)].toDouble();
        EXPECT_EQ(row.values[static_cast<std::size_t>(gear - 1)].value, FixedText(golden, 0, 4)) << key << gear;
      }
    }
  }
}

TEST_F(ResultsPanels, AFailedCheckIsRedAndWorded) {
  struct Case {
    const char* fixture;
    const char* caption;
    int column;
    const char* shown;
    QColor colour;
    const char* whose;
  };
  const Case cases[] = {
      {"geometry/undercut", "Коэффициент смещения x", ResultsTableModel::kGear1, "0.000 — подрезание", kRed,
       "шестерня"},
      {"geometry/undercut", "Отсутствие подрезания (x ≥ xmin)", ResultsTableModel::kGear1, "не выполнено", kRed,
       "шестерня"},
      {"geometry/undercut", "Отсутствие подрезания (x ≥ xmin)", ResultsTableModel::kGear2, "выполнено", kGreen,
       "колесо"},
      {"strength/strength_helical", "Отношение σHP / σH", ResultsTableModel::kGear2, "0.626 — не обеспечена", kRed,
       "колесо"},
      {"strength/strength_helical", "Отношение σHP / σH", ResultsTableModel::kGear1, "1.147 — обеспечена", kGreen,
       "шестерня"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.fixture) + " " + k.caption);
    Session s(k.fixture);
    const Calculation& calculation =
        *std::find_if(std::begin(kCalculations), std::end(kCalculations),
                      [&](const Calculation& c) { return c.fixture == std::string_view(k.fixture); });
    const ResultsTableModel* model = calculation.run(s)->model();
    EXPECT_EQ(model->headerData(ResultsTableModel::kGear1, Qt::Horizontal, Qt::DisplayRole), u("Шестерня"));
    EXPECT_EQ(model->headerData(ResultsTableModel::kGear2, Qt::Horizontal, Qt::DisplayRole), u("Колесо"));
    int line = 0;
    while (line < model->rowCount() && !(model->rowAt(line) && model->rowAt(line)->caption == k.caption)) ++line;
    ASSERT_LT(line, model->rowCount());
    const QModelIndex cell = model->index(line, k.column);
    EXPECT_EQ(cell.data().toString(), u(k.shown));
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), k.colour);
    // What a screen reader says of the cell alone: the quantity and whose it is.
    const QString description = cell.data(Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(description.startsWith(u(k.caption) + ": " + u(k.whose))) << description.toStdString();
  }
}

TEST_F(ResultsPanels, CopyPutsTabSeparatedLinesOnTheClipboard) {
  Session s("geometry/helical_shaper");
  ResultsPanel* panel = geometryInWindow(s);
  QTableView* view = panel->view();
  view->setFocus();
  QApplication::clipboard()->clear();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);  // nothing selected: every line
  const QString all = QApplication::clipboard()->text();
  EXPECT_EQ(all, u(ResultTableText(panel->model()->table())));
  EXPECT_TRUE(
      all.startsWith(u("Основные параметры передачи\nПередаточное число u\t\t2.47826\n"
                       "Межосевое расстояние aw\tмм\t123.504\n")));
  EXPECT_TRUE(all.contains(u("\nЧисло зубьев z\t\t23\t57\n")));
  EXPECT_TRUE(all.contains(u("\nНаименьшее отклонение EWms\tмм\tнет данных\tнет данных\n")));

  // Selected lines alone, by Ctrl+C or the context menu's "Копировать".
  view->selectionModel()->select(panel->model()->index(8, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view->selectionModel()->select(panel->model()->index(10, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const QString selected = u("Коэффициент смещения x\t\t0.300\t-0.100\nДиаметры зубчатых колес\n");
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), selected);
  QApplication::clipboard()->clear();
  auto* copy = view->findChild<QAction*>("miCopyResults");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), u("Копировать"));
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), selected);
}

bool saysNotCalculated(const ResultsPanel* panel) {
  return !panel->hasResults() && panel->model()->rowCount() == 1 &&
         panel->model()->index(0, 0).data().toString() == u("не рассчитано");
}

TEST_F(ResultsPanels, EmptyWhenTheInputsChangeOrTheCalculationIsRefused) {
  struct Case {
    const char* name;
    std::size_t calculation;  // in kCalculations
    std::function<void(Session&)> change;
    bool empties;
  };
  const auto typeInto = [](QWidget* window, const char* box, const char* text) {
    auto* edit = window->findChild<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  };
  const auto page = [](QDialog* window, const char* pages, int index) {
    window->findChild<QTabWidget*>(pages)->setCurrentIndex(index);
  };
  const Case cases[] = {
      {"second page visited, nothing changed", 0, [&](Session& s) { page(s.call->geometry.get(), "pcMain", 1); },
       false},
      {"accuracy of the second page", 0,
       [&](Session& s) {
         page(s.call->geometry.get(), "pcMain", 1);
         s.call->geometry->findChild<QLineEdit*>("EditGearStep_2")->setText(u("7-C"));
       },
       true},
      {"tooth number of the first page", 0,
       [&](Session& s) {
         page(s.call->geometry.get(), "pcMain", 0);
         typeInto(s.call->geometry.get(), "edtZ1", "24");
       },
       true},
      {"the window shown anew", 0,
       [](Session& s) {
         s.call->geometry->close();
         s.call->geometry->show();
       },
       true},
      {"strength inputs looked at", 2, [&](Session& s) { page(s.call->strength.get(), "PageControl1", 0); }, false},
      {"torque of the strength check", 2,
       [&](Session& s) {
         page(s.call->strength.get(), "PageControl1", 0);
         typeInto(s.call->strength.get(), "edtTh", "600");
       },
       true},
      {"a refused strength check", 2,
       [](Session& s) {
         s.call->strength->logic().edtTypGear.setValue(9);
         ScopedMessageBoxHook answer([](const MessageBoxShown&) { return QMessageBox::Ok; });
         s.call->strength->findChild<QAction*>("btnCalc")->trigger();
       },
       true},
      {"a geometry calculated since", 2,
       [](Session& s) {
         s.call->strength->close();
         s.geometryDone();
         s.call->strength->show();
       },
       true},
      {"a regime of the endurance changed", 3,
       [&](Session& s) {
         page(s.call->resource.get(), "PageControl1", 1);
         auto* grid = s.call->resource->findChild<QTableView*>("DBGridEH");
         grid->setCurrentIndex(grid->model()->index(0, 0));
         QTest::keyClicks(grid, QStringLiteral("1"));
       },
       true},
      {"design inputs looked at", 4, [&](Session& s) { page(s.call->design.get(), "PageControl1", 0); }, false},
      {"gear ratio of the design", 4,
       [&](Session& s) {
         page(s.call->design.get(), "PageControl1", 0);
         typeInto(s.call->design.get(), "edtU", "3.55");
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Calculation& calculation = kCalculations[k.calculation];
    Session s(calculation.fixture);
    ResultsPanel* panel = calculation.run(s);
    ASSERT_TRUE(panel->hasResults());
    k.change(s);
    auto* pages = qobject_cast<QTabWidget*>(panel->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(panel->parentWidget());
    EXPECT_EQ(saysNotCalculated(panel), k.empties);
    EXPECT_EQ(panel->hasResults(), !k.empties);
    if (QPushButton* take = panel->window()->findChild<QPushButton*>("btnProposalToGeometry")) {
      EXPECT_EQ(take->isEnabled(), !k.empties);
    }
  }
}

// The record's geometry results as the batch tool's JSON gives them.
QJsonObject geometryResults(const GearPairData& d) {
  JsonWriter json;
  json.beginObject();
  WriteGeometryResultsJson(json, d);
  json.endObject();
  return QJsonDocument::fromJson(QByteArray::fromStdString(json.str())).object();
}

TEST_F(ResultsPanels, AProposalTakenIntoTheGeometryCalculatesThereAsTheBatchToolsWrittenProposal) {
  for (const char* fixture : {"strength/design_spur", "strength/design_helical"}) {
    SCOPED_TRACE(fixture);
    Session s(fixture);
    QString proposedAw, calculatedAw;
    bool calculated = false;
    // Leaving after the unwritten calculation asks to save: not now.
    const ScopedMessageBoxHook dontSave([](const MessageBoxShown& box) {
      return box.buttons & QMessageBox::Cancel ? QMessageBox::No : QMessageBox::Ok;
    });
    WhenModal("TMainForm", [&](QWidget* main) {
      WhenModal("TFormProj", [&](QWidget* design) {
        auto report = WhenModal("TfrSCalcReport", testing::CloseDialog);
        design->findChild<QAction*>("siCalc")->trigger();
        EXPECT_TRUE(*report);
        proposedAw = panelOf(design)->model()->index(1, ResultsTableModel::kGear1).data().toString();
        WhenModal("TFormGeom", [&](QWidget* geometry) {
          geometry->findChild<QTabWidget*>("pcMain")->setCurrentIndex(1);
          geometry->findChild<QAction*>("siCalc")->trigger();
          calculated = geometry->findChild<QAction*>("siCalcOk")->isEnabled();
          calculatedAw = panelOf(geometry)->model()->index(2, ResultsTableModel::kGear1).data().toString();
          geometry->findChild<QAction*>("siCalcOk")->trigger();  // ends the call
        });
        auto* take = design->findChild<QPushButton*>("btnProposalToGeometry");
        ASSERT_TRUE(take->isEnabled());
        take->click();
      });
      main->findChild<QPushButton*>("btnProjCalc")->click();
    });
    s.call->exec();
    ASSERT_TRUE(calculated);
    EXPECT_FALSE(proposedAw.isEmpty());
    EXPECT_EQ(calculatedAw, proposedAw);  // the series centre distance, to the printed digit
    EXPECT_EQ(s.d.CalcStage, 1);

    // The batch tool's design written into the file, then its geometry: the same pair.
    runTool({"design", u(s.file), "--write"});
    const QJsonObject batch =
        QJsonDocument::fromJson(runTool({"geometry", u(s.file), "--json"})).object()["results"].toObject();
    const QJsonObject window = geometryResults(s.d);
    ASSERT_FALSE(batch.isEmpty());
    EXPECT_EQ(window.keys(), batch.keys());
    for (const QString& key : batch.keys()) {
      if (!batch[key].isDouble()) {
        EXPECT_EQ(window[key], batch[key]) << key.toStdString();
        continue;
      }
      const double a = window[key].toDouble(), b = batch[key].toDouble();
      EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(1.0, std::fabs(b))) << key.toStdString();
    }
  }
}

}  // namespace
}  // namespace ortwal
