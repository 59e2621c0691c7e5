// The tooth form and mesh window: what it draws, the roll slider moving the
// contact along the line of action, the views, the part under the pointer,
// and the exports; and its button in the geometry window.
#include "ui/tooth_form_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "common/calculated_fixture.h"
#include "common/temp_dir.h"
#include "entry/tooth_form_record.h"
#include "render/report_document.h"
#include "ui/file_dialogs.h"

namespace ortwal {
namespace {

class ToothFormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<ToothFormWindow>(MeshInputFromRecord(testing::CalculatedFixture("helical_shaper.ortwal_dat")));
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override { SetFileDialogHook({}); }

  template <class T = QWidget>
  T* find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  testing::TempDir dir;
  std::unique_ptr<ToothFormWindow> window;
};

TEST_F(ToothFormWindowTest, RollMovesTheContactAlongTheLineOfAction) {
  ASSERT_TRUE(window->mesh().ok);
  ASSERT_EQ(window->scene().outlines.size(), 2u);
  EXPECT_TRUE(window->scene().outlines[0].closed);
  const Point2 n1 = window->scene().interference[0];
  const auto rho = [&] {
    // The contact nearest the pitch point, as its distance from N1.
    double best = 1e9;
    const Point2 p = window->scene().pitchPoint;
    double nearest = 0;
    for (const Point2& c : window->scene().contacts) {
      const double d = std::hypot(c.x - p.x, c.y - p.y);
      if (d < best) {
        best = d;
        nearest = std::hypot(c.x - n1.x, c.y - n1.y);
      }
    }
    return nearest;
  };
  auto* slider = find<QSlider>("sldRoll");
  const double before = rho();
  const double turnedBefore = window->scene().outlines[0].points[0].x;
  slider->setValue(slider->maximum() / 4);
  EXPECT_NEAR(window->roll_rad(), window->mesh().pitchRoll_rad / 4, 1e-12);
  EXPECT_NEAR(rho() - before, window->mesh().circles[0].base * window->roll_rad(), 1e-9);
  EXPECT_NE(window->scene().outlines[0].points[0].x, turnedBefore) << "gear 1 turned";
  EXPECT_FALSE(find<QLabel>("lblRoll")->text().isEmpty());
}

TEST_F(ToothFormWindowTest, ToothViewsAndThePartUnderThePointer) {
  find<QAction>("actTooth2")->trigger();
  EXPECT_EQ(window->view(), ToothFormWindow::View::Tooth2);
  ASSERT_EQ(window->scene().outlines.size(), 1u);
  EXPECT_EQ(window->scene().outlines[0].gear, 2);
  EXPECT_FALSE(window->scene().pair);
  EXPECT_FALSE(find<QSlider>("sldRoll")->isEnabled());

  // The pointer over the middle of the tooth's right flank: the status line names it.
  auto* canvas = find<MeshCanvas>("meshCanvas");
  const std::vector<ProfilePoint>& flank = window->mesh().forms[1].flank;
  const ProfilePoint& p = flank[flank.size() * 3 / 4];
  const QPoint at = canvas->viewTransform().map(QPointF(p.x, p.y)).toPoint();
  QTest::mouseMove(canvas, at);
  const QString status = find<QLabel>("lblStatus")->text();
  EXPECT_TRUE(status.startsWith(QString::fromUtf8("Колесо: эвольвента, r = "))) << status.toStdString();
  EXPECT_GE(window->paintOptions().highlightOutline, 0);

  find<QAction>("actPair")->trigger();
  EXPECT_EQ(window->scene().outlines.size(), 2u);
}

TEST_F(ToothFormWindowTest, WheelZoomsAboutThePointerAndFitRestores) {
  auto* canvas = find<MeshCanvas>("meshCanvas");
  const QTransform fitted = canvas->viewTransform();
  const QPointF at(300, 200);
  const QPointF model = fitted.inverted().map(at);
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  const QTransform zoomed = canvas->viewTransform();
  EXPECT_NEAR(std::sqrt(zoomed.determinant() / fitted.determinant()), 1.44, 1e-9);
  const QPointF still = zoomed.map(model);
  EXPECT_NEAR(still.x(), at.x(), 1e-6);
  EXPECT_NEAR(still.y(), at.y(), 1e-6);
  find<QAction>("actFit")->trigger();
  EXPECT_EQ(canvas->viewTransform(), fitted);
}

TEST_F(ToothFormWindowTest, ExportsWriteDxfSvgAndPng) {
  struct Row {
    const char* action;
    const char* file;
    QByteArray start;
  };
  const Row rows[] = {
      {"actExportDxf", "pair.dxf", "0\nSECTION\n2\nHEADER\n"},
      {"actExportSvg", "pair.svg", "<?xml"},
      {"actExportPng", "pair.png", "\x89PNG"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const QString path = QString::fromStdString(dir.file(row.file));
    QString asked;
    SetFileDialogHook([&](const FileDialogRequest& request) -> std::optional<QString> {
      asked = request.defaultSuffix;
      return path;
    });
    find<QAction>(row.action)->trigger();
    EXPECT_EQ(QStringLiteral("pair.") + asked, QString::fromLatin1(row.file));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(row.start));
    if (QString::fromLatin1(row.file).endsWith(QLatin1String(".svg"))) {
      QXmlStreamReader xml(bytes);
      int polylines = 0;
      while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("polyline")) ++polylines;
      EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
      EXPECT_GT(polylines, 2);
    }
  }
}

// The geometry report draws the pair as image resources of its document, and a
// saved prepared report keeps them inside as data URLs.
TEST(GeometryReportFigure, LaidOutAndSavedWithTheReport) {
  GearPairData d = testing::CalculatedFixture("undercut.ortwal_dat");
  d.ModuleDir = ORTWAL_MODULE_DIR;
  const PreparedReport report = PrepareReport(d.ModuleDir, ReportKind::Geometry, d, CurrentReportContext(d));
  ASSERT_TRUE(report.ready()) << report.error.message.toStdString();
  ASSERT_EQ(report.figures.size(), 2u);
  for (const ReportFigure& figure : report.figures) EXPECT_TRUE(report.html.contains(figure.name));
  const ReportDocument document(report);
  for (const char* name : {"ortwal-mesh:teeth", "ortwal-mesh:pair"}) {
    const QImage image = document.textDocument().resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).value<QImage>();
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_GT(image.width(), 640) << "painted larger than laid out, for print";
  }

  testing::TempDir dir;
  const QString saved = QString::fromStdString(dir.file("geometry.html"));
  ASSERT_FALSE(WritePreparedReport(report, saved));
  const PreparedReport read = ReadPreparedReport(saved);
  EXPECT_FALSE(read.html.contains(QLatin1String("ortwal-mesh:")));
  EXPECT_EQ(read.html.count(QLatin1String("src=\"data:image/png;base64,")), 2);
  EXPECT_EQ(ReportDocument(read).pageCount(), document.pageCount());
}

}  // namespace
}  // namespace ortwal
