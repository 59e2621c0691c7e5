// The design window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <QDialog>
#include <functional>

#include "strength/proj_form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace ortwal {

/// "Проектный расчет". Its captions are shown as written, not through the
/// dictionary; it has no close handler.
class TFormProj : public QDialog {
  Q_OBJECT
 public:
  explicit TFormProj(GearPairData& record, QWidget* parent = nullptr);
  ~TFormProj() override;
  ProjForm& logic() { return form_; }
  /// The main window's write command, run by "Записать данные" after the
  /// window has put its data into the record.
  void setWriteCommand(std::function<void()> command) { writeCommand_ = std::move(command); }

 public slots:
  void siCalcClick();
  void siWriteDataClick();
  void siGoMainClick();
  void sbTypGear_AnswerClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showLogic();
  void showRecommendation();
  void showAccuracy(int gear);

  ProjForm form_;
  GearPairData& d_;
  std::function<void()> writeCommand_;
  QTabWidget* pages_ = nullptr;
  QComboBox* cbBentGear_ = nullptr;
  QLabel* lblEqual_ = nullptr;
  QLabel* lblKsiaRecom_ = nullptr;
  QCheckBox* chbTpic_ = nullptr;
  QWidget* edtTpic_ = nullptr;
  QLineEdit* edtMaterial_1_ = nullptr;
  QLineEdit* edtMaterial_2_ = nullptr;
  QLineEdit* editGearStep_1_ = nullptr;
  QLineEdit* editGearStep_2_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace ortwal
