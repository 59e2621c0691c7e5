// The geometry window's logic: showing, ApplyInput, the preliminary stage of the
// second page and the main calculation, over numeric boxes that read values back
// from their text as the window's boxes do.
#include "forms/geometry_form.h"

#include <cmath>

#include "forms/gear_view.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"
#include "geometry/shifts.h"
#include "model/numeric.h"
#include "support/dictionary.h"
#include "support/text.h"
#include "tables/reference_tables_file.h"

namespace ortwal {
namespace {

bool isList(const std::string& text, const char* resourceText) { return text == Translate(resourceText); }

uint16_t toothNumber(double value) {
  const double r = std::nearbyint(value);
  return r <= 0 ? 0 : r >= 65535 ? 65535 : static_cast<uint16_t>(r);
}

// Degrees + minutes/60 + seconds/3600 of three angle boxes.
double angleOf(NumBox& degrees, NumBox& minutes, NumBox& seconds) {
  return degrees.value() + minutes.value() / 60 + seconds.value() / 3600;
}

// Splits an angle into its boxes; minutes and seconds follow from the values the
// boxes hold after their limits.
void showAngle(double angle, NumBox& degrees, NumBox& minutes, NumBox& seconds) {
  const double a = angle + 0.0001;
  degrees.setValue(std::trunc(a));
  const double deg = degrees.value();
  minutes.setValue(std::trunc((a - deg) * 60));
  const double min = minutes.value();
  seconds.setValue(std::trunc((a - deg) * 3600 - min * 60));
}

}  // namespace

double AngleThroughBoxes(double angle, double minDegrees, double maxDegrees) {
  NumBox degrees{vtNmInteger, minDegrees, maxDegrees}, minutes{vtNmInteger, 0, 60}, seconds{vtNmInteger, 0, 60};
  showAngle(angle, degrees, minutes, seconds);
  return angleOf(degrees, minutes, seconds);
}

std::vector<std::string> ModuleListItems() {
  static const char* const kItems[] = {
      "0.050", "0.055", "0.060", "0.070", "0.080", "0.090", "0.100", "0.110", "0.120", "0.140",
      "0.150", "0.180", "0.200", "0.220", "0.250", "0.280", "0.300", "0.350", "0.400", "0.500",
      "0.550", "0.600", "0.700", "0.800", "0.900", "1.000", "1.125", "1.250", "1.375", "1.500",
      "1.600", "1.750", "2.000", "2.250", "2.500", "2.750", "3.000", "3.150", "3.500", "4.000",
      "4.500", "5.000", "5.500", "6.000", "6.300", "7.000", "8.000", "9.000", "10.00", "11.00",
      "12.00", "12.50", "14.00", "16.00", "18.00", "20.00", "22.00", "25.00", "28.00", "32.00",
      "36.00", "40.00", "45.00", "50.00", "55.00", "60.00", "70.00", "80.00", "90.00", "100.0"};
  std::vector<std::string> items;
  for (const char* item : kItems) items.push_back(DisplayNumber(item));
  return items;
}

GeometryForm::GeometryForm(GearPairData& data) : d_(data) {
  cbMn = DisplayNumber("2.000");
  if (d_.Direction_Spiral == dsRight) {
    cbDirectSpiral = Translate("правое");
  } else if (d_.Direction_Spiral == dsLeft) {
    cbDirectSpiral = Translate("левое");
  } else {
    cbDirectSpiral = Translate("прямое");
    d_.Direction_Spiral = dsCentr;
  }
  cbKindOfProcess_1 = cbKindOfProcess_2 = Translate("рейка");
  d_.Zo1 = d_.Zo2 = 0;
  edtDa1_s.setValue(0);
  edtDa2_s.setValue(0);
  // The first page's common change handler (it does nothing until the window is filled).
  // Every box of the page takes part: a value on screen is the record's value,
  // however the window is left.
  for (NumBox* box : {&edtZ1, &edtZ2, &edtB1, &edtB2, &edtBet_Deg, &edtBet_Min, &edtBet_Sec, &edtAlf_Deg,
                      &edtAlf_Min, &edtAlf_Sec, &edtHa, &edtC, &edtRof, &edtAw, &edtX_1, &edtX_2, &edtDa_1,
                      &edtDa_2, &edtDr1, &edtDr2, &viewZo1, &viewZo2})
    box->onChange = [this] { ApplyInput(); };
  // Tolerances in mm to the data file's six decimals (a tenth of a micrometre
  // needs four); a typed value goes into the record at once.
  for (NumBox* box : {&edtEWms1, &edtEWms2, &edtTWm1, &edtTWm2, &edtEaLow}) {
    box->setBlankAllowed(true);
    box->setDecimals(6);
    box->setOptionalValue(std::nullopt);
    box->onChange = [this] {
      if (filled) takeUserTolerances();
    };
  }
}

void GeometryForm::takeUserTolerances() {
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    g.EWms_User = (i == 1 ? edtEWms1 : edtEWms2).optionalValue();
    g.TWm_User = (i == 1 ? edtTWm1 : edtTWm2).optionalValue();
  }
  d_.EaLow_User = edtEaLow.optionalValue();
}

