// The endurance window of a call: a modal dialog over its logic object (the boxes,
// the regime grid's cursor and commands live in core). Created once per call,
// shown any number of times.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>

#include "forms/materials.h"
#include "forms/resource_form.h"
#include "ui/calc_window_parts.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ortwal {

struct CallFiles;
class ResultsPanel;

/// The regime table as the grid shows it: the four inputs of each regime as
/// the logic's cells (typed text included), then the three stresses the last
/// calculation left in the row, read-only. Column titles hold their two lines
/// as "first|second"; neighbours with the same first line share it.
class RegimeTableModel : public QAbstractTableModel {
 public:
  enum Column { kSighr = colQUANCYCLE + 1, kSigfr1, kSigfr2, kColumns };

  RegimeTableModel(ResourceForm& form, const GearPairData& record, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  /// Titles take their translations.
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
  /// Inputs are cells the grid types into (never through an item editor); results are not cells of the cursor.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  /// The rows again from the record: rows added, deleted or replaced.
  void reload();
  /// One row shown again: its pending edits, a commit, its marker.
  void rowChanged(int row);

 private:
  ResourceForm& form_;
  const GearPairData& d_;
  QStringList titles_;
};

/// The regime grid: the cursor and the typed keys go to the logic, which keeps
/// the current row's pending edits; rows come only from the window's commands.
class RegimeGrid : public QTableView {
 public:
  RegimeGrid(ResourceForm& form, RegimeTableModel* model, QWidget* parent = nullptr);

  /// The logic's cursor shown, after a command moved it or changed the rows.
  void showCursor();
  /// Runs after keys or a move changed the table or its pending row.
  std::function<void()> onEdited;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  /// The columns share the width in the proportions of their least widths.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void typed(const std::string& keys);
  void edited(int row);

  ResourceForm& form_;
  RegimeTableModel* model_;
  bool showingCursor_ = false;
};

/// "Расчет на выносливость"
class TFormResource : public calc_window::Window {
  Q_OBJECT
 public:
  TFormResource(GearPairData& record, const MaterialTable& materials, CallFiles& files, QWidget* parent = nullptr);
  ~TFormResource() override;
  ResourceForm& logic() { return form_; }

  /// Closing by any way: pending regime edits, the window's data and the
  /// subject go into the record first.
  void done(int result) override;

 public slots:
  void btnCalcClick();
  void btnWriteDataClick();
  void siGoMainClick();
  void siAddRegimeClick();
  void siDeleteRegimeClick();

 private:
  void showLogic() override;
  void showLists();
  void showRegimes();
  void updateCommands();
  void showResults(bool calculated);

  ResourceForm form_;
  GearPairData& d_;
  CallFiles& files_;
  QAction* btnCalc_ = nullptr;
  QAction* siDeleteRegime_ = nullptr;
  QAction* miDeleteRegime_ = nullptr;
  QLineEdit* edtMaterial_1_ = nullptr;
  QLineEdit* edtMaterial_2_ = nullptr;
  QComboBox* cbMeasur_Res_ = nullptr;
  QComboBox* cbIrn_ = nullptr;
  QComboBox* cbFunVedGear_ = nullptr;
  QWidget* edtN_Sat_ = nullptr;
  QLabel* lblN_Sat_ = nullptr;
  QLabel* lblFunVedGear_ = nullptr;
  RegimeTableModel* regimes_ = nullptr;
  RegimeGrid* grid_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  ResultsPanel* results_ = nullptr;
};

}  // namespace ortwal
