// The shift map: the engine over a grid of (x1, x2), each limit traced as a
// line by marching squares with bisection along the grid edges, the permitted
// region as the cells clipped by those lines, and the iso-lines.
#include "geometry/shift_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>
#include <unordered_map>

#include "geometry/geometry_engine.h"
#include "geometry/quality.h"
#include "geometry/shifts.h"
#include "geometry/tools.h"

namespace ortwal {
namespace {

Refusal mapRefusal(const char* field, std::vector<double> values) {
  return {Calculation::geometry, RefusalCode::outOfRange, field, 0, std::move(values)};
}

// Grid points from `from` to `to` by `step`, the last within rounding of `to`.
int pointCount(double from, double to, double step) {
  return static_cast<int>(std::floor((to - from) / step + 1e-9)) + 1;
}

Refusals optionRefusals(const ShiftMapOptions& o) {
  Refusals refusals;
  const auto range = [&](const char* field, double from, double to) {
    if (!(std::isfinite(from) && std::isfinite(to) && from < to)) refusals.push_back(mapRefusal(field, {from, to}));
  };
  range("ShiftMapX1", o.x1From, o.x1To);
  range("ShiftMapX2", o.x2From, o.x2To);
  if (!refusals.empty()) return refusals;
  const double widest = std::max(o.x1To - o.x1From, o.x2To - o.x2From);
  const double narrowest = std::min(o.x1To - o.x1From, o.x2To - o.x2From);
  if (!(o.step > 0 && std::isfinite(o.step) && widest / o.step < kMaxShiftMapPoints - 1 && narrowest >= o.step))
    refusals.push_back(mapRefusal("ShiftMapStep", {o.step, double(kMaxShiftMapPoints)}));
  if (!(o.tipThickness >= 0 && o.tipThickness < 10)) refusals.push_back(mapRefusal("ShiftMapTip", {o.tipThickness}));
  return refusals;
}

// The lines a pair's map has, without their points: per gear the undercut by
// the rack (and, shaper-cut, by the cutter), interference, the pointed tip,
// the cutter's trimming of the tip and the common normal; then the contact
// ratio at both levels and the points the calculation cannot determine.
std::vector<ShiftMapLine> linesOf(const GeometryInput& in, double tipThickness) {
  using enum ShiftLimit;
  using F = FindingCode;
  std::vector<ShiftMapLine> lines;
  const auto add = [&](ShiftLimit limit, int gear, std::vector<FindingCode> findings, double level = 0,
                       bool bounds = true) { lines.push_back({limit, gear, level, bounds, std::move(findings), {}}); };
  for (int gear = 1; gear <= 2; ++gear) {
    const bool shaper = in.gears[gear - 1].KindOfProcess == kpGearShaperCutter;
    add(undercutShift, gear, shaper ? std::vector{F::undercutShift} : std::vector{F::undercutShift, F::undercut});
    if (shaper) add(undercut, gear, {F::undercut});
    add(interference, gear, {F::interference});
    add(pointedTip, gear, tipThickness == kPointedTipLimit ? std::vector{F::pointedTip} : std::vector<F>{},
        tipThickness);
    if (shaper) add(tipCutByShaper, gear, {F::tipCutByShaper});
    add(normalNotMeasurable, gear, {F::normalNotMeasurable});
  }
  for (const double level : {1.2, 1.0}) {
    const bool own = level == ContactRatioLimit(in);
    add(contactRatio, 0, own ? std::vector{F::contactRatioLow} : std::vector<F>{}, level, own);
  }
  add(undefined, 0, {});
  return lines;
}

// Whether the results lie on the forbidden side of `line`.
bool violates(const ShiftMapLine& line, const GeometryInput& in, const GeometryResults& r) {
  const GearGeometry* g = line.gear ? &r.gears[line.gear - 1] : nullptr;
  switch (line.limit) {
    case ShiftLimit::undercutShift:
      return !g->checks.noUndercutShift || (!g->shaper && !g->checks.noUndercut);
    case ShiftLimit::undercut:
      return !g->checks.noUndercut;
    case ShiftLimit::interference:
      return !g->checks.noInterference;
    case ShiftLimit::pointedTip:
      return line.level * in.Mn > g->Sna;  // as the calculation's own check compares
    case ShiftLimit::contactRatio:
      return r.pair.Epsa < line.level;
    case ShiftLimit::tipCutByShaper:
      return g->checks.noTipCut && !*g->checks.noTipCut;
    case ShiftLimit::normalNotMeasurable:
      return !g->checks.normalMeasurable;
    case ShiftLimit::undefined:
      return false;
  }
  return false;
}

// One point of the grid or of a bisection: a bit per line on whose forbidden
// side it lies, and εα.
struct Sample {
  uint32_t flags = 0;
  double epsa = 0;
};

// The engine at any shifts of one pair. The inverse involutes that depend on
// the sum of the shifts or on one gear's shift are remembered by the exact
// value they were solved for, so every point gets what the engine alone gives.
class Evaluator {
 public:
  explicit Evaluator(const ShiftMap& map) : in_(map.pair), lines_(map.lines) {
    alft_ = PrepareMesh(in_).mesh.Alft;
    undefinedBit_ = 1u << (lines_.size() - 1);
  }

