// "Чтение исходных данных": the user picks a data file and sees its input
// data as captions and values before the main window reads it.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

#include "entry/data_preview.h"
#include "forms/gear_pair_data.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ortwal {

/// The grid's rows (`mdBase`): columns NAME and VALUE, headings coloured.
class PreviewTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<PreviewRow> rows);
  const std::vector<PreviewRow>& rows() const { return rows_; }
  /// The grid's current row, whose heading is drawn in the selected colour.
  void setCurrentRow(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  /// The text colour of a row: a heading yellow while current, else blue;
  /// nothing for key lines, which keep the system's colours.
  QVariant dbgBaseGetCellParams(int row) const;

  std::vector<PreviewRow> rows_;
  int currentRow_ = -1;
};

/// The preview window, created by the main window's "Чтение" and shown modally.
class TFormReadData : public QDialog {
  Q_OBJECT
 public:
  /// Reads and completes `LastFileName` (a bare name in the data files' folder) when shown.
  explicit TFormReadData(GearPairData& record, QWidget* parent = nullptr);

  /// The file name in the box when "Да" was pressed; empty otherwise.
  QString acceptedPath() const { return acceptedPath_; }

  QLineEdit* FilenameEdit;
  QAction* FilenameEditBrowse;
  QTableView* dbgBase;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  PreviewTableModel* mdBase;

 public slots:
  void FormShow();
  /// Each change of the name: "Да" follows the file's existence, and an
  /// existing file's rows replace the grid's.
  void FilenameEditChange();
  void FilenameEditBrowseClick();
  void btnOkClick();

 protected:
  void showEvent(QShowEvent* event) override;
  /// Keeps the size and place for the next opening.
  void hideEvent(QHideEvent* event) override;

 private:
  GearPairData& d_;
  QString acceptedPath_;
};

}  // namespace ortwal
