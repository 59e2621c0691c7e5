// The pair a new data file starts from.
#include "forms/new_calculation.h"

#include "forms/catalogues.h"
#include "forms/gear_view.h"
#include "forms/materials.h"
#include "forms/record_adapters.h"
#include "geometry/geometry_engine.h"

namespace ortwal {
namespace {

// The pair's strength data: improved 40Х for the pinion, improved 45 for the
// wheel, as the shipped materials table lists them.
struct Steel {
  const char* name;
  double allowableContact, allowableBending;  ///< at maximum load, MPa
  int32_t hardnessHB;
};
constexpr Steel kSteels[2] = {{"40Х", 2100, 1002.9, 270}, {"45", 1512, 891.4, 240}};

constexpr double kHelixAngle = 15;    ///< degrees: a helix angle of the helical cutter catalogue
constexpr double kTorque = 20;        ///< maximum load on the driving gear, N·m
constexpr double kRegimeTorque = 10;  ///< the regime's load, N·m
constexpr double kSpeed = 1000;       ///< rev/min
constexpr double kLife = 1000;        ///< hours

// The first cutter the gear's picker offers, accepted as its window accepts it;
// a helical cutter gives its helix angle.
bool chooseCutter(GearPairData& d, int gear) {
  const CutterPickerList list = OpenCutterPicker(d, gear);
  if (list.noCutterMessage || list.rows.empty()) return false;
  const CutterRow& row = list.rows[list.initialRow];
  if (list.catalogue.helical) {
    const HelixAngleDms beta = AcceptHelicalCutter(d, gear, row);
    d.Betn = beta.degrees + beta.minutes / 60.0 + beta.seconds / 3600.0;
    return true;
  }
  return AcceptSpurCutter(d, gear, StartSpurCutter(d, gear, row));
}

}  // namespace

NewCalculationOutcome MakeNewCalculation(GearPairData& d, const NewCalculationOptions& options) {
  ResetToDefaults(d);
  d.VariantCalc = vcX;
  d.Z1 = 20;
  d.Z2 = 40;
  d.B1 = d.B2 = 20;
  d.Betn = options.helical ? kHelixAngle : 0;
  d.Direction_Spiral = options.helical ? dsRight : dsCentr;
  d.BentGear = options.helical ? bgBent : bgNone;
  d.Aw = d.Da1 = d.Da2 = 0;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d, i);
    g.KindOfProcess = kpRack;
    g.Zo = g.FactShaper = 0;
    g.Dao = g.Fo = g.Sno = g.DeltaSno = g.Bo = g.Roa0 = 0;
  }
  for (int i = 1; i <= 2; ++i) {
    if (!options.shaper[static_cast<std::size_t>(i - 1)]) continue;
    Gear(d, i).KindOfProcess = kpGearShaperCutter;
    if (!chooseCutter(d, i)) return {NewCalculationProblem::noCutter, i};
  }
  d.Dr1 = d.Dr2 = RecommendedRollerDiameter(d);
  if (d.Dr1 <= 0) return {NewCalculationProblem::noRoller, 0};

  // The other variants give the same pair: the centre distance or the tip
  // diameters of the shifts 0.
  const MeshGeometry mesh = PrepareMesh(GeometryInputFromRecord(d)).mesh;
  d.VariantCalc = options.variant;
  if (options.variant == vcAw) d.Aw = mesh.Aw;
  if (options.variant == vcDa) {
    d.Da1 = mesh.gears[0].Da;
    d.Da2 = mesh.gears[1].Da;
  }

  for (int i = 1; i <= 2; ++i) {
    const Steel& steel = kSteels[i - 1];
    auto g = Gear(d, i);
    g.Mater_Gears = steel.name;
    g.Sigma_Hd = steel.allowableContact;
    g.Sigma_Fd = steel.allowableBending;
    g.HRCHB = steel.hardnessHB;
  }
  const MaterialTable materials = LoadMaterialTable(d.ModuleDir);
  for (int i = 1; i <= 2; ++i)
    if (!FillEnduranceData(d, materials, i) || Gear(d, i).Sigma_Hlim <= 0)
      return {NewCalculationProblem::noMaterial, i};
  d.Th = kTorque;
  d.NVed = kSpeed;
  d.Base_Res = kLife;
  LoadRegime regime;
  regime.TH_K = regime.TH_I = kRegimeTorque;
  regime.NVED = kSpeed;
  regime.QUANCYCLE = kLife * 60 * kSpeed / 1e6;
  d.Regimes = {regime};
  d.QuanRegime = 1;
  d.U = static_cast<double>(d.Z2) / d.Z1;
  d.TimWork = kLife;
  return {};
}

}  // namespace ortwal