void GeometryForm::showUserTolerances() {
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d_, i);
    (i == 1 ? edtEWms1 : edtEWms2).setOptionalValue(g.EWms_User);
    (i == 1 ? edtTWm1 : edtTWm2).setOptionalValue(g.TWm_User);
  }
  edtEaLow.setOptionalValue(d_.EaLow_User);
}

void GeometryForm::resetControls() {
  filled = false;
  // The shift boxes are emptied without their coupling: a reset must not leave
  // one box holding the other's complement of an old sum.
  edtX_1e.onChange = nullptr;
  edtX_2e.onChange = nullptr;
  edtZ1.setValue(0);
  edtZ2.setValue(0);
  edtBet_Deg.setValue(0);
  edtBet_Min.setValue(0);
  edtBet_Sec.setValue(0);
  edtAlf_Deg.setValue(20);
  edtAlf_Min.setValue(0);
  edtAlf_Sec.setValue(0);
  edtHa.setValue(1);
  edtC.setValue(0.25);
  edtRof.setValue(0.38);
  edtB1.setValue(0);
  edtB2.setValue(0);
  EditGearStep_1 = EditGearStep_2 = "7-C";
  parseAccuracyBoxes();
  for (NumBox* box : {&edtX_1, &edtX_2, &edtDa1_s, &edtDa2_s, &edtDa_1, &edtDa_2, &edtAw, &edtX_1e, &edtX_2e,
                      &edtDr1, &edtDr2})
    box->setValue(0);
  for (NumBox* box : {&edtEWms1, &edtEWms2, &edtTWm1, &edtTWm2, &edtEaLow}) box->setOptionalValue(std::nullopt);
  cbKindOfProcess_1 = cbKindOfProcess_2 = Translate("рейка");
  log.clear();
}

void GeometryForm::reflectDataFile() {
  cbDirectSpiral = Translate(d_.Direction_Spiral == dsRight  ? "правое"
                             : d_.Direction_Spiral == dsLeft ? "левое"
                                                             : "прямое");
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d_, i);
    std::string& list = i == 1 ? cbKindOfProcess_1 : cbKindOfProcess_2;
    list = Translate(ListText(g.KindOfProcess));
    if (g.KindOfProcess == kpGearShaperCutter) (i == 1 ? viewZo1 : viewZo2).setValue(g.Zo);
  }
}

