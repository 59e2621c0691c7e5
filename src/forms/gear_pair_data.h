// The one record of all inputs and results of a gear-pair calculation.
//
// Input fields carry the names of their data-file keys, results the names of
// their report variables. Lengths in mm, stresses in MPa, torques in N·m,
// speeds in rev/min. `Alfn` and `Betn` are in degrees; every other angle is in
// radians. Gear 1 is the driving gear (pinion), gear 2 the driven gear (wheel).
// Texts are UTF-8; the data file keeps them in Windows-1251.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/inspection.h"
#include "model/enums.h"
#include "model/refusal.h"

namespace ortwal {

/// One load regime of the endurance calculation: four inputs (blank until typed)
/// and the stresses the calculation leaves in the row.
struct LoadRegime {
  std::optional<double> TH_K;       ///< torque for the contact check, N·m
  std::optional<double> TH_I;       ///< torque for the bending check, N·m
  std::optional<double> NVED;       ///< speed of the driving gear, rev/min
  std::optional<double> QUANCYCLE;  ///< load cycles of the driving gear, millions
  std::optional<double> SIGHR;      ///< result: contact stress, MPa
  std::optional<double> SIGFR_1;    ///< result: bending stress of gear 1, MPa
  std::optional<double> SIGFR_2;    ///< result: bending stress of gear 2, MPa

  bool operator==(const LoadRegime&) const = default;
};

/// One material passed between the table lookups, the materials library and
/// the windows.
struct MaterialPick {
  std::string Name;
  double Sigma_Hd = 0;
  double Sigma_Fd = 0;
  double Sigma_Hlim = 0;
  double Sigma_Flim = 0;
  int32_t HRCHB = 0;
  double Sh = 0;
  double Sf = 0;
  double Mf = 0;
  int32_t Code = 0;  ///< always 0 in this module

  bool operator==(const MaterialPick&) const = default;
};

struct GearPairData {
  // --- Subject of the calculation (section SubjectCalc), lines ended by '\n'.
  std::string S;

  // --- Inputs of the geometric calculation (section IniData).
  TVariantCalc VariantCalc = vcAw;
  uint16_t Z1 = 0, Z2 = 0;
  double Mn = 0;
  double Betn = 0;  ///< degrees
  double Alfn = 0;  ///< degrees
  double Ha = 0, C = 0, Rof = 0;
  double B1 = 0, B2 = 0;
  double X1 = 0, X2 = 0;
  std::string DegreeOfAccuracy_1, DegreeOfAccuracy_2;
  TDirectionSpiral Direction_Spiral = dsRight;
  double Aw = 0;
  double Da1 = 0, Da2 = 0;
  double Dr1 = 0, Dr2 = 0;
  TKindOfProcess KindOfProcess_1 = kpRack, KindOfProcess_2 = kpRack;
  uint16_t Zo1 = 0, Zo2 = 0;
  double Dao1 = 0, Dao2 = 0;
  double Fo1 = 0, Fo2 = 0;
  double Sno1 = 0, Sno2 = 0;
  double DeltaSno1 = 0, DeltaSno2 = 0;
  uint16_t FactShaper1 = 0, FactShaper2 = 0;
  double Bo1 = 0, Bo2 = 0;
  double Roa01 = 0, Roa02 = 0;
  /// The designer's own tolerances of the tooth thickness, mm, used in place of
  /// the tables' where given: the smallest deviation EWms and the tolerance TWm
  /// of the mean common normal, and the lower centre-distance deviation (all
  /// positive numbers, the deviations being their negatives).
  std::optional<double> EWms1_User, EWms2_User, TWm1_User, TWm2_User, EaLow_User;

  // --- Inputs of the strength check (section IniStrengthData).
  int32_t Typ_Gear = 0;
  std::string Mater_Gears_1, Mater_Gears_2;
  double Sigma_Hd_1 = 0, Sigma_Hd_2 = 0;
  double Sigma_Fd_1 = 0, Sigma_Fd_2 = 0;
  int32_t HRCHB_1 = 0, HRCHB_2 = 0;  ///< HRC when 100 or less, HB above
  double Th = 0;
  double NVed = 0;

