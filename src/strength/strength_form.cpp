// The strength window's logic: showing, ApplyInput with its enabling rule, and the commands.
#include "strength/strength_form.h"

#include <cmath>
#include <limits>

#include "model/gear_view.h"
#include "strength/material_library.h"
#include "strength/strength_check.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

// The value of a whole-number box: rounded half to even, as the window's
// rounding does, and held within the 32-bit range of the record's field.
int32_t wholeNumber(double value) {
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::fmax(lo, std::fmin(hi, std::nearbyint(value))));
}

struct GearReasons {
  const char *contact, *bending, *hardness;
};

constexpr GearReasons kReasons[2] = {
    {"Допускаемое напряжение по контакту ведущего колеса должно быть больше нуля (Sigma_Hd_1)",
     "Допускаемое напряжение по изгибу ведущего колеса должно быть больше нуля (Sigma_Fd_1)",
     "Твердость активных поверхностей зубьев ведущего колеса должна быть больше нуля (HRCHB_1)"},
    {"Допускаемое напряжение по контакту ведомого колеса должно быть больше нуля (Sigma_Hd_2)",
     "Допускаемое напряжение по изгибу ведомого колеса должно быть больше нуля (Sigma_Fd_2)",
     "Твердость активных поверхностей зубьев ведомого колеса должна быть больше нуля (HRCHB_2)"},
};

}  // namespace

StrengthForm::StrengthForm(GearPairData& data) : d_(data) {
  for (NumBox* box : {&edtTypGear, &edtSigmaHd_1, &edtSigmaHd_2, &edtSigmaFd_1, &edtSigmaFd_2, &edtHRCHB_1, &edtHRCHB_2,
                      &edtTh, &edtNved})
    box->onChange = [this] { ApplyInput(); };
}

void StrengthForm::show() {
  {
    // Each box's change would otherwise copy the half-filled window into the record.
    FillGuardScope guard(d_);
    edtTypGear.setValue(d_.Typ_Gear);
    edtMaterial_1 = d_.Mater_Gears_1;
    edtMaterial_2 = d_.Mater_Gears_2;
    edtSigmaHd_1.setValue(d_.Sigma_Hd_1);
    edtSigmaHd_2.setValue(d_.Sigma_Hd_2);
    edtSigmaFd_1.setValue(d_.Sigma_Fd_1);
    edtSigmaFd_2.setValue(d_.Sigma_Fd_2);
    edtHRCHB_1.setValue(d_.HRCHB_1);
    edtHRCHB_2.setValue(d_.HRCHB_2);
    edtTh.setValue(d_.Th);
    edtNved.setValue(d_.NVed);
    memoSubjectCalc = d_.S;
    page = 1;
  }
  ApplyInput();
}

void StrengthForm::ApplyInput() {
  if (d_.FillGuard) return;
  d_.Typ_Gear = wholeNumber(edtTypGear.value());
  d_.Mater_Gears_1 = edtMaterial_1;
  d_.Mater_Gears_2 = edtMaterial_2;
  d_.Sigma_Hd_1 = edtSigmaHd_1.value();
  d_.Sigma_Hd_2 = edtSigmaHd_2.value();
  d_.Sigma_Fd_1 = edtSigmaFd_1.value();
  d_.Sigma_Fd_2 = edtSigmaFd_2.value();
  d_.HRCHB_1 = wholeNumber(edtHRCHB_1.value());
  d_.HRCHB_2 = wholeNumber(edtHRCHB_2.value());
  d_.Th = edtTh.value();
  d_.NVed = edtNved.value();

  // Bad input is kept from the check by disabling it, not reported after it.
  std::vector<std::string> reasons;
  const auto need = [&](bool holds, const char* reason) {
    if (!holds) reasons.push_back(Translate(reason));
  };
  for (int i = 1; i <= 2; ++i) need(Gear(d_, i).Sigma_Hd > 0, kReasons[i - 1].contact);
  for (int i = 1; i <= 2; ++i) need(Gear(d_, i).Sigma_Fd > 0, kReasons[i - 1].bending);
  for (int i = 1; i <= 2; ++i) need(Gear(d_, i).HRCHB > 0, kReasons[i - 1].hardness);
  need(d_.Th > 0, "Расчетная нагрузка должна быть больше нуля (Th)");
  need(d_.NVed >= 0, "Число оборотов на ведущем колесе не может быть отрицательным (NVed)");
  disabledReasons = std::move(reasons);
  calcEnabled = disabledReasons.empty();
}

Refusal StrengthForm::calculate() {
  ApplyInput();
  // While the record is being filled ApplyInput has not run, and the boxes may
  // not hold what the record does.
  if (d_.FillGuard) return {{Translate("Расчет невозможен, пока окно заполняется данными")}};
  if (!calcEnabled) return {disabledReasons};
  return StrengthCheck(d_);
}

void StrengthForm::FormClose() {
  ApplyInput();
  d_.S = memoSubjectCalc;
}

void StrengthForm::btnWriteDataClick() {
  d_.S = memoSubjectCalc;
  ApplyInput();
}

bool StrengthForm::sbMaterial_AnswerClick(int gear) {
  struct Boxes {
    std::string& material;
    NumBox &hd, &fd, &hardness;
  };
  Boxes boxes[2] = {{edtMaterial_1, edtSigmaHd_1, edtSigmaFd_1, edtHRCHB_1},
                    {edtMaterial_2, edtSigmaHd_2, edtSigmaFd_2, edtHRCHB_2}};
  Boxes& own = boxes[gear == 1 ? 0 : 1];
  // The driven gear without a material starts the library on the driving gear's.
  const bool blank = own.material.find_first_not_of(' ') == std::string::npos;
  Boxes& offered = gear != 1 && blank ? boxes[0] : own;
  MaterialPick& pick = d_.Pick;
  pick.Name = offered.material;
  pick.Sigma_Hd = offered.hd.value();
  pick.Sigma_Fd = offered.fd.value();
  pick.HRCHB = static_cast<int32_t>(std::nearbyint(offered.hardness.value()));
  pick.Code = 0;
  if (PickMaterialFromLibrary(d_, gear) != 1) return false;

  auto g = Gear(d_, gear);
  g.MaterialFromLibrary = true;
  own.material = pick.Name;
  own.hd.setValue(pick.Sigma_Hd);
  own.fd.setValue(pick.Sigma_Fd);
  own.hardness.setValue(pick.HRCHB);
  g.Sigma_Hlim = 0;
  g.Sigma_Flim = 0;
  ApplyInput();
  return true;
}

}  // namespace ortwal
