// Tooth forms enveloped from the generating tool by the condition of meshing.
//
// The tool's profile is a chain of pieces (tip land, tip rounding, flank, and
// for a shaper cutter its own root fillet), each a curve t ∈ [0, 1] → point
// with its normal. In the generating motion a tool point touches the gear when
// its normal passes through the pitch point; that contact, turned back into the
// gear's frame, is the generated point. The images of the pieces are then
// clipped at the tip circle, and where one image cuts into another (undercut:
// the fillet crossing the involute) the loop between the crossing points is
// taken out, since the tool removed that material on another pass.
#include "geometry/tooth_form.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace ortwal {
namespace {

constexpr double kPi = 3.14159265358979323846;

Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
Point2 operator*(double k, Point2 a) { return {k * a.x, k * a.y}; }
double cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }
double length(Point2 a) { return std::hypot(a.x, a.y); }
Point2 unit(double angle) { return {std::cos(angle), std::sin(angle)}; }
Point2 rotated(Point2 p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
Point2 normalised(Point2 a) { return (1 / length(a)) * a; }
double involute(double alpha) { return std::tan(alpha) - alpha; }

/// A curve point with its normal.
struct Framed {
  Point2 p;
  Point2 n;
};
using Curve = std::function<Framed(double)>;

/// A piece of the generated flank: the image of one piece of the tool, over the
/// part [t0, t1] of its parameter that survives clipping.
struct Piece {
  ProfileSegment segment;
  Curve curve;
  double t0 = 0;
  double t1 = 1;
};

// --- The generating motions ---------------------------------------------------

/// The rack rolling on the gear's reference circle of radius r, its pitch line
/// y = r tangent at the pitch point (0, r). A tool point given at the rack's
/// starting position touches the gear after the rack moves by s along x, with
/// the gear turned by φ = −s / r; the contact is returned in the gear's frame.
Framed RackContact(const Framed& tool, double r) {
  const double s = (tool.p.y - r) * tool.n.x / tool.n.y - tool.p.x;
  const double phi = -s / r;
  return {rotated(Point2{tool.p.x + s, tool.p.y}, -phi), rotated(tool.n, -phi)};
}

/// The cutter rolling with the gear at the machining centre distance: gear
/// centre at the origin, cutter centre at (0, aw0), pitch point (0, rw). A tool
/// point is given in the cutter's frame (centred on the cutter, at its starting
/// position); the cutter turns by φ0, the gear by φ = −φ0·z0/z.
struct CutterMotion {
  double aw0, rw, rw0, ratio;  // ratio = z0 / z

  Framed contact(const Framed& tool) const {
    const double gamma = std::atan2(tool.n.y, tool.n.x);
    const double c = std::clamp(cross(tool.p, tool.n) / rw0, -1.0, 1.0);
    const double a = std::acos(c);
    const Point2 centre{0, aw0}, pitch{0, rw};
    Framed best{};
    double bestDistance = std::numeric_limits<double>::infinity();
    for (double phi0 : {a - gamma, -a - gamma}) {
      phi0 = std::remainder(phi0, 2 * kPi);
      const Point2 p = centre + rotated(tool.p, phi0);
      const double distance = length(p - pitch);
      if (distance < bestDistance) {
        bestDistance = distance;
        const double phi = -phi0 * ratio;
        best = {rotated(p, -phi), rotated(rotated(tool.n, phi0), -phi)};
      }
    }
    return best;
  }
};

// --- Tool profiles ----------------------------------------------------------------

/// The basic rack in the transverse section, placed for the right flank of
/// gear tooth 0: rack tooth centred at x = pt/2, its datum line at y = r + x·mn,
/// the tooth pointing to the gear's centre. Lengths along the pitch line are
/// those of the normal section stretched by 1/cos β, so the tip rounding (a
/// circle of radius ρ in the normal section) is an ellipse here.
struct RackProfile {
  double r = 0;          // reference radius
  double datumY = 0;     // distance of the datum line from the gear centre
  double halfPitch = 0;  // pt / 2
  double stretch = 1;    // 1 / cos β
  double tipHeight = 0;  // (ha* + c*)·mn from the datum line
  double rho = 0;        // tip rounding radius, normal section
  double uc = 0, hc = 0; // rounding centre in the normal section: half-width offset, height
  double alphaN = 0, alphaT = 0;
  double tanAlphaN = 0;
  double quarterPitchN = 0;  // π·mn / 4: half the rack tooth at the datum line

  Point2 at(double uNormal, double h) const { return {halfPitch - uNormal * stretch, datumY - h}; }

  Framed land(double t) const { return {at(t * uc, tipHeight), {0, -1}}; }
  Framed rounding(double t) const {
    const double psi = t * (kPi / 2 - alphaN);
    return {at(uc + rho * std::sin(psi), hc + rho * std::cos(psi)),
            normalised(Point2{-std::sin(psi), -stretch * std::cos(psi)})};
  }
  /// The straight flank from the rounding's end (t = 0) to the rack's root line (t = 1).
  Framed flank(double t) const {
    const double hF = hc + rho * std::sin(alphaN);
    const double h = hF + t * (-tipHeight - hF);
    return {at(quarterPitchN - h * tanAlphaN, h), {-std::cos(alphaT), -std::sin(alphaT)}};
  }
};

RackProfile MakeRack(double mn, double z, double alphaN_deg, double beta_deg, double haStar, double cStar,
                     double rhoFStar, double x) {
  RackProfile k;
  const double beta = beta_deg * kPi / 180;
  k.alphaN = alphaN_deg * kPi / 180;
  k.alphaT = TransversePressureAngle(alphaN_deg, beta_deg);
  k.tanAlphaN = std::tan(k.alphaN);
  k.stretch = 1 / std::cos(beta);
  k.r = z * mn * k.stretch / 2;
  k.datumY = k.r + x * mn;
  k.halfPitch = kPi * mn * k.stretch / 2;
  k.tipHeight = (haStar + cStar) * mn;
  k.quarterPitchN = kPi * mn / 4;
  // The largest rounding that fits the rack tooth's tip: the two roundings meet
  // at the tooth's middle.
  const double rhoMax = (k.quarterPitchN - k.tipHeight * k.tanAlphaN) / (1 / std::cos(k.alphaN) - k.tanAlphaN);
  k.rho = std::clamp(rhoFStar * mn, 0.0, std::max(rhoMax, 0.0));
  k.hc = k.tipHeight - k.rho;
  k.uc = std::max(0.0, k.quarterPitchN - k.hc * k.tanAlphaN - k.rho / std::cos(k.alphaN));
  return k;
}

/// The image pieces of a rack (or hob) for one right flank: root, fillet, involute.
std::vector<Piece> RackPieces(const RackProfile& k) {
  const double r = k.r;
  return {
      {ProfileSegment::Root, [k, r](double t) { return RackContact(k.land(t), r); }},
      {ProfileSegment::Fillet, [k, r](double t) { return RackContact(k.rounding(t), r); }},
      {ProfileSegment::Involute, [k, r](double t) { return RackContact(k.flank(t), r); }},
  };
}

/// The shaper cutter in its own frame, the tooth that cuts gear tooth 0's right
/// flank centred at τ = −π/2 + π/z0, its clockwise flank facing the gear.
struct CutterProfile {
  double rb0 = 0, ra0 = 0, rho = 0;
  double tau = 0;          // the cutter tooth's axis
  double thetaB = 0;       // base angle of the flank's involute
  double tipT = 0;         // roll parameter of the flank where the tip rounding begins
  double limitT = 0;       // roll parameter of the involute's lower limit
  double thetaCentre = 0;  // polar angle of the rounding's centre
  Point2 centre;           // the rounding's centre
  double lambdaC = 0;      // roll angle of the rounding's flank tangent
  Curve rootFillet;        // the cutter's own fillet below its involute, in its frame (t = 0 at the involute)
  Curve rootLand;          // then its root circle, to the middle of its space

  /// Tip circle arc from the tooth axis (t = 0) to the rounding.
  Framed land(double t) const {
    const double theta = tau + t * (thetaCentre - tau);
    return {ra0 * unit(theta), unit(theta)};
  }
  Framed rounding(double t) const {
    const double nu = thetaCentre + t * (lambdaC - kPi / 2 - thetaCentre);
    return {centre + rho * unit(nu), unit(nu)};
  }
  /// The involute from the rounding (t = 0) down to its lower limit (t = 1).
  Framed flank(double t) const {
    const double roll = tipT + t * (limitT - tipT);
    const double lambda = thetaB + roll;
    return {rb0 * unit(lambda) + rb0 * roll * unit(lambda - kPi / 2), unit(lambda - kPi / 2)};
  }
};

std::optional<CutterProfile> MakeCutter(const ToothFormInput& in, double alphaT) {
  const ShaperCutterInput& c = in.cutter;
  const double mn = in.mn_mm, beta = in.beta_deg * kPi / 180, alphaN = in.alphaN_deg * kPi / 180;
  if (!(c.z0 >= 3 && c.da0_mm > 0 && c.sn0_mm > 0 && c.aw0_mm > 0 && c.tipRadius_mm >= 0 &&
        std::isfinite(c.addendum)))
    return std::nullopt;
  CutterProfile k;
  const double r0 = c.z0 * mn / std::cos(beta) / 2;
  k.rb0 = r0 * std::cos(alphaT);
  k.ra0 = c.da0_mm / 2;
  k.rho = c.tipRadius_mm;
  k.tau = -kPi / 2 + kPi / c.z0;
  const double s0t = c.sn0_mm / std::cos(beta);
  k.thetaB = k.tau - (s0t / (2 * r0) + involute(alphaT));
  // The rounding's centre lies on the involute of the same base circle turned
  // towards the tooth by ρ/rb0 (the involute's parallel curves are involutes).
  const double rc = k.ra0 - k.rho;
  if (!(rc > k.rb0)) return std::nullopt;
  const double tc = std::sqrt(rc * rc - k.rb0 * k.rb0) / k.rb0;
  k.lambdaC = k.thetaB + k.rho / k.rb0 + tc;
  k.centre = k.rb0 * unit(k.lambdaC) + k.rb0 * tc * unit(k.lambdaC - kPi / 2);
  k.thetaCentre = std::atan2(k.centre.y, k.centre.x);
  k.tipT = tc + k.rho / k.rb0;
  if (k.thetaCentre > k.tau) return std::nullopt;  // the rounding is wider than the tooth's tip
  // Below its involute the cutter has the fillet and root its own rack would
  // leave: the rack's flank ends at the cutter's addendum Fo·mn (where the
  // involute ends), its tip c*·mn deeper, the rounding between them tangent to
  // both (as large as the rack's tooth allows).
  const double x0 = (c.sn0_mm - kPi * mn / 2) / (2 * mn * std::tan(alphaN));
  const RackProfile rack = MakeRack(mn, c.z0, in.alphaN_deg, in.beta_deg, c.addendum, in.cStar,
                                    in.cStar / (1 - std::sin(alphaN)), x0);
  const double flankEnd = rack.hc + rack.rho * std::sin(alphaN) - x0 * mn;  // above the rolling line
  const double rhoL0 = r0 * std::sin(alphaT) - flankEnd / std::sin(alphaT);
  k.limitT = std::max(rhoL0, 0.0) / k.rb0;
  if (!(k.limitT < k.tipT)) return std::nullopt;
  // A cutter undercut by its own rack: its involute runs down to the base
  // circle, and nothing below it is known.
  if (rhoL0 <= 0) return k;
  const double turn = k.tau - kPi / 2;
  const auto inCutterFrame = [turn](const Framed& f) { return Framed{rotated(f.p, turn), rotated(f.n, turn)}; };
  k.rootFillet = [rack, inCutterFrame](double t) { return inCutterFrame(RackContact(rack.rounding(1 - t), rack.r)); };
  k.rootLand = [rack, inCutterFrame](double t) { return inCutterFrame(RackContact(rack.land(1 - t), rack.r)); };
  return k;
}

std::vector<Piece> CutterPieces(const CutterProfile& k, const CutterMotion& m) {
  std::vector<Piece> pieces = {
      {ProfileSegment::Root, [k, m](double t) { return m.contact(k.land(t)); }},
      {ProfileSegment::Fillet, [k, m](double t) { return m.contact(k.rounding(t)); }},
      {ProfileSegment::Involute, [k, m](double t) { return m.contact(k.flank(t)); }},
  };
  // Where the gear's tip reaches below the cutter's involute, the cutter's root trims it.
  if (k.rootFillet) {
    pieces.push_back({ProfileSegment::Tip, [k, m](double t) { return m.contact(k.rootFillet(t)); }});
    pieces.push_back({ProfileSegment::Tip, [k, m](double t) { return m.contact(k.rootLand(t)); }});
  }
  return pieces;
}

// --- Clipping and loop removal ------------------------------------------------

constexpr int kSamplesPerPiece = 96;

struct Sample {
  std::size_t piece;
  double t;
  Point2 p;
};

std::vector<Sample> SamplePieces(const std::vector<Piece>& pieces, int perPiece) {
  std::vector<Sample> samples;
  samples.reserve(pieces.size() * (perPiece + 1));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    for (int k = i == 0 ? 0 : 1; k <= perPiece; ++k) {
      const double t = piece.t0 + (piece.t1 - piece.t0) * k / perPiece;
      samples.push_back({i, t, piece.curve(t).p});
    }
  }
  return samples;
}

