// `ortwal-calc profile FILE [--gear 1|2|pair] [--teeth one|all] [--points N]
// --out X.dxf|X.svg|X.png`: the generated tooth form of the pair the file
// calculates, as a drawing for CAD (DXF) or as a picture (SVG, PNG).
#include <charconv>
#include <iostream>
#include <string>

#include "commands.h"
#include "entry/tooth_form_dxf.h"
#include "entry/tooth_form_record.h"
#include "report_output.h"
#include "session.h"
#include "support/atomic_file.h"
#include "support/dictionary.h"

namespace ortwal::calc {
namespace {

struct ProfileArgs {
  std::string path;
  SceneOptions scene;
  int points = kDefaultPointsPerFlank;
  std::string out;
};

bool endsWith(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool usage(const std::string& message) {
  UsageError("profile: " + message);
  return false;
}

bool parseProfileArgs(const Options& options, ProfileArgs& out) {
  const auto& args = options.args;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--gear" && hasValue) {
      const std::string& v = args[++i];
      if (v == "1") out.scene.gears = DrawnGears::Gear1;
      else if (v == "2") out.scene.gears = DrawnGears::Gear2;
      else if (v == "pair") out.scene.gears = DrawnGears::Pair;
      else return usage(Message("после --gear нужно 1, 2 или pair"));
    } else if (arg == "--teeth" && hasValue) {
      const std::string& v = args[++i];
      if (v != "one" && v != "all") return usage(Message("после --teeth нужно one или all"));
      out.scene.allTeeth = v == "all";
    } else if (arg == "--points" && hasValue) {
      const std::string& v = args[++i];
      const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out.points);
      if (error != std::errc() || end != v.data() + v.size() || out.points < 8 || out.points > 100000)
        return usage(Message("после --points нужно целое число от 8 до 100000"));
    } else if (arg == "--out" && hasValue) {
      out.out = args[++i];
      if (!endsWith(out.out, ".dxf") && !endsWith(out.out, ".svg") && !endsWith(out.out, ".png"))
        return usage(Message("после --out нужен файл .dxf, .svg или .png"));
    } else if (out.path.empty() && !arg.empty() && arg[0] != '-') {
      out.path = arg;
    } else {
      return usage(Message("лишний аргумент «%s»", {arg}));
    }
  }
  if (out.path.empty()) return usage(Message("не задан файл данных"));
  if (out.out.empty()) return usage(Message("нужен --out X.dxf, X.svg или X.png"));
  return true;
}

}  // namespace

int profileCommand(const Options& options) {
  ProfileArgs args;
  if (!parseProfileArgs(options, args)) return kExitUsage;
  Session session(std::cout, std::cerr);
  session.path = args.path;
  session.json = false;
  if (const int status = OpenSession(options, session)) return status;
  if (const int status = RunGeometry(session)) return status;

  const GearMesh mesh = LayOutMesh(MeshInputFromRecord(session.data), args.points);
  const bool wanted[2] = {args.scene.gears != DrawnGears::Gear2, args.scene.gears != DrawnGears::Gear1};
  for (int i = 0; i < 2; ++i)
    if (wanted[i] && !mesh.forms[i].ok())
      return ReportRefusal(session, {{Calculation::geometry, RefusalCode::noToothForm, "KindOfProcess_" + std::to_string(i + 1),
                                      i + 1, {}, {}}});
  if (args.scene.gears == DrawnGears::Pair && !mesh.ok)
    return ReportRefusal(session, {{Calculation::geometry, RefusalCode::profilesDoNotMesh, "", 0, {}, {}}});
  const MeshScene scene = SceneOf(mesh, args.scene);

  if (endsWith(args.out, ".dxf")) {
    if (auto failure = WriteFileAtomically(args.out, MeshSceneDxf(scene))) {
      return UsageError(UnwritableMessage(args.out, *failure));
    }
    return kExitOk;
  }
  return WritePictureFile(scene, args.out);
}

}  // namespace ortwal::calc
