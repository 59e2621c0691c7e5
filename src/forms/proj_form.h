// The design window's state and logic without widgets: its numeric boxes,
// texts and lists, the recommended face-width ratio beside the ratio box, and
// the commands that move values between the boxes and the record and run the
// design calculation. Its captions are shown as written, not translated.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "forms/gear_pair_data.h"
#include "forms/num_box.h"
#include "model/refusal.h"
#include "strength/strength_types.h"

namespace ortwal {

/// The design proposal made the geometric calculation's input, so that the
/// geometry window (or the batch tool's geometry) calculates the proposed pair:
/// tooth numbers, module, helix angle, face widths and centre distance as
/// proposed; the variant by shifts with the proposed shifts where they give
/// the proposed aw, else the variant by centre distance without shifts (the
/// geometry splits the sum aw needs); no truncated tips; a shaper-cut gear
/// back to the rack-type tool (its cutter was of the former module); the
/// recommended roller or ball diameter for both gears; a right hand for a
/// helical pair given none.
/// The variant is not asked again and the geometry is to be calculated anew.
void ProposalIntoGeometry(const DesignProposal& proposal, GearPairData& data);

class ProjForm {
 public:
  /// Creation (once per call): the pair-type list on its first item, both
  /// accuracy boxes "7-C"; the ratio, scheme and hardness boxes update the
  /// recommended face-width ratio on every change.
  explicit ProjForm(GearPairData& data);
  ProjForm(const ProjForm&) = delete;
  ProjForm& operator=(const ProjForm&) = delete;

  // --- First page, by row.
  NumBox edtU;
  int cbBentGear = 0;  ///< item index: 0 "Прямозубая", 1 "Косозубая"
  NumBox edtKsiA;
  bool recommendationVisible = false;  ///< `lblEqual` (≈) and `lblKsiaRecom` shown
  std::string lblKsiaRecom;            ///< recommended ψba with a decimal comma ("0,315")
  NumBox edtTmax;
  bool chbTpic = false;
  NumBox edtTpic;
  bool edtTpicVisible = false;
  NumBox edtNved, edtTime;
  NumBox edtTypGear{vtNmInteger};  ///< read-only; set by the arrangement dialog
  std::string edtMaterial_1, edtMaterial_2;
  NumBox edtSigmaHd_1, edtSigmaHd_2;  ///< contact endurance limits Sigma_Hlim_1/2, MPa
  NumBox edtSigmaFd_1, edtSigmaFd_2;  ///< bending endurance limits Sigma_Flim_1/2, MPa
  NumBox edtHRCHB_1{vtNmInteger}, edtHRCHB_2{vtNmInteger};
  std::string EditGearStep_1, EditGearStep_2;  ///< accuracy designations as typed
  bool accuracyRed_1 = false, accuracyRed_2 = false;

  // --- Second page.
  std::string memoSubjectCalc;

  /// Showing the window: the boxes and the memo take the record's values (the
  /// accuracy boxes keep their own texts), then `chbTpicClick`.
  void show();
  /// Copies the boxes into the record, converts both hardnesses and parses both
  /// accuracy designations.
  void ApplyInput();
  /// "Расчет": ApplyInput, then the design calculation. Refused, with nothing
  /// calculated, for inputs the design cannot use or an invalid accuracy
  /// designation of the driving gear (its smoothness degree sets the dynamic
  /// factors). On success the caller shows the design report.
  Refusals calculate();
  /// "Записать данные", the window's part: the memo becomes the subject text,
  /// then ApplyInput; the main window's write command follows.
  void siWriteDataClick();
  /// The geometry of the last proposal "Расчет" calculated (aw, b, m, β, z, x).
  std::optional<DesignProposal> proposal;
  /// "Принять в геометрию": the last proposal into the geometry's input
  /// (`ProposalIntoGeometry`); false, changing nothing, when none was calculated.
  bool takeIntoGeometry();

  /// `edtTpic` visible exactly while the peak torque is considered.
  void chbTpicClick();
  /// Change of the ratio, scheme or a hardness box: the recommendation's
  /// visibility and value; HB_1, HB_2 (and HRC_1, HRC_2) from the hardness boxes.
  void edtHRCHB_1Change();
  /// Change of an accuracy box (gear 1, anything else gear 2): a valid text is
  /// stored with its degrees and letters, an invalid one shows red.
  void EditGearStep_1Change(int gear);
  /// The arrangement button: `dialog` gets the current scheme and returns the
  /// confirmed one, or nothing when cancelled.
  void sbTypGear_AnswerClick(const std::function<std::optional<int>(int)>& dialog);

 private:
  GearPairData& d_;
};

}  // namespace ortwal