void GeometryForm::show() {
  filled = false;
  visible = true;
  d_.XSumTarget = 0;

  edtZ1.setValue(d_.Z1);
  edtZ2.setValue(d_.Z2);
  cbMn = DisplayNumber(TrimText(FixedText(d_.Mn, 0, 3)));
  for (const std::string& item : ModuleListItems())
    if (TextToReal(item) == d_.Mn) {
      cbMn = item;
      break;
    }
  showAngle(d_.Betn, edtBet_Deg, edtBet_Min, edtBet_Sec);
  showAngle(d_.Alfn, edtAlf_Deg, edtAlf_Min, edtAlf_Sec);

  edtHa.setValue(d_.Ha);
  edtC.setValue(d_.C);
  edtRof.setValue(d_.Rof);
  edtB1.setValue(d_.B1);
  edtB2.setValue(d_.B2);
  EditGearStep_1 = d_.DegreeOfAccuracy_1;
  EditGearStep_2 = d_.DegreeOfAccuracy_2;
  parseAccuracyBoxes();

  const auto truncatedTips = [&] {
    edtDa1_s.setMaxValue(d_.Da1 + 0.0001);
    edtDa1_s.setValue(d_.Da1);
    edtDa2_s.setMaxValue(d_.Da2 + 0.0001);
    edtDa2_s.setValue(d_.Da2);
  };
  switch (d_.VariantCalc) {
    case vcAw:
      edtAw.setValue(d_.Aw);
      edtX_1e.setValue(d_.X1);
      edtX_2e.setValue(d_.X2);
      truncatedTips();
      break;
    case vcX:
      edtX_1.setValue(d_.X1);
      edtX_2.setValue(d_.X2);
      truncatedTips();
      break;
    case vcDa:
      edtDa_1.setValue(d_.Da1);
      edtDa_2.setValue(d_.Da2);
      break;
  }
  edtDr1.setValue(d_.Dr1);
  edtDr2.setValue(d_.Dr2);
  showUserTolerances();

  filled = true;
  ApplyInput();
  resultItemsEnabled = false;
  kindOfProcessChanged(1);
  kindOfProcessChanged(2);
  page = 1;
  ApplyInput();
}

void GeometryForm::kindOfProcessChanged(int /*gear*/) { ApplyInput(); }

void GeometryForm::ApplyInput() {
  if (!filled) return;
  d_.Z1 = toothNumber(edtZ1.value());
  d_.Z2 = toothNumber(edtZ2.value());
  d_.Mn = TextToReal(cbMn);
  d_.Betn = angleOf(edtBet_Deg, edtBet_Min, edtBet_Sec);
  d_.Alfn = angleOf(edtAlf_Deg, edtAlf_Min, edtAlf_Sec);
  d_.Ha = edtHa.value();
  d_.C = edtC.value();
  d_.Rof = edtRof.value();
  d_.B1 = edtB1.value();
  d_.B2 = edtB2.value();
  switch (d_.VariantCalc) {
    case vcAw:
      d_.Aw = edtAw.value();
      break;
    case vcX:
      d_.X1 = edtX_1.value();
      d_.X2 = edtX_2.value();
      break;
    case vcDa:
      d_.Da1 = edtDa_1.value();
      d_.Da2 = edtDa_2.value();
      break;
  }
  d_.Dr1 = edtDr1.value();
  d_.Dr2 = edtDr2.value();
  for (int i = 1; i <= 2; ++i) {
    const std::string& list = i == 1 ? cbKindOfProcess_1 : cbKindOfProcess_2;
    auto g = Gear(d_, i);
    if (isList(list, "рейка")) g.KindOfProcess = kpRack;
    else if (isList(list, "долбяк")) g.KindOfProcess = kpGearShaperCutter;
    else if (isList(list, "червячная фреза")) g.KindOfProcess = kpFrez;
  }
  d_.Direction_Spiral = isList(cbDirectSpiral, "правое") ? dsRight
                        : isList(cbDirectSpiral, "левое") ? dsLeft
                                                           : dsCentr;

  // The second page may be entered only with a complete first page; the angle
  // boxes' own limits count with the pair's data.
  Refusals angleRanges;
  if (!(edtBet_Deg.inRange() && edtBet_Min.inRange() && edtBet_Sec.inRange()))
    angleRanges.push_back({Calculation::geometry, RefusalCode::outOfRange, "Betn", 0, {}});
  if (!(edtAlf_Deg.inRange() && edtAlf_Min.inRange() && edtAlf_Sec.inRange()))
    angleRanges.push_back({Calculation::geometry, RefusalCode::outOfRange, "Alfn", 0, {}});
  unavailable = GeometryInputRefusals(input(), angleRanges);
  page2Available = unavailable.empty();
  missingInputs = MissingInputTexts(GeometryInputRefusals(input(), angleRanges, InputGroups::all), d_.Betn > 0);

  if (d_.VariantCalc == vcAw)
    calcBetnEnabled = d_.Z1 != 0 && d_.Z2 != 0 && d_.Mn > 0 && d_.Aw > 0 && (d_.Z1 + d_.Z2) * d_.Mn / 2 < d_.Aw;
}