  // --- Inputs of the endurance calculation (sections IniResourceData, IniRegimeData).
  double Sigma_Hlim_1 = 0, Sigma_Hlim_2 = 0;
  double Sigma_Flim_1 = 0, Sigma_Flim_2 = 0;
  double Base_Res = 0;     ///< in the unit Measur_Res
  std::string Measur_Res;  ///< "км", "час", "цикл" or typed text
  int32_t N_Sat = 0;
  TIrn Irn = irSimple;
  TFunVedGear FunVedGear = fvgSun;
  double Kkh = 0, Kkf = 0;
  double Sh_1 = 0, Sh_2 = 0;
  double Sf_1 = 0, Sf_2 = 0;
  double Mh_1 = 0, Mh_2 = 0;
  double Mf_1 = 0, Mf_2 = 0;
  double Zr_1 = 0, Zr_2 = 0;
  double Nfo_1 = 0, Nfo_2 = 0;  ///< million cycles
  int32_t QuanRegime = 0;       ///< the regime count, recounted from Regimes on every write
  std::vector<LoadRegime> Regimes;

  // --- Inputs of the design calculation (section IniProjectData).
  double U = 0;  ///< gear ratio z2/z1, also a geometry result
  double Th_pic = 0;
  double Ksia = 0;
  double TimWork = 0;  ///< hours
  TBentGear BentGear = bgNone;
  TCalcTpic CalcTpic = ctpYes;

  // --- Results of the geometric calculation.
  double Alft = 0, Aref = 0, Alftw = 0;
  double D1 = 0, D2 = 0, Dw1 = 0, Dw2 = 0;
  double Df1 = 0, Df2 = 0, Db1 = 0, Db2 = 0;
  double Alfa1 = 0, Alfa2 = 0;
  double Rop1 = 0, Rop2 = 0;
  double Betb = 0, Px = 0;
  double Epsa = 0, Epsb = 0, Epsv = 0;
  double BetaA1 = 0, BetaA2 = 0;
  double Sn1 = 0, Sn2 = 0, Sna1 = 0, Sna2 = 0;

  // --- Results of the generating tools.
  double Rol1 = 0, Rol2 = 0;
  double Alftwo1 = 0, Alftwo2 = 0;
  double Alfao1 = 0, Alfao2 = 0;
  double Awo1 = 0, Awo2 = 0;
  double Xo1 = 0, Xo2 = 0;
  double Rolo1 = 0, Rolo2 = 0;
  double Rocut1 = 0, Rocut2 = 0;

  // --- Quality indicators (there is no flag 17).
  bool Flag_1 = false, Flag_2 = false, Flag_3 = false, Flag_4 = false, Flag_5 = false;
  bool Flag_6 = false, Flag_7 = false, Flag_8 = false, Flag_9 = false, Flag_10 = false;
  bool Flag_11 = false, Flag_12 = false, Flag_13 = false, Flag_14 = false, Flag_15 = false;
  bool Flag_16 = false, Flag_18 = false, Flag_19 = false, Flag_20 = false, Flag_21 = false;
  double Xmin1 = 0, Xmin2 = 0;

  // --- Measurement sizes.
  double S_c1 = 0, S_c2 = 0, H_c1 = 0, H_c2 = 0, Ros1 = 0, Ros2 = 0;
  double Zn1 = 0, Zn2 = 0;  ///< whole numbers held as doubles
  double W1 = 0, W2 = 0, Row1 = 0, Row2 = 0, Roa1 = 0, Roa2 = 0, Wb1 = 0, Wb2 = 0;
  double AlfD1 = 0, AlfD2 = 0, Dd1 = 0, Dd2 = 0, Rom1 = 0, Rom2 = 0, Mr1 = 0, Mr2 = 0;

  // --- Accuracy: parsed designations and tolerances (mm).
  uint16_t DegreeKinematic_1 = 0, DegreeKinematic_2 = 0;
  uint16_t DegreeSmoothness_1 = 0, DegreeSmoothness_2 = 0;
  uint16_t DegreeContact_1 = 0, DegreeContact_2 = 0;
  char FitType_1 = 0, FitType_2 = 0;            ///< one of H E D C B A
  char BacklashType_1 = 0, BacklashType_2 = 0;  ///< one of h d c b a x y z
  double Fr1 = 0, Fr2 = 0, Fvw1 = 0, Fvw2 = 0, Fi_1 = 0, Fi_2 = 0;
  double fpt1 = 0, fpt2 = 0, ff1 = 0, ff2 = 0, fi__1 = 0, fi__2 = 0, Fb1 = 0, Fb2 = 0;
  double EWms1 = 0, EWms2 = 0, TWm1 = 0, TWm2 = 0, EaLow1 = 0, EaLow2 = 0;
  double EWmsI1 = 0, EWmsI2 = 0, EWmsII1 = 0, EWmsII2 = 0;  ///< the tables' terms I and II of EWms
  /// The value used is the designer's (EaLow: of both gears), not the tables'.
  bool EWms1_Given = false, EWms2_Given = false, TWm1_Given = false, TWm2_Given = false, EaLow_Given = false;
  /// The tolerance tables of the last calculation hold computed approximations.
  bool ApproximateTolerances = false;
  /// Names of the tolerance fields above that the last tolerance step found no
  /// table data for (missing table, no matching row, argument outside the
  /// columns, or a blank cell); they hold 0.
  std::vector<std::string> MissingTolerances;