/// The parameter in [lo, hi] of piece `curve` where `f` of its point changes
/// sign (f(lo) < 0 ≤ f(hi)), by bisection.
double Bisect(const Curve& curve, double lo, double hi, const std::function<double(Point2)>& f) {
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (f(curve(mid).p) < 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

/// Cuts the chain where `f` of its points first becomes non-negative; false
/// when it never does.
bool ClipWhere(std::vector<Piece>& pieces, const std::function<double(Point2)>& f) {
  const std::vector<Sample> samples = SamplePieces(pieces, kSamplesPerPiece);
  for (std::size_t k = 1; k < samples.size(); ++k) {
    if (f(samples[k].p) < 0) continue;
    const Sample& s = samples[k];
    Piece& piece = pieces[s.piece];
    const double lo = samples[k - 1].piece == s.piece ? samples[k - 1].t : piece.t0;
    piece.t1 = Bisect(piece.curve, lo, s.t, f);
    pieces.resize(s.piece + 1);
    return true;
  }
  return false;
}

/// Where segments a0–a1 and b0–b1 cross, as fractions along each; none when they don't.
bool SegmentsCross(Point2 a0, Point2 a1, Point2 b0, Point2 b1, double& fa, double& fb) {
  const Point2 da = a1 - a0, db = b1 - b0;
  const double den = cross(da, db);
  if (den == 0) return false;
  fa = cross(b0 - a0, db) / den;
  fb = cross(b0 - a0, da) / den;
  return fa >= 0 && fa <= 1 && fb >= 0 && fb <= 1;
}

/// Refines a crossing of two pieces by Newton's method on Ca(ta) = Cb(tb).
void RefineCrossing(const Curve& a, double& ta, const Curve& b, double& tb) {
  constexpr double h = 1e-7;
  for (int i = 0; i < 40; ++i) {
    const Point2 f = a(ta).p - b(tb).p;
    if (length(f) < 1e-12) return;
    const Point2 ja = (1 / (2 * h)) * (a(ta + h).p - a(ta - h).p);
    const Point2 jb = (-1 / (2 * h)) * (b(tb + h).p - b(tb - h).p);
    const double det = cross(ja, jb);
    if (det == 0) return;
    ta -= cross(f, jb) / det;
    tb -= cross(ja, f) / det;
  }
}

/// Takes out the loops the chain makes where one image cuts into another;
/// returns whether the fillet was found to cut the involute.
bool RemoveLoops(std::vector<Piece>& pieces) {
  bool undercut = false;
  for (int pass = 0; pass < 4; ++pass) {
    const std::vector<Sample> s = SamplePieces(pieces, kSamplesPerPiece);
    bool found = false;
    std::size_t ia = 0, ib = 0;
    double fa = 0, fb = 0;
    for (std::size_t a = 0; a + 1 < s.size() && !found; ++a) {
      const double minX = std::min(s[a].p.x, s[a + 1].p.x), maxX = std::max(s[a].p.x, s[a + 1].p.x);
      const double minY = std::min(s[a].p.y, s[a + 1].p.y), maxY = std::max(s[a].p.y, s[a + 1].p.y);
      // The last crossing with the earliest segment takes out the whole loop.
      for (std::size_t b = s.size() - 1; b >= a + 3; --b) {
        const Point2 b0 = s[b - 1].p, b1 = s[b].p;
        if (std::max(b0.x, b1.x) < minX || std::min(b0.x, b1.x) > maxX || std::max(b0.y, b1.y) < minY ||
            std::min(b0.y, b1.y) > maxY)
          continue;
        double ga = 0, gb = 0;
        if (SegmentsCross(s[a].p, s[a + 1].p, b0, b1, ga, gb)) {
          found = true;
          ia = a;
          ib = b - 1;
          fa = ga;
          fb = gb;
          break;
        }
      }
    }
    if (!found) return undercut;
    // Segment a runs from sample a to a+1, both in the piece of sample a+1.
    const std::size_t pa = s[ia + 1].piece, pb = s[ib + 1].piece;
    const double ta0 = s[ia].piece == pa ? s[ia].t : pieces[pa].t0;
    const double tb0 = s[ib].piece == pb ? s[ib].t : pieces[pb].t0;
    double ta = ta0 + fa * (s[ia + 1].t - ta0);
    double tb = tb0 + fb * (s[ib + 1].t - tb0);
    RefineCrossing(pieces[pa].curve, ta, pieces[pb].curve, tb);
    if (pieces[pa].segment == ProfileSegment::Fillet && pieces[pb].segment == ProfileSegment::Involute)
      undercut = true;
    if (pa == pb) {
      // A loop within one piece: keep it as two pieces around the cut.
      Piece tail = pieces[pa];
      pieces[pa].t1 = ta;
      tail.t0 = tb;
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(pa) + 1, tail);
    } else {
      pieces[pa].t1 = ta;
      pieces[pb].t0 = tb;
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(pa) + 1,
                   pieces.begin() + static_cast<std::ptrdiff_t>(pb));
    }
  }
  return undercut;
}