GeometryInput GeometryForm::input() const { return GeometryInputFromRecord(d_); }

Refusals GeometryForm::enterSecondPage() {
  ApplyInput();
  if (!page2Available) return unavailable;
  page = 2;
  approximateTolerances = ModuleReferenceTables(d_.ModuleDir)->approximate();
  Refusals r = preliminaryStage();
  if (!r.empty()) page = 1;
  return r;
}

void GeometryForm::enterFirstPage() {
  page = 1;
  resultItemsEnabled = false;
}

// The hand list shows "прямое" for a pair without helix angle, whatever it held.
void GeometryForm::straightHandForNoHelix() {
  const double angle = std::fabs(angleOf(edtBet_Deg, edtBet_Min, edtBet_Sec));
  if (!(angle > 0)) {
    cbDirectSpiral = Translate("прямое");
    kindOfProcessChanged(1);
  }
}

// By tip diameters: the shift boxes of the second page show the iteration's shifts.
void GeometryForm::tipDiameterShiftBoxes() {
  edtX_1e.onChange = nullptr;
  edtX_2e.onChange = nullptr;
  XE = d_.X1 + d_.X2;
  if (edtX_1e.value() == 0) edtX_1e.setValue(d_.X1);
  if (edtX_2e.value() == 0) edtX_2e.setValue(d_.X2);
  if (edtXE.value() != XE) {
    edtX_1e.setValue(d_.X1);
    edtX_2e.setValue(d_.X2);
  }
  edtXE.setValue(XE);
  attachShiftHandlers();
  shiftBoxesRed = std::fabs(XE - (d_.X1 + d_.X2)) > 0.002;
}