  // --- Strength coefficients and hardness.
  int32_t HB_1 = 0, HB_2 = 0, HRC_1 = 0, HRC_2 = 0;
  double Zh = 0, Zeps = 0, Ze = 0, DeltaH = 0, DeltaF = 0, Yeps = 0, Ybet = 0;
  double Akha = 0, Akfa = 0, Ymod = 0;
  double Zx1 = 0, Zx2 = 0, Yxd1 = 0, Yxd2 = 0, Yfs1 = 0, Yfs2 = 0;
  double Akhb = 0, Akfb = 0, Wvmax = 0, G0 = 0;

  // --- Strength check at maximum load.
  double V = 0, Fht = 0, Whv = 0, Akhv = 0, Wht = 0, Sighr = 0;
  double Akhp1 = 0, Akhp2 = 0;
  double Fft = 0, Wfv = 0, Akfv = 0, Wfpt = 0;
  double Sigfp1 = 0, Sigfp2 = 0, Akfp1 = 0, Akfp2 = 0;

  // --- Endurance.
  double ANho_1 = 0, ANho_2 = 0, Lh_1 = 0, Lh_2 = 0, Lf_1 = 0, Lf_2 = 0;

  // --- Design calculation.
  double SigmaHP = 0, SigmaFP = 0;

  // --- Materials exchanged with the library and the host.
  MaterialPick Pick;  ///< the module-wide material pick
  std::string MaterialText_1, MaterialText_2;
  bool MaterialFromLibrary_1 = false, MaterialFromLibrary_2 = false;

  // --- Control fields (module-wide, not saved).
  std::string ModuleDir;  ///< the library's directory, with a final '/'
  std::string ModuleTitle;
  std::string LastFileName;
  bool AskVariant = false;
  bool FillGuard = false;  ///< set while a window fills itself or the data file is read or written
  uint8_t CalcStage = 0;   ///< 0 none, 1 geometry, 2 strength check, 3 endurance
  double XSumTarget = 0;   ///< sum of shifts wanted in the helix-angle window
  /// The sizes measured on the cut gears in the inspection window, for the
  /// geometry report's inspection block; empty until used, and emptied by a
  /// new geometric result.
  InspectionMeasurements Inspection;
};

/// Resets the record to a new calculation: the inputs of all four calculations
/// take their defaults, the subject and the regime table are emptied and
/// `CalcStage` becomes 0. It leaves alone `VariantCalc`, `Direction_Spiral`,
/// `Aw`, `Da1`, `Da2`, `U`, the cutter fields, `QuanRegime`, the hardness
/// results, every other result and the control fields other than `CalcStage`.
/// The windows reset their own controls before calling it.
void ResetToDefaults(GearPairData& data);

/// Whether calculation `next` may start after the calculations done so far
/// (`CalcStage`): the geometry and the design at any time, the strength check
/// and the inspection of the cut gears after a geometric calculation, the
/// endurance after a strength check. The
/// main window enables its buttons by it and the batch tool runs by it.
bool MayCalculate(Calculation next, uint8_t calcStage);

/// Sets `FillGuard` while it lives and restores it however the scope ends.
class FillGuardScope {
 public:
  explicit FillGuardScope(GearPairData& data) : data_(data), previous_(data.FillGuard) { data_.FillGuard = true; }
  ~FillGuardScope() { data_.FillGuard = previous_; }
  FillGuardScope(const FillGuardScope&) = delete;
  FillGuardScope& operator=(const FillGuardScope&) = delete;

 private:
  GearPairData& data_;
  bool previous_;
};

}  // namespace ortwal
