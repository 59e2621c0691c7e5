// One calculation command over one data file or a list of them. Each file has
// its own session, so files may be calculated in threads: the engine is pure,
// the dictionary is read before the threads start and only read after, and
// the reference tables are shared under their own lock. Output is kept per
// file and printed in the order of the arguments.
#include "calc_run.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "entry/geometry_json.h"
#include "report_output.h"

namespace ortwal::calc {
namespace {

// More threads than this only wait for one another.
constexpr int kMaxJobs = 256;

bool parseJobs(std::string_view text, int& jobs) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return ec == std::errc{} && end == text.data() + text.size() && jobs >= 1 && jobs <= kMaxJobs;
}

bool usage(const std::string& message) {
  UsageError(message);
  return false;
}

// The file names: the arguments, "-" replaced by the lines of standard input
// (blank lines skipped, a final CR dropped).
std::vector<std::string> fileNames(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    if (argument != "-") {
      files.push_back(argument);
      continue;
    }
    for (std::string line; std::getline(std::cin, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) files.push_back(line);
    }
  }
  return files;
}

// The JSON object of one file: `{"file": ...` begun for a listed one.
JsonWriter beginFileJson(const Session& s) {
  JsonWriter json(s.listed ? JsonLayout::OneLine : JsonLayout::Indented);
  json.beginObject();
  if (s.listed) json.key("file").value(s.path);
  return json;
}

// One file from the opening of its session to its report. A single file's
// JSON is printed as soon as it is calculated; a listed file's is one line,
// printed at the end: its results, or its refusal, and "error" when it failed.
// The report is written before the data file, which is written only when the
// report could be: a failed run leaves the file as it was.
int runFile(const CalcCommand& command, const CalcArgs& args, const Options& options, Session& s) {
  int status = OpenSession(options, s, args.write);
  if (status == kExitOk) status = command.calculate(s);
  std::optional<JsonWriter> json;
  if (status == kExitOk) {
    if (args.json) {
      json = beginFileJson(s);
      command.json(*json, s);
      WriteWarningsJson(*json, s);
      if (!s.listed) s.out << json->endObject().str() << "\n";
    } else {
      command.summary(s);
    }
    if (!args.report.empty()) status = WriteCalculationReport(s, command.report, args.report);
    if (status == kExitOk && args.write) status = command.write(s);
    if (status == kExitOk && args.strict && command.checkFailed(s)) status = kExitCheckFailed;
  }
  if (!args.json || !s.listed) return status;  // a single file's refusal printed its JSON already
  if (!json) {
    json = beginFileJson(s);
    if (!s.refusals.empty()) WriteRefusalsJson(json->key("refusals"), s.refusals);
  }
  if (status != kExitOk && status != kExitCheckFailed) json->key("error").value(s.error);
  s.out << json->endObject().str() << "\n";
  return status;
}

// The output of one listed file, kept until its turn to be printed.
struct FileOutput {
  std::string out, err;
  int status = kExitOk;
  bool done = false;
};

FileOutput calculateListed(const CalcCommand& command, const CalcArgs& args, const Options& options,
                           const std::string& path) {
  std::ostringstream out, err;
  Session s(out, err);
  s.path = path;
  s.json = args.json;
  s.listed = true;
  if (!args.json) s.out << "==> " << path << " <==\n";
  const int status = runFile(command, args, options, s);
  return {std::move(out).str(), std::move(err).str(), status, true};
}

// Prints one listed file: its output, then its messages; a blank line between summaries.
void print(const FileOutput& output, bool first, bool json) {
  if (!first && !json) std::cout << "\n";
  std::cout << output.out;
  std::cout.flush();
  std::cerr << output.err;
}

int runList(const CalcCommand& command, const CalcArgs& args, const Options& options) {
  const std::vector<std::string> files = fileNames(args.files);
  int worst = kExitOk;
  const auto finish = [&](std::size_t k, const FileOutput& output) {
    print(output, k == 0, args.json);
    worst = std::max(worst, output.status);
  };
  const std::size_t jobs = std::min(static_cast<std::size_t>(args.jobs), files.size());
  if (jobs <= 1) {
    for (std::size_t k = 0; k < files.size(); ++k) finish(k, calculateListed(command, args, options, files[k]));
    return worst;
  }

  // Workers take the next file in turn, at most `window` files ahead of the
  // printing, so that a long list is not held in memory; this thread prints
  // each file as soon as it and all before it are done.
  const std::size_t window = jobs * 64;
  std::vector<FileOutput> slots(window);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0, printed = 0;
  const auto work = [&] {
    for (;;) {
      std::size_t k;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return next == files.size() || next < printed + window; });
        if (next == files.size()) return;
        k = next++;
      }
      FileOutput output = calculateListed(command, args, options, files[k]);
      {
        const std::lock_guard lock(mutex);
        slots[k % window] = std::move(output);
      }
      changed.notify_all();
    }
  };
  std::vector<std::jthread> workers;
  for (std::size_t t = 0; t < jobs; ++t) workers.emplace_back(work);
  for (std::size_t k = 0; k < files.size(); ++k) {
    FileOutput output;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return slots[k % window].done; });
      output = std::exchange(slots[k % window], FileOutput{});
      printed = k + 1;
    }
    changed.notify_all();
    finish(k, output);
  }
  return worst;
}

}  // namespace

bool CalcArgs::listed() const { return files.size() > 1 || std::find(files.begin(), files.end(), "-") != files.end(); }

bool ParseCalcArgs(const char* command, const Options& options, CalcArgs& out) {
  for (std::size_t i = 0; i < options.args.size(); ++i) {
    const std::string& arg = options.args[i];
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--write") {
      out.write = true;
    } else if (arg == "--strict") {
      out.strict = true;
    } else if (arg == "--report") {
      if (i + 1 >= options.args.size() || !IsReportPath(options.args[i + 1]))
        return usage(Message("%s: после --report нужен файл .pdf или .html", {command}));
      out.report = options.args[++i];
    } else if (arg == "-j" || (arg.starts_with("-j") && arg.size() > 2)) {
      const std::string count = arg.size() > 2 ? arg.substr(2) : i + 1 < options.args.size() ? options.args[++i] : "";
      if (!parseJobs(count, out.jobs))
        return usage(Message("%s: после -j нужно число потоков от 1 до %s", {command, std::to_string(kMaxJobs)}));
    } else if (arg == "-" || arg.empty() || arg[0] != '-') {
      out.files.push_back(arg);
    } else {
      return usage(Message("%s: лишний аргумент «%s»", {command, arg}));
    }
  }
  if (out.files.empty()) return usage(Message("%s: не задан файл данных", {command}));
  if (out.listed() && !out.report.empty())
    return usage(Message("%s: --report пишет отчет одного расчета: задайте один файл данных", {command}));
  return true;
}

int RunCalcCommand(const CalcCommand& command, const Options& options) {
  CalcArgs args;
  if (!ParseCalcArgs(command.name, options, args)) return kExitUsage;
  if (args.listed()) return runList(command, args, options);
  Session s(std::cout, std::cerr);
  s.path = args.files.front();
  s.json = args.json;
  return runFile(command, args, options, s);
}

}  // namespace ortwal::calc
