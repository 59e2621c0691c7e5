// The strength window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include "forms/strength_form.h"
#include "ui/calc_window_parts.h"

class QLineEdit;
class QPlainTextEdit;

namespace ortwal {

struct CallFiles;
class ResultsPanel;

/// "Расчет на прочность при действии максимальной нагрузки".
class TFormStrength : public calc_window::Window {
  Q_OBJECT
 public:
  TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent = nullptr);
  ~TFormStrength() override;
  StrengthForm& logic() { return form_; }

  /// Closing by any way (close box, "Возврат в главное окно"): the window's
  /// data and the subject go into the record first.
  void done(int result) override;

 public slots:
  void btnCalcClick();
  void btnWriteDataClick();
  void siGoMainClick();
  void sbTypGear_AnswerClick();
  void sbMaterial_1_AnswerClick();
  void sbMaterial_2_AnswerClick();

 private:
  void showLogic() override;
  void updateCommands();
  void showResults(bool calculated);

  StrengthForm form_;
  GearPairData& d_;
  CallFiles& files_;
  QAction* btnCalc_ = nullptr;
  QLineEdit* edtMaterial_1_ = nullptr;
  QLineEdit* edtMaterial_2_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  ResultsPanel* results_ = nullptr;
};

}  // namespace ortwal
