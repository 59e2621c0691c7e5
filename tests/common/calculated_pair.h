// A record holding a calculated pair as the geometry window leaves it, with
// tolerances of the common normal, for the tests of what follows a calculation.
#pragma once

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "forms/gear_view.h"
#include "forms/geometry_form.h"

namespace ortwal::testing {

// The pair 21/40, m = 2, x = 0.3 / −0.2, rollers 3.5 mm, given by its shifts;
// helical (balls) with a helix angle. Calculated without tables, then
// EWms = 0.1 and TWm = 0.05 on both gears: W from W − 0.15 to W − 0.1.
inline GearPairData CalculatedPair(double betaDegrees = 0) {
  TempDir moduleDir;  // no tables
  GearPairData d;
  d.ModuleDir = moduleDir.path().string() + "/";
  GeometryForm form(d);
  form.resetControls();
  ResetToDefaults(d);
  SpurPair2040(d);
  d.Z1 = 21;
  d.VariantCalc = vcX;
  d.X1 = 0.3;
  d.X2 = -0.2;
  if (betaDegrees > 0) {
    d.Betn = betaDegrees;
    d.Direction_Spiral = dsRight;
  }
  // The tolerances of the thickness as the designer gives them: no tables here.
  d.EWms1_User = d.EWms2_User = 0.1;
  d.TWm1_User = d.TWm2_User = 0.05;
  form.reflectDataFile();
  form.show();
  form.enterSecondPage();
  form.calculate();
  return d;
}

}  // namespace ortwal::testing
