// The slide control as drawn into images, and the arrangement scheme dialog:
// its drawing under the click areas, clicks, double clicks and the result.
#include "ui/arrangement_dialog.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

#include "common/temp_dir.h"
#include "modal_driver.h"
#include "support/slide.h"
#include "render/slide_view.h"

namespace ortwal {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QPoint px(SlidePixel p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// In a 111 × 111 control with margin 5, bounds 0..100 give scale 1 and
// offsets 5: slide point (x, y) is pixel (x + 5, y + 5).
constexpr QSize kUnitControl{111, 111};
const std::string kUnitBounds = "{VEKSLD,GB,0,0,100,100,";

const QRgb kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255);

QImage drawn(const std::string& text, QSize size = kUnitControl) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  QPainter painter(&image);
  DrawSlideText(painter, size, SlideLook(), text);
  return image;
}

// The bounding box of the pixels that pass `test`.
QRect ink(const QImage& image, const std::function<bool(QRgb)>& test) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}
bool notWhite(QRgb c) { return c != kWhite; }

int countInRow(const QImage& image, int y, QRgb colour) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

// A .RES file of the published layout with one named data entry.
std::string resWithSlide(const std::u16string& name, const std::string& data) {
  const auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
  };
  std::string id = le(0xFFFF, 2) + le(10, 2);
  for (char16_t c : name) id += le(c, 2);
  id += le(0, 2);
  id.resize((id.size() + 3) / 4 * 4, '\0');
  const std::string tail = id + le(0, 4) + le(0x1030, 2) + le(0x0419, 2) + le(0, 4) + le(0, 4);
  std::string bytes =
      le(0, 4) + le(32, 4) + le(0xFFFF, 2) + le(0, 2) + le(0xFFFF, 2) + le(0, 2) + std::string(16, '\0');
  bytes += le(static_cast<uint32_t>(data.size()), 4) + le(static_cast<uint32_t>(8 + tail.size()), 4) + tail + data;
  return bytes;
}

TEST(SlideView, LinesTakeThePaletteColoursAndTextsTheFontColour) {
  const QImage image = drawn(kUnitBounds +
                             "LN,0,10,100,10,SC,12,LN,0,50,100,50,LS,2,1,LN,0,90,100,90,"
                             "MA,30,60,TZ,20,TX,\"88\\0\",END_SLD}");
  EXPECT_EQ(countInRow(image, 15, kBlue), 101) << "the starting pen, palette entry 9";
  EXPECT_EQ(countInRow(image, 55, kRed), 101) << "\"SC\",12: pure red";
  const int dashDot = countInRow(image, 95, kRed);
  EXPECT_GT(dashDot, 30);
  EXPECT_LT(dashDot, 95) << "dash-dot has gaps";

  bool redElsewhere = false, maroon = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (y != 55 && y != 95) redElsewhere |= c == kRed;
      maroon |= qRed(c) > 100 && qRed(c) < 160 && qGreen(c) < 50 && qBlue(c) < 50;
    }
  EXPECT_FALSE(redElsewhere) << "\"SC\" leaves the text colour alone";
  EXPECT_TRUE(maroon) << "the text in the font's colour, 128, 0, 0";
}

TEST(SlideView, ArcsRunCounterClockwiseOnTheScreenAndCirclesClose) {
  // Centre pixel (55, 55), radius 40: from east to north is the upper right quarter.
  const QImage arc = drawn(kUnitBounds + "AR1,50,50,40,90,50,50,10");
  const auto drawnNear = [](const QImage& image, QPoint p) {
    return ink(image.copy(QRect(p - QPoint(3, 3), QSize(7, 7))), notWhite).isValid();
  };
  EXPECT_TRUE(drawnNear(arc, {83, 27})) << "upper right";
  EXPECT_FALSE(drawnNear(arc, {27, 27})) << "upper left";
  EXPECT_FALSE(drawnNear(arc, {27, 83})) << "lower left";
  EXPECT_FALSE(drawnNear(arc, {83, 83})) << "lower right";

  const QImage circle = drawn(kUnitBounds + "CR,50,50,40");
  for (QPoint p : {QPoint(83, 27), QPoint(27, 27), QPoint(27, 83), QPoint(83, 83)}) EXPECT_TRUE(drawnNear(circle, p));
  EXPECT_EQ(circle.pixel(55, 55), kWhite) << "never filled";
}

