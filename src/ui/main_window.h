// The main window of a call, the hub from which the calculations are opened
// in their order, and the variant dialog that asks how the pair is given.
#pragma once

#include <QDialog>

#include "forms/gear_pair_data.h"

class QAction;
class QPushButton;

namespace ortwal {

class ModuleCall;

/// "Расчеты цилиндрической зубчатой передачи внешнего зацепления".
class TMainForm : public QDialog {
  Q_OBJECT
 public:
  TMainForm(ModuleCall& call, QWidget* owner = nullptr);

  /// The strength and endurance buttons disabled and `CalcStage` 0, as a new
  /// calculation leaves them.
  void calculationStageReset();

  QPushButton* btnProjCalc;
  QPushButton* btnGeomCalc;
  QPushButton* btnStrCalc;
  QPushButton* btnTimeCalc;
  QAction* miNew;
  QAction* miRead;
  QAction* miWrite;
  QAction* miExit;
  QAction* miHelpContents;
  QAction* miAbout;

 public slots:
  void btnGeomCalcClick();
  void btnStrCalcClick();
  void btnTimeCalcClick();
  void btnProjCalcClick();
  void miNewClick();
  void miReadClick();
  /// "Запись", also the write command of the calculation windows: the save
  /// dialog on `LastFileName`, then the input sections and [CalcData].
  void miWriteClick();
  void miExitClick();
  /// "О программе": the product, its release and build date, what it calculates.
  void miAboutClick();

  /// Closing the window ends the call: inputs changed since they were last
  /// read or written are offered for saving first ("Отмена" keeps it open).
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  /// Keeps the size and place for the next call.
  void hideEvent(QHideEvent* event) override;

 private:
  void showGeometry();
  /// "Запись"; whether the data file was written.
  bool writeData();
  /// Asks to save inputs changed since the last read or write; false when
  /// the user cancels, or the saving did not happen.
  bool confirmUnsavedInputs();

  ModuleCall& call_;
};

/// "Вариант расчета": by centre distance, by shifts, or by tip diameters.
class TFormVariantCalc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVariantCalc(GearPairData& record, QWidget* parent = nullptr);

  QPushButton* btnVarAw;
  QPushButton* btnVarX;
  QPushButton* btnVarDa;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  GearPairData& d_;
};

}  // namespace ortwal
