// One call of the module: its windows, created in the call's order and freed
// in reverse however the call ends, its data file, and the record's reset and
// data-file reading as they touch the windows too.
#pragma once

#include <memory>
#include <string>

#include "entry/call_files.h"
#include "entry/data_file.h"
#include "forms/gear_pair_data.h"
#include "forms/materials.h"

class QWidget;

namespace ortwal {

class TMainForm;
class TFormGeom;
class TFormVariantCalc;
class TdlgChoiceMaterial;
class TFormStrength;
class TFormResource;
class TFormProj;

class ModuleCall {
 public:
  /// Creates the windows: main, geometry, variant dialog, material dialog,
  /// strength, endurance, design (the materials table is loaded first).
  ModuleCall(GearPairData& data, CallFiles files, QWidget* owner = nullptr);
  /// Frees them in reverse order.
  ~ModuleCall();
  ModuleCall(const ModuleCall&) = delete;
  ModuleCall& operator=(const ModuleCall&) = delete;

  /// A new calculation: the windows' controls, then the record.
  void ResetToDefaults();
  /// Reads a data file into the record and the windows that show it; an
  /// unreadable file changes nothing and is reported to the user.
  ReadDataResult ReadDataFile(const std::string& path);
  /// Shows the main window modally; returns when the user closes it.
  int exec();

  GearPairData& data;
  CallFiles files;
  MaterialTable materials;

  // Declared in the order of creation: destroyed in reverse.
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TFormGeom> geometry;
  std::unique_ptr<TFormVariantCalc> variant;
  std::unique_ptr<TdlgChoiceMaterial> material;
  std::unique_ptr<TFormStrength> strength;
  std::unique_ptr<TFormResource> resource;
  std::unique_ptr<TFormProj> design;
};

}  // namespace ortwal
