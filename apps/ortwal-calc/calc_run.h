// The calculation commands' common run: their arguments, one data file or a
// list of them (in threads if asked), and what each file prints.
#pragma once

#include <string>
#include <vector>

#include "commands.h"
#include "report/report_variables.h"
#include "session.h"
#include "support/json_writer.h"

namespace ortwal::calc {

/// What a calculation command does with one data file, after the session is opened.
struct CalcCommand {
  const char* name;
  /// The windows' calculations in their order: 0, or the status of the first that failed.
  int (*calculate)(Session&);
  /// The members of the --json object.
  void (*json)(JsonWriter&, const Session&);
  /// The readable summary, on the session's output.
  void (*summary)(Session&);
  /// --write: stores the calculation into the file; 0 or 2.
  int (*write)(Session&);
  /// --strict: whether a check of the calculation made failed (a finding, a verdict).
  bool (*checkFailed)(const Session&);
  ReportKind report;
};

/// The arguments of a calculation command: FILE... [--json] [--write] [--report OUT] [--strict] [-j N].
struct CalcArgs {
  std::vector<std::string> files;  ///< as given; "-" stands for the names read from standard input
  bool json = false;
  bool write = false;
  std::string report;  ///< where to write the calculation's report (.pdf or .html), if anywhere
  int jobs = 1;        ///< threads calculating a list
  bool strict = false;  ///< a failed check (a finding, a verdict) ends with kExitCheckFailed
  /// Several files, or a list from standard input: each file's output is one
  /// JSON line (or a summary under its name), in the order of the arguments.
  bool listed() const;
};
bool ParseCalcArgs(const char* command, const Options& options, CalcArgs& out);

/// Runs `command` on the files the options name; the exit status is the worst of the files'.
int RunCalcCommand(const CalcCommand& command, const Options& options);

}  // namespace ortwal::calc
