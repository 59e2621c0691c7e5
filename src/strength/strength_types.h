// Plain data of the strength methods: what they take from the pair's geometry,
// the strength check's inputs and results, the endurance calculation's and the
// design calculation's. Lengths in mm, stresses in MPa, torques in N·m, speeds
// in rev/min; Betn in degrees, the other angles in radians. Gear index 0 is the
// driving gear, 1 the driven gear.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/enums.h"
#include "model/refusal.h"

namespace ortwal {

/// What the strength, endurance and design methods read of the geometry.
struct StrengthGeometry {
  double Mn = 0, Betn = 0;
  double Betb = 0, Alft = 0, Alftw = 0;
  double Aw = 0, U = 0, Epsa = 0, Epsb = 0;
  struct Gear {
    uint16_t Z = 0;
    double X = 0, B = 0, D = 0, Da = 0;
    uint16_t DegreeSmoothness = 0, DegreeContact = 0;
  };
  std::array<Gear, 2> gears{};
};

struct StrengthInput {
  StrengthGeometry geometry;
  int32_t Typ_Gear = 0;  ///< arrangement scheme 1..7
  double Th = 0;         ///< design torque on the driving gear, N·m
  double NVed = 0;       ///< speed of the driving gear, rev/min
  struct Gear {
    double Sigma_Hd = 0, Sigma_Fd = 0;  ///< allowable contact and bending stresses, MPa
    int32_t HRCHB = 0;                  ///< hardness: HRC when 100 or less, HB above
  };
  std::array<Gear, 2> gears{};
};

/// The coefficients of the strength method the check sets and the endurance
/// calculation reuses.
struct StrengthFactors {
  double Zh = 0, Zeps = 0, Ze = 0, DeltaH = 0, DeltaF = 0, Yeps = 0, Ybet = 0;
  double Akha = 0, Akfa = 0, Ymod = 0, Akhb = 0, Akfb = 0, Wvmax = 0, G0 = 0;
  struct Gear {
    int32_t HB = 0, HRC = 0;  ///< converted hardness
    double Zx = 0, Yxd = 0, Yfs = 0;
  };
  std::array<Gear, 2> gears{};
};

struct StrengthResults {
  StrengthFactors factors;
  double V = 0;                                  ///< peripheral speed, m/s
  double Fht = 0, Fft = 0;                       ///< tangential forces, N
  double Whv = 0, Wfv = 0, Wht = 0, Wfpt = 0;    ///< dynamic and design forces per unit face width, N/mm
  double Akhv = 0, Akfv = 0;                     ///< dynamic factors KHv, KFv
  double Sighr = 0;                              ///< contact stress σH, MPa
  struct Gear {
    double Akhp = 0;   ///< σHP / σH (allowable to design contact stress)
    double Sigfp = 0;  ///< root stress σF, MPa
    double Akfp = 0;   ///< σFP / σF
  };
  std::array<Gear, 2> gears{};
};

/// Whether a check holds: the ratio of what is allowed to what is found (σHP/σH,
/// a life over the required one) at least 1.
struct Verdict {
  double ratio = 0;
  bool holds = false;
  bool operator==(const Verdict&) const = default;
};

/// The verdict of `ratio`: it holds from 1 on (an undefined ratio never does).
inline Verdict Judge(double ratio) { return {ratio, ratio >= 1}; }

/// The verdicts of a check per criterion and gear (index 0 the driving gear).
struct Verdicts {
  std::array<Verdict, 2> contact{}, bending{};
  bool allHold() const {
    return contact[0].holds && contact[1].holds && bending[0].holds && bending[1].holds;
  }
  bool operator==(const Verdicts&) const = default;
};

struct StrengthOutcome {
  Refusals refusals;
  StrengthResults results;
  bool calculated() const { return refusals.empty(); }
};

/// One load regime: torques for contact and bending, speed, cycles (millions).
struct RegimeLoad {
  std::optional<double> TH_K, TH_I, NVED, QUANCYCLE;
};

struct EnduranceInput {
  StrengthGeometry geometry;
  StrengthFactors factors;  ///< as the last strength check left them
  double Base_Res = 0;      ///< base life, in the unit of the result lives
  int32_t N_Sat = 1;        ///< satellites of a planetary stage
  TIrn Irn = irSimple;
  TFunVedGear FunVedGear = fvgSun;
  double Kkh = 0, Kkf = 0;  ///< the fractions of the limits below which a regime does no damage
  struct Gear {
    double Sigma_Hlim = 0, Sigma_Flim = 0;  ///< endurance limits, MPa
    double Sh = 0, Sf = 0;                  ///< safety factors
    double Mh = 0, Mf = 0;                  ///< exponents of the fatigue curves
    double Zr = 0;                          ///< roughness factor
    double Nfo = 0;                         ///< base cycles for bending, millions
  };
  std::array<Gear, 2> gears{};
  std::vector<RegimeLoad> regimes;
};

struct RegimeStress {
  double sigH = 0, sigF1 = 0, sigF2 = 0;  ///< MPa
};

struct EnduranceResults {
  double Akha = 0;  ///< KHα of the last regime (helical), else as given
  struct Gear {
    double ANho = 0;  ///< base cycles for contact, millions
    double Lh = 0;    ///< contact life, unit of Base_Res (kUnlimitedLife when no regime damages)
    double Lf = 0;    ///< bending life
  };
  std::array<Gear, 2> gears{};
  std::vector<RegimeStress> regimes;
};

struct EnduranceOutcome {
  Refusals refusals;
  EnduranceResults results;
  bool calculated() const { return refusals.empty(); }
};

/// The life reported for a gear that no regime damages, in the unit of Base_Res.
inline constexpr double kUnlimitedLife = 999999;

struct DesignInput {
  double U = 0;  ///< gear ratio
  TBentGear BentGear = bgNone;
  double Ksia = 0;      ///< face-width ratio ψba
  double Th = 0;        ///< maximum torque, N·m
  double NVed = 0;      ///< speed of the driving gear, rev/min
  double TimWork = 0;   ///< service time, hours
  int32_t Typ_Gear = 0;
  struct Gear {
    double Sigma_Hlim = 0, Sigma_Flim = 0, Sh = 0, Sf = 0;
    int32_t HB = 0;  ///< converted hardness
  };
  std::array<Gear, 2> gears{};
  double Mf_1 = 0;                  ///< exponent of the bending fatigue curve of the driving gear
  uint16_t DegreeSmoothness_1 = 0;  ///< smoothness degree of the driving gear
};

struct DesignProposal {
  double Aw = 0, B1 = 0, B2 = 0, Mn = 0, Betn = 0;
  uint16_t Z1 = 0, Z2 = 0;
  double X1 = 0, X2 = 0;
  double V = 0, SigmaHP = 0, SigmaFP = 0, Sighr = 0, Akhp = 0;
  double Sigfp1 = 0, Sigfp2 = 0, Akfp1 = 0, Akfp2 = 0;
  double Ybet = 0, Yfs1 = 0, Yfs2 = 0;
};

struct DesignOutcome {
  Refusals refusals;
  DesignProposal proposal;
  bool calculated() const { return refusals.empty(); }
};

}  // namespace ortwal
