// The design window's logic: showing, the recommended face-width ratio,
// ApplyInput in the window's order and the calculate and write commands, over
// numeric boxes that read values back from their text.
#include "forms/proj_form.h"

#include <cmath>
#include <limits>

#include "forms/catalogues.h"
#include "forms/gear_view.h"
#include "forms/geometry_form.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"
#include "strength/design.h"
#include "strength/hardness.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// A box's number as a whole number, nearest and half to even, within the 32-bit range.
int32_t wholeNumber(double value) {
  const double r = std::nearbyint(value);
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return r <= lo ? std::numeric_limits<int32_t>::min() : r >= hi ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int32_t>(r);
}

// The sum of shifts a proposal's shifts may miss the one its centre distance
// needs by: below the three decimals the geometry window's boxes show.
constexpr double kShiftSumTolerance = 0.001;

}  // namespace

void ProposalIntoGeometry(const DesignProposal& p, GearPairData& d) {
  StoreProposedPair(p, d);
  if (d.Betn > 0 && d.Direction_Spiral == dsCentr) d.Direction_Spiral = dsRight;
  if (!(d.Betn > 0)) d.Direction_Spiral = dsCentr;
  d.Da1 = d.Da2 = 0;
  // A shaper cutter was chosen for the pair before, of its module: the proposed
  // gear is cut by the rack-type tool until a cutter of its module is chosen.
  for (int i = 1; i <= 2; ++i)
    if (auto g = Gear(d, i); g.KindOfProcess == kpGearShaperCutter) g.KindOfProcess = kpRack;
  // The series centre distance seldom equals (z1 + z2)·m / (2 cos β): where it
  // does (to the helix angle as the window's degree, minute and second boxes
  // take it) the proposal's shifts give it; elsewhere the centre distance is
  // given and the geometry splits the sum of shifts it needs.
  GeometryInput in = GeometryInputFromRecord(d);
  in.VariantCalc = vcAw;
  in.Betn = AngleThroughBoxes(d.Betn, kHelixDegreesMin, kHelixDegreesMax);
  in.shiftsGiven = false;
  const MeshOutcome sum = PrepareMesh(in);
  const bool shiftsGive = sum.refusals.empty() && std::fabs(sum.mesh.XE - (p.X1 + p.X2)) <= kShiftSumTolerance;
  d.VariantCalc = shiftsGive ? vcX : vcAw;
  d.X1 = shiftsGive ? p.X1 : 0;
  d.X2 = shiftsGive ? p.X2 : 0;
  d.Dr1 = d.Dr2 = RecommendedRollerDiameter(d);
  d.AskVariant = false;
  d.CalcStage = 0;
}

ProjForm::ProjForm(GearPairData& data) : d_(data) {
  cbBentGear = 0;
  EditGearStep_1 = EditGearStep_2 = "7-C";
  for (NumBox* box : {&edtU, &edtTypGear, &edtHRCHB_1, &edtHRCHB_2}) box->onChange = [this] { edtHRCHB_1Change(); };
}

void ProjForm::show() {
  edtU.setValue(d_.U);
  edtTypGear.setValue(d_.Typ_Gear);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d_, i);
    (i == 1 ? edtMaterial_1 : edtMaterial_2) = g.Mater_Gears;
    (i == 1 ? edtSigmaHd_1 : edtSigmaHd_2).setValue(g.Sigma_Hlim);
    (i == 1 ? edtSigmaFd_1 : edtSigmaFd_2).setValue(g.Sigma_Flim);
    (i == 1 ? edtHRCHB_1 : edtHRCHB_2).setValue(g.HRCHB);
  }
  edtTmax.setValue(d_.Th);
  edtNved.setValue(d_.NVed);
  edtKsiA.setValue(d_.Ksia);
  cbBentGear = d_.BentGear == bgNone ? 0 : 1;
  chbTpic = d_.CalcTpic != ctpNo;
  edtTpic.setValue(d_.Th_pic);
  edtTime.setValue(d_.TimWork);
  // The memo shows the calculation's subject, as in the other windows: an
  // empty memo would erase the subject at the next write.
  memoSubjectCalc = d_.S;
  chbTpicClick();
}

