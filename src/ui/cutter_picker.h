// The shaper-cutter pickers of the geometry window: the catalogue rows that
// may cut the gear, for a spur pair with the regrinding of the cutter, for a
// helical pair with the cutter's helix angle.
#pragma once

#include <QDialog>
#include <functional>

#include "forms/catalogues.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ortwal {

class NumEdit;

/// What both pickers share: the catalogue and module captions, the grid of the
/// offered rows on the initial row, "Да" and "Отмена". With no offered row the
/// picker does not open: the no-cutter warning is shown and it ends cancelled.
class CutterPicker : public QDialog {
  Q_OBJECT
 public:
  int exec() override;

  /// The offered rows, the catalogue and the captions the picker shows.
  const CutterPickerList& list() const { return list_; }
  /// The selected row, or null when none is.
  const CutterRow* selectedRow() const;

  QTableWidget* rdgHollow = nullptr;
  QLabel* lblType = nullptr;
  QLabel* lblModul = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  struct Column {
    const char* title;
    QString (*text)(const CutterRow&);
  };
  CutterPicker(const GearPairData& record, int gear, const char* name, QWidget* parent);
  /// Fills the grid and selects the initial row (after the subclass has its controls).
  void fillGrid(const std::vector<Column>& columns);
  /// "Да" or a double click: accept when the subclass's acceptance takes the row.
  virtual bool acceptRow(const CutterRow& row) = 0;
  virtual void rowChanged(const CutterRow& /*row*/) {}
  void showEvent(QShowEvent* event) override;

  int gear_;
  CutterPickerList list_;

 private:
  void tryAccept();
};

/// Spur pair (`gear_b03.DBF`): the cutter may be a reground one, whose actual
/// width gives its actual tip diameter; the tooth thickness at the cutter's tip
/// circle must stay positive for "Да".
class TFormChoiceHollow : public CutterPicker {
  Q_OBJECT
 public:
  TFormChoiceHollow(GearPairData& record, int gear, QWidget* parent = nullptr);

  /// The inputs the captions follow (row, tick, width, radius).
  const SpurCutterInput& input() const { return input_; }
  const SpurCutterState& state() const { return state_; }

  QCheckBox* chbFact = nullptr;
  QGroupBox* gbReground = nullptr;
  NumEdit* edtBackAng = nullptr;
  NumEdit* edtB0Fact = nullptr;
  QLabel* lblB0min = nullptr;
  QLabel* lblDa0Fact = nullptr;
  QLabel* lblDefect = nullptr;
  NumEdit* edtRadius = nullptr;
  QLabel* lblRadiusMax = nullptr;

 protected:
  bool acceptRow(const CutterRow& row) override;
  void rowChanged(const CutterRow& row) override;

 private:
  void chbFactClick();
  void evaluate();

  GearPairData& d_;
  double bo_ = 0;  ///< the remembered face width: the gear's Bo, 0 once unticked
  SpurCutterInput input_;
  SpurCutterState state_;
  bool filling_ = false;
};

/// Helical pair (`gear_b04.DBF` below 20°, `gear_b05.DBF` from 20°): the
/// cutter's helix angle becomes the pair's.
class TFormChoiceHollowSlant : public CutterPicker {
  Q_OBJECT
 public:
  TFormChoiceHollowSlant(GearPairData& record, int gear, QWidget* parent = nullptr);

  /// The accepted cutter's helix angle, for the geometry window's three boxes.
  HelixAngleDms helixAngle() const { return helixAngle_; }
  /// Asked before a cutter is taken, with its helix angle: false keeps the
  /// picker open and the cutter not taken.
  void setAngleCheck(std::function<bool(const HelixAngleDms&)> check) { angleCheck_ = std::move(check); }

 protected:
  bool acceptRow(const CutterRow& row) override;

 private:
  GearPairData& d_;
  HelixAngleDms helixAngle_;
  std::function<bool(const HelixAngleDms&)> angleCheck_;
};

}  // namespace ortwal
