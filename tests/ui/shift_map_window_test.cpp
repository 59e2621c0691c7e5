// "Выбор смещений" opened from the geometry window as a user opens it: the
// map drawn with the pair's points where the calculation puts them, a click
// moving the marker, "Принять" putting the shifts into the window's boxes (by
// centre distance along the line of the required sum), the exports.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "common/decimal_separator.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/call_files.h"
#include "forms/shift_map_texts.h"
#include "module/module_entry.h"
#include "render/shift_map_painter.h"
#include "ui/file_dialogs.h"
#include "ui/geometry_window.h"
#include "ui/modal_driver.h"
#include "ui/num_edit.h"
#include "ui/shift_map_window.h"

namespace ortwal {
namespace {

using testing::WhenModal;

// What the test does in the map window, and what it saw there.
struct InMap {
  std::function<void(ShiftMapWindow&, ShiftMapView&)> act;
  ShiftPoint chosen;
  ShiftMap map;
};

class ShiftMapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ModuleLoaded(ORTWAL_MODULE_DIR); }
  void TearDown() override {
    geometry.reset();
    QApplication::processEvents();
  }

  void showGeometry(TVariantCalc variant, const std::function<void(GearPairData&)>& more = {}) {
    record.ModuleDir = ORTWAL_MODULE_DIR;
    files.CallDataFile = dir.file("call.tas");
    geometry = std::make_unique<TFormGeom>(record, files);
    geometry->logic().resetControls();
    ResetToDefaults(record);
    testing::SpurPair2040(record);
    record.VariantCalc = variant;
    if (more) more(record);
    geometry->logic().reflectDataFile();
    geometry->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(geometry.get()));
  }

  // Opens the map by its button, runs `in.act` in it, then accepts it.
  void openMap(InMap& in) {
    const auto ran = WhenModal("ShiftMapWindow", [&](QWidget* w) {
      auto& window = *static_cast<ShiftMapWindow*>(w);
      auto* view = window.findChild<ShiftMapView*>("shiftMapView");
      ASSERT_NE(view, nullptr);
      ASSERT_NE(window.map(), nullptr);
      in.map = *window.map();
      in.act(window, *view);
      in.chosen = window.chosen();
      window.findChild<QPushButton*>("btnAccept")->click();
    });
    auto* button = geometry->findChild<QPushButton*>("sbShiftMap");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_TRUE(*ran);
  }

  NumEdit* box(const char* name) const { return geometry->findChild<NumEdit*>(name); }

  testing::TempDir dir;
  GearPairData record;
  CallFiles files;
  std::unique_ptr<TFormGeom> geometry;
};

void clickAt(ShiftMapView& view, ShiftPoint at) {
  QTest::mouseClick(&view, Qt::LeftButton, {}, view.pixelOf(at).toPoint());
}

// The colour of the pixel that holds a point (moved by `offset` pixels) in the view as drawn.
QColor drawnAt(ShiftMapView& view, ShiftPoint at, QPointF offset = {}) {
  const QImage image = view.grab().toImage();
  const QPointF pixel = view.pixelOf(at) + offset;
  return image.pixelColor(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())));
}

TEST_F(ShiftMapWindowTest, ByShiftsAClickMovesTheMarkerAndAcceptPutsBothShifts) {
  const testing::ScopedDecimalSeparator comma(',');  // the comma of a Russian locale
  showGeometry(vcX);
  box("edtX_1")->setValue(0.1);
  InMap in;
  QString status, chosenText;
  in.act = [&](ShiftMapWindow& window, ShiftMapView& view) {
    EXPECT_EQ(window.chosen(), window.map()->current);
    // The pair's points are drawn where the map's calculation puts them.
    EXPECT_LT(qGray(drawnAt(view, window.map()->current).rgb()), 100);  // the black cross of the mark
    EXPECT_EQ(drawnAt(view, window.map()->strengthEqual), ShiftMapMarkColour(ShiftMapMark::strengthEqual));
    clickAt(view, {0.62, 0.41});
    EXPECT_NEAR(window.chosen().x1, 0.62, 0.005);  // a pixel is about 0.005 wide
    EXPECT_NEAR(window.chosen().x2, 0.41, 0.005);
    EXPECT_EQ(drawnAt(view, window.chosen(), {9, 0}), ShiftMapMarkColour(ShiftMapMark::chosen));
    QTest::mouseMove(&view, view.pixelOf({0.2, 0.3}).toPoint());
    status = window.findChild<QLabel*>("lblValues")->text();
    chosenText = window.findChild<QLabel*>("lblChosen")->text();
  };
  openMap(in);
  EXPECT_EQ(in.map.current, (ShiftPoint{0.1, 0}));
  EXPECT_TRUE(status.startsWith("x1 = 0,") && status.contains(QString::fromUtf8("εα = ")) && status.contains("aw = "))
      << status.toStdString();
  EXPECT_TRUE(chosenText.contains(QString::fromStdString("x1 = " + ShiftMapNumber(in.chosen.x1, 3))));
  EXPECT_DOUBLE_EQ(box("edtX_1")->value(), in.chosen.x1);
  EXPECT_DOUBLE_EQ(box("edtX_2")->value(), in.chosen.x2);
  EXPECT_EQ(record.X1, in.chosen.x1);
}

