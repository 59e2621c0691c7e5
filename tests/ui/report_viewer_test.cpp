// The report viewer and the report layout on the offscreen platform: opening
// state, the scale list and items, paging, Esc, the close button on resize,
// saving and opening, PDF pages, and faulty templates.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/sample_record.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/report_viewer.h"

namespace ortwal {
namespace {

using Zoom = QPrintPreviewWidget::ZoomMode;
using View = QPrintPreviewWidget::ViewMode;

// A template of our own: `pages` pages, each with a Cyrillic heading, and the
// record's tooth numbers on the first.
std::string pagedTemplate(int pages) {
  std::string html = "<html><head><title>Проверочный отчет</title></head><body>"
                     "<h1>Страница 1</h1><p>Число зубьев: [Z1] и [Z2]</p>";
  for (int page = 2; page <= pages; ++page)
    html += "<h1 style=\"page-break-before: always\">Страница " + std::to_string(page) + "</h1>";
  return html + "</body></html>";
}

PreparedReport pagedReport(int pages) {
  const PreparedReport report = PrepareReportFromTemplate(pagedTemplate(pages), QStringLiteral("test.html"),
                                                          ReportKind::Geometry, testing::CompleteRecord(), {});
  EXPECT_FALSE(report.error) << report.error.message.toStdString();
  return report;
}

template <class T>
T* child(const QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A viewer on a report of `pages` pages, shown (not modally) at its opening size.
struct ShownViewer {
  TfrSCalcReport viewer;
  explicit ShownViewer(int pages) {
    viewer.setReport(pagedReport(pages));
    viewer.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  }
  QPrintPreviewWidget& preview() { return *viewer.preview(); }
  QComboBox& list() { return *child<QComboBox>(viewer, "cmbScale"); }
  QAction& item(const char* name) { return *child<QAction>(viewer, name); }
  void trigger(const char* name) { item(name).trigger(); }
  // The user's choice in the list: the list changes, then tells its handler.
  void choose(int index) {
    list().setCurrentIndex(index);
    emit list().activated(index);
  }
  // Which of the three scale items is checked ("" for none; "+"-joined if several).
  std::string checkedScaleItems() {
    std::string checked;
    for (const char* name : {"Scale100", "ScaleWidthPage", "ScaleAllPage"})
      if (item(name).isChecked()) checked += (checked.empty() ? "" : "+") + std::string(name);
    return checked;
  }
};

TEST(ReportViewer, OpensAtPageWidthWithTheToolBarInOrder) {
  ShownViewer v(2);
  EXPECT_EQ(v.viewer.objectName(), "TfrSCalcReport");
  EXPECT_EQ(v.viewer.windowTitle(), "Результаты расчета");
  EXPECT_EQ(v.preview().zoomMode(), Zoom::FitToWidth);
  EXPECT_EQ(v.list().currentText(), "По ширине страницы");
  EXPECT_EQ(v.checkedScaleItems(), "ScaleWidthPage");
  EXPECT_EQ(v.preview().pageCount(), 2);

  auto* bar = child<QToolBar>(v.viewer, "DialogMenu");
  EXPECT_EQ(bar->windowTitle(), "Диалоговое меню");
  QStringList order;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      order << "|";
    } else if (auto* list = qobject_cast<QComboBox*>(bar->widgetForAction(a))) {
      order << list->objectName();
    } else {
      order << a->objectName() + "=" + a->text();
      EXPECT_EQ(a->toolTip(), a->text() + " (" + a->shortcut().toString() + ")") << a->objectName().toStdString();
      EXPECT_FALSE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    }
  }
  EXPECT_EQ(order.join(' '), "SaveReport=Сохранить LoadReport=Открыть PrintReport=Печать | "
                             "Scale100=Страница целиком ScaleWidthPage=По ширине страницы ScaleAllPage=100% | "
                             "cmbScale | GoFirstReport=Перейти к первой странице "
                             "GoPriorPage=Перейти к предыдущей странице GoNextPage=Перейти к следующей странице "
                             "GoExitReport=Перейти к последней странице");

