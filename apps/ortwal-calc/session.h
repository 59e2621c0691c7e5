// One batch run on one data file: the record and the windows' logic as a call
// of the module has them, the data file read in, and the calculations made in
// the windows' order.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "commands.h"
#include "entry/data_file.h"
#include "forms/gear_pair_data.h"
#include "forms/geometry_form.h"
#include "forms/input_warnings.h"
#include "forms/materials.h"
#include "forms/proj_form.h"
#include "forms/resource_form.h"
#include "forms/strength_form.h"
#include "support/json_writer.h"

namespace ortwal::calc {

inline constexpr int kExitRefused = 1;
/// With --strict: the calculation was made, but a check failed.
inline constexpr int kExitCheckFailed = 3;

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
  /// What could not be taken as written: the module directory's, the file's
  /// and the record's warnings, in that order (already printed on the error stream).
  InputWarnings warnings;

  GearPairData data;
  MaterialTable materials;
  std::unique_ptr<GeometryForm> geometry;
  std::unique_ptr<StrengthForm> strength;
  std::unique_ptr<ResourceForm> resource;
  std::unique_ptr<ProjForm> design;
  DataFileUpdate file;  ///< held from the reading to the writing of a run that writes
  bool locked = false;  ///< `file` holds the data file's lock

  /// Prints "ortwal-calc: MESSAGE" on the error stream, keeps the first
  /// MESSAGE as the file's error, and returns `status`.
  int fail(int status, const std::string& message);
};

/// Reads the data file at `path` into `data`, printing its warnings on the
/// session's error stream and adding them to the session's; 0, or 2 when the
/// file is missing, unreadable or no data file (with the message printed).
int ReadDataFileReporting(Session& session, GearPairData& data, const std::string& path);

/// The session's warnings as the member "readWarnings" of the current JSON object.
void WriteWarningsJson(JsonWriter& json, const Session& session);

/// Creates the windows' logic (with the module's materials table), resets the
/// record and reads the session's data file into it, as a call of the
/// shaft-design host does. With `forWriting` the file's lock is taken before
/// the reading and held to the end of the run, so that concurrent writers of
/// the file follow each other. Returns an exit status: 0, or 2 when the file
/// is missing, unreadable or held by another writer (with the message printed).
int OpenSession(const Options& options, Session& session, bool forWriting = false);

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

/// Writes the inputs and [CalcData] into the file in one replacement, as the
/// main window's "Запись" does (under the session's lock when it holds it);
/// 0, or 2 with the message printed.
int WriteSession(Session& session);

}  // namespace ortwal::calc
