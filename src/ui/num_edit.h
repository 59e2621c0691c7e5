// The numeric edit box of the input windows: a line edit that shows a NumBox.
// The box (core) holds the number, its limits and written form; the widget
// lets only a number be typed, hands every text change to the box, follows the
// box's own changes and shows an out-of-range text in red.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <memory>

#include "forms/num_box.h"

namespace ortwal {

class NumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(double value READ value WRITE setValue)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
  Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(ortwal::TNumEditValueType valueType READ valueType WRITE setValueType)

 public:
  /// A box of its own: "0.00", value 0, real with 3 decimals, no limits.
  explicit NumEdit(QWidget* parent = nullptr);
  /// A view of `box`, which a window's logic object owns. The box must outlive
  /// the widget's use; the widget never touches it from its destructor.
  explicit NumEdit(NumBox& box, QWidget* parent = nullptr);
  ~NumEdit() override;

  /// Shows `box` from now on (a box of its own is dropped).
  void bind(NumBox& box);
  NumBox& box() const { return *box_; }

  double value() const { return box_->value(); }
  void setValue(double x) { box_->setValue(x); }
  double minValue() const { return box_->minValue(); }
  void setMinValue(double limit) { box_->setMinValue(limit); }
  double maxValue() const { return box_->maxValue(); }
  void setMaxValue(double limit) { box_->setMaxValue(limit); }
  int decimals() const { return box_->decimals(); }
  void setDecimals(int decimals) { box_->setDecimals(decimals); }
  TNumEditValueType valueType() const { return box_->valueType(); }
  void setValueType(TNumEditValueType type) { box_->setValueType(type); }
  /// The typed value lies within the limits.
  bool inRange() const { return box_->inRange(); }

  /// The text colour of an in-range value, as the widget had it when created.
  QColor normalTextColor() const { return normalText_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void setUp();
  void observe();
  void showBox();

  std::unique_ptr<NumBox> own_;
  NumBox* box_ = nullptr;
  QColor normalText_;
  bool focusSuspended_ = false;  ///< focus left for another window or a popup menu, not for another control
};

}  // namespace ortwal
