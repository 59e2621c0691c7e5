// The geometry window's logic: showing, ApplyInput, the preliminary stage of the
// second page and the main calculation, over numeric boxes that read values back
// from their text as the window's boxes do.
#include "geometry/geometry_form.h"

#include <cmath>

#include "geometry/accuracy.h"
#include "geometry/calculation.h"
#include "geometry/shifts.h"
#include "model/gear_view.h"
#include "model/numeric.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

// Passes of the fixed-point iteration on Δy for given tip diameters; practical
// gears settle within a few.
constexpr int kMaxTipDiameterPasses = 100;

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

std::string tipShiftMessage(int gear, double da, double x) {
  const char* text =
      gear == 1 ? "При введенном значении диаметра вершин = %s ||расчетное смещение для ведущего колеса = %s "
                  "||Дальнейший расчет не выполняется!||Изменените значение диаметра!"
                : "При введенном значении диаметра вершин = %s ||расчетное смещение для ведомого колеса = %s "
                  "||Дальнейший расчет не выполняется!||Изменените значение диаметра!";
  return ReplaceFirstPlaceholder(ReplaceFirstPlaceholder(Translate(text), GeneralNumberText(da)),
                                 GeneralNumberText(x));
}

}  // namespace

const std::vector<std::string>& ModuleListItems() {
  static const std::vector<std::string> items = {
      "0.050", "0.055", "0.060", "0.070", "0.080", "0.090", "0.100", "0.110", "0.120", "0.140",
      "0.150", "0.180", "0.200", "0.220", "0.250", "0.280", "0.300", "0.350", "0.400", "0.500",
      "0.550", "0.600", "0.700", "0.800", "0.900", "1.000", "1.125", "1.250", "1.375", "1.500",
      "1.600", "1.750", "2.000", "2.250", "2.500", "2.750", "3.000", "3.150", "3.500", "4.000",
      "4.500", "5.000", "5.500", "6.000", "6.300", "7.000", "8.000", "9.000", "10.00", "11.00",
      "12.00", "12.50", "14.00", "16.00", "18.00", "20.00", "22.00", "25.00", "28.00", "32.00",
      "36.00", "40.00", "45.00", "50.00", "55.00", "60.00", "70.00", "80.00", "90.00", "100.0"};
  return items;
}

GeometryForm::GeometryForm(GearPairData& data) : d_(data) {
  cbMn = "2.000";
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
  for (NumBox* box : {&edtZ1, &edtZ2, &edtB1, &edtB2, &edtBet_Deg, &edtBet_Min, &edtBet_Sec, &edtAlf_Deg,
                      &edtAlf_Min, &edtAlf_Sec, &edtAw, &edtDa_1, &edtDa_2, &viewZo1, &viewZo2})
    box->onChange = [this] { ApplyInput(); };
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
    // A hob is no item of the list, which then shows none.
    list = g.KindOfProcess == kpRack ? Translate("рейка")
           : g.KindOfProcess == kpGearShaperCutter ? Translate("долбяк") : std::string();
    if (g.KindOfProcess == kpGearShaperCutter) (i == 1 ? viewZo1 : viewZo2).setValue(g.Zo);
  }
}