Refusals GeometryForm::preliminaryStage() {
  straightHandForNoHelix();
  GeometryInput in = input();
  // By centre distance the boxes decide the split of the sum of shifts, so the
  // engine first gives the sum and its strength-equal split.
  in.shiftsGiven = d_.VariantCalc != vcAw;
  MeshOutcome prepared = PrepareMesh(in);
  if (!prepared.refusals.empty()) {
    const RefusalCode code = prepared.refusals.front().code;
    if (code == RefusalCode::helixHand) return prepared.refusals;
    if (code == RefusalCode::tipShiftOutOfRange) {
      // The record keeps the shifts the tip diameters imply; the page stays closed.
      for (int i = 0; i < 2; ++i) Gear(d_, i + 1).X = prepared.mesh.gears[i].X;
      page2Available = false;
      missingInputs = RefusalTexts(prepared.refusals);
      return prepared.refusals;
    }
  }
  parseAccuracyBoxes();
  if (!prepared.refusals.empty()) {
    if (prepared.refusals.front().code == RefusalCode::inputUndefined) StoreMesh(prepared.mesh, d_);
    return prepared.refusals;
  }

  switch (d_.VariantCalc) {
    case vcAw: {
      const MeshGeometry& sum = prepared.mesh;
      d_.Aref = sum.Aref;
      d_.Alft = sum.Alft;
      d_.Alftw = sum.Alftw;
      XE = sum.XE;
      shiftPanelVisible = true;
      edtXE.setValue(XE);
      edtX_1e.onChange = nullptr;
      edtX_2e.onChange = nullptr;
      if (edtX_1e.value() == 0) edtX_1e.setValue(sum.splitX[0]);
      if (edtX_2e.value() == 0) edtX_2e.setValue(sum.splitX[1]);
      d_.X1 = edtX_1e.value();
      d_.X2 = edtX_2e.value();
      if (std::fabs(XE - (d_.X1 + d_.X2)) > 0.05) {
        strengthEqualShifts();
        d_.X1 = edtX_1e.value();
        d_.X2 = edtX_2e.value();
      }
      attachShiftHandlers();
      shiftBoxesRed = std::fabs(XE - (d_.X1 + d_.X2)) > 0.002;
      in.shiftsGiven = true;
      in.gears[0].X = d_.X1;
      in.gears[1].X = d_.X2;
      prepared = PrepareMesh(in);
      break;
    }
    case vcX:
      shiftPanelVisible = false;
      break;
    case vcDa:
      break;
  }
  if (!prepared.refusals.empty()) {
    StoreMesh(prepared.mesh, d_);
    return prepared.refusals;
  }
  StoreMesh(prepared.mesh, d_);
  if (d_.VariantCalc == vcDa) tipDiameterShiftBoxes();
  XE = prepared.mesh.XE;
  Y = prepared.mesh.Y;
  DeltaY = prepared.mesh.DeltaY;
  tipDiameterBoxes();
  return {};
}

void GeometryForm::tipDiameterBoxes() {
  edtDa1_.setValue(d_.Da1 + 0.0001);
  edtDa2_.setValue(d_.Da2 + 0.0001);
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d_, i);
    NumBox& truncated = i == 1 ? edtDa1_s : edtDa2_s;
    NumBox& outer = i == 1 ? edtDa1_ : edtDa2_;
    truncated.setMinValue(0);
    truncated.setMaxValue(0);
    truncated.setMaxValue(outer.value());
    // A truncation within 1 % of the computed tip diameter is kept.
    if (std::fabs(truncated.value() - g.Da) / g.Da > 0.01) truncated.setValue(g.Da);
    truncated.setMinValue((g.Da + g.Df) / 2);
  }
}

void GeometryForm::parseAccuracyBoxes() {
  accuracyRed_1 = !ApplyAccuracyText(d_, 1, EditGearStep_1);
  accuracyRed_2 = !ApplyAccuracyText(d_, 2, EditGearStep_2);
}

void GeometryForm::attachShiftHandlers() {
  edtX_1e.onChange = [this] { edtX_1eChange(); };
  edtX_2e.onChange = [this] { edtX_2eChange(); };
}

void GeometryForm::coupledChange(NumBox& changed, NumBox& other, void (GeometryForm::*otherHandler)()) {
  other.onChange = nullptr;
  other.setValue(XE - changed.value());
  other.onChange = [this, otherHandler] { (this->*otherHandler)(); };
  UpdateTipDiameters();
}

void GeometryForm::edtX_1eChange() { coupledChange(edtX_1e, edtX_2e, &GeometryForm::edtX_2eChange); }
void GeometryForm::edtX_2eChange() { coupledChange(edtX_2e, edtX_1e, &GeometryForm::edtX_1eChange); }

