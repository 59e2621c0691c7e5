// A fixture data file of tests/data/geometry read and calculated as the
// geometry window calculates it (what the batch tool does).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/data_file.h"
#include "forms/geometry_form.h"
#include "forms/gear_pair_data.h"

namespace ortwal::testing {

/// With `findings`, the calculation's findings too.
inline GearPairData CalculatedFixture(const std::string& name, std::vector<Finding>* findings = nullptr) {
  GearPairData d;
  GeometryForm form(d);
  form.resetControls();
  ResetToDefaults(d);
  d.ModuleDir = "/nonexistent/";  // no tables: every tolerance is 0
  EXPECT_EQ(ReadDataFile(d, std::string(ORTWAL_TEST_DATA_DIR) + "/geometry/" + name).status, ReadStatus::Ok);
  form.reflectDataFile();
  form.show();
  EXPECT_TRUE(form.enterSecondPage().empty());
  EXPECT_TRUE(form.calculate().empty());
  if (findings) *findings = form.findings;
  return d;
}

}  // namespace ortwal::testing
