// The design window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include "forms/proj_form.h"
#include "ui/calc_window_parts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ortwal {

class ResultsPanel;

/// "Проектный расчет". Its captions are shown as written, not through the
/// dictionary; it has no close handler.
class TFormProj : public calc_window::Window {
  Q_OBJECT
 public:
  explicit TFormProj(GearPairData& record, QWidget* parent = nullptr);
  ~TFormProj() override;
  ProjForm& logic() { return form_; }
  /// The window was closed by "Принять в геометрию": the record holds the
  /// proposal as the geometric calculation's input.
  bool proposalTaken() const { return proposalTaken_; }

 public slots:
  void siCalcClick();
  void siWriteDataClick();
  void siGoMainClick();
  void sbTypGear_AnswerClick();
  void btnProposalToGeometryClick();

 private:
  void showLogic() override;
  void showRecommendation();
  void showAccuracy(int gear);
  void showResults(bool calculated);

  ProjForm form_;
  GearPairData& d_;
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
  ResultsPanel* results_ = nullptr;
  QPushButton* btnProposalToGeometry_ = nullptr;
  bool proposalTaken_ = false;
};

}  // namespace ortwal
