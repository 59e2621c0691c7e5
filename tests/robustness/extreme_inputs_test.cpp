// Every calculation of the batch tool on hostile but readable data files: each
// numeric key of the file zero, negative, huge and not a number; extreme tooth
// numbers and helix angles; ten thousand load regimes; an unknown arrangement
// scheme; an empty and a huge subject. Each run either refuses with its reasons
// or gives finite results (the JSON writes a non-finite number as null), within
// a second, and leaves the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "support/ini_file.h"

extern char** environ;

namespace ortwal {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr double kMaxSeconds = 1.0;

struct KeyGroup {
  const char* section;
  std::vector<const char*> keys;
};

const KeyGroup kGeometryKeys{
    "IniData",
    {"Z1",    "Z2",    "Mn",   "Betn", "Alfn", "Ha",   "C",     "Rof",   "B1",        "B2",        "Aw",
     "X1",    "X2",    "Da1",  "Da2",  "Dr1",  "Dr2",  "Zo1",   "Zo2",   "Dao1",      "Dao2",      "Fo1",
     "Fo2",   "Sno1",  "Sno2", "DeltaSno1", "DeltaSno2", "FactShaper1", "FactShaper2", "Bo1", "Bo2", "Roa01",
     "Roa02"}};
const KeyGroup kStrengthKeys{"IniStrengthData",
                             {"Typ_Gear", "Sigma_Hd_1", "Sigma_Hd_2", "Sigma_Fd_1", "Sigma_Fd_2", "HRCHB_1",
                              "HRCHB_2", "Th", "NVed"}};
const KeyGroup kResourceKeys{"IniResourceData",
                             {"Sigma_Hlim_1", "Sigma_Hlim_2", "Sigma_Flim_1", "Sigma_Flim_2", "Base_Res", "N_Sat",
                              "Kkh", "Kkf", "Sh_1", "Sh_2", "Sf_1", "Sf_2", "Mh_1", "Mh_2", "Mf_1", "Mf_2", "Zr_1",
                              "Zr_2", "Nfo_1", "Nfo_2", "QuanRegime"}};
const KeyGroup kRegimeKeys{"IniRegimeData", {"Th_k_1", "Th_i_1", "Nved_1", "QuanCycle_1"}};
const KeyGroup kProjectKeys{"IniProjectData", {"U", "Th_pic", "Ksia", "TimWork"}};

// Each calculation on the fixture it calculates, with the keys it reads.
struct Calculation {
  const char* name;
  const char* command;
  const char* fixture;  // under the test data directory
  std::vector<const KeyGroup*> reads;
};

const Calculation kCalculations[] = {
    {"geometry by shifts", "geometry", "geometry/helical_shaper.ortwal_dat", {&kGeometryKeys}},
    {"geometry by centre distance", "geometry", "geometry/centre_distance.ortwal_dat", {&kGeometryKeys}},
    {"geometry by tip diameters", "geometry", "geometry/given_tips.ortwal_dat", {&kGeometryKeys}},
    {"strength", "strength", "strength/strength_helical.ortwal_dat", {&kGeometryKeys, &kStrengthKeys}},
    {"endurance", "endurance", "strength/endurance_planetary.ortwal_dat",
     {&kGeometryKeys, &kStrengthKeys, &kResourceKeys, &kRegimeKeys}},
    {"design", "design", "strength/design_helical.ortwal_dat",
     {&kGeometryKeys, &kStrengthKeys, &kResourceKeys, &kRegimeKeys, &kProjectKeys}},
};

struct Edit {
  std::string section, key, value;
};

struct Case {
  std::string kind;  // what the summary groups by
  std::string name;
  const Calculation* calculation;
  std::string bytes;  // the data file
};

std::string withEdits(const std::string& fixture, const std::vector<Edit>& edits, bool noSubject = false) {
  IniFile ini = IniFile::fromBytes(fixture);
  if (noSubject) ini.eraseSection("SubjectCalc");
  for (const Edit& e : edits) ini.write(e.section, e.key, e.value);
  return ini.toBytes();
}

std::vector<Edit> regimes(int count) {
  std::vector<Edit> edits{{"IniResourceData", "QuanRegime", std::to_string(count)}};
  for (int k = 1; k <= count; ++k) {
    const std::string n = std::to_string(k);
    const std::string load = std::to_string(40 + k % 80);
    edits.push_back({"IniRegimeData", "Th_k_" + n, load});
    edits.push_back({"IniRegimeData", "Th_i_" + n, load});
    edits.push_back({"IniRegimeData", "Nved_" + n, "980"});
    edits.push_back({"IniRegimeData", "QuanCycle_" + n, "0.5"});
  }
  return edits;
}

std::vector<Case> allCases() {
  const std::pair<const char*, const char*> values[] = {
      {"zero", "0"}, {"negative", "-1"}, {"huge", "1e300"}, {"not a number", "abc"}};
  // The subject: 1 MiB in one line, and in lines of 64 bytes.
  const std::string longLine(1 << 20, 'x');
  std::vector<Edit> manyLines;
  for (int k = 1; k <= (1 << 20) / 64; ++k) manyLines.push_back({"SubjectCalc", "S" + std::to_string(k), std::string(60, 'y')});

  const struct {
    const char* name;
    std::vector<Edit> edits;
  } extremes[] = {
      {"Z1 = 1", {{"IniData", "Z1", "1"}}},
      {"Z2 = 1", {{"IniData", "Z2", "1"}}},
      {"Z1 = Z2 = 1", {{"IniData", "Z1", "1"}, {"IniData", "Z2", "1"}}},
      {"Z1 = 65535", {{"IniData", "Z1", "65535"}}},
      {"Z2 = 65535", {{"IniData", "Z2", "65535"}}},
      {"Z1 = Z2 = 65535", {{"IniData", "Z1", "65535"}, {"IniData", "Z2", "65535"}}},
      {"Betn = 0", {{"IniData", "Betn", "0"}}},
      {"Betn = 70", {{"IniData", "Betn", "70"}, {"IniData", "Direction_Spiral", "dsRight"}}},
      {"Betn = 89.9", {{"IniData", "Betn", "89.9"}, {"IniData", "Direction_Spiral", "dsRight"}}},
      {"10000 load regimes", regimes(10000)},
      {"QuanRegime = 2147483647", {{"IniResourceData", "QuanRegime", "2147483647"}}},
      {"Typ_Gear = 99", {{"IniStrengthData", "Typ_Gear", "99"}}},
      {"1 MB subject, one line", {{"SubjectCalc", "S1", longLine}}},
      {"1 MB subject, 16384 lines", manyLines},
  };

  std::vector<Case> cases;
  for (const Calculation& calc : kCalculations) {
    const std::string fixture = ReadBytes(std::string(ORTWAL_TEST_DATA_DIR) + "/" + calc.fixture);
    EXPECT_FALSE(fixture.empty()) << calc.fixture;
    for (const KeyGroup* group : calc.reads)
      for (const char* key : group->keys)
        for (const auto& [kind, value] : values)
          cases.push_back({kind, std::string(key) + " = " + value, &calc, withEdits(fixture, {{group->section, key, value}})});
    for (const auto& s : extremes) cases.push_back({s.name, s.name, &calc, withEdits(fixture, s.edits)});
    cases.push_back({"empty subject", "empty subject", &calc, withEdits(fixture, {}, true)});
  }
  return cases;
}

struct Outcome {
  bool exited = false;  // false: killed by a signal or by the watchdog
  int status = -1;
  double seconds = 0;
  std::string out, err;
  bool fileIntact = false;
};

// Runs `ortwal-calc COMMAND FILE --json` with its output in files of `dir`.
Outcome run(const Case& c, const TempDir& dir) {
  const std::string file = dir.file("pair.ortwal_dat");
  const std::string out = dir.file("out"), err = dir.file("err");
  WriteBytes(file, c.bytes);

  std::vector<std::string> args = {ORTWAL_CALC, "--module-dir", ORTWAL_MODULE_DIR, c.calculation->command, file, "--json"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  Outcome o;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ORTWAL_CALC, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return o;
  // A watchdog far above the limit, so that a hang fails the case instead of the suite.
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.exited = WIFEXITED(status);
  o.status = o.exited ? WEXITSTATUS(status) : -1;
  o.out = ReadBytes(out);
  o.err = ReadBytes(err);
  o.fileIntact = ReadBytes(file) == c.bytes;
  return o;
}

// The writer puts null for a number that is not finite, and for members that
// do not apply (a finding of the whole pair has no gear, a refusal or warning
// may name no field or key); string literals are skipped.
bool hasNullValue(const std::string& json) {
  std::string lastString;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '"') {
      const std::size_t begin = ++i;
      for (; i < json.size() && json[i] != '"'; ++i)
        if (json[i] == '\\') ++i;
      lastString = json.substr(begin, i - begin);
    } else if (json.compare(i, 4, "null") == 0) {
      static const std::set<std::string> kMayBeNull = {"gear", "field",   "section", "key",    "text",
                                                       "used", "hint",    "Flag_20", "Flag_21"};
      if (!kMayBeNull.contains(lastString)) return true;
      i += 3;
    }
  }
  return false;
}

