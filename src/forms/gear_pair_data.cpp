// Defaults of a new calculation.
#include "forms/gear_pair_data.h"

#include "support/dictionary.h"

namespace ortwal {

void ResetToDefaults(GearPairData& d) {
  d.S.clear();
  d.KindOfProcess_1 = d.KindOfProcess_2 = kpRack;

  d.Ksia = 0.315;
  d.CalcTpic = ctpNo;
  d.Th_pic = 0;
  d.TimWork = 0;
  d.BentGear = bgNone;

  d.Betn = 0;
  d.Alfn = 20;
  d.Ha = 1;
  d.C = 0.25;
  d.Rof = 0.38;
  d.Mn = 2;
  d.Z1 = d.Z2 = 0;
  d.B1 = d.B2 = 0;
  d.Dr1 = d.Dr2 = 0;
  d.X1 = d.X2 = 0;

  d.DegreeOfAccuracy_1 = d.DegreeOfAccuracy_2 = "7-C";
  for (std::optional<double>* user : {&d.EWms1_User, &d.EWms2_User, &d.TWm1_User, &d.TWm2_User, &d.EaLow_User})
    user->reset();
  d.Typ_Gear = 5;
  d.Mater_Gears_1.clear();
  d.Mater_Gears_2.clear();

  d.Sigma_Hd_1 = d.Sigma_Hd_2 = 0;
  d.Sigma_Fd_1 = d.Sigma_Fd_2 = 0;
  d.HRCHB_1 = d.HRCHB_2 = 0;
  d.Th = d.NVed = 0;
  d.Sigma_Hlim_1 = d.Sigma_Hlim_2 = 0;
  d.Sigma_Flim_1 = d.Sigma_Flim_2 = 0;
  d.Base_Res = 0;

  d.Measur_Res = Translate("час");
  d.N_Sat = 1;
  d.Irn = irSimple;
  d.FunVedGear = fvgSun;

  d.Kkh = d.Kkf = 0.6;
  d.Sh_1 = d.Sh_2 = 1.2;
  d.Sf_1 = d.Sf_2 = 1.55;
  d.Mh_1 = d.Mh_2 = 6;
  d.Mf_1 = d.Mf_2 = 9;
  d.Zr_1 = d.Zr_2 = 1;
  d.Nfo_1 = d.Nfo_2 = 4;

  d.Regimes.clear();
  d.S.clear();
  d.CalcStage = 0;
}

bool MayCalculate(Calculation next, uint8_t calcStage) {
  switch (next) {
    case Calculation::geometry:
    case Calculation::design:
      return true;
    case Calculation::strength:
      return calcStage >= 1;
    case Calculation::endurance:
      return calcStage >= 2;
    case Calculation::inspection:
      return calcStage >= 1;
  }
  return false;
}

}  // namespace ortwal
