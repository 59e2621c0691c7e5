// A per-gear view of the record: references to the fields of gear 1 or gear 2,
// so a per-gear formula or key is written once and applied to each gear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "forms/gear_pair_data.h"

namespace ortwal {

template <class Data>
struct GearView {
  template <class T>
  using Ref = std::conditional_t<std::is_const_v<Data>, const T&, T&>;

  int number;  ///< 1 or 2

  // Geometry inputs and results.
  Ref<uint16_t> Z;
  Ref<double> X, B, D, Da, Df, Dw, Dr, Rop, Sn;
  Ref<double> Db, Alfa, BetaA, Sna;
  // Generating tool results.
  Ref<double> Rol, Alftwo, Alfao, Awo, Rolo, Rocut;
  // Accuracy designation: the text as accepted and its parsed degrees and letters.
  Ref<std::string> DegreeOfAccuracy;
  Ref<uint16_t> DegreeKinematic, DegreeSmoothness, DegreeContact;
  Ref<char> FitType, BacklashType;
  // Measurement sizes and tolerances.
  Ref<double> W, Mr, AlfD;
  Ref<double> S_c, H_c, Ros, Zn, Row, Roa, Wb, Dd, Rom;
  // Quality indicators of the gear (flag numbers of gear 1 / gear 2).
  Ref<bool> FlagChord;             // 1 / 2: ρs > ρp
  Ref<bool> FlagRollerTip;         // 3 / 4: ρM < ρa
  Ref<bool> FlagRollerAboveTip;    // 5 / 6: dD + D > da
  Ref<bool> FlagRollerAboveRoot;   // 7 / 8: dD − D > df
  Ref<bool> FlagNoUndercutShift;   // 9 / 10: x ≥ xmin
  Ref<bool> FlagNoInterference;    // 11 / 12: ρl ≤ ρp
  Ref<bool> FlagNoUndercut;        // 13 / 14: ρl ≥ 0
  Ref<bool> FlagNormalBelowTip;    // 15 / 16: ρW < ρa
  Ref<bool> FlagNormalMeasurable;  // 18 / 19
  Ref<bool> FlagNoTipCut;          // 20 / 21: ρcut ≥ ρa
  Ref<double> Xmin;
  Ref<double> Fr, Fvw, Fi_, fpt, ff, fi__, Fb, EWms, TWm, EaLow;
  Ref<double> EWmsI, EWmsII;
  Ref<std::optional<double>> EWms_User, TWm_User;
  Ref<bool> EWms_Given, TWm_Given;

  // Tool of the gear.
  Ref<TKindOfProcess> KindOfProcess;
  Ref<uint16_t> Zo;
  Ref<double> Dao, Fo, Sno, DeltaSno;
  Ref<uint16_t> FactShaper;
  Ref<double> Bo, Roa0;
  Ref<double> Xo;

  // Material and endurance data.
  Ref<std::string> Mater_Gears;
  Ref<double> Sigma_Hd, Sigma_Fd, Sigma_Hlim, Sigma_Flim;
  Ref<int32_t> HRCHB;
  Ref<double> Sh, Sf, Mh, Mf, Zr, Nfo;
  Ref<bool> MaterialFromLibrary;
  Ref<std::string> MaterialText;

