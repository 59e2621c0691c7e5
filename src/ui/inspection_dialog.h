// "Контроль размеров": the sizes measured on the cut gears of the calculated
// pair, and beside them the actual shifts, the verdicts against the limits,
// the sizes the same teeth show to the other instruments and the backlash.
#pragma once

#include <QDialog>
#include <array>

#include "forms/inspection_form.h"

class QLabel;
class QPushButton;

namespace ortwal {

class NumEdit;

/// The inspection window over its logic object; every control carries its box
/// name (edtW1, edtZn1, edtM1, edtDr1, ..., edtAw) or result name as its object name.
class TdlgInspection : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgInspection(GearPairData& record, QWidget* parent = nullptr);
  InspectionForm& logic() { return form_; }

 public slots:
  void btnCalcClick();
  void btnReportClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// The result labels of one measured size of one gear.
  struct SizeLabels {
    QLabel* limits = nullptr;
    QLabel* shift = nullptr;
    QLabel* equivalent = nullptr;
    QLabel* verdict = nullptr;
  };
  void showResults();
  void showSize(const SizeLabels& labels, const std::optional<SizeInspection>& size, SizeKind kind);

  InspectionForm form_;
  GearPairData& d_;
  std::array<SizeLabels, 2> normal_, rollers_;
  QLabel* lblBacklash = nullptr;
  QLabel* lblBacklashVerdict = nullptr;
  QLabel* lblLog = nullptr;
  QPushButton* btnReport = nullptr;
};

}  // namespace ortwal
