// The strength window's logic: showing, ApplyInput with its enabling rule, and the commands.
#include "forms/strength_form.h"

#include <cmath>
#include <limits>

#include "forms/gear_view.h"
#include "forms/material_library.h"
#include "forms/record_adapters.h"
#include "strength/strength_check.h"

namespace ortwal {
namespace {

// The value of a whole-number box: rounded half to even, as the window's
// rounding does, and held within the 32-bit range of the record's field.
int32_t wholeNumber(double value) {
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::fmax(lo, std::fmin(hi, std::nearbyint(value))));
}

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
  disabled = StrengthInputRefusals(StrengthInputFromRecord(d_));
  calcEnabled = disabled.empty();
}

Refusals StrengthForm::calculate() {
  ApplyInput();
  // While the record is being filled ApplyInput has not run, and the boxes may
  // not hold what the record does.
  if (d_.FillGuard) return {{Calculation::strength, RefusalCode::windowFilling, {}, 0, {}}};
  if (!calcEnabled) return disabled;
  return StrengthCheckOnRecord(d_);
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
  // The driven gear without a material starts the library on the driving gear's,
  // which the library is told is not the driven gear's own.
  const bool blank = own.material.find_first_not_of(' ') == std::string::npos;
  Boxes& offered = gear != 1 && blank ? boxes[0] : own;
  MaterialPick& pick = d_.Pick;
  pick.Name = offered.material;
  pick.Sigma_Hd = offered.hd.value();
  pick.Sigma_Fd = offered.fd.value();
  pick.HRCHB = static_cast<int32_t>(std::nearbyint(offered.hardness.value()));
  pick.Code = 0;
  const MaterialOffer offer = &offered == &own ? MaterialOffer::gearsOwn : MaterialOffer::drivingGears;
  if (PickMaterialFromLibrary(d_, gear, offer) != 1) return false;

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
