// TVekSlide, the picture control that draws a slide by name fitted into its
// rectangle, and the painting it does, usable on any QPainter.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace ortwal {

/// The drawing font: "GOST type A" where installed, else osifont (an ISO 3098
/// drawing font), else a sans serif; italic, 10 points.
QFont DefaultSlideFont();

/// What a control paints with.
struct SlideLook {
  QColor colour{255, 255, 255};  ///< background
  QFont font = DefaultSlideFont();
  QColor fontColour{128, 0, 0};  ///< of every text; "SC" colours lines only
  int margin = 5;
};

/// The bytes of slide `name` (Windows-1251): from the .RES files that
/// `resFileName` names when it is set, else from the module's resources
/// (":/slides/<NAME>", the name upper-cased), up to the first zero byte.
/// Nothing when it is missing or empty.
std::optional<std::string> FindSlide(const QString& name, const QString& resFileName = {});

/// Paints a whole control of `size`: the background, then, unless `name` is
/// empty, the slide found for it, or "Slide not found" at (1, 1).
void PaintSlide(QPainter& painter, QSize size, const SlideLook& look, const QString& name,
                const QString& resFileName = {});

/// Draws a slide text over an already painted background: "Slide not found"
/// when it does not begin with "{VEKSLD". On an inactive painter (a null
/// image) the slide is still run through and nothing is drawn. The painter's
/// state is restored afterwards.
void DrawSlideText(QPainter& painter, QSize size, const SlideLook& look, std::string_view text);

/// The picture control. Every paint looks the slide up and runs it afresh.
class TVekSlide : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString SlideName READ SlideName WRITE setSlideName)
  Q_PROPERTY(int Margin READ Margin WRITE setMargin)
  Q_PROPERTY(QString ResFileName READ ResFileName WRITE setResFileName)
  Q_PROPERTY(QColor colour READ colour WRITE setColour)
  Q_PROPERTY(QColor fontColour READ fontColour WRITE setFontColour)

 public:
  static constexpr QSize kDefaultSize{120, 120};

  explicit TVekSlide(QWidget* parent = nullptr);
  QSize sizeHint() const override { return kDefaultSize; }

  QString SlideName() const { return slideName_; }
  void setSlideName(const QString& name);
  int Margin() const { return margin_; }
  void setMargin(int margin_px);
  QString ResFileName() const { return resFileName_; }
  /// Refused with a beep, keeping the old value, unless IsAcceptedResFileName.
  void setResFileName(const QString& name);
  QColor colour() const { return colour_; }
  void setColour(const QColor& colour);
  QColor fontColour() const { return fontColour_; }
  void setFontColour(const QColor& colour);

  /// The look the control paints with (its font is the widget's font).
  SlideLook look() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString slideName_;
  int margin_ = 5;
  QString resFileName_;
  QColor colour_{255, 255, 255};
  QColor fontColour_{128, 0, 0};
};

}  // namespace ortwal
