// The strength window's logic without widgets: its boxes, the subject memo, the enabling rule and the commands.
#pragma once

#include <string>
#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/num_box.h"
#include "model/refusal.h"

namespace ortwal {

/// The window "Расчет на прочность при действии максимальной нагрузки". It
/// keeps no data of its own beyond its controls: every value lives in the
/// record, and numbers reach the record only as read back from the boxes'
/// text. The Qt window binds its widgets to these members; the batch tool
/// drives the same object.
class StrengthForm {
 public:
  /// Creation (once per call): every numeric box runs `ApplyInput` on change.
  explicit StrengthForm(GearPairData& data);
  StrengthForm(const StrengthForm&) = delete;
  StrengthForm& operator=(const StrengthForm&) = delete;

  // --- First page. The scheme box is read-only; the arrangement dialog sets it
  // through `setValue`, whose change runs `ApplyInput`. It has no limits, so a
  // scheme read from a data file reaches the check as it is.
  NumBox edtTypGear{vtNmInteger};
  std::string edtMaterial_1, edtMaterial_2;                 ///< material designations, unchecked
  NumBox edtSigmaHd_1, edtSigmaHd_2;                        ///< allowable contact stresses, MPa
  NumBox edtSigmaFd_1, edtSigmaFd_2;                        ///< allowable bending stresses, MPa
  NumBox edtHRCHB_1{vtNmInteger}, edtHRCHB_2{vtNmInteger};  ///< HRC up to 100, HB above
  NumBox edtTh;                                             ///< design torque on the driving gear, N·m
  NumBox edtNved;                                           ///< speed of the driving gear, rev/min

  // --- Second page.
  std::string memoSubjectCalc;  ///< the subject text `S`, lines ended by '\n'

  // --- Window state.
  int page = 1;  ///< 1 input, 2 subject
  bool calcEnabled = false;
  Refusals disabled;  ///< why the calculate command is disabled, one per input

  /// Showing the window: with `FillGuard` set, the boxes and the memo take the
  /// record's values and the first page becomes active; then `ApplyInput`.
  void show();
  /// Copies the boxes into the record (scheme and hardnesses rounded to whole
  /// numbers) and enables the calculate command exactly when the four
  /// allowable stresses, both hardnesses and the torque are positive and the
  /// speed is not negative. Does nothing while `FillGuard` is set.
  void ApplyInput();
  /// "Расчет": `ApplyInput`, then the strength check. Refused with
  /// `disabled` while the command is disabled, or with the check's own
  /// reasons; the caller then writes the call's data file and shows the report.
  Refusals calculate();
  /// Closing the window (close box or "Возврат в главное окно"): `ApplyInput`,
  /// then the memo's text becomes `S`.
  void FormClose();
  /// "Записать данные": the memo's text becomes `S`, then `ApplyInput`; the
  /// caller then runs the main window's write command.
  void btnWriteDataClick();
  /// The material button of gear 1 or 2 (`sbMaterial_1_AnswerClick`,
  /// `sbMaterial_2_AnswerClick`): offers the gear's material from its boxes to
  /// the materials library (gear 2 with an empty designation offers gear 1's),
  /// and on a choice shows it in the gear's boxes, marks the gear's material as
  /// taken from the library and clears its endurance limits, so the endurance
  /// window fills them from the materials table again. Returns whether a
  /// material was taken.
  bool sbMaterial_AnswerClick(int gear);

 private:
  GearPairData& d_;
};

}  // namespace ortwal
