// The helix-angle window of the geometry window: the helix angle at which the
// given centre distance yields a wanted sum of shifts.
#pragma once

#include <QDialog>

#include "forms/gear_pair_data.h"
#include "geometry/shifts.h"

class QPushButton;
class QToolButton;

namespace ortwal {

class NumEdit;

/// "Расчет угла наклона зубьев по суммарному коэффициенту смещения", a small
/// dialog with a title bar, opened at the mouse pointer. It computes as soon as it
/// is shown and again on its button; "ОК" accepts, "Отмена" and Esc reject.
class TFormCalcBetn : public QDialog {
  Q_OBJECT
 public:
  /// Reads the pair from `record`; writes only `XSumTarget`, the wanted sum.
  explicit TFormCalcBetn(GearPairData& record, QWidget* parent = nullptr);

  /// The last calculation: the angle found, as shown and as OK hands it over.
  const HelixAngleResult& result() const { return result_; }

  NumEdit* edtXE = nullptr;
  QToolButton* sbCalcBetn = nullptr;
  NumEdit* edtBet_Deg = nullptr;
  NumEdit* edtBet_Min = nullptr;
  NumEdit* edtBet_Sec = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 public slots:
  void sbCalcBetnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  GearPairData& d_;
  HelixAngleResult result_;
};

}  // namespace ortwal