  QStringList entries;
  for (int i = 0; i < v.list().count(); ++i) entries << v.list().itemText(i);
  EXPECT_EQ(entries.join('|'), "200%|150%|100%|75%|50%|25%|10%|Страница целиком|По ширине страницы|Две страницы");
  EXPECT_EQ(v.list().toolTip(), "Выбор масштаба отображения отчета");
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(child<QAction>(v.viewer, "GoNextPage")->iconText(), "Вперед");
  EXPECT_EQ(child<QAction>(v.viewer, "GoNextPage")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  EXPECT_EQ(child<QPushButton>(v.viewer, "btnCancel")->text(), "Закрыть");
}

TEST(ReportViewer, ScaleListEntrySetsItsModeAndChecksOnlyItsItem) {
  struct Case {
    const char* entry;
    Zoom zoom;
    double factor;  // for custom zoom only
    View view;
    const char* checked;
  };
  // "Две страницы" early, so the entries after it must return to single pages.
  const Case cases[] = {
      {"Две страницы", Zoom::FitInView, 0, View::FacingPagesView, ""},
      {"200%", Zoom::CustomZoom, 2.0, View::SinglePageView, ""},
      {"150%", Zoom::CustomZoom, 1.5, View::SinglePageView, ""},
      {"100%", Zoom::CustomZoom, 1.0, View::SinglePageView, "ScaleAllPage"},
      {"75%", Zoom::CustomZoom, 0.75, View::SinglePageView, ""},
      {"50%", Zoom::CustomZoom, 0.5, View::SinglePageView, ""},
      {"25%", Zoom::CustomZoom, 0.25, View::SinglePageView, ""},
      {"10%", Zoom::CustomZoom, 0.1, View::SinglePageView, ""},
      {"Страница целиком", Zoom::FitInView, 0, View::SinglePageView, "Scale100"},
      {"По ширине страницы", Zoom::FitToWidth, 0, View::SinglePageView, "ScaleWidthPage"},
  };
  ShownViewer v(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Another item checked before, which the choice must clear.
    v.trigger(std::string(c.checked) == "Scale100" ? "ScaleAllPage" : "Scale100");
    const int index = v.list().findText(QString::fromUtf8(c.entry));
    ASSERT_GE(index, 0);
    v.choose(index);
    EXPECT_EQ(v.list().currentIndex(), index);
    EXPECT_EQ(v.preview().zoomMode(), c.zoom);
    if (c.zoom == Zoom::CustomZoom) {
      EXPECT_NEAR(v.preview().zoomFactor(), c.factor, 1e-9);
    }
    EXPECT_EQ(v.preview().viewMode(), c.view);
    EXPECT_EQ(v.checkedScaleItems(), c.checked);
  }
}

TEST(ReportViewer, ScaleItemSetsItsModeAndSelectsItsEntry) {
  struct Case {
    const char* item;
    Zoom zoom;
    const char* entry;
  };
  const Case cases[] = {
      {"Scale100", Zoom::FitInView, "Страница целиком"},
      {"ScaleAllPage", Zoom::CustomZoom, "100%"},
      {"ScaleWidthPage", Zoom::FitToWidth, "По ширине страницы"},
      {"ScaleWidthPage", Zoom::FitToWidth, "По ширине страницы"},  // again: stays checked
  };
  ShownViewer v(2);
  v.choose(TfrSCalcReport::TwoPages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    v.trigger(c.item);
    EXPECT_EQ(v.preview().zoomMode(), c.zoom);
    EXPECT_EQ(v.preview().viewMode(), View::SinglePageView);
    EXPECT_EQ(v.list().currentText(), c.entry);
    EXPECT_EQ(v.checkedScaleItems(), c.item);
  }
  v.trigger("ScaleAllPage");
  EXPECT_NEAR(v.preview().zoomFactor(), 1.0, 1e-9);
}

TEST(ReportViewer, PageCommandsMoveByOnePageAndStopAtTheEnds) {
  ShownViewer v(4);
  ASSERT_EQ(v.preview().pageCount(), 4);
  const std::pair<const char*, int> steps[] = {
      {"GoPriorPage", 1},   {"GoNextPage", 2},    {"GoNextPage", 3}, {"GoExitReport", 4},
      {"GoNextPage", 4},    {"GoPriorPage", 3},   {"GoFirstReport", 1},
  };
  EXPECT_EQ(v.preview().currentPage(), 1);
  for (const auto& [command, page] : steps) {
    v.trigger(command);
    EXPECT_EQ(v.preview().currentPage(), page) << command;
  }
  // The same by their keys, from the page itself.
  ASSERT_TRUE(testing::Activate(&v.viewer));
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_End, 4}, {Qt::Key_PageUp, 3}, {Qt::Key_Home, 1}, {Qt::Key_PageDown, 2}};
  for (const auto& [key, page] : keys) {
    QTest::keyClick(&v.preview(), key, Qt::ControlModifier);
    EXPECT_EQ(v.preview().currentPage(), page) << key;
  }
}

