// Constant chord, common normal with its search, dimension over rollers or balls.
#include "geometry/measurement.h"

#include <cmath>

#include "model/gear_view.h"
#include "model/numeric.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

const char* belowTipMessage(int gear) {
  return gear == 1 ? "Нарушено условие Row < Roa на шестерне. Необходимо увеличить ширину венца шестерни"
                   : "Нарушено условие Row < Roa на колесе. Необходимо увеличить ширину венца колеса";
}

const char* measurableMessage(int gear) {
  return gear == 1 ? "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца шестерни"
                   : "Невозможно измерить длину общей нормали. Необходимо увеличить ширину венца колеса";
}

}  // namespace

void LogMessage(CalcLog& log, std::string_view resourceText) { log.push_back(Translate(resourceText)); }

void ConstantChordStep(GearPairData& d, int gear) {
  auto g = Gear(d, gear);
  const double a = d.Alfn;
  g.S_c = (kPi / 2 * CosD(a) * CosD(a) + SinD(2 * a) * g.X) * d.Mn;
  g.H_c = 0.5 * (g.Da - g.D - TanD(a) * g.S_c);
  g.Ros = 0.5 * (g.S_c * std::cos(d.Betb) / CosD(a) + Tan(d.Alft) * g.Db);
}

int32_t CommonNormalStart(const GearPairData& d, int gear) {
  const auto g = Gear(d, gear);
  const double z = g.Z;
  const double r = std::cos(d.Alft) * z / (z + 2 * g.X * CosD(d.Betn));
  if (r >= 1) return 3;
  const double alphaX = ArcCos(r);
  const double cosBetb = std::cos(d.Betb);
  const double zn = (z / kPi) * (Tan(alphaX) / (cosBetb * cosBetb) - 2 * g.X * TanD(d.Alfn) / z - Inv(d.Alft)) + 0.5;
  return Floor(zn + 0.5);
}

void CommonNormalStep(GearPairData& d, int gear, CalcLog& log) {
  auto g = Gear(d, gear);
  const double m = d.Mn;
  const auto recompute = [&] {
    g.W = CosD(d.Alfn) * m * (g.Z * Inv(d.Alft) + (g.Zn - 0.5) * kPi + 2 * g.X * TanD(d.Alfn));
    g.Row = 0.5 * g.W * std::cos(d.Betb);
  };
  const auto clearBelowTip = [&] {
    LogMessage(log, belowTipMessage(gear));
    g.FlagNormalBelowTip = false;
  };
  const auto clearMeasurable = [&] {
    LogMessage(log, measurableMessage(gear));
    g.FlagNormalMeasurable = false;
  };

  double previous = 0;
  uint16_t count = 0;
  g.FlagNormalBelowTip = true;
  g.FlagNormalMeasurable = true;
  bool done = false;
  g.Zn = CommonNormalStart(d, gear);
  for (int pass = 0; !done; ++pass) {
    if (pass == kMaxCommonNormalPasses) {
      clearMeasurable();
      break;
    }
    recompute();
    g.Roa = 0.5 * g.Da * std::sin(g.Alfa);
    if (g.Rop >= g.Row) {
      done = false;
      g.Zn += 1;
    } else {
      done = true;
    }
    recompute();
    if (g.Row >= g.Roa) {
      done = false;
      g.Zn -= 1;
      recompute();
      if (g.Zn < 2) {
        clearBelowTip();
        done = true;
      }
    } else {
      done = true;
    }
    if (g.Rop > g.Row && g.Row > g.Roa) {
      clearBelowTip();
      done = true;
    }
    if (d.Betn > 0) {
      g.Wb = g.B / std::sin(d.Betb);
      if (g.W >= g.Wb) {
        done = false;
        g.Zn -= 1;
        recompute();
        if (g.Zn < 2) {
          clearMeasurable();
          done = true;
        }
      } else {
        done = true;
      }
      if ((g.Rop > g.Row || g.W > g.Wb) && !(g.Zn > 2)) {
        clearMeasurable();
        done = true;
      }
    }
    if (previous == g.Zn && count > 10) {
      clearMeasurable();
      done = true;
    }
    previous = g.Zn;
    ++count;
  }
  recompute();
}

void RollerStep(GearPairData& d, int gear) {
  auto g = Gear(d, gear);
  const double m = d.Mn, z = g.Z, dr = g.Dr;
  const double a = d.Alfn;
  g.AlfD = InvInverse(Inv(d.Alft) + dr / (z * m * CosD(a)) - (kPi / 2 - 2 * g.X * TanD(a)) / z, 0.5);
  g.Dd = std::cos(d.Alft) * g.D / std::cos(g.AlfD);
  g.Rom = 0.5 * (Tan(g.AlfD) * g.Db - CosD(d.Betn) * dr);
  const bool odd = g.Z - 2 * Floor(z / 2) > 0;
  g.Mr = odd ? g.Dd * std::cos(kPi / (2 * z)) + dr : g.Dd + dr;
}

}  // namespace ortwal
