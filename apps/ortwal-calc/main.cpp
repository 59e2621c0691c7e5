// ortwal-calc: the gear-pair calculations on a data file, without windows.

#include <iostream>
#include <string>

#include "commands.h"
#include "support/dictionary.h"
#include "support/own_path.h"

namespace {

constexpr const char* kUsage = R"(Usage: ortwal-calc [--module-dir DIR] COMMAND FILE

Calculations of a cylindrical involute gear pair with external meshing, spur or
helical, on a data file (*.ortwal_dat), exactly as the module's windows do them
with the file's data and no edits.

Commands:
  geometry FILE [--json] [--write]
                the geometric calculation of the pair in FILE, as the geometry
                window makes it with the file's data: the calculation log and
                the main results (Russian), or with --json one object
                {"results", "log", "calcData"}; --write stores the inputs and
                the results section into FILE as "Запись" does
  strength FILE [--json] [--write]
                geometry, then the strength check under maximum load; refused
                (exit 1) for a non-positive allowable stress, hardness or
                torque, a negative speed or an arrangement scheme outside 1..7
  endurance FILE [--json] [--write]
                geometry, strength check, then the contact and bending lives
                under the file's load regimes (endurance data of a gear without
                a contact limit come from the materials table)
  design FILE [--json] [--write]
                the design calculation on the file's inputs: centre distance,
                module, helix angle, tooth numbers and shifts; --write stores
                the proposal into FILE as the design window's write command does
  --report OUT  after any of the four calculations above: write its report
                to OUT, a PDF when OUT ends in .pdf, the filled report
                template (the viewer's prepared report) when it ends in .html
  profile FILE --out OUT [--gear 1|2|pair] [--teeth one|all] [--points N]
                the geometric calculation, then the tooth form each gear's
                tool generates: the pair in mesh (default) or one gear, whole
                gears (default) or one tooth each, N points per flank (default
                200); OUT ending in .dxf gives an AutoCAD R12 drawing in mm
                (layers GEAR1, GEAR2, CIRCLES, LINE_OF_ACTION; origin at gear
                1's centre), .svg or .png a picture
  show FILE     read FILE as the module reads a data file and print the
                resulting inputs as one JSON object (field names as in the
                calculation record, enumerations by their data-file names,
                the subject lines and the load regimes)
  tables export DIR
                write every reference table found in the module directory
                as DIR/<table>.csv (UTF-8); missing tables are reported
  tables import CSV... [--into DIR]
                make the reference table named by each CSV file's name
                (gear_b06.csv gives gear_b06.DBF) in DIR, by default the
                module directory; the first refused file stops, naming its
                line and column, and that table is left unchanged

Options:
  --module-dir DIR   directory holding the dictionary Axlonia.Dic and the
                     reference tables (default: the directory of this program)
  -h, --help         show this text

Exit status: 0 on success, 1 when the calculation is refused (the reason is
printed), 2 for a usage error or a file that cannot be read or written.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace ortwal::calc;
  Options options;
  options.moduleDir = ortwal::ExecutableDirectory();
  std::string command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return kExitOk;
    }
    if (arg == "--module-dir") {
      if (++i >= argc) {
        std::cerr << "ortwal-calc: --module-dir needs a directory\n";
        return kExitUsage;
      }
      options.moduleDir = argv[i];
      if (!options.moduleDir.empty() && options.moduleDir.back() != '/') options.moduleDir += '/';
    } else if (command.empty()) {
      command = arg;
    } else {
      options.args.push_back(arg);
    }
  }
  if (command.empty()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  ortwal::LoadDictionary(options.moduleDir + "Axlonia.Dic");
  if (command == "show") return showCommand(options);
  if (command == "tables") return tablesCommand(options);
  if (command == "geometry") return geometryCommand(options);
  if (command == "strength") return strengthCommand(options);
  if (command == "endurance") return enduranceCommand(options);
  if (command == "design") return designCommand(options);
  if (command == "profile") return profileCommand(options);
  std::cerr << "ortwal-calc: unknown command '" << command << "' (see --help)\n";
  return kExitUsage;
}