TEST(ReportViewer, EscClosesAsCancelledWhicheverControlHasTheFocus) {
  for (const char* name : {"cmbScale", "btnCancel", "Preview"}) {
    SCOPED_TRACE(name);
    TfrSCalcReport viewer;
    viewer.setReport(pagedReport(1));
    QTimer::singleShot(0, &viewer, [&viewer, name] {
      QWidget* control = viewer.findChild<QWidget*>(QString::fromLatin1(name));
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
    });
    QTimer::singleShot(5000, &viewer, [&viewer] { viewer.done(99); });  // fails instead of hanging
    EXPECT_EQ(viewer.exec(), QDialog::Rejected);
  }
}

TEST(ReportViewer, CloseButtonKeepsItsGapToTheRightEdgeAndClosesAsCancelled) {
  ShownViewer v(1);
  QPushButton* close = child<QPushButton>(v.viewer, "btnCancel");
  for (const QSize size : {QSize(640, 480), QSize(1300, 900), v.viewer.size()}) {
    v.viewer.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(close->x(), v.viewer.width() - close->width() - 20) << size.width();
  }
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(v.viewer.isVisible());
  EXPECT_EQ(v.viewer.result(), QDialog::Rejected);
}

// The file dialogs answered with `path`; the last request kept.
struct AnsweredFileDialogs {
  FileDialogRequest asked;
  explicit AnsweredFileDialogs(const QString& path) {
    SetFileDialogHook([this, path](const FileDialogRequest& r) -> std::optional<QString> {
      asked = r;
      return path;
    });
  }
  ~AnsweredFileDialogs() { SetFileDialogHook({}); }
};

TEST(ReportViewer, SavedPreparedReportOpensAsItWasAndPdfIsWritten) {
  QTemporaryDir dir;
  const QString prepared = dir.filePath("отчет.html");
  const QString pdf = dir.filePath("отчет.pdf");
  ShownViewer v(3);
  {
    AnsweredFileDialogs dialogs(prepared);
    v.trigger("SaveReport");
    EXPECT_TRUE(dialogs.asked.save);
    EXPECT_TRUE(dialogs.asked.filter.contains("(*.pdf)")) << dialogs.asked.filter.toStdString();
    EXPECT_TRUE(dialogs.asked.filter.contains("(*.html)")) << dialogs.asked.filter.toStdString();
  }
  EXPECT_FALSE(v.viewer.saveReportTo(pdf));
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5) == "%PDF-");

  ShownViewer reopened(1);
  {
    AnsweredFileDialogs dialogs(prepared);
    reopened.trigger("LoadReport");
    EXPECT_FALSE(dialogs.asked.save);
  }
  EXPECT_EQ(reopened.viewer.document().report().html, v.viewer.document().report().html);
  EXPECT_EQ(reopened.viewer.document().report().title, "Проверочный отчет");
  EXPECT_EQ(reopened.preview().pageCount(), 3);

  // A file that is no prepared report: the message, and the report shown stays.
  std::vector<MessageBoxShown> shown;
  ScopedMessageBoxHook answer([&shown](const MessageBoxShown& box) {
    shown.push_back(box);
    return QMessageBox::Ok;
  });
  QFile binary(dir.filePath("binary.html"));
  ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
  binary.write("\xff\xfe\x00<html>", 9);
  binary.close();
  for (const QString& path : {dir.filePath("none.html"), binary.fileName()}) {
    AnsweredFileDialogs dialogs(path);
    reopened.trigger("LoadReport");
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].text.contains("none.html")) << shown[0].text.toStdString();
  EXPECT_TRUE(shown[1].text.contains("binary.html")) << shown[1].text.toStdString();
  EXPECT_EQ(reopened.preview().pageCount(), 3);
}

// Runs a poppler tool on a file and gives its output.
QString poppler(const char* tool, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(tool), arguments);
  EXPECT_TRUE(process.waitForFinished(20000)) << tool;
  EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportDocument, PdfHasItsA4PagesEachNumberedWithTheirCount) {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  ReportDocument document(pagedReport(3));
  ASSERT_EQ(document.pageCount(), 3);
  ASSERT_FALSE(document.writePdf(path));

  const QString info = poppler("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Геометрический расчет\\n"))) << info.toStdString();
  for (int page = 1; page <= 3; ++page) {
    const QString n = QString::number(page);
    const QString text = poppler("pdftotext", {"-f", n, "-l", n, path, "-"});
    EXPECT_TRUE(text.contains("Страница " + n)) << text.toStdString();
    EXPECT_TRUE(text.contains("стр. " + n + " из 3")) << text.toStdString();
    if (page == 1) {
      EXPECT_TRUE(text.contains("Число зубьев: 21 и 64")) << text.toStdString();
    }
  }
}