  // The calculation at (x1, x2); nothing when it cannot be made or determined.
  std::optional<GeometryResults> results(double x1, double x2) {
    in_.gears[0].X = x1;
    in_.gears[1].X = x2;
    SolvedAngles solved;
    const double sum = x1 + x2;  // as the preliminary stage adds them
    solved.Alftw = remembered(alftw_, sum, [&] { return WorkingPressureAngle(in_, alft_, sum); });
    const MeshOutcome prepared = PrepareMesh(in_, solved);
    if (!prepared.refusals.empty()) return std::nullopt;
    for (int i = 0; i < 2; ++i) {
      if (in_.gears[i].KindOfProcess != kpGearShaperCutter) continue;
      const MeshGeometry::Gear& g = prepared.mesh.gears[i];
      solved.machining[i] =
          remembered(machining_[i], g.X, [&] { return ShaperMachiningMesh(in_, i, prepared.mesh.Alft, g.D, g.X); });
    }
    GeometryOutcome out = GeometryChecksOnMesh(in_, prepared.mesh, solved);
    if (!out.calculated()) return std::nullopt;
    return std::move(out.results);
  }

  Sample at(double x1, double x2) {
    const std::optional<GeometryResults> r = results(x1, x2);
    if (!r) return {undefinedBit_, std::nan("")};
    Sample s{0, r->pair.Epsa};
    for (std::size_t k = 0; k < lines_.size(); ++k)
      if (violates(lines_[k], in_, *r)) s.flags |= 1u << k;
    return s;
  }

  uint32_t undefinedBit() const { return undefinedBit_; }

 private:
  template <class T, class Solve>
  static T remembered(std::unordered_map<uint64_t, T>& memo, double key, const Solve& solve) {
    const uint64_t bits = std::bit_cast<uint64_t>(key);
    if (const auto found = memo.find(bits); found != memo.end()) return found->second;
    return memo.emplace(bits, solve()).first->second;
  }

  GeometryInput in_;
  const std::vector<ShiftMapLine>& lines_;
  double alft_ = 0;
  uint32_t undefinedBit_ = 0;
  std::unordered_map<uint64_t, double> alftw_;
  std::array<std::unordered_map<uint64_t, ShaperMesh>, 2> machining_;
};

// Runs work(evaluator, index) for every index below `count`, in `threads`
// contiguous shares, each thread with its own evaluator.
template <class Work>
void parallelFor(const ShiftMap& map, int threads, std::size_t count, const Work& work) {
  const std::size_t shares = std::max<std::size_t>(1, std::min<std::size_t>(threads, count / 64 + 1));
  const auto run = [&](std::size_t share) {
    Evaluator evaluator(map);
    const std::size_t begin = count * share / shares, end = count * (share + 1) / shares;
    for (std::size_t k = begin; k < end; ++k) work(evaluator, k);
  };
  std::vector<std::thread> pool;
  std::size_t started = 1;
  for (; started < shares; ++started) {
    try {
      pool.emplace_back(run, started);
    } catch (const std::system_error&) {
      break;  // no more threads: the rest runs here
    }
  }
  run(0);
  for (std::size_t share = started; share < shares; ++share) run(share);
  for (std::thread& t : pool) t.join();
}

// The grid and its edges: point (i, j) at x1From + i·step, x2From + j·step;
// horizontal edges (i, j)–(i+1, j) first, then vertical ones (i, j)–(i, j+1).
struct Grid {
  int nx = 0, ny = 0;
  double x1From = 0, x2From = 0, step = 0;

