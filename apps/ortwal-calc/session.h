// One batch run: the record and the windows' logic as a call of the module has
// them, the data file read in, and the calculations made in the windows' order.
#pragma once

#include <memory>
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
#include "report/report_variables.h"
#include "support/json_writer.h"

namespace ortwal::calc {

inline constexpr int kExitRefused = 1;
/// With --strict: the calculation was made, but a check failed.
inline constexpr int kExitCheckFailed = 3;

/// The arguments shared by the calculation commands: FILE [--json] [--write] [--report OUT].
struct CalcArgs {
  std::string path;
  bool json = false;
  bool write = false;
  std::string report;  ///< where to write the calculation's report (.pdf or .html), if anywhere
  bool strict = false;  ///< a failed check (a finding, a verdict) ends with kExitCheckFailed
};
bool ParseCalcArgs(const char* command, const Options& options, CalcArgs& out);

/// The windows of a call, created in the call's order over one record.
struct Session {
  bool json = false;  ///< refusals go to standard output as JSON too
  GearPairData data;
  /// What could not be taken as written: the module directory's, the file's
  /// and the record's warnings, in that order (already printed on standard error).
  InputWarnings warnings;
  MaterialTable materials;
  std::unique_ptr<GeometryForm> geometry;
  std::unique_ptr<StrengthForm> strength;
  std::unique_ptr<ResourceForm> resource;
  std::unique_ptr<ProjForm> design;
  DataFileUpdate file;  ///< held from the reading to the writing of a run with --write
};

/// Reads the data file into the record, printing its warnings on standard
/// error and adding them to `warnings`; 0, or 2 when the file is missing,
/// unreadable or no data file (with the message printed).
int ReadDataFileReporting(GearPairData& data, const std::string& path, InputWarnings& warnings);

/// The session's warnings as the member "readWarnings" of the current JSON object.
void WriteWarningsJson(JsonWriter& json, const Session& session);

/// Creates the windows' logic (loading the materials table), resets the record
/// and reads the data file into it, as a call of the shaft-design host does.
/// With --write the file's lock is taken before the reading and held to the
/// end of the run, so that concurrent writers of the file follow each other.
/// Returns an exit status: 0, or 2 when the file is missing, unreadable or
/// held by another writer (with the message printed).
int OpenSession(const Options& options, const CalcArgs& args, Session& session);

/// The geometric calculation as the geometry window makes it with the file's
/// data: shown, second page entered, "Расчет" pressed. 0, or 1 when refused.
int RunGeometry(Session& session, const std::string& path);

/// The strength check as its window makes it when shown and calculated; 0 or 1.
int RunStrength(Session& session, const std::string& path);
/// The endurance calculation as its window makes it when shown (the endurance
/// data of a gear without a contact limit filled from the materials table)
/// and calculated; 0 or 1.
int RunEndurance(Session& session, const std::string& path);
/// The design calculation as its window makes it when shown and calculated; 0 or 1.
int RunDesign(Session& session, const std::string& path);

/// Prints the refusal's reasons on standard error, and with `json` the object
/// {"refusals": [...]} on standard output; returns kExitRefused.
int ReportRefusal(const Session& session, const std::string& path, const Refusals& refusals);

/// The run's outputs after its calculation: the report when asked for, then,
/// with --write and only when the report succeeded, the inputs and [CalcData]
/// written into the file in one replacement, as the main window's "Запись"
/// does. 0, or 2 with the message printed (the data file then unchanged).
int FinishSession(Session& session, const CalcArgs& args, ReportKind report);

}  // namespace ortwal::calc
