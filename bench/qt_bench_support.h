// What the Qt benchmarks share: one application for the whole run and the
// helical shaper-cut pair of the fixtures, calculated as the batch tool does.
#pragma once

#include <QApplication>
#include <clocale>
#include <stdexcept>

#include "entry/data_file.h"
#include "forms/geometry_form.h"

namespace ortwal {

// On offscreen unless QT_QPA_PLATFORM says otherwise; never destroyed, so no
// Qt object outlives it at exit.
inline void ensureApplication() {
  static int argc = 1;
  static char arg0[] = "ortwal_bench";
  static char* argv[] = {arg0, nullptr};
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  std::setlocale(LC_ALL, "C");
}

// The geometry of a helical pair with a shaper-cut wheel, calculated as the
// batch tool does from its fixture file.
struct CalculatedGeometry {
  GearPairData d;
  GeometryForm form{d};
  CalculatedGeometry() {
    d.ModuleDir = ORTWAL_MODULE_DIR "/";
    form.resetControls();
    ResetToDefaults(d);
    if (ReadDataFile(d, ORTWAL_TEST_DATA_DIR "/geometry/helical_shaper.ortwal_dat").status != ReadStatus::Ok)
      throw std::runtime_error("the fixture cannot be read");
    form.reflectDataFile();
    form.show();
    if (!form.enterSecondPage().empty() || !form.calculate().empty())
      throw std::runtime_error("the pair is refused");
  }
};

}  // namespace ortwal