TEST(SlideView, VerticalTextIsTurnedCounterClockwise) {
  // "W" carries more ink than the dots after it: the text's start shows where it begins.
  const auto halves = [](const QImage& image, bool vertical) {
    const QRect box = ink(image, notWhite);
    int first = 0, second = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        if (image.pixel(x, y) == kWhite) continue;
        const bool start = vertical ? y > box.center().y() : x < box.center().x();
        (start ? first : second)++;
      }
    return std::pair{box, first > second};
  };
  const std::string text = "MA,20,80,TZ,14,TX,\"W....\\0\"";
  const auto [across, acrossStart] = halves(drawn(kUnitBounds + "TS,0," + text), false);
  const auto [up, upStart] = halves(drawn(kUnitBounds + "TS,1," + text), true);
  EXPECT_GT(across.width(), across.height());
  EXPECT_TRUE(acrossStart) << "horizontal text begins on the left";
  EXPECT_GT(up.height(), up.width());
  EXPECT_TRUE(upStart) << "vertical text begins at the bottom and reads upwards";
  EXPECT_LE(up.bottom(), 85 + 2) << "it rises from its position";
}

TEST(SlideView, MissingSlidesShowSlideNotFound) {
  TVekSlide view;
  EXPECT_EQ(view.size(), QSize(120, 120));
  EXPECT_EQ(view.Margin(), 5);
  EXPECT_EQ(view.colour(), QColor(255, 255, 255));
  EXPECT_EQ(view.fontColour(), QColor(128, 0, 0));
  EXPECT_TRUE(view.font().italic());
  const auto rendered = [&view] {
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    return image;
  };
  EXPECT_FALSE(ink(rendered(), notWhite).isValid()) << "no name, nothing drawn";

  testing::TempDir dir;
  testing::WriteBytes(dir.file("x.res"), resWithSlide(u"PLAIN", "GB,0,0,1,1,END_SLD}"));
  const QFontMetrics metrics(view.font());
  struct Case {
    const char* name;
    QString slide, resFile;
  };
  const Case cases[] = {
      {"a name the module lacks", "NOSUCH", ""},
      {"the module's slide while .RES files are asked for", "ORTWAL", QString::fromStdString(dir.file("x.res"))},
      {"data that is no slide", "PLAIN", QString::fromStdString(dir.file("x.res"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.setResFileName(c.resFile);
    view.setSlideName(c.slide);
    const QRect box = ink(rendered(), notWhite);
    ASSERT_TRUE(box.isValid());
    EXPECT_GE(box.left(), 1);
    EXPECT_LE(box.left(), 3);
    EXPECT_GE(box.top(), 1);
    EXPECT_LE(box.top(), 1 + metrics.ascent() / 2);
    EXPECT_NEAR(box.width(), metrics.horizontalAdvance("Slide not found"), 4);
  }
}

TEST(SlideView, ResFileNameTakesOnlyResFilesAndDrawsTheirSlides) {
  testing::TempDir dir;
  testing::WriteBytes(dir.file("pics.res"), resWithSlide(u"PIC", kUnitBounds + "SC,12,LN,0,50,100,50,END_SLD}"));
  TVekSlide view;
  view.resize(kUnitControl);
  const QString res = QString::fromStdString(dir.file("pics.res"));
  view.setResFileName(res);
  EXPECT_EQ(view.ResFileName(), res);
  view.setResFileName(QString::fromStdString(dir.file("pics.txt")));
  EXPECT_EQ(view.ResFileName(), res) << "refused, the old value kept";
  view.setResFileName(QString::fromStdString(dir.path().string() + "/*.RES"));
  EXPECT_EQ(view.ResFileName().right(5), "*.RES") << "a mask";

  view.setSlideName("pic");
  QImage image(view.size(), QImage::Format_RGB32);
  view.render(&image);
  EXPECT_EQ(countInRow(image, 55, kRed), 101);
}

TEST(SlideView, NullImagesAndExtremeSlidesAreSurvived) {
  QImage null;
  QPainter inactive(&null);
  DrawSlideText(inactive, null.size(), SlideLook(), kUnitBounds + "LN,0,0,1,1,TX,\"a\\0\"");
  PaintSlide(inactive, null.size(), SlideLook(), "ORTWAL");

  // Far-off dashed lines, a giant circle and font: drawn in bounded time.
  const QImage image =
      drawn(kUnitBounds +
            "LS,2,1,LN,-2147483648,-2147483648,2147483647,2147483647,LS,0,0,LN,-2147483648,50,2147483647,50,"
            "CR,0,0,2147483647,AR1,0,0,2147483647,1,0,0,1,TZ,2147483647,MA,0,0,TX,\"big\\1\",TS,1,TX,\"up\\0\"");
  EXPECT_GE(countInRow(image, 55, kBlue), 110) << "the line across the control";
}

TEST(ArrangementDialog, IsSetUpAsTheModuleShowsIt) {
  TdlgChoiceTypGear dlg;
  EXPECT_EQ(dlg.objectName(), "TdlgChoiceTypGear");
  EXPECT_EQ(dlg.windowTitle(), u("Варианты схем расположения передачи"));
  EXPECT_EQ(dlg.minimumSize(), QSize(762, 511));
  EXPECT_EQ(dlg.maximumSize(), QSize(762, 511));
  const auto* help = dlg.findChild<QShortcut*>("helpShortcut");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->property("helpTopic").toInt(), 132);

  EXPECT_EQ(dlg.Panel1->geometry(), QRect(4, 6, 751, 418));
  EXPECT_EQ(dlg.VekSlide1->parentWidget(), dlg.Panel1);
  EXPECT_EQ(dlg.VekSlide1->geometry(), QRect(1, 1, 749, 416));
  EXPECT_EQ(dlg.VekSlide1->SlideName(), "ORTWAL");
  EXPECT_TRUE(dlg.VekSlide1->font().italic());
  EXPECT_EQ(dlg.VekSlide1->fontColour(), QColor(128, 0, 0));
  for (const SchemeArea& area : kSchemeAreas) {
    const auto* label = dlg.Panel1->findChild<QLabel*>(area.name);
    ASSERT_NE(label, nullptr) << area.name;
    EXPECT_EQ(label->geometry(), area.rect) << area.name;
    EXPECT_TRUE(label->text().isEmpty()) << "transparent";
  }

  EXPECT_EQ(dlg.lblTypGear->text(), u("Вариант схемы расположения передачи"));
  EXPECT_EQ(dlg.edtTypGear->objectName(), "edtTypGear");
  EXPECT_EQ(dlg.edtTypGear->minimum(), 1);
  EXPECT_EQ(dlg.edtTypGear->maximum(), 7);
  EXPECT_EQ(dlg.btnOk->text(), u("ОК"));
  EXPECT_TRUE(dlg.btnOk->isDefault());
  EXPECT_EQ(dlg.btnCancel->text(), u("Отмена"));
  EXPECT_EQ(dlg.Bevel1->frameShape(), QFrame::HLine);
}

// The module's slide and the area table belong together: every scheme number
// drawn lies in the one area that chooses it, and nothing leaves the view.
TEST(ArrangementDialog, EachAreaLiesOverTheSchemeItChooses) {
  const auto slide = FindSlide("ortwal");
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->substr(0, 8), "{VEKSLD,");
  EXPECT_EQ(QByteArray::fromStdString(*slide).trimmed().right(8), "END_SLD}");
  const std::vector<std::string> tokens = TokenizeSlide(*slide);
  const auto bounds = std::find(tokens.begin(), tokens.end(), "GB");
  ASSERT_GE(std::distance(bounds, tokens.end()), 5);
  EXPECT_EQ(std::vector(bounds + 1, bounds + 5), (std::vector<std::string>{"4", "14", "724", "371"}));

  const QRect view(0, 0, 749, 416);
  const QPoint inPanel(1, 1);
  std::map<std::string, int> numbersIn;
  int texts = 0;
  for (const SlideElement& element : RunSlide(tokens, {749, 416, 5})) {
    if (const auto* line = std::get_if<SlideLineElement>(&element)) {
      EXPECT_TRUE(view.contains(px(line->from)) && view.contains(px(line->to)));
      EXPECT_TRUE(line->pen.colour == 0 || line->pen.colour == 1) << line->pen.colour;
      EXPECT_EQ(line->pen.width_px, 1);
      EXPECT_TRUE(line->pen.style == SlideLineStyle::Solid || line->pen.style == SlideLineStyle::DashDot);
    } else if (const auto* e = std::get_if<SlideEllipseElement>(&element)) {
      EXPECT_TRUE(view.contains(QRect(px(e->topLeft), px(e->bottomRight))));
    } else {
      const auto& text = std::get<SlideTextElement>(element);
      ++texts;
      const QPoint at = px(text.at) + inPanel;
      int areas = 0;
      for (const SchemeArea& area : kSchemeAreas) {
        if (!area.rect.contains(at)) continue;
        ++areas;
        ++numbersIn[area.name];
        EXPECT_EQ(text.text, std::to_string(area.scheme)) << area.name;
      }
      EXPECT_EQ(areas, 1) << "number " << text.text;
    }
  }
  EXPECT_EQ(texts, 9);
  for (const SchemeArea& area : kSchemeAreas) {
    EXPECT_EQ(numbersIn[area.name], 1) << area.name;
    EXPECT_TRUE(QRect(QPoint(0, 0), TdlgChoiceTypGear::kPanelRect.size()).contains(area.rect)) << area.name;
    for (const SchemeArea& other : kSchemeAreas)
      if (&other != &area) {
        EXPECT_FALSE(area.rect.intersects(other.rect)) << area.name << " " << other.name;
      }
  }
}

TEST(ArrangementDialog, AClickOnAnAreaSetsItsScheme) {
  TdlgChoiceTypGear dlg;
  dlg.show();
  for (const SchemeArea& area : kSchemeAreas) {
    dlg.edtTypGear->setValue(area.scheme % 7 + 1);
    QTest::mouseClick(dlg.Panel1->findChild<QLabel*>(area.name), Qt::LeftButton);
    EXPECT_EQ(dlg.edtTypGear->value(), area.scheme) << area.name;
  }
  EXPECT_TRUE(dlg.isVisible()) << "a single click keeps the dialog open";
  dlg.edtTypGear->setValue(1);
  QTest::mouseClick(dlg.Panel1->findChild<QLabel*>("Label6"), Qt::RightButton);
  EXPECT_EQ(dlg.edtTypGear->value(), 1) << "the left button only";
}

TEST(ArrangementDialog, ChooseArrangementGivesTheSchemeOnlyOnDa) {
  const auto area = [](QWidget* dlg, const char* name) { return dlg->findChild<QLabel*>(name); };
  struct Case {
    const char* name;
    int current;
    std::function<void(QWidget*)> act;
    std::optional<int> result;
  };
  const Case cases[] = {
      {"double click on the lower area of scheme 3", 6,
       [&](QWidget* dlg) { QTest::mouseDClick(area(dlg, "Label31"), Qt::LeftButton); }, 3},
      {"\"Да\" without a click keeps the current scheme", 4,
       [](QWidget* dlg) { QTest::mouseClick(dlg->findChild<QPushButton*>("btnOk"), Qt::LeftButton); }, 4},
      {"a click, then \"Да\"", 4,
       [&](QWidget* dlg) {
         QTest::mouseClick(area(dlg, "Label7"), Qt::LeftButton);
         QTest::mouseClick(dlg->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
       },
       7},
      {"a click, then \"Отмена\"", 4,
       [&](QWidget* dlg) {
         QTest::mouseClick(area(dlg, "Label1"), Qt::LeftButton);
         QTest::mouseClick(dlg->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
       },
       std::nullopt},
      {"the close box", 2, [](QWidget* dlg) { dlg->close(); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int shown = 0;
    const auto acted = testing::WhenModal("TdlgChoiceTypGear", [&](QWidget* dlg) {
      shown = dlg->findChild<QSpinBox*>("edtTypGear")->value();
      c.act(dlg);
    });
    EXPECT_EQ(ChooseArrangement(nullptr, c.current), c.result);
    EXPECT_TRUE(*acted);
    EXPECT_EQ(shown, c.current) << "the box opens at the caller's scheme";
  }
}

TEST(ArrangementDialog, RendersTheSchemes) {
  TdlgChoiceTypGear dlg;
  dlg.show();
  const QImage image = dlg.grab().toImage();
  if (const char* copy = std::getenv("ORTWAL_ARRANGEMENT_PNG")) image.save(QString::fromLocal8Bit(copy));
  // Black outlines and navy axes in every cell of the table.
  const QPoint panel = TdlgChoiceTypGear::kPanelRect.topLeft();
  for (const SchemeArea& area : kSchemeAreas) {
    const QImage cell = image.copy(area.rect.translated(panel));
    EXPECT_TRUE(ink(cell, [](QRgb c) { return c == qRgb(0, 0, 0); }).isValid()) << area.name;
    EXPECT_TRUE(ink(cell, [](QRgb c) { return c == qRgb(0, 0, 128); }).isValid()) << area.name;
  }
}

}  // namespace
}  // namespace ortwal