void ProjForm::chbTpicClick() { edtTpicVisible = chbTpic; }

void ProjForm::edtHRCHB_1Change() {
  const double u = edtU.value();
  const double hardness1 = edtHRCHB_1.value(), hardness2 = edtHRCHB_2.value();
  recommendationVisible = u > 0 && hardness1 > 0.1 && hardness2 > 0.1;
  d_.HB_1 = wholeNumber(hardness1);
  d_.HB_2 = wholeNumber(hardness2);
  ConvertHardness(d_.HB_1, d_.HRC_1);
  ConvertHardness(d_.HB_2, d_.HRC_2);
  const double ratio = RecommendedFaceWidthRatio(u, wholeNumber(edtTypGear.value()), d_.HB_2);
  lblKsiaRecom = CaptionNumber(FixedText(ratio, 0, 3));
}

void ProjForm::EditGearStep_1Change(int gear) {
  const std::string& text = gear == 1 ? EditGearStep_1 : EditGearStep_2;
  (gear == 1 ? accuracyRed_1 : accuracyRed_2) = !ApplyAccuracyText(d_, gear, text);
}

void ProjForm::ApplyInput() {
  d_.U = edtU.value();
  d_.BentGear = cbBentGear == 0 ? bgNone : bgBent;
  d_.Ksia = edtKsiA.value();
  d_.Th = edtTmax.value();
  d_.CalcTpic = chbTpic ? ctpYes : ctpNo;
  d_.Th_pic = edtTpic.value();
  d_.NVed = edtNved.value();
  d_.TimWork = edtTime.value();
  d_.Typ_Gear = wholeNumber(edtTypGear.value());
  d_.Mater_Gears_1 = edtMaterial_1;
  d_.Mater_Gears_2 = edtMaterial_2;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    g.Sigma_Hlim = (i == 1 ? edtSigmaHd_1 : edtSigmaHd_2).value();
    g.Sigma_Flim = (i == 1 ? edtSigmaFd_1 : edtSigmaFd_2).value();
    g.HRCHB = wholeNumber((i == 1 ? edtHRCHB_1 : edtHRCHB_2).value());
  }
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    g.HB = g.HRCHB;
    ConvertHardness(g.HB, g.HRC);
  }
  d_.DegreeOfAccuracy_1 = EditGearStep_1;
  d_.DegreeOfAccuracy_2 = EditGearStep_2;
  EditGearStep_1Change(1);
  EditGearStep_1Change(2);
}

Refusals ProjForm::calculate() {
  proposal.reset();
  ApplyInput();
  const DesignInput input = DesignInputFromRecord(d_);
  Refusals r = DesignInputRefusals(input);
  // The driving gear's smoothness degree drives the dynamic factors.
  if (accuracyRed_1)
    r.insert(r.begin(), {Calculation::design, RefusalCode::accuracyInvalid, "DegreeOfAccuracy_1", 1, {}});
  if (!r.empty()) return r;
  const DesignOutcome outcome = ProposeDesign(input);
  if (!outcome.calculated()) return outcome.refusals;
  StoreDesign(outcome.proposal, d_);
  proposal = outcome.proposal;
  return {};
}

bool ProjForm::takeIntoGeometry() {
  if (!proposal) return false;
  ProposalIntoGeometry(*proposal, d_);
  return true;
}

void ProjForm::siWriteDataClick() {
  d_.S = memoSubjectCalc;
  ApplyInput();
}

void ProjForm::sbTypGear_AnswerClick(const std::function<std::optional<int>(int)>& dialog) {
  if (const std::optional<int> scheme = dialog(wholeNumber(edtTypGear.value()))) edtTypGear.setValue(*scheme);
}

}  // namespace ortwal
