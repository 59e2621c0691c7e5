// The slide control: lookup in the module's resources or .RES files, and the
// rendering of the core's slide elements with QPainter.
#include "render/slide_view.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <type_traits>

#include "support/codepage.h"
#include "support/slide.h"

// The slides are compiled into the static ortwal_ui; the registration must be
// referenced from here, or the linker leaves it out of the module.
static void registerSlideResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(slides);
    return true;
  }();
  (void)registered;
}

namespace ortwal {
namespace {

const QString kNotFound = QStringLiteral("Slide not found");

Qt::PenStyle qtStyle(SlideLineStyle style) {
  switch (style) {
    case SlideLineStyle::Dotted:
      return Qt::DotLine;
    case SlideLineStyle::DashDot:
      return Qt::DashDotLine;
    case SlideLineStyle::Dashed:
      return Qt::DashLine;
    case SlideLineStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

QPen qtPen(const SlidePen& pen) {
  const SlideRgb c = kSlidePalette[static_cast<std::size_t>(pen.colour)];
  return QPen(QColor(c.red, c.green, c.blue), pen.width_px, qtStyle(pen.style));
}

QPointF at(SlidePixel p) { return {p.x, p.y}; }

void drawTopLeft(QPainter& p, QPointF topLeft, const QString& text) {
  p.drawText(topLeft + QPointF(0, QFontMetricsF(p.font(), p.device()).ascent()), text);
}

// Size 0 of "TZ" leaves the height to the font system: the application's default.
void setSize(QFont& font, int points) {
  if (points > 0) {
    font.setPointSize(points);
    return;
  }
  const QFont standard;
  if (standard.pointSizeF() > 0)
    font.setPointSizeF(standard.pointSizeF());
  else
    font.setPixelSize(standard.pixelSize());
}

void drawText(QPainter& p, const SlideTextElement& e, const SlideLook& look) {
  QFont font = look.font;
  if (e.fontHeight_px) setSize(font, SlideFontPointSize(*e.fontHeight_px, p.device()->logicalDpiY()));
  const int digitHeight = QFontMetrics(font, p.device()).size(Qt::TextSingleLine, QStringLiteral("8")).height();
  const int t = SlideTextOffset(e.sizeValue, e.scale, digitHeight);
  if (e.symbolFont) {
    QString face = font.family();
    const qsizetype gost = face.indexOf(QLatin1String("GOST"));
    face = gost >= 0 ? face.replace(gost, 4, QStringLiteral("Symbol")) : QStringLiteral("Symbol type A");
    font.setFamilies({face});
  }
  const QString text = QString::fromStdString(e.text);
  if (!e.vertical) {
    p.setFont(font);
    drawTopLeft(p, at(e.at) + QPointF(0, t), text);
    return;
  }
  // A rotated font keeps only these attributes, and bold is 700 or 400.
  QFont rotated(font.families());
  if (font.pointSizeF() > 0)
    rotated.setPointSizeF(font.pointSizeF());
  else
    rotated.setPixelSize(font.pixelSize());
  rotated.setItalic(font.italic());
  rotated.setUnderline(font.underline());
  rotated.setStrikeOut(font.strikeOut());
  rotated.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
  p.save();
  p.setFont(rotated);
  p.translate(at(e.at) + QPointF(t, 0));
  p.rotate(-90);  // counter-clockwise on the screen: the text reads upwards
  drawTopLeft(p, {0, 0}, text);
  p.restore();
}

void notFound(QPainter& p, const SlideLook& look) {
  p.setFont(look.font);
  p.setPen(look.fontColour);
  drawTopLeft(p, {1, 1}, kNotFound);
}

}  // namespace

QFont DefaultSlideFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("GOST type A"))) {
    font.setFamilies({QStringLiteral("GOST type A")});
  } else if (QFontDatabase::hasFamily(QStringLiteral("osifont"))) {
    font.setFamilies({QStringLiteral("osifont")});
  } else {
    font.setFamilies({QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
  }
  font.setItalic(true);
  font.setPointSize(10);
  return font;
}

std::optional<std::string> FindSlide(const QString& name, const QString& resFileName) {
  if (name.isEmpty()) return std::nullopt;
  std::string text;
  if (!resFileName.isEmpty()) {
    text = FindSlideInResFiles(QFile::encodeName(resFileName).toStdString(), Utf8ToCp1251(name.toStdString()))
               .value_or(std::string());
  } else {
    registerSlideResources();
    // A path would reach outside the slides.
    if (name.contains(QLatin1Char('/'))) return std::nullopt;
    QFile file(QStringLiteral(":/slides/") + name.toUpper());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    text.resize(std::min(text.size(), text.find('\0')));
  }
  if (text.empty()) return std::nullopt;
  return text;
}

void DrawSlideText(QPainter& painter, QSize size, const SlideLook& look, std::string_view text) {
  const std::vector<std::string> tokens = TokenizeSlide(text);
  const bool slide = IsSlide(tokens);
  const std::vector<SlideElement> elements =
      slide ? RunSlide(tokens, {size.width(), size.height(), look.margin}) : std::vector<SlideElement>();
  if (!painter.isActive()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setBackgroundMode(Qt::TransparentMode);
  if (!slide) notFound(painter, look);
  for (const SlideElement& element : elements) {
    std::visit(
        [&](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, SlideLineElement>) {
            painter.setPen(qtPen(e.pen));
            painter.drawLine(QLineF(at(e.from), at(e.to)));
          } else if constexpr (std::is_same_v<E, SlideEllipseElement>) {
            painter.setPen(qtPen(e.pen));
            const QRectF box(at(e.topLeft), at(e.bottomRight));
            if (e.arc)
              painter.drawArc(box, qRound(e.arc->start_deg * 16), qRound(e.arc->span_deg * 16));
            else
              painter.drawEllipse(box);
          } else {
            painter.setPen(look.fontColour);
            drawText(painter, e, look);
          }
        },
        element);
  }
  painter.restore();
}

void PaintSlide(QPainter& painter, QSize size, const SlideLook& look, const QString& name, const QString& resFileName) {
  if (!painter.isActive()) return;
  painter.fillRect(QRect(QPoint(0, 0), size), look.colour);
  if (name.isEmpty()) return;
  if (const auto text = FindSlide(name, resFileName)) {
    DrawSlideText(painter, size, look, *text);
  } else {
    painter.save();
    notFound(painter, look);
    painter.restore();
  }
}

TVekSlide::TVekSlide(QWidget* parent) : QWidget(parent) {
  setFont(DefaultSlideFont());
  resize(kDefaultSize);
}

void TVekSlide::setSlideName(const QString& name) {
  if (name == slideName_) return;
  slideName_ = name;
  update();
}

void TVekSlide::setMargin(int margin_px) {
  if (margin_px == margin_) return;
  margin_ = margin_px;
  update();
}

void TVekSlide::setResFileName(const QString& name) {
  if (name == resFileName_) return;
  if (!IsAcceptedResFileName(QFile::encodeName(name).toStdString())) {
    QApplication::beep();
    return;
  }
  resFileName_ = name;
  update();
}

void TVekSlide::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TVekSlide::setFontColour(const QColor& colour) {
  if (colour == fontColour_) return;
  fontColour_ = colour;
  update();
}

SlideLook TVekSlide::look() const { return {colour_, font(), fontColour_, margin_}; }

void TVekSlide::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintSlide(painter, size(), look(), slideName_, resFileName_);
}

}  // namespace ortwal