  double x1(int i) const { return x1From + i * step; }
  double x2(int j) const { return x2From + j * step; }
  ShiftPoint point(int i, int j) const { return {x1(i), x2(j)}; }
  int index(int i, int j) const { return j * nx + i; }
  int horizontal(int i, int j) const { return j * (nx - 1) + i; }
  int vertical(int i, int j) const { return (nx - 1) * ny + j * nx + i; }
  int edgeCount() const { return (nx - 1) * ny + nx * (ny - 1); }
  // The ends of an edge, as grid indices.
  std::pair<int, int> ends(int edge) const {
    const int h = (nx - 1) * ny;
    if (edge < h) {
      const int j = edge / (nx - 1), i = edge % (nx - 1);
      return {index(i, j), index(i + 1, j)};
    }
    const int j = (edge - h) / nx, i = (edge - h) % nx;
    return {index(i, j), index(i, j + 1)};
  }
  ShiftPoint pointOf(int k) const { return point(k % nx, k / nx); }
  // The edges of cell (i, j) counter-clockwise from its lower left corner:
  // bottom, right, top, left; corner k is where edge k starts.
  std::array<int, 4> cellEdges(int i, int j) const {
    return {horizontal(i, j), vertical(i + 1, j), horizontal(i, j + 1), vertical(i, j)};
  }
  std::array<int, 4> cellCorners(int i, int j) const {
    return {index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)};
  }
};

uint64_t key(std::size_t line, int item) { return (static_cast<uint64_t>(line) << 32) | static_cast<uint32_t>(item); }

// Marching squares over corner states (1 forbidden, 0 permitted, −1 not
// traced there) in the cells given by their index j·(nx − 1) + i: the
// boundary pieces with the forbidden side on their left. `crossing(edge)`
// gives the point on an edge whose ends differ; `centreForbidden(i, j)`
// decides a cell whose diagonal corners agree.
template <class State, class Crossing, class Centre>
std::vector<ShiftPolyline> traceBoundary(const Grid& g, const std::vector<int>& cells, const State& state,
                                         const Crossing& crossing, const Centre& centreForbidden) {
  std::unordered_map<int, int> next;  // a piece's start edge to its end edge
  std::unordered_map<int, char> isEnd;
  std::vector<int> starts;
  for (const int cell : cells) {
    const int i = cell % (g.nx - 1), j = cell / (g.nx - 1);
    const std::array<int, 4> corners = g.cellCorners(i, j);
    std::array<int, 4> s{};
    bool traced = true;
    for (int k = 0; k < 4; ++k) {
      s[k] = state(corners[k]);
      traced = traced && s[k] >= 0;
    }
    if (!traced || (s[0] == s[1] && s[1] == s[2] && s[2] == s[3])) continue;
    const std::array<int, 4> edges = g.cellEdges(i, j);
    const bool saddle = s[0] == s[2] && s[1] == s[3];
    const bool centre = saddle && centreForbidden(i, j);
    for (int k = 0; k < 4; ++k) {
      if (!(s[k] == 1 && s[(k + 1) % 4] == 0)) continue;  // a start: forbidden to permitted, counter-clockwise
      int end = -1;
      if (saddle) {
        end = centre ? (k + 1) % 4 : (k + 3) % 4;
      } else {
        for (int e = 0; e < 4; ++e)
          if (s[e] == 0 && s[(e + 1) % 4] == 1) end = e;
      }
      next[edges[k]] = edges[end];
      isEnd[edges[end]] = 1;
      starts.push_back(edges[k]);
    }
  }
  std::vector<ShiftPolyline> lines;
  const auto walk = [&](int from) {
    ShiftPolyline line{crossing(from)};
    for (auto at = next.find(from); at != next.end();) {
      const int e = at->second;
      next.erase(at);
      line.push_back(crossing(e));
      at = next.find(e);
    }
    lines.push_back(std::move(line));
  };
  for (const int e : starts)
    if (next.count(e) && !isEnd.count(e)) walk(e);
  for (const int e : starts)
    if (next.count(e)) walk(e);
  return lines;
}

double cross(ShiftPoint o, ShiftPoint a, ShiftPoint b) {
  return (a.x1 - o.x1) * (b.x2 - o.x2) - (a.x2 - o.x2) * (b.x1 - o.x1);
}

double area(const ShiftPolyline& p) {
  double twice = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const ShiftPoint a = p[k], b = p[(k + 1) % p.size()];
    twice += a.x1 * b.x2 - b.x1 * a.x2;
  }
  return twice / 2;
}

