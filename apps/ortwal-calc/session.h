// One batch run on one data file: the record and the windows' logic as a call
// of the module has them, the data file read in, and the calculations made in
// the windows' order.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "commands.h"
#include "forms/geometry_form.h"
#include "forms/gear_pair_data.h"
#include "forms/materials.h"
#include "forms/proj_form.h"
#include "forms/resource_form.h"
#include "forms/strength_form.h"

namespace ortwal::calc {

inline constexpr int kExitRefused = 1;

/// The windows of a call, created in the call's order over one record, and
/// where the run on that file prints: the tool's standard output and error
/// for a single file, a file's own buffers in a list.
struct Session {
  Session(std::ostream& output, std::ostream& errors) : out(output), err(errors) {}

  std::ostream& out;
  std::ostream& err;
  std::string path;     ///< the data file
  bool json = false;    ///< a single file's refusal goes to the output as JSON too
  bool listed = false;  ///< one file of several: the list prints the refusal's JSON
  std::string error;    ///< the first failure as printed on the error stream, without the program's name
  Refusals refusals;    ///< why the calculation was refused, if it was

  GearPairData data;
  MaterialTable materials;
  std::unique_ptr<GeometryForm> geometry;
  std::unique_ptr<StrengthForm> strength;
  std::unique_ptr<ResourceForm> resource;
  std::unique_ptr<ProjForm> design;

  /// Prints "ortwal-calc: MESSAGE" on the error stream, keeps the first
  /// MESSAGE as the file's error, and returns `status`.
  int fail(int status, const std::string& message);
};

/// Reads the data file into the record, printing its warnings on the error
/// stream; 0, or 2 when the file is missing or unreadable (with the message printed).
int ReadDataFileReporting(Session& session, GearPairData& data);

/// Creates the windows' logic (loading the materials table), resets the record
/// and reads the session's data file into it, as a call of the shaft-design
/// host does. Returns an exit status: 0, or 2 when the file is missing or
/// unreadable (with the message printed).
int OpenSession(const Options& options, Session& session);

/// The geometric calculation as the geometry window makes it with the file's
/// data: shown, second page entered, "Расчет" pressed. 0, or 1 when refused.
int RunGeometry(Session& session);

/// The strength check as its window makes it when shown and calculated; 0 or 1.
int RunStrength(Session& session);
/// The endurance calculation as its window makes it when shown (the endurance
/// data of a gear without a contact limit filled from the materials table)
/// and calculated; 0 or 1.
int RunEndurance(Session& session);
/// The design calculation as its window makes it when shown and calculated; 0 or 1.
int RunDesign(Session& session);

/// Prints the refusal's reasons on the error stream, and for a single file
/// with `json` the object {"refusals": [...]} on the output; keeps the
/// refusal in the session and returns kExitRefused.
int ReportRefusal(Session& session, const Refusals& refusals);

/// Writes the inputs and [CalcData] into the file, as the main window's "Запись"
/// does; 0, or 2 with the message printed.
int WriteSession(Session& session);

}  // namespace ortwal::calc