void GeometryForm::UpdateTipDiameters() {
  if (!visible) return;
  d_.X1 = edtX_1e.value();
  d_.X2 = edtX_2e.value();
  shiftBoxesRed = !(std::fabs(edtXE.value() - (d_.X1 + d_.X2)) <= 0.002);
  XE = d_.X1 + d_.X2;
  DeltaY = XE - Y;
  const double m = d_.Mn;
  d_.Da1 = 2 * m * (d_.Ha + d_.X1 - DeltaY) + d_.D1;
  d_.Da2 = 2 * m * (d_.Ha + d_.X2 - DeltaY) + d_.D2;
  edtDa1_.setValue(d_.Da1);
  edtDa2_.setValue(d_.Da2);
  edtDa1_s.setMaxValue(edtDa1_.value());
  edtDa2_s.setMaxValue(edtDa2_.value());
  edtDa1_s.setValue(d_.Da1);
  edtDa2_s.setValue(d_.Da2);
}

void GeometryForm::strengthEqualShifts() {
  XE = (Inv(d_.Alftw) - Inv(d_.Alft)) * (d_.Z1 + d_.Z2) / 2 / TanD(d_.Alfn);
  const ShiftSplit split = SplitShiftSum(input(), XE);
  d_.X1 = split.x1;
  d_.X2 = split.x2;
  edtXE.setValue(XE);
  edtX_1e.onChange = nullptr;
  edtX_2e.onChange = nullptr;
  edtX_1e.setValue(d_.X1);
  edtX_2e.setValue(d_.X2);
  UpdateTipDiameters();
  attachShiftHandlers();
}

void GeometryForm::x1FromX2() {
  d_.X1 = edtXE.value() - d_.X2;
  edtX_1e.setValue(d_.X1);
}

void GeometryForm::x2FromX1() {
  d_.X2 = edtXE.value() - d_.X1;
  edtX_2e.setValue(d_.X2);
}

void GeometryForm::minShiftCommand(int gear) {
  ApplyInput();
  NumBox& teeth = gear == 1 ? edtZ1 : edtZ2;
  if (teeth.value() > 0) (gear == 1 ? edtX_1 : edtX_2).setValue(MinShift(input(), teeth.value()));
}

void GeometryForm::centreDistanceCommand() {
  ApplyInput();
  edtAw.setValue(ReferenceCentreDistance(input()));
}

void GeometryForm::accuracyTextChanged(int gear, const std::string& text) {
  (gear == 1 ? EditGearStep_1 : EditGearStep_2) = text;
  (gear == 1 ? accuracyRed_1 : accuracyRed_2) = !ApplyAccuracyText(d_, gear, text);
}

void GeometryForm::helixAngleTaken(const HelixAngleResult& angle) {
  edtBet_Deg.setValue(angle.taken.degrees);
  edtBet_Min.setValue(angle.taken.minutes);
  edtBet_Sec.setValue(angle.taken.seconds);
  if (angle.helixResult + 0.0001 > 0) {
    // The boxes above have set the new angle: balls are recommended for a helical pair.
    const double diameter = RecommendedRollerDiameter(d_);
    edtDr1.setValue(diameter);
    edtDr2.setValue(diameter);
  }
  ApplyInput();
}

void GeometryForm::rowCommand(Row row) {
  switch (row) {
    case Row::shift1:
      return minShiftCommand(1);
    case Row::shift2:
      return minShiftCommand(2);
    case Row::roller1:
    case Row::roller2:
      ApplyInput();
      (row == Row::roller1 ? edtDr1 : edtDr2).setValue(RecommendedRollerDiameter(d_));
      ApplyInput();
      return;
  }
}

void GeometryForm::allRowsCommand() {
  minShiftCommand(1);
  minShiftCommand(2);
  ApplyInput();
  const double diameter = RecommendedRollerDiameter(d_);
  edtDr1.setValue(diameter);
  edtDr2.setValue(diameter);
  ApplyInput();
}

HelixAngleDms GeometryForm::helixAngleShown() {
  const auto whole = [](NumBox& box) { return static_cast<int>(std::lround(box.value())); };
  return {whole(edtBet_Deg), whole(edtBet_Min), whole(edtBet_Sec)};
}