// The part of the convex polygon `subject` inside the convex counter-clockwise `clip`.
ShiftPolyline intersect(ShiftPolyline subject, const ShiftPolyline& clip) {
  for (std::size_t k = 0; k < clip.size() && !subject.empty(); ++k) {
    const ShiftPoint a = clip[k], b = clip[(k + 1) % clip.size()];
    ShiftPolyline kept;
    for (std::size_t n = 0; n < subject.size(); ++n) {
      const ShiftPoint p = subject[n], q = subject[(n + 1) % subject.size()];
      const double cp = cross(a, b, p), cq = cross(a, b, q);
      if (cp >= 0) kept.push_back(p);
      if ((cp >= 0) != (cq >= 0)) {
        const double t = cp / (cp - cq);
        kept.push_back({p.x1 + t * (q.x1 - p.x1), p.x2 + t * (q.x2 - p.x2)});
      }
    }
    subject = std::move(kept);
  }
  return subject;
}

struct Tracing {
  Grid grid;
  std::vector<Sample> samples;
  std::unordered_map<uint64_t, ShiftPoint> crossings;  // by key(line, edge)
  std::unordered_map<uint64_t, bool> centres;          // by key(line, cell index)
  uint32_t undefinedBit = 0;
  uint32_t boundingMask = 0;  // the lines that bound the permitted region

  // A grid point's state for line `k`: forbidden, permitted, or not traced
  // (the calculation undetermined there, for every line but that one).
  int state(std::size_t k, int point) const {
    const uint32_t flags = samples[point].flags;
    if ((1u << k) != undefinedBit && (flags & undefinedBit)) return -1;
    return (flags >> k) & 1u;
  }
  // The lines whose states differ between points and are traced at each.
  uint32_t differing(std::initializer_list<int> points) const {
    uint32_t all = ~0u, any = 0;
    for (const int p : points) {
      all &= samples[p].flags;
      any |= samples[p].flags;
    }
    uint32_t differ = any & ~all;
    return any & undefinedBit ? differ & undefinedBit : differ;
  }
};

// The permitted pieces of cell (i, j) for line `k`, whose corners differ.
std::vector<ShiftPolyline> permittedPieces(const Tracing& t, std::size_t k, int i, int j) {
  const Grid& g = t.grid;
  const std::array<int, 4> corners = g.cellCorners(i, j), edges = g.cellEdges(i, j);
  std::array<int, 4> s{};
  for (int n = 0; n < 4; ++n) s[n] = t.state(k, corners[n]);
  const auto at = [&](int edge) { return t.crossings.at(key(k, edge)); };
  const bool saddle = s[0] == s[2] && s[1] == s[3];
  if (saddle && t.centres.at(key(k, g.index(i, j)))) {
    std::vector<ShiftPolyline> pieces;  // the permitted corners, cut off each by itself
    for (int n = 0; n < 4; ++n)
      if (s[n] == 0) pieces.push_back({at(edges[(n + 3) % 4]), g.pointOf(corners[n]), at(edges[n])});
    return pieces;
  }
  ShiftPolyline piece;
  for (int n = 0; n < 4; ++n) {
    if (s[n] == 0) piece.push_back(g.pointOf(corners[n]));
    if (s[n] != s[(n + 1) % 4]) piece.push_back(at(edges[n]));
  }
  return {piece};
}