void GeometryForm::show() {
  filled = false;
  visible = true;
  d_.XSumTarget = 0;

  edtZ1.setValue(d_.Z1);
  edtZ2.setValue(d_.Z2);
  cbMn = TrimText(FixedText(d_.Mn, 0, 3));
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
    else if (isList(list, "фреза")) g.KindOfProcess = kpFrez;
  }
  d_.Direction_Spiral = isList(cbDirectSpiral, "правое") ? dsRight
                        : isList(cbDirectSpiral, "левое") ? dsLeft
                                                           : dsCentr;

  // The second page may be entered only with a complete first page.
  std::vector<std::string> reasons;
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) reasons.push_back(Translate(reason));
  };
  need(d_.Z1 != 0, "Не задано число зубьев ведущего колеса (Z1)");
  need(d_.Z2 != 0, "Не задано число зубьев ведомого колеса (Z2)");
  need(d_.Mn > 0, "Модуль должен быть больше нуля (Mn)");
  need(d_.B1 > 0, "Ширина зубчатого венца ведущего колеса должна быть больше нуля (B1)");
  need(d_.B2 > 0, "Ширина зубчатого венца ведомого колеса должна быть больше нуля (B2)");
  need(d_.Dr1 > 0, "Диаметр ролика (шарика) ведущего колеса должен быть больше нуля (Dr1)");
  need(d_.Dr2 > 0, "Диаметр ролика (шарика) ведомого колеса должен быть больше нуля (Dr2)");
  need(edtBet_Deg.inRange() && edtBet_Min.inRange() && edtBet_Sec.inRange(),
       "Угол наклона зубьев вне допустимых пределов (градусы 0..70, минуты и секунды 0..60)");
  need(edtAlf_Deg.inRange() && edtAlf_Min.inRange() && edtAlf_Sec.inRange(),
       "Угол профиля зубьев вне допустимых пределов (градусы 10..40, минуты и секунды 0..60)");
  if (reasons.empty()) {
    if (d_.VariantCalc == vcAw) need(d_.Aw > 0, "Межосевое расстояние должно быть больше нуля (Aw)");
    if (d_.VariantCalc == vcDa) {
      need(d_.Da1 > 0, "Диаметр вершин ведущего колеса должен быть больше нуля (Da1)");
      need(d_.Da2 > 0, "Диаметр вершин ведомого колеса должен быть больше нуля (Da2)");
    }
  }
  if (reasons.empty()) {
    need(!(d_.KindOfProcess_1 == kpGearShaperCutter && d_.Zo1 == 0), "Не выбран долбяк для ведущего колеса (Zo1)");
    need(!(d_.KindOfProcess_2 == kpGearShaperCutter && d_.Zo2 == 0), "Не выбран долбяк для ведомого колеса (Zo2)");
  }
  unavailableReasons = std::move(reasons);
  page2Available = unavailableReasons.empty();

  if (d_.VariantCalc == vcAw)
    calcBetnEnabled = d_.Z1 != 0 && d_.Z2 != 0 && d_.Mn > 0 && d_.Aw > 0 && (d_.Z1 + d_.Z2) * d_.Mn / 2 < d_.Aw;
}

Refusal GeometryForm::enterSecondPage() {
  ApplyInput();
  if (!page2Available) return {unavailableReasons};
  page = 2;
  Refusal r = preliminaryStage();
  if (r.refused()) page = 1;
  return r;
}

void GeometryForm::enterFirstPage() {
  page = 1;
  resultItemsEnabled = false;
}

bool GeometryForm::helixDirectionConsistent() {
  const double angle = std::fabs(angleOf(edtBet_Deg, edtBet_Min, edtBet_Sec));
  if (!(angle > 0)) {
    cbDirectSpiral = Translate("прямое");
    kindOfProcessChanged(1);
  }
  return (angle == 0 && isList(cbDirectSpiral, "прямое")) ||
         (angle != 0 && (isList(cbDirectSpiral, "правое") || isList(cbDirectSpiral, "левое")));
}

Refusal GeometryForm::tipDiameterShifts() {
  if (!(d_.Da1 > 0 && d_.Da2 > 0 && d_.Mn > 0 && d_.Z1 > 0 && d_.Z2 > 0)) return {};
  Refusal r;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    g.X = (g.Da - g.Z * d_.Mn / CosD(d_.Betn) - 2 * d_.Mn * d_.Ha) / (2 * d_.Mn);
    if (g.X > 3.6 || g.X < -1) r.reasons.push_back(tipShiftMessage(i, g.Da, g.X));
  }
  if (r.refused()) page2Available = false;
  return r;
}

Refusal GeometryForm::tipDiameterIteration() {
  const double m = d_.Mn, zSum = d_.Z1 + d_.Z2;
  double previous = 1.0;
  DeltaY = 0;
  for (int pass = 0; std::fabs(previous - DeltaY) > 0.001; ++pass) {
    if (pass == kMaxTipDiameterPasses)
      return {{Translate("Расчет смещений по диаметрам вершин не сходится за 100 итераций. "
                         "Проверьте диаметры вершин колес.")}};
    previous = DeltaY;
    for (int i = 1; i <= 2; ++i) {
      auto g = Gear(d_, i);
      g.X = (g.Da - g.Z * m / CosD(d_.Betn) - 2 * m * (d_.Ha - previous)) / (2 * m);
    }
    XE = d_.X1 + d_.X2;
    d_.Alftw = InvInverse(Inv(d_.Alft) + 2 * XE * TanD(d_.Alfn) / zSum, 0.5);
    d_.Aw = d_.Aref * std::cos(d_.Alft) / std::cos(d_.Alftw);
    Y = (d_.Aw - d_.Aref) / m;
    DeltaY = XE - Y;
  }
  if (!std::isfinite(DeltaY))
    return {{Translate("Расчет смещений по диаметрам вершин невозможен при введенных диаметрах вершин колес.")}};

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
  return {};
}