double PolarAngle(Point2 p) { return std::atan2(p.y, p.x); }

double PieceLength(const Piece& piece) {
  double total = 0;
  Point2 previous = piece.curve(piece.t0).p;
  for (int k = 1; k <= 32; ++k) {
    const Point2 p = piece.curve(piece.t0 + (piece.t1 - piece.t0) * k / 32).p;
    total += length(p - previous);
    previous = p;
  }
  return total;
}

// The arc of radius `radius` from polar angle a0 (included) towards a1
// (excluded), with about `spacing` between points.
void AppendArc(std::vector<ProfilePoint>& out, double radius, double a0, double a1, double spacing,
               ProfileSegment segment) {
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) * radius / spacing)));
  for (int k = 0; k < n; ++k) {
    const double a = a0 + (a1 - a0) * k / n;
    out.push_back({radius * std::cos(a), radius * std::sin(a), segment});
  }
}

}  // namespace

double TransversePressureAngle(double alphaN_deg, double beta_deg) {
  return std::atan(std::tan(alphaN_deg * kPi / 180) / std::cos(beta_deg * kPi / 180));
}

ToothForm GenerateToothForm(const ToothFormInput& in, int pointsPerFlank) {
  ToothForm form;
  form.z = in.z;
  const double values[] = {in.mn_mm, in.alphaN_deg, in.beta_deg, in.haStar, in.cStar, in.rhoFStar, in.x, in.da_mm};
  const bool finite = std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
  if (!finite || !(in.mn_mm > 0) || in.z < 3 || !(in.alphaN_deg > 0 && in.alphaN_deg < 60) ||
      !(in.beta_deg >= 0 && in.beta_deg < 80) || !(in.da_mm > 0) || in.rhoFStar < 0) {
    form.problem = ToothFormProblem::BadInput;
    return form;
  }
  const double alphaT = TransversePressureAngle(in.alphaN_deg, in.beta_deg);
  const double r = in.z * in.mn_mm / std::cos(in.beta_deg * kPi / 180) / 2;
  form.referenceRadius_mm = r;
  form.baseRadius_mm = r * std::cos(alphaT);
  form.tipRadius_mm = in.da_mm / 2;

  std::vector<Piece> pieces;
  if (in.tool == CuttingTool::ShaperCutter) {
    const auto cutter = MakeCutter(in, alphaT);
    const ShaperCutterInput& c = in.cutter;
    const double rw = c.aw0_mm * in.z / (in.z + c.z0);
    if (!cutter || !(c.aw0_mm > form.tipRadius_mm)) {
      form.problem = ToothFormProblem::BadCutter;
      return form;
    }
    pieces = CutterPieces(*cutter, CutterMotion{c.aw0_mm, rw, c.aw0_mm - rw, static_cast<double>(c.z0) / in.z});
  } else {
    pieces = RackPieces(MakeRack(in.mn_mm, in.z, in.alphaN_deg, in.beta_deg, in.haStar, in.cStar, in.rhoFStar, in.x));
  }
  form.rootRadius_mm = length(pieces.front().curve(0).p);
  if (!(form.rootRadius_mm > 0) || !(form.tipRadius_mm > form.rootRadius_mm)) {
    form.problem = ToothFormProblem::NoFlank;
    return form;
  }

  const double ra = form.tipRadius_mm;
  const bool reachesTip = ClipWhere(pieces, [ra](Point2 p) { return length(p) - ra; });
  // Short of the tip circle only a cutter's root can end the flank: it then
  // turns the tip down below da, on the tooth's axis.
  if (!reachesTip && pieces.back().segment != ProfileSegment::Tip) {
    form.problem = ToothFormProblem::NoFlank;
    return form;
  }
  form.undercut = RemoveLoops(pieces);
  // Flanks that meet on the tooth's axis below the tip circle: a pointed tooth.
  form.pointed = ClipWhere(pieces, [](Point2 p) { return -p.x; }) && reachesTip;
  if (!reachesTip) form.tipRadius_mm = length(pieces.back().curve(pieces.back().t1).p);
  form.tipTrimmed = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.segment == ProfileSegment::Tip; });

  const auto involutePiece = std::find_if(pieces.begin(), pieces.end(),
                                          [](const Piece& p) { return p.segment == ProfileSegment::Involute; });
  if (involutePiece == pieces.end() || pieces.front().segment != ProfileSegment::Root) {
    form.problem = ToothFormProblem::NoFlank;
    return form;
  }
  form.involuteStartRadius_mm = length(involutePiece->curve(involutePiece->t0).p);
  form.involuteEndRadius_mm = length(involutePiece->curve(involutePiece->t1).p);
  {
    const Point2 p = involutePiece->curve((involutePiece->t0 + involutePiece->t1) / 2).p;
    const double alphaY = std::acos(std::min(1.0, form.baseRadius_mm / length(p)));
    form.baseHalfAngle_rad = kPi / 2 - PolarAngle(p) + involute(alphaY);
  }

  // The flank's points: fillet, involute (and tip trimming) shared out by length.
  const int total = std::max(8, pointsPerFlank);
  double flankLength = 0;
  std::vector<double> lengths;
  for (std::size_t i = 1; i < pieces.size(); ++i) lengths.push_back(PieceLength(pieces[i]));
  for (double l : lengths) flankLength += l;
  const Point2 filletStart = pieces.front().curve(pieces.front().t1).p;
  form.flank.push_back({filletStart.x, filletStart.y, pieces.size() > 1 ? pieces[1].segment : ProfileSegment::Involute});
  int left = total - 1;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const bool last = i + 1 == pieces.size();
    const int n = last ? std::max(1, left)
                       : std::clamp(static_cast<int>(std::lround(lengths[i - 1] / flankLength * (total - 1))), 1,
                                    std::max(1, left - static_cast<int>(pieces.size() - 1 - i)));
    left -= n;
    for (int k = 1; k <= n; ++k) {
      const Point2 p = piece.curve(piece.t0 + (piece.t1 - piece.t0) * k / n).p;
      const ProfileSegment segment = k == n && !last ? pieces[i + 1].segment : piece.segment;
      form.flank.push_back({p.x, p.y, segment});
    }
  }
  return form;
}