// The permitted region: runs of whole cells along each row, and the cells a
// bounding line crosses clipped by it.
std::vector<ShiftPolyline> permittedRegion(const Tracing& t) {
  const Grid& g = t.grid;
  std::vector<ShiftPolyline> region;
  for (int j = 0; j + 1 < g.ny; ++j) {
    int runFrom = -1;
    const auto closeRun = [&](int i) {
      if (runFrom < 0) return;
      const double left = g.x1(runFrom), right = g.x1(i), bottom = g.x2(j), top = g.x2(j + 1);
      region.push_back({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
      runFrom = -1;
    };
    for (int i = 0; i + 1 < g.nx; ++i) {
      const std::array<int, 4> corners = g.cellCorners(i, j);
      uint32_t crossing = 0;
      for (const int c : corners) crossing |= t.samples[c].flags;
      crossing &= t.boundingMask;
      const bool whole = crossing == 0;
      std::vector<ShiftPolyline> pieces;
      if (!whole)
        pieces = {{g.point(i, j), g.point(i + 1, j), g.point(i + 1, j + 1), g.point(i, j + 1)}};
      for (; crossing && !pieces.empty(); crossing &= crossing - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(crossing));
        int forbidden = 0, traced = 0;
        for (const int c : corners) {
          const int s = t.state(k, c);
          traced += s >= 0;
          forbidden += s == 1;
        }
        if (traced < 4 || forbidden == 0) continue;
        if (forbidden == 4) {
          pieces.clear();
          break;
        }
        std::vector<ShiftPolyline> clipped;
        for (const ShiftPolyline& piece : pieces)
          for (const ShiftPolyline& clip : permittedPieces(t, k, i, j)) {
            ShiftPolyline p = intersect(piece, clip);
            if (p.size() >= 3 && area(p) > 1e-14) clipped.push_back(std::move(p));
          }
        pieces = std::move(clipped);
      }
      if (whole) {
        if (runFrom < 0) runFrom = i;
        continue;
      }
      closeRun(i);
      for (ShiftPolyline& p : pieces) region.push_back(std::move(p));
    }
    closeRun(g.nx - 1);
  }
  return region;
}

// Each line crosses the edges whose ends differ for it: bisected there to
// the tolerance, by the calculation at each trial point.
void bisectCrossings(const ShiftMap& map, int threads, Tracing& t) {
  const Grid& g = t.grid;
  struct Task {
    std::size_t line;
    int edge;
    ShiftPoint point;
  };
  std::vector<Task> tasks;
  for (int edge = 0; edge < g.edgeCount(); ++edge) {
    const auto [a, b] = g.ends(edge);
    for (uint32_t differ = t.differing({a, b}); differ; differ &= differ - 1)
      tasks.push_back({static_cast<std::size_t>(std::countr_zero(differ)), edge, {}});
  }
  parallelFor(map, threads, tasks.size(), [&](Evaluator& e, std::size_t n) {
    Task& task = tasks[n];
    const auto [a, b] = g.ends(task.edge);
    ShiftPoint low = g.pointOf(a), high = g.pointOf(b);
    const uint32_t bit = 1u << task.line;
    const bool lowForbidden = (t.samples[a].flags & bit) != 0;
    while (std::max(high.x1 - low.x1, high.x2 - low.x2) > 2 * kShiftTraceTolerance) {
      const ShiftPoint mid{(low.x1 + high.x1) / 2, (low.x2 + high.x2) / 2};
      (((e.at(mid.x1, mid.x2).flags & bit) != 0) == lowForbidden ? low : high) = mid;
    }
    task.point = {(low.x1 + high.x1) / 2, (low.x2 + high.x2) / 2};
  });
  for (const Task& task : tasks) t.crossings.emplace(key(task.line, task.edge), task.point);
}

// The cells each line crosses, by their index j·(nx − 1) + i; the cells whose
// diagonal corners agree are decided by the calculation at their centres.
std::vector<std::vector<int>> decideCells(const ShiftMap& map, int threads, Tracing& t) {
  const Grid& g = t.grid;
  struct Saddle {
    std::size_t line;
    int i, j;
    bool forbidden = false;
  };
  std::vector<Saddle> saddles;
  std::vector<std::vector<int>> cells(map.lines.size());
  for (int j = 0; j + 1 < g.ny; ++j)
    for (int i = 0; i + 1 < g.nx; ++i) {
      const std::array<int, 4> c = g.cellCorners(i, j);
      const uint32_t differ = t.differing({c[0], c[1], c[2], c[3]});
      if (!differ) continue;
      std::array<uint32_t, 4> f{};
      for (int n = 0; n < 4; ++n) f[n] = t.samples[c[n]].flags;
      for (uint32_t k = differ; k; k &= k - 1) cells[std::countr_zero(k)].push_back(j * (g.nx - 1) + i);
      for (uint32_t k = differ & (f[0] ^ f[1]) & ~(f[0] ^ f[2]) & ~(f[1] ^ f[3]); k; k &= k - 1)
        saddles.push_back({static_cast<std::size_t>(std::countr_zero(k)), i, j});
    }
  parallelFor(map, threads, saddles.size(), [&](Evaluator& e, std::size_t n) {
    Saddle& s = saddles[n];
    s.forbidden = (e.at(g.x1(s.i) + g.step / 2, g.x2(s.j) + g.step / 2).flags & (1u << s.line)) != 0;
  });
  for (const Saddle& s : saddles) t.centres.emplace(key(s.line, g.index(s.i, s.j)), s.forbidden);
  return cells;
}

// Iso-lines of εα by linear interpolation between the grid's values, at every
// tenth from 1.1 up to the largest value in the permitted region (or on the
// map, when nothing is permitted), but 1.2, which a limit line shows.
std::vector<ContactRatioLine> contactRatioLines(const Tracing& t) {
  const Grid& g = t.grid;
  const auto epsa = [&](int point) { return t.samples[point].epsa; };
  double permitted = 0, anywhere = 0;
  for (const Sample& s : t.samples) {
    if (!std::isfinite(s.epsa)) continue;
    anywhere = std::max(anywhere, s.epsa);
    if (!(s.flags & t.boundingMask)) permitted = std::max(permitted, s.epsa);
  }
  const double largest = permitted > 0 ? permitted : anywhere;
  std::vector<double> levels;
  for (int tenth = 11; tenth <= 40 && tenth / 10.0 <= largest; ++tenth)
    if (tenth != 12) levels.push_back(tenth / 10.0);

  std::vector<std::vector<int>> cells(levels.size());
  for (int j = 0; j + 1 < g.ny; ++j)
    for (int i = 0; i + 1 < g.nx; ++i) {
      double low = INFINITY, high = -INFINITY;
      for (const int c : g.cellCorners(i, j)) {
        low = std::min(low, epsa(c));
        high = std::max(high, epsa(c));
      }
      if (!(std::isfinite(low) && std::isfinite(high))) continue;
      for (std::size_t n = 0; n < levels.size() && levels[n] <= high; ++n)
        if (levels[n] > low) cells[n].push_back(j * (g.nx - 1) + i);
    }

  std::vector<ContactRatioLine> lines;
  for (std::size_t n = 0; n < levels.size(); ++n) {
    const double level = levels[n];
    const auto state = [&](int point) { return std::isfinite(epsa(point)) ? int(epsa(point) < level) : -1; };
    const auto crossing = [&](int edge) {
      const auto [a, b] = g.ends(edge);
      const double u = (level - epsa(a)) / (epsa(b) - epsa(a));
      const ShiftPoint pa = g.pointOf(a), pb = g.pointOf(b);
      return ShiftPoint{pa.x1 + u * (pb.x1 - pa.x1), pa.x2 + u * (pb.x2 - pa.x2)};
    };
    const auto centre = [&](int i, int j) {
      const std::array<int, 4> c = g.cellCorners(i, j);
      return (epsa(c[0]) + epsa(c[1]) + epsa(c[2]) + epsa(c[3])) / 4 < level;
    };
    ContactRatioLine line{level, traceBoundary(g, cells[n], state, crossing, centre)};
    if (!line.polylines.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// A round step for about ten lines over `span`: 1, 2 or 5 times a power of ten.
double roundStep(double span) {
  const double rough = span / 10;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

// Lines of round centre distances across the map, but the given one (`fixed`).
std::vector<CentreDistanceLine> centreDistanceLines(const GeometryInput& pair, const Grid& g,
                                                    std::optional<double> fixed) {
  const double x1To = g.x1(g.nx - 1), x2To = g.x2(g.ny - 1);
  GeometryInput byShifts = pair;
  byShifts.VariantCalc = vcX;
  const auto awFor = [&](double sum) {
    byShifts.gears[0].X = sum;
    byShifts.gears[1].X = 0;
    return PrepareMesh(byShifts).mesh.Aw;
  };
  const double awLow = awFor(g.x1From + g.x2From), awHigh = awFor(x1To + x2To);
  std::vector<CentreDistanceLine> lines;
  if (!(std::isfinite(awLow) && std::isfinite(awHigh) && awHigh > awLow)) return lines;
  const double step = roundStep(awHigh - awLow);
  GeometryInput byDistance = pair;
  byDistance.VariantCalc = vcAw;
  byDistance.shiftsGiven = false;
  for (double n = std::ceil(awLow / step); n * step <= awHigh; ++n) {
    const double aw = n * step;
    if (fixed && std::fabs(aw - *fixed) < 1e-9 * aw) continue;
    byDistance.Aw = aw;
    const double sum = PrepareMesh(byDistance).mesh.XE;
    const double from = std::max(g.x1From, sum - x2To), to = std::min(x1To, sum - g.x2From);
    if (std::isfinite(sum) && from < to) lines.push_back({aw, sum, {from, sum - from}, {to, sum - to}});
  }
  return lines;
}

}  // namespace

ShiftPoint OnShiftSum(ShiftPoint at, double sum) {
  const double shift = (sum - at.x1 - at.x2) / 2;
  return {at.x1 + shift, at.x2 + shift};
}

ShiftMapOutcome CalculateShiftMap(const GeometryInput& pair, const ShiftMapOptions& options) {
  ShiftMapOutcome out;
  out.refusals = GeometryInputRefusals(pair);
  if (out.refusals.empty()) out.refusals = optionRefusals(options);
  if (!out.refusals.empty()) return out;
  const MeshOutcome given = PrepareMesh(pair);
  if (!given.refusals.empty()) {
    out.refusals = given.refusals;
    return out;
  }

  ShiftMap& map = out.map;
  map.options = options;
  map.pair = pair;
  map.pair.VariantCalc = vcX;
  map.pair.shiftsGiven = false;
  for (GearInput& gear : map.pair.gears) gear.Da = 0;
  map.lines = linesOf(pair, options.tipThickness);
  map.current = {given.mesh.gears[0].X, given.mesh.gears[1].X};
  if (pair.VariantCalc == vcAw) {
    GeometryInput split = pair;
    split.shiftsGiven = false;
    map.fixedSum = PrepareMesh(split).mesh.XE;
    map.fixedAw = pair.Aw;
  }
  const ShiftSplit equal = SplitShiftSum(pair, map.fixedSum.value_or(map.current.x1 + map.current.x2));
  map.strengthEqual = {equal.x1, equal.x2};
  const double alft = given.mesh.Alft;
  map.noUndercut = {UndercutShift(pair.Ha, pair.gears[0].Z, alft, pair.Betn),
                    UndercutShift(pair.Ha, pair.gears[1].Z, alft, pair.Betn)};

  const int threads = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  Tracing t;
  Grid& g = t.grid;
  g = {pointCount(options.x1From, options.x1To, options.step), pointCount(options.x2From, options.x2To, options.step),
       options.x1From, options.x2From, options.step};
  map.nx = g.nx;
  map.ny = g.ny;
  t.undefinedBit = 1u << (map.lines.size() - 1);
  for (std::size_t k = 0; k < map.lines.size(); ++k)
    if (map.lines[k].bounds) t.boundingMask |= 1u << k;

  t.samples.resize(static_cast<std::size_t>(g.nx) * g.ny);
  parallelFor(map, threads, t.samples.size(), [&](Evaluator& e, std::size_t k) {
    t.samples[k] = e.at(g.x1(static_cast<int>(k) % g.nx), g.x2(static_cast<int>(k) / g.nx));
  });
  bisectCrossings(map, threads, t);
  const std::vector<std::vector<int>> cells = decideCells(map, threads, t);
  for (std::size_t k = 0; k < map.lines.size(); ++k)
    map.lines[k].polylines = traceBoundary(
        g, cells[k], [&](int point) { return t.state(k, point); },
        [&](int edge) { return t.crossings.at(key(k, edge)); },
        [&](int i, int j) { return t.centres.at(key(k, g.index(i, j))); });
  map.permitted = permittedRegion(t);
  map.contactRatio = contactRatioLines(t);
  map.centreDistance = centreDistanceLines(map.pair, g, map.fixedAw);
  return out;
}

ShiftMapValues ShiftMapValuesAt(const ShiftMap& map, ShiftPoint at) {
  ShiftMapValues v;
  if (map.lines.empty()) return v;
  Evaluator e(map);
  const std::optional<GeometryResults> r = e.results(at.x1, at.x2);
  if (!r) {
    v.violated.push_back(map.lines.size() - 1);
    return v;
  }
  v.calculated = true;
  v.Epsa = r->pair.Epsa;
  v.Sna = {r->gears[0].Sna, r->gears[1].Sna};
  v.Aw = r->pair.mesh.Aw;
  for (std::size_t k = 0; k < map.lines.size(); ++k)
    if (violates(map.lines[k], map.pair, *r)) v.violated.push_back(k);
  return v;
}

}  // namespace ortwal