Refusal GeometryForm::preliminaryStage() {
  if (!helixDirectionConsistent())
    return {{Translate("Для косозубой передачи направление спирали зуба должно быть \"правое\" или \"левое\", "
                       "для прямозубой - \"прямое\"")}};
  if (d_.VariantCalc == vcDa) {
    Refusal r = tipDiameterShifts();
    if (r.refused()) return r;
  }
  parseAccuracyBoxes();

  const double m = d_.Mn, zSum = d_.Z1 + d_.Z2;
  d_.Aref = zSum * m / 2 / CosD(d_.Betn);
  d_.Alft = std::atan(TanD(d_.Alfn) / CosD(d_.Betn));

  switch (d_.VariantCalc) {
    case vcAw: {
      d_.Alftw = ArcCos(std::cos(d_.Alft) * d_.Aref / d_.Aw);
      XE = (Inv(d_.Alftw) - Inv(d_.Alft)) * zSum / 2 / TanD(d_.Alfn);
      const ShiftSplit split = SplitShiftSum(d_, XE);
      shiftPanelVisible = true;
      edtXE.setValue(XE);
      edtX_1e.onChange = nullptr;
      edtX_2e.onChange = nullptr;
      if (edtX_1e.value() == 0) edtX_1e.setValue(split.x1);
      if (edtX_2e.value() == 0) edtX_2e.setValue(split.x2);
      d_.X1 = edtX_1e.value();
      d_.X2 = edtX_2e.value();
      if (std::fabs(XE - (d_.X1 + d_.X2)) > 0.05) {
        strengthEqualShifts();
        d_.X1 = edtX_1e.value();
        d_.X2 = edtX_2e.value();
      }
      attachShiftHandlers();
      shiftBoxesRed = std::fabs(XE - (d_.X1 + d_.X2)) > 0.002;
      break;
    }
    case vcX:
      XE = d_.X1 + d_.X2;
      d_.Alftw = InvInverse(Inv(d_.Alft) + 2 * XE * TanD(d_.Alfn) / zSum, 2.0);
      d_.Aw = d_.Aref * std::cos(d_.Alft) / std::cos(d_.Alftw);
      shiftPanelVisible = false;
      break;
    case vcDa: {
      Refusal r = tipDiameterIteration();
      if (r.refused()) return r;
      break;
    }
  }

  d_.U = static_cast<double>(d_.Z2) / d_.Z1;
  d_.D1 = d_.Z1 * m / CosD(d_.Betn);
  d_.D2 = d_.Z2 * m / CosD(d_.Betn);
  d_.Dw1 = 2 * d_.Aw / (d_.U + 1);
  d_.Dw2 = 2 * d_.Aw * d_.U / (d_.U + 1);
  Y = (d_.Aw - d_.Aref) / m;
  XE = d_.X1 + d_.X2;
  DeltaY = XE - Y;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    g.Da = 2 * m * (d_.Ha + g.X - DeltaY) + g.D;
    g.Df = g.D - 2 * m * (d_.Ha - g.X + d_.C);
  }
  for (double value : {d_.Alftw, d_.Aw, XE, d_.X1, d_.X2, d_.Da1, d_.Da2, d_.Df1, d_.Df2, d_.Dw1, d_.Dw2})
    if (!std::isfinite(value))
      return {{Translate("Расчет невозможен при введенных исходных данных: проверьте их значения")}};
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
  const ShiftSplit split = SplitShiftSum(d_, XE);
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
  if (teeth.value() > 0) (gear == 1 ? edtX_1 : edtX_2).setValue(MinShift(d_, teeth.value()));
}

void GeometryForm::centreDistanceCommand() {
  ApplyInput();
  edtAw.setValue(ReferenceCentreDistance(d_));
}

Refusal GeometryForm::calculate() {
  parseAccuracyBoxes();
  log.clear();
  if (d_.VariantCalc == vcAw) {
    d_.X1 = edtX_1e.value();
    d_.X2 = edtX_2e.value();
  }
  if (d_.VariantCalc == vcAw || d_.VariantCalc == vcX) {
    d_.Da1 = edtDa1_s.value();
    d_.Da2 = edtDa2_s.value();
  }
  RunMainCalculation(d_, log);

  if (const char* undefined = FirstUndefinedResult(d_)) {
    log.push_back(ReplaceFirstPlaceholder(
        Translate("Результат расчета не определен (%s): проверьте исходные данные"), undefined));
    logRed = true;
    return {{log.back()}};
  }
  logRed = !log.empty();
  if (log.empty()) LogMessage(log, "Контролируемые, измерительные параметры и параметры качества зацепления в норме");
  resultItemsEnabled = true;
  d_.CalcStage = 1;
  return {};
}

}  // namespace ortwal
