// A complete record for tests and benchmarks: every section of the data file
// has something to write.
#pragma once

#include "forms/gear_pair_data.h"

namespace ortwal::testing {

// A helical pair given by its centre distance, gear 2 cut by a reground shaper
// cutter, with a subject, materials and two load regimes.
inline GearPairData CompleteRecord() {
  GearPairData d;
  ResetToDefaults(d);
  d.S = "Редуктор цилиндрический\nПервая ступень\nвариант «Б»\n";
  d.VariantCalc = vcAw;
  d.Z1 = 21;
  d.Z2 = 64;
  d.Mn = 2.5;
  d.Betn = 8.5;
  d.Alfn = 20;
  d.B1 = 40;
  d.B2 = 36;
  d.X1 = 0.31;
  d.X2 = -0.25;
  d.DegreeOfAccuracy_1 = " 8-7-6-Ba ";
  d.DegreeOfAccuracy_2 = "7-C";
  d.Direction_Spiral = dsLeft;
  d.Aw = 108;
  d.Da1 = 59.7;
  d.Da2 = 165.2;
  d.Dr1 = d.Dr2 = 4.5;
  d.Dw1 = 53.365;
  d.Dw2 = 162.635;
  d.KindOfProcess_2 = kpGearShaperCutter;
  d.Zo2 = 31;
  d.Dao2 = 84.06;
  d.Fo2 = 1.25;
  d.Sno2 = 3.927;
  d.DeltaSno2 = 0.02;
  d.FactShaper2 = 1;
  d.Bo2 = 17.5;
  d.Roa02 = 0.2;
  d.Typ_Gear = 3;
  d.Mater_Gears_1 = "40Х";
  d.Mater_Gears_2 = "45";
  d.Sigma_Hd_1 = 2100;
  d.Sigma_Hd_2 = 1512;
  d.Sigma_Fd_1 = 1002.9;
  d.Sigma_Fd_2 = 891.4;
  d.HRCHB_1 = 270;
  d.HRCHB_2 = 240;
  d.Th = 1500;
  d.NVed = 960;
  d.Sigma_Hlim_1 = 610;
  d.Sigma_Hlim_2 = 550;
  d.Sigma_Flim_1 = 472.5;
  d.Sigma_Flim_2 = 420;
  d.Base_Res = 1;
  d.Irn = irPlanetar;
  d.N_Sat = 3;
  d.FunVedGear = fvgSatellite;
  d.Regimes.resize(2);
  d.Regimes[0].TH_K = d.Regimes[0].TH_I = 1500;
  d.Regimes[0].NVED = 960;
  d.Regimes[0].QUANCYCLE = 12.5;
  d.Regimes[1].TH_K = 750.25;  // TH_I left blank
  d.Regimes[1].NVED = 1450;
  d.Regimes[1].QUANCYCLE = 100;
  d.U = 64.0 / 21;
  d.TimWork = 10000;
  d.BentGear = bgBent;
  d.CalcTpic = ctpYes;
  d.Th_pic = 2200;
  // Results of a geometry.
  d.D1 = 53.087;
  d.D2 = 161.790;
  d.Df1 = 48.387;
  d.Df2 = 154.290;
  d.Mr1 = 60.123;
  d.Mr2 = 166.456;
  d.AlfD1 = 0.41;
  d.AlfD2 = 0.38;
  d.Betb = 0.1394;
  d.Rop1 = 3.1;
  d.Rop2 = 12.9;
  d.W1 = 19.47;
  d.W2 = 57.96;
  d.Xo2 = -0.0123456;
  d.Fr1 = 0.036;
  d.fi__1 = 0.05;
  d.fi__2 = 0.056;
  d.EaLow1 = 0.07;
  d.EaLow2 = 0.08;
  d.EWms1 = 0.1;
  d.TWm1 = 0.05;
  d.Sn1 = 4.49;
  d.Sn2 = 3.47;
  return d;
}

// A helical pair given by its centre distance, both gears hobbed; the benchmarks'
// standard case.
inline void HelicalPairByCentreDistance(GearPairData& d) {
  d.VariantCalc = vcAw;
  d.Z1 = 23;
  d.Z2 = 57;
  d.Mn = 3;
  d.Betn = 12.5;
  d.Direction_Spiral = dsRight;
  d.B1 = 40;
  d.B2 = 36;
  d.Aw = 124;
  d.Dr1 = d.Dr2 = 5;
  d.DegreeOfAccuracy_1 = "8-7-7-Ba";
}

// A helical 23/57 pair given by its shifts ±0.3: m = 3, β = 15°, face widths
// 55/50, both gears hobbed; the strength windows' case.
inline void HelicalPairByShifts(GearPairData& d) {
  d.VariantCalc = vcX;
  d.Z1 = 23;
  d.Z2 = 57;
  d.Mn = 3;
  d.Betn = 15;
  d.Direction_Spiral = dsRight;
  d.B1 = 55;
  d.B2 = 50;
  d.X1 = 0.3;
  d.X2 = -0.3;
  d.Dr1 = d.Dr2 = 5;
  d.DegreeOfAccuracy_1 = "8-7-7-Ba";
}

// The 20/40 spur pair of the examples, m = 2, α = 20°, b = 20, rollers 3.5 mm.
inline void SpurPair2040(GearPairData& d) {
  d.Z1 = 20;
  d.Z2 = 40;
  d.Mn = 2;
  d.B1 = d.B2 = 20;
  d.Dr1 = d.Dr2 = 3.5;
  d.Direction_Spiral = dsCentr;
}

// Loads and materials of a strength check: scheme 3, 45 HRC on the pinion,
// 250 HB on the wheel, 500 N·m at 1450 rev/min.
inline void StrengthInputs(GearPairData& d) {
  d.Typ_Gear = 3;
  d.Sigma_Hd_1 = 1100;
  d.Sigma_Hd_2 = 600;
  d.Sigma_Fd_1 = 400;
  d.Sigma_Fd_2 = 300;
  d.HRCHB_1 = 45;
  d.HRCHB_2 = 250;
  d.Th = 500;
  d.NVed = 1450;
}

// The endurance limits and lives of an endurance calculation: σHlim 1000 and
// 550 MPa, σFlim 500 and 430 MPa, a base life and a running time of 10000 h.
inline void EnduranceInputs(GearPairData& d) {
  d.Sigma_Hlim_1 = 1000;
  d.Sigma_Hlim_2 = 550;
  d.Sigma_Flim_1 = 500;
  d.Sigma_Flim_2 = 430;
  d.Base_Res = 10000;
  d.TimWork = 10000;
}

}  // namespace ortwal::testing
