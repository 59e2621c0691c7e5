// The endurance window's logic without widgets: its boxes and lists, the regime grid, the calculation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/num_box.h"
#include "model/refusal.h"
#include "forms/materials.h"

namespace ortwal {

/// Columns of the regime grid, in grid order.
enum RegimeColumn : int { colTH_K, colTH_I, colNVED, colQUANCYCLE };

class ResourceForm {
 public:
  /// Creation (once per call): both lists on their first item, an empty grid.
  /// The window reads the materials table `materials`, which must outlive it.
  ResourceForm(GearPairData& data, const MaterialTable& materials);
  ResourceForm(const ResourceForm&) = delete;
  ResourceForm& operator=(const ResourceForm&) = delete;

  /// The items of `cbMeasur_Res` ("км", "час", "цикл"), `cbIrn` and `cbFunVedGear`, translated.
  static std::vector<std::string> measurResItems();
  static std::vector<std::string> irnItems();
  static std::vector<std::string> funVedGearItems();

  // --- First page.
  std::string edtMaterial_1, edtMaterial_2;  ///< read-only
  NumBox edtSigmaHd_1, edtSigmaHd_2;         ///< contact endurance limits, MPa
  NumBox edtSigmaFd_1, edtSigmaFd_2;         ///< bending endurance limits, MPa
  NumBox edtBase_Res;
  std::string cbMeasur_Res;  ///< editable: any typed unit is kept
  int cbIrn = 0;             ///< item index: 0 simple pair, 1 planetary stage
  NumBox edtN_Sat{vtNmInteger, 1, 12};
  int cbFunVedGear = 0;  ///< item index: 0 sun gear, 1 satellite
  NumBox edtKkh, edtKkf;
  NumBox edtSh_1, edtSh_2, edtSf_1, edtSf_2;
  NumBox edtMh_1, edtMh_2, edtMf_1, edtMf_2;
  NumBox edtZr_1, edtZr_2;
  NumBox edtNfo_1, edtNfo_2;  ///< million cycles

  // --- Third page.
  std::string memoSubjectCalc;

  // --- Window state.
  int page = 1;                   ///< 1 data, 2 regimes, 3 subject
  bool satellitesEnabled = false;  ///< `edtN_Sat`, `cbFunVedGear` and their labels
  bool calcEnabled = false;       ///< both calculate buttons
  Refusals disabled;  ///< why they are disabled, naming the inputs

  /// Showing the window: under the fill guard, the endurance data of gears
  /// whose `Sigma_Hlim` is 0 are filled from the materials table, then every
  /// box takes the record's value; then ApplyInput.
  void show();
  /// Copies the boxes into the record (numbers as read back from their text;
  /// `N_Sat` 1 for a simple pair, else the box + 0.01 rounded) and sets
  /// `calcEnabled`: the endurance limits, the base life and the satellite count
  /// > 0 and at least one regime. Nothing while the record's fill guard is set.
  void ApplyInput();
  /// The change handler of both lists: a planetary stage enables the satellite
  /// boxes; a simple pair sets the satellite count to 1 and disables them. Then ApplyInput.
  void cbIrnChange();

  /// "Расчет": commits pending regime edits, ApplyInput, then the endurance
  /// calculation; the grid then returns to its first row. Refused, changing
  /// no result, when the buttons are disabled or a regime value is empty or
  /// not > 0 (naming the first regime and its value at fault), or an input is undefined.
  /// Writing the data file for the shaft-design host and the report are the caller's.
  Refusals calculate();
  /// "Записать данные": commits pending regime edits, the memo becomes `S`,
  /// ApplyInput; the caller then runs the main window's write command.
  void btnWriteDataClick();
  /// Closing (close box or "Возврат в главное окно"): commits pending regime
  /// edits, ApplyInput, the memo becomes `S`.
  void FormClose();

  // --- The regime grid: a cursor on `Regimes` and the current row's pending edits.

  /// Current row from 0, -1 without rows.
  int row() const { return row_; }
  RegimeColumn column() const { return column_; }
  /// The current row has edits not yet committed.
  bool rowEditing() const { return editing_; }
  /// Delete command enabled (the table has rows); without rows the grid is read-only.
  bool deleteEnabled() const { return !d_.Regimes.empty(); }
  bool gridReadOnly() const { return d_.Regimes.empty(); }
  /// The cell as the grid shows it: the typed text in the cell being edited,
  /// else the value with a decimal comma, empty for a blank cell.
  std::string cellText(int row, RegimeColumn column) const;

  /// The grid's key filter: a typed point becomes the decimal comma.
  static char DBGridEHKeyPress(char key);
  /// Keys typed into the current cell, each through the key filter; the first
  /// replaces the cell's text and starts editing the row. Characters that are
  /// no part of a number are refused; backspace removes the last character.
  void typeKeys(std::string_view keys);
  /// Moves to another column of the current row. Leaving `TH_K` or entering
  /// `TH_I` in a row being edited gives a blank `TH_I` the value of `TH_K`.
  void goToColumn(RegimeColumn column);
  /// Moves to row `row`, committing the current row's edits. A row past the
  /// last is the grid's own append, which the table refuses silently.
  void goToRow(int row);
  /// Commits the pending edits of the current row.
  void commitRegimes();
  /// Drops the pending edits of the current row (Esc).
  void cancelRegimeEdit();
  /// "Добавить режим": commits pending edits, appends a row with all four
  /// inputs blank, commits it and puts the cursor in its first column. The only
  /// way a row is added.
  void siAddRegimeClick();
  /// "Удалить режим": the question to ask (Yes/No) before deleting the current
  /// row; nothing while the row is being edited or without rows.
  std::optional<std::string> siDeleteRegimeClick() const;
  /// The answer Yes: deletes the current row (not while it is being edited);
  /// the cursor stays at its place or moves to the new last row.
  void deleteCurrentRegime();
  /// The regime table was replaced (a data file was read): the cursor goes to
  /// the first row and pending edits are dropped; the record is not touched.
  void regimesReplaced();

 private:
  struct GearBoxes {
    std::string& material;
    NumBox &sigmaH, &sigmaF, &sh, &sf, &mh, &mf, &zr, &nfo;
  };
  GearBoxes boxes(int gear);
  void dataChanged();
  void syncCursor();
  void writeCellEditor();
  void copyContactTorque();
  std::optional<double>& bufferCell(RegimeColumn column);

  GearPairData& d_;
  const MaterialTable& materials_;
  /// The designation of each gear whose endurance data were to come from the
  /// materials table but that the table does not know; empty otherwise.
  std::string unknownMaterial_[2];
  int row_ = -1;
  RegimeColumn column_ = colTH_K;
  bool editing_ = false;
  LoadRegime buffer_;                      // the current row with its pending edits
  std::optional<std::string> cellEditor_;  // text typed in the current cell, not yet in buffer_
};

}  // namespace ortwal
