// Tooth form and mesh inputs from the calculation record.
#include "entry/tooth_form_record.h"

#include "forms/gear_view.h"

namespace ortwal {

ToothFormInput ToothFormInputFromRecord(const GearPairData& d, int gear) {
  const auto g = Gear(d, gear);
  ToothFormInput in;
  in.mn_mm = d.Mn;
  in.z = g.Z;
  in.alphaN_deg = d.Alfn;
  in.beta_deg = d.Betn;
  in.haStar = d.Ha;
  in.cStar = d.C;
  in.rhoFStar = d.Rof;
  in.x = g.X;
  in.da_mm = g.Da;
  in.df_mm = g.Df;
  switch (g.KindOfProcess) {
    case kpGearShaperCutter:
      in.tool = CuttingTool::ShaperCutter;
      in.cutter = {.z0 = g.Zo, .da0_mm = g.Dao, .sn0_mm = g.Sno, .addendum = g.Fo, .tipRadius_mm = g.Roa0,
                   .aw0_mm = g.Awo};
      break;
    case kpFrez:
      in.tool = CuttingTool::Hob;
      break;
    default:
      in.tool = CuttingTool::Rack;
      break;
  }
  return in;
}

MeshInput MeshInputFromRecord(const GearPairData& d) {
  MeshInput in;
  for (int gear = 1; gear <= 2; ++gear) in.gears[gear - 1] = ToothFormInputFromRecord(d, gear);
  in.aw_mm = d.Aw;
  return in;
}

}  // namespace ortwal