TEST_F(ShiftMapWindowTest, ByCentreDistanceTheChoiceKeepsToTheRequiredSum) {
  showGeometry(vcAw, [](GearPairData& r) { r.Aw = 61; });
  InMap in;
  in.act = [&](ShiftMapWindow& window, ShiftMapView& view) {
    ASSERT_TRUE(window.map()->fixedSum);
    // Nothing given on the second page: the calculation's strength-equal split.
    EXPECT_EQ(window.map()->current, window.map()->strengthEqual);
    clickAt(view, {0.9, 0.6});  // off the line: the nearest point of it
    const ShiftPoint on = OnShiftSum({0.9, 0.6}, *window.map()->fixedSum);
    EXPECT_NEAR(window.chosen().x1, on.x1, 0.005);
    EXPECT_NEAR(window.chosen().x1 + window.chosen().x2, *window.map()->fixedSum, 1e-12);
  };
  openMap(in);
  EXPECT_DOUBLE_EQ(box("edtX_1e")->value(), in.chosen.x1);
  EXPECT_NEAR(box("edtX_2e")->value(), in.chosen.x2, 5e-4);

  // The second page takes them as they are, their sum being the required one.
  auto* pages = geometry->findChild<QTabWidget*>("pcMain");
  pages->setCurrentIndex(1);
  ASSERT_EQ(pages->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(box("edtX_1e")->value(), in.chosen.x1);
  EXPECT_NEAR(box("edtXE")->value(), *in.map.fixedSum, 5e-4);
  EXPECT_NEAR(record.X1 + record.X2, *in.map.fixedSum, 2e-3);

  // Opened again from the first page, the map starts from these shifts.
  pages->setCurrentIndex(0);
  InMap again;
  again.act = [](ShiftMapWindow&, ShiftMapView&) {};
  openMap(again);
  EXPECT_DOUBLE_EQ(again.map.current.x1, in.chosen.x1);
}

TEST_F(ShiftMapWindowTest, ExportsBothPictures) {
  showGeometry(vcX);
  InMap in;
  QString asked;
  in.act = [&](ShiftMapWindow& window, ShiftMapView&) {
    for (const char* name : {"btnExportSvg", "btnExportPng"}) {
      const QString path = QString::fromStdString(dir.file(name[9] == 'S' ? "map.svg" : "map.png"));
      SetFileDialogHook([&](const FileDialogRequest& request) {
        asked += request.filter;
        return std::optional<QString>(path);
      });
      window.findChild<QPushButton*>(name)->click();
      SetFileDialogHook(nullptr);
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
      const QByteArray head = file.read(8);
      EXPECT_TRUE(head.startsWith(name[9] == 'S' ? QByteArray("<?xml") : QByteArray("\x89PNG"))) << name;
    }
  };
  openMap(in);
  EXPECT_TRUE(asked.contains("*.svg") && asked.contains("*.png"));
  EXPECT_EQ(QImage(QString::fromStdString(dir.file("map.png"))).size(), QSize(1600, 1000));
}

TEST_F(ShiftMapWindowTest, NotAvailableByTipDiameters) {
  showGeometry(vcDa, [](GearPairData& r) {
    r.Da1 = 44;
    r.Da2 = 84;
  });
  EXPECT_TRUE(geometry->findChild<QTabWidget*>("pcMain")->isTabEnabled(1));  // complete, but by tips
  EXPECT_FALSE(geometry->findChild<QPushButton*>("sbShiftMap")->isEnabled());
}

}  // namespace
}  // namespace ortwal