TEST(ReportDocument, FaultyTemplateGivesItsErrorNamingTheFile) {
  QTemporaryDir dir;
  const std::string moduleDir = QDir(dir.path()).filesystemAbsolutePath().string() + "/";
  const GearPairData data = testing::CompleteRecord();
  const auto templateFile = [&](ReportKind kind) {
    const std::filesystem::path path = ReportTemplatePath(moduleDir, kind, Language::Russian);
    std::filesystem::create_directories(path.parent_path());
    return path;
  };
  // Strength: no file. Endurance: a directory in its place. Design: no UTF-8.
  // Geometry: a name the report does not know, filled all the same.
  std::filesystem::create_directories(templateFile(ReportKind::Endurance));
  std::ofstream(templateFile(ReportKind::Design)) << "<p>\xcf\xf0\xee\xe5\xea\xf2</p>";
  std::ofstream(templateFile(ReportKind::Geometry)) << "<p>[Z1] [NoSuchName] [Z2] [NoSuchName]</p>";

  struct Case {
    const char* name;
    ReportKind kind;
    ReportError::Kind error;
    bool ready;
    const char* mentions;
  };
  const Case cases[] = {
      {"missing", ReportKind::Strength, ReportError::Kind::TemplateMissing, false, "Ortwal_ST.html"},
      {"directory", ReportKind::Endurance, ReportError::Kind::TemplateUnreadable, false, "Ortwal_RS.html"},
      {"not UTF-8", ReportKind::Design, ReportError::Kind::TemplateUnreadable, false, "UTF-8"},
      {"unknown name", ReportKind::Geometry, ReportError::Kind::UnknownPlaceholders, true, "[NoSuchName]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedReport report = PrepareReport(moduleDir, c.kind, data, {});
    EXPECT_EQ(report.error.kind, c.error);
    EXPECT_EQ(report.ready(), c.ready);
    EXPECT_TRUE(report.error.message.contains(QString::fromUtf8(c.mentions))) << report.error.message.toStdString();
    EXPECT_EQ(report.title.isEmpty(), false);
  }
  const PreparedReport filled = PrepareReport(moduleDir, ReportKind::Geometry, data, {});
  EXPECT_EQ(filled.error.message.count("NoSuchName"), 1) << filled.error.message.toStdString();
  EXPECT_TRUE(filled.html.contains("21 [NoSuchName] 64")) << filled.html.toStdString();
}

TEST(ShowReport, FaultyTemplateIsReportedAndOnlyAFilledOneIsShown) {
  QTemporaryDir dir;
  GearPairData data = testing::CompleteRecord();
  data.ModuleDir = QDir(dir.path()).filesystemAbsolutePath().string() + "/";
  std::vector<QString> messages;
  ScopedMessageBoxHook answer([&messages](const MessageBoxShown& box) {
    messages.push_back(box.text);
    return QMessageBox::Ok;
  });

  // No template: the message instead of an empty viewer.
  EXPECT_EQ(ShowReport(nullptr, ReportKind::Geometry, data), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains("Ortwal_GM.html")) << messages[0].toStdString();

  // Unknown placeholders: the message, then the report in the viewer.
  const std::filesystem::path path = ReportTemplatePath(data.ModuleDir, ReportKind::Geometry, Language::Russian);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << pagedTemplate(2) << "[Unknown]";
  int pages = 0;
  auto shown = testing::WhenModal("TfrSCalcReport", [&pages](QWidget* viewer) {
    pages = static_cast<TfrSCalcReport*>(viewer)->preview()->pageCount();
    QTest::keyClick(viewer, Qt::Key_Escape);
  });
  EXPECT_EQ(ShowReport(nullptr, ReportKind::Geometry, data), QDialog::Rejected);
  EXPECT_TRUE(*shown);
  EXPECT_EQ(pages, 2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[1].contains("[Unknown]")) << messages[1].toStdString();
}

}  // namespace
}  // namespace ortwal