  // Strength and endurance factors and results.
  Ref<int32_t> HB, HRC;
  Ref<double> Zx, Yxd, Yfs;
  Ref<double> Akhp, Sigfp, Akfp;
  Ref<double> ANho, Lh, Lf;
};

/// The fields of gear `gear` (1 or 2; anything else is gear 2).
template <class Data>
GearView<Data> Gear(Data& d, int gear) {
  if (gear == 1)
    return {.number = 1,
            .Z = d.Z1, .X = d.X1, .B = d.B1, .D = d.D1, .Da = d.Da1, .Df = d.Df1, .Dw = d.Dw1, .Dr = d.Dr1,
            .Rop = d.Rop1, .Sn = d.Sn1, .Db = d.Db1, .Alfa = d.Alfa1, .BetaA = d.BetaA1, .Sna = d.Sna1,
            .Rol = d.Rol1, .Alftwo = d.Alftwo1, .Alfao = d.Alfao1, .Awo = d.Awo1, .Rolo = d.Rolo1,
            .Rocut = d.Rocut1, .DegreeOfAccuracy = d.DegreeOfAccuracy_1,
            .DegreeKinematic = d.DegreeKinematic_1, .DegreeSmoothness = d.DegreeSmoothness_1,
            .DegreeContact = d.DegreeContact_1, .FitType = d.FitType_1, .BacklashType = d.BacklashType_1,
            .W = d.W1, .Mr = d.Mr1, .AlfD = d.AlfD1, .S_c = d.S_c1, .H_c = d.H_c1,
            .Ros = d.Ros1, .Zn = d.Zn1, .Row = d.Row1, .Roa = d.Roa1, .Wb = d.Wb1, .Dd = d.Dd1, .Rom = d.Rom1,
            .FlagChord = d.Flag_1, .FlagRollerTip = d.Flag_3, .FlagRollerAboveTip = d.Flag_5,
            .FlagRollerAboveRoot = d.Flag_7, .FlagNoUndercutShift = d.Flag_9, .FlagNoInterference = d.Flag_11,
            .FlagNoUndercut = d.Flag_13, .FlagNormalBelowTip = d.Flag_15, .FlagNormalMeasurable = d.Flag_18,
            .FlagNoTipCut = d.Flag_20, .Xmin = d.Xmin1,
            .Fr = d.Fr1, .Fvw = d.Fvw1, .Fi_ = d.Fi_1, .fpt = d.fpt1, .ff = d.ff1, .fi__ = d.fi__1, .Fb = d.Fb1,
            .EWms = d.EWms1, .TWm = d.TWm1, .EaLow = d.EaLow1, .EWmsI = d.EWmsI1, .EWmsII = d.EWmsII1,
            .EWms_User = d.EWms1_User, .TWm_User = d.TWm1_User, .EWms_Given = d.EWms1_Given,
            .TWm_Given = d.TWm1_Given,
            .KindOfProcess = d.KindOfProcess_1, .Zo = d.Zo1, .Dao = d.Dao1, .Fo = d.Fo1, .Sno = d.Sno1,
            .DeltaSno = d.DeltaSno1, .FactShaper = d.FactShaper1, .Bo = d.Bo1, .Roa0 = d.Roa01, .Xo = d.Xo1,
            .Mater_Gears = d.Mater_Gears_1, .Sigma_Hd = d.Sigma_Hd_1, .Sigma_Fd = d.Sigma_Fd_1,
            .Sigma_Hlim = d.Sigma_Hlim_1, .Sigma_Flim = d.Sigma_Flim_1, .HRCHB = d.HRCHB_1,
            .Sh = d.Sh_1, .Sf = d.Sf_1, .Mh = d.Mh_1, .Mf = d.Mf_1, .Zr = d.Zr_1, .Nfo = d.Nfo_1,
            .MaterialFromLibrary = d.MaterialFromLibrary_1, .MaterialText = d.MaterialText_1,
            .HB = d.HB_1, .HRC = d.HRC_1, .Zx = d.Zx1, .Yxd = d.Yxd1, .Yfs = d.Yfs1,
            .Akhp = d.Akhp1, .Sigfp = d.Sigfp1, .Akfp = d.Akfp1, .ANho = d.ANho_1, .Lh = d.Lh_1, .Lf = d.Lf_1};
  return {.number = 2,
          .Z = d.Z2, .X = d.X2, .B = d.B2, .D = d.D2, .Da = d.Da2, .Df = d.Df2, .Dw = d.Dw2, .Dr = d.Dr2,
          .Rop = d.Rop2, .Sn = d.Sn2, .Db = d.Db2, .Alfa = d.Alfa2, .BetaA = d.BetaA2, .Sna = d.Sna2,
          .Rol = d.Rol2, .Alftwo = d.Alftwo2, .Alfao = d.Alfao2, .Awo = d.Awo2, .Rolo = d.Rolo2,
          .Rocut = d.Rocut2, .DegreeOfAccuracy = d.DegreeOfAccuracy_2,
          .DegreeKinematic = d.DegreeKinematic_2, .DegreeSmoothness = d.DegreeSmoothness_2,
          .DegreeContact = d.DegreeContact_2, .FitType = d.FitType_2, .BacklashType = d.BacklashType_2,
          .W = d.W2, .Mr = d.Mr2, .AlfD = d.AlfD2, .S_c = d.S_c2, .H_c = d.H_c2,
          .Ros = d.Ros2, .Zn = d.Zn2, .Row = d.Row2, .Roa = d.Roa2, .Wb = d.Wb2, .Dd = d.Dd2, .Rom = d.Rom2,
          .FlagChord = d.Flag_2, .FlagRollerTip = d.Flag_4, .FlagRollerAboveTip = d.Flag_6,
          .FlagRollerAboveRoot = d.Flag_8, .FlagNoUndercutShift = d.Flag_10, .FlagNoInterference = d.Flag_12,
          .FlagNoUndercut = d.Flag_14, .FlagNormalBelowTip = d.Flag_16, .FlagNormalMeasurable = d.Flag_19,
          .FlagNoTipCut = d.Flag_21, .Xmin = d.Xmin2,
          .Fr = d.Fr2, .Fvw = d.Fvw2, .Fi_ = d.Fi_2, .fpt = d.fpt2, .ff = d.ff2, .fi__ = d.fi__2, .Fb = d.Fb2,
          .EWms = d.EWms2, .TWm = d.TWm2, .EaLow = d.EaLow2, .EWmsI = d.EWmsI2, .EWmsII = d.EWmsII2,
          .EWms_User = d.EWms2_User, .TWm_User = d.TWm2_User, .EWms_Given = d.EWms2_Given,
          .TWm_Given = d.TWm2_Given,
          .KindOfProcess = d.KindOfProcess_2, .Zo = d.Zo2, .Dao = d.Dao2, .Fo = d.Fo2, .Sno = d.Sno2,
          .DeltaSno = d.DeltaSno2, .FactShaper = d.FactShaper2, .Bo = d.Bo2, .Roa0 = d.Roa02, .Xo = d.Xo2,
          .Mater_Gears = d.Mater_Gears_2, .Sigma_Hd = d.Sigma_Hd_2, .Sigma_Fd = d.Sigma_Fd_2,
          .Sigma_Hlim = d.Sigma_Hlim_2, .Sigma_Flim = d.Sigma_Flim_2, .HRCHB = d.HRCHB_2,
          .Sh = d.Sh_2, .Sf = d.Sf_2, .Mh = d.Mh_2, .Mf = d.Mf_2, .Zr = d.Zr_2, .Nfo = d.Nfo_2,
          .MaterialFromLibrary = d.MaterialFromLibrary_2, .MaterialText = d.MaterialText_2,
          .HB = d.HB_2, .HRC = d.HRC_2, .Zx = d.Zx2, .Yxd = d.Yxd2, .Yfs = d.Yfs2,
          .Akhp = d.Akhp2, .Sigfp = d.Sigfp2, .Akfp = d.Akfp2, .ANho = d.ANho_2, .Lh = d.Lh_2, .Lf = d.Lf_2};
}

}  // namespace ortwal
