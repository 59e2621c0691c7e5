// Angle conversion, clamped trigonometry, the involute and its inverse, powers,
// floor and decimal rounding shared by every calculation. Helpers whose name
// ends in D take or return degrees; all others work in radians.
#pragma once

#include <cstdint>

namespace ortwal {

inline constexpr double kPi = 3.14159265358979323846;

double DegToRad(double degrees);
double RadToDeg(double radians);

/// The larger of a and b; b when they are equal.
double MaxReal(double a, double b);
/// The smaller of a and b; b when they are equal.
double MinReal(double a, double b);
int32_t MaxInt(int32_t a, int32_t b);
int32_t MinInt(int32_t a, int32_t b);

/// x to the integer power n by repeated multiplication (n > 0) or division (n < 0); n = 0 gives 1.
double IntPower(double x, int32_t n);
/// base^exponent as 2^(exponent · log2 base); base must be positive.
double Power(double base, double exponent);

/// The tangent, sin x / cos x.
double Tan(double x);
/// Arc sine in [−π/2, π/2]; arguments beyond ±1 are clamped, so a ratio pushed
/// slightly past 1 by rounding still gives an angle.
double ArcSin(double x);
/// π/2 − ArcSin(x), in [0, π], clamped like ArcSin.
double ArcCos(double x);
/// The involute function inv α = tan α − α.
double Inv(double alpha);

double CosD(double degrees);
double SinD(double degrees);
double TanD(double degrees);
double ArcSinD(double x);
double ArcCosD(double x);

/// The largest integer not greater than x (clamped to the 32-bit range).
int32_t Floor(double x);

/// x rounded to n decimals, half away from zero, judged on the two digits after
/// the kept ones: RoundTo(2, 1.23499) = 1.23, RoundTo(2, 1.235) = 1.24.
double RoundTo(int32_t n, double x);

/// The angle α (radians) with Inv(α) = target, found by minimising
/// |target − Inv(α)| from α = 0 with the given start step (2.0 or 0.5).
double InvInverse(double target, double step);

/// The angle α in [0, π/2) with Inv(α) = target ≥ 0 to the last bits, by
/// Newton's method from above (inv is convex there); NaN for a negative or
/// undefined target.
double InvInverseExact(double target);

}  // namespace ortwal
