// The material choice window of the materials library: the gear materials
// table of the library's directory as a searchable list.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>
#include <string>

#include "forms/gear_pair_data.h"
#include "forms/materials.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace lomtex {

class MaterialFilter;

/// A text as compared by the search and the preselection: blanks at the ends
/// dropped, case folded, and the Latin letters that look like Cyrillic ones
/// read as those, since grades such as 40Х are typed with either alphabet.
QString MatchKey(const QString& text);

/// The row the offered material names: among the rows of its designation
/// (compared by `MatchKey`), the one nearest its hardness and allowable
/// stresses, the earlier on a tie; the first row when none is named or none
/// matches. -1 for an empty table.
int OfferedRow(const ortwal::MaterialTable& table, const ortwal::MaterialPick& offered);

/// The modal window. `offered` is the material of the received text, absent
/// when the text could not be read; `drivingGears`: it is the driving gear's,
/// offered for a driven gear without a material. Accepted only with a row chosen.
class MaterialChoiceWindow : public QDialog {
 public:
  MaterialChoiceWindow(const ortwal::MaterialTable& table, const std::string& tableDir,
                       const std::optional<ortwal::MaterialPick>& offered, bool drivingGears,
                       QWidget* parent = nullptr);

  /// The table row of the current line, -1 when no line is current.
  int chosenRow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applySearch();
  void selectLine(int line);
  void updateState();

  const ortwal::MaterialTable& table_;
  QLineEdit* edtSearch_;
  QTableView* grdMaterials_;
  QStandardItemModel* model_;
  MaterialFilter* filter_;
  QLabel* lblStatus_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
  QList<int> leastWidths_;  ///< each column's, its widest text with room beside it
};

}  // namespace lomtex