void GeometryForm::cutterTaken(int gear, std::optional<HelixAngleDms> angle) {
  if (angle) {
    edtBet_Deg.setValue(angle->degrees);
    edtBet_Min.setValue(angle->minutes);
    edtBet_Sec.setValue(angle->seconds);
  }
  (gear == 1 ? viewZo1 : viewZo2).setValue(Gear(d_, gear).Zo);
  // The box may already have shown that number: the new cutter counts all the same.
  ApplyInput();
}

void GeometryForm::rollerTaken(int gear, double diameter) {
  (gear == 1 ? edtDr1 : edtDr2).setValue(diameter);
  ApplyInput();
}

bool GeometryForm::shiftMapAvailable() const {
  return page2Available && (d_.VariantCalc == vcX || d_.VariantCalc == vcAw);
}

GeometryInput GeometryForm::shiftMapInput() {
  ApplyInput();
  GeometryInput in = input();
  if (d_.VariantCalc != vcAw) return in;
  in.shiftsGiven = false;
  const MeshOutcome sum = PrepareMesh(in);
  if (!sum.refusals.empty()) return in;
  const double x1 = edtX_1e.value() != 0 ? edtX_1e.value() : sum.mesh.splitX[0];
  const double x2 = edtX_2e.value() != 0 ? edtX_2e.value() : sum.mesh.splitX[1];
  if (std::fabs(sum.mesh.XE - (x1 + x2)) <= 0.05) {
    in.shiftsGiven = true;
    in.gears[0].X = x1;
    in.gears[1].X = x2;
  }
  return in;
}

void GeometryForm::shiftsChosen(double x1, double x2) {
  if (d_.VariantCalc == vcX) {
    edtX_1.setValue(x1);
    edtX_2.setValue(x2);
    ApplyInput();
    return;
  }
  if (d_.VariantCalc != vcAw) return;
  GeometryInput in = input();
  in.shiftsGiven = false;
  const MeshOutcome sum = PrepareMesh(in);
  if (!sum.refusals.empty()) return;
  // The boxes are set as one choice, not as two edits coupled through an old sum.
  std::function<void()> coupled1 = std::move(edtX_1e.onChange), coupled2 = std::move(edtX_2e.onChange);
  edtX_1e.onChange = edtX_2e.onChange = nullptr;
  edtX_1e.setValue(x1);
  edtX_2e.setValue(sum.mesh.XE - edtX_1e.value());
  edtX_1e.onChange = std::move(coupled1);
  edtX_2e.onChange = std::move(coupled2);
  d_.X1 = edtX_1e.value();
  d_.X2 = edtX_2e.value();
}

Refusals GeometryForm::calculate() {
  parseAccuracyBoxes();
  log.clear();
  findings.clear();
  if (d_.VariantCalc == vcAw) {
    d_.X1 = edtX_1e.value();
    d_.X2 = edtX_2e.value();
  }
  if (d_.VariantCalc == vcAw || d_.VariantCalc == vcX) {
    d_.Da1 = edtDa1_s.value();
    d_.Da2 = edtDa2_s.value();
  }
  takeUserTolerances();
  const std::shared_ptr<const ReferenceTables> tables = ModuleReferenceTables(d_.ModuleDir);
  approximateTolerances = tables->approximate();
  const GeometryOutcome outcome = CalculateGeometryOnMesh(input(), MeshFromRecord(d_), *tables);
  StoreGeometry(outcome.results, d_);
  findings = outcome.results.findings;
  for (const Finding& f : findings) log.push_back(FindingText(f));

  if (!outcome.calculated()) {
    for (const Refusal& r : outcome.refusals) log.push_back(RefusalText(r));
    logRed = true;
    return outcome.refusals;
  }
  logRed = !log.empty();
  if (log.empty()) log.push_back(Translate("Контролируемые, измерительные параметры и параметры качества зацепления в норме"));
  resultItemsEnabled = true;
  d_.CalcStage = 1;
  return {};
}

}  // namespace ortwal