std::vector<ProfilePoint> ProfileOutline(const ToothForm& form, ProfileExtent extent) {
  if (!form.ok() || form.flank.size() < 2) return {};
  if (extent == ProfileExtent::Flank) return form.flank;

  const std::vector<ProfilePoint>& flank = form.flank;
  const std::size_t n = flank.size();
  double flankLength = 0;
  for (std::size_t k = 1; k < n; ++k) flankLength += std::hypot(flank[k].x - flank[k - 1].x, flank[k].y - flank[k - 1].y);
  const double spacing = flankLength / static_cast<double>(n - 1);
  const ProfilePoint& foot = flank.front();
  const ProfilePoint& corner = flank.back();
  const double spaceAngle = kPi / 2 - kPi / form.z;
  const double footAngle = std::atan2(foot.y, foot.x);
  const double cornerAngle = std::atan2(corner.y, corner.x);
  const double rootRadius = std::hypot(foot.x, foot.y);
  const double tipRadius = std::hypot(corner.x, corner.y);

  // Tooth 0 clockwise from the middle of the space on its left; the left
  // flank mirrors the right one. Each point carries the part from it to the next.
  std::vector<ProfilePoint> tooth;
  AppendArc(tooth, rootRadius, kPi - spaceAngle, kPi - footAngle, spacing, ProfileSegment::Root);
  for (std::size_t k = 0; k + 1 < n; ++k) tooth.push_back({-flank[k].x, flank[k].y, flank[k].segment});
  if (!form.pointed) AppendArc(tooth, tipRadius, kPi - cornerAngle, cornerAngle, spacing, ProfileSegment::Tip);
  for (std::size_t k = n - 1; k > 0; --k) tooth.push_back({flank[k].x, flank[k].y, flank[k - 1].segment});
  AppendArc(tooth, rootRadius, footAngle, spaceAngle, spacing, ProfileSegment::Root);
  tooth.push_back({rootRadius * std::cos(spaceAngle), rootRadius * std::sin(spaceAngle), ProfileSegment::Root});
  if (extent == ProfileExtent::Tooth) return tooth;

  // The gear: the teeth one after another clockwise, each without the point
  // the next one starts at.
  std::vector<ProfilePoint> gear;
  gear.reserve(static_cast<std::size_t>(form.z) * (tooth.size() - 1));
  for (int k = 0; k < form.z; ++k) {
    const double turn = -2 * kPi * k / form.z;
    const double c = std::cos(turn), s = std::sin(turn);
    for (std::size_t i = 0; i + 1 < tooth.size(); ++i)
      gear.push_back({c * tooth[i].x - s * tooth[i].y, s * tooth[i].x + c * tooth[i].y, tooth[i].segment});
  }
  return gear;
}

}  // namespace ortwal