// A non-finite number written in a message or log entry.
bool showsNonFinite(const std::string& text) {
  for (const char* word : {"NaN", "+Inf", "-Inf"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// Why the outcome is not acceptable; empty when it is.
std::string fault(const Outcome& o) {
  if (!o.exited) return "no exit (a signal or the watchdog)";
  // In a sanitizer build a finding also ends the run with status 1.
  if (o.err.find("runtime error:") != std::string::npos || o.err.find("Sanitizer") != std::string::npos)
    return "sanitizer: " + o.err.substr(0, 600);
  if (!o.fileIntact) return "the data file was changed";
  if (o.seconds > kMaxSeconds) return "took " + std::to_string(o.seconds) + " s";
  if (o.status == 0) {
    if (o.out.find("\"results\"") == std::string::npos) return "no results";
    if (hasNullValue(o.out) || showsNonFinite(o.out)) return "a result is not finite";
    return "";
  }
  if (o.status == 1) {
    const std::string heading = "расчет не выполняется:\n";
    const auto at = o.err.find(heading);
    if (at == std::string::npos || o.err.size() <= at + heading.size() + 2) return "refused without reasons: " + o.err;
    if (showsNonFinite(o.err)) return "a reason shows a non-finite number: " + o.err;
    return "";
  }
  return "exit status " + std::to_string(o.status) + ": " + o.err.substr(0, 400);
}

TEST(ExtremeInputs, EveryCalculationRefusesOrGivesFiniteResultsQuicklyAndKeepsTheFile) {
  const std::vector<Case> cases = allCases();
  std::vector<Outcome> outcomes(cases.size());
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      TempDir dir;
      for (std::size_t i; (i = next++) < cases.size();) outcomes[i] = run(cases[i], dir);
    });
  for (std::thread& t : pool) t.join();

  // A summary per calculation and kind of case: finished, refused, slowest.
  struct Tally {
    int finished = 0, refused = 0;
    double slowest = 0;
  };
  std::map<std::pair<std::string, std::string>, Tally> tallies;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Outcome& o = outcomes[i];
    const std::string why = fault(o);
    EXPECT_EQ(why, "") << c.calculation->name << ", " << c.name;
    Tally& t = tallies[{c.calculation->name, c.kind}];
    (o.status == 0 ? t.finished : t.refused) += 1;
    t.slowest = std::max(t.slowest, o.seconds);
  }
  std::cout << std::left << std::setw(30) << "calculation" << std::setw(28) << "case" << "finished refused slowest\n";
  for (const auto& [key, t] : tallies)
    std::cout << std::setw(30) << key.first << std::setw(28) << key.second << std::setw(9) << t.finished
              << std::setw(8) << t.refused << std::fixed << std::setprecision(3) << t.slowest << " s\n";
}

}  // namespace
}  // namespace ortwal
