// Filling of the report templates: placeholders, escaping, the regime block.
#include "report/report_template.h"

#include <algorithm>
#include <utility>

#include "support/dictionary.h"

namespace ortwal {
namespace {

constexpr std::string_view kRegimesOpen = "<!--REGIMES-->";
constexpr std::string_view kRegimesClose = "<!--/REGIMES-->";
constexpr std::string_view kIfOpen = "<!--IF ";
constexpr std::string_view kIfCloseStart = "<!--/IF ";
constexpr std::string_view kCommentEnd = "-->";

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

/// Values are user text too (the subject, the materials): escaped for HTML
/// text and attributes, each line break (CR LF, LF or CR) made a <br>.
void appendEscaped(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "<br>";
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
}

class Filler {
 public:
  Filler(ReportKind kind, const GearPairData& data, const ReportContext& context)
      : kind_(kind), data_(data), context_(context) {}

  /// Appends `text` with its placeholders filled; inside the regime block
  /// `row` is the row in hand and `number` its number.
  void fill(std::string_view text, const LoadRegime* row = nullptr, int number = 0) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t open = text.find('[', pos);
      if (open == std::string_view::npos) break;
      std::size_t end = open + 1;
      while (end < text.size() && isNameChar(text[end])) ++end;
      if (end == open + 1 || end >= text.size() || text[end] != ']') {
        // Not a placeholder: the bracket is plain text.
        out_.html.append(text.substr(pos, open + 1 - pos));
        pos = open + 1;
        continue;
      }
      out_.html.append(text.substr(pos, open - pos));
      const std::string_view name = text.substr(open + 1, end - open - 1);
      std::optional<ReportValue> value;
      if (row) value = ReportRegimeVariable(*row, number, name);
      if (!value) value = ReportVariable(kind_, data_, context_, name);
      if (value) {
        appendEscaped(out_.html, ReportValueText(*value));
      } else {
        out_.html.append(text.substr(open, end + 1 - open));
        auto& unknown = out_.unknownPlaceholders;
        if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.emplace_back(name);
      }
      pos = end + 1;
    }
    out_.html.append(text.substr(pos));
  }

  /// Checks the placeholders of `text` without printing it: an unknown name
  /// in a block left out is still a template error.
  void check(std::string_view text) {
    const std::size_t printed = out_.html.size();
    fill(text);
    out_.html.resize(printed);
  }

  /// Whether a conditional block on variable `name` is printed: its value is
  /// not an empty text. An unknown name is listed and its block printed.
  bool shown(std::string_view name) {
    const std::optional<ReportValue> value = ReportVariable(kind_, data_, context_, name);
    if (value) return !ReportValueText(*value).empty();
    auto& unknown = out_.unknownPlaceholders;
    if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.emplace_back(name);
    return true;
  }

  FilledReport take() { return std::move(out_); }

 private:
  ReportKind kind_;
  const GearPairData& data_;
  const ReportContext& context_;
  FilledReport out_;
};

}  // namespace

std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, const ReportContext& context,
                                          std::string_view name) {
  if (name == "ModuleTitle") return context.moduleTitle;
  if (name == "ReportDate") return context.date;
  return ReportVariable(kind, data, name);
}

std::string ReportTemplatePath(const std::string& moduleDir, ReportKind kind, Language language) {
  const char* file = "Ortwal_GM.html";
  switch (kind) {
    case ReportKind::Geometry:
      file = "Ortwal_GM.html";
      break;
    case ReportKind::Strength:
      file = "Ortwal_ST.html";
      break;
    case ReportKind::Endurance:
      file = "Ortwal_RS.html";
      break;
    case ReportKind::Design:
      file = "Ortwal_PR.html";
      break;
  }
  std::string path = moduleDir;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + (language == Language::English ? "Forms/Report/en/" : "Forms/Report/") + file;
}

std::string ReportTitle(ReportKind kind) {
  switch (kind) {
    case ReportKind::Geometry:
      return Translate("Геометрический расчет");
    case ReportKind::Strength:
      return Translate("Расчет на прочность при действии максимальной нагрузки");
    case ReportKind::Endurance:
      return Translate("Расчет на выносливость");
    case ReportKind::Design:
      return Translate("Проектный расчет");
  }
  return {};
}

namespace {

/// A stretch of the template without conditional blocks: the regime block repeated per row.
void fillRegimes(Filler& filler, std::string_view rest, const GearPairData& data) {
  for (;;) {
    const std::size_t open = rest.find(kRegimesOpen);
    const std::size_t close =
        open == std::string_view::npos ? open : rest.find(kRegimesClose, open + kRegimesOpen.size());
    if (close == std::string_view::npos) break;
    filler.fill(rest.substr(0, open));
    const std::string_view block = rest.substr(open + kRegimesOpen.size(), close - open - kRegimesOpen.size());
    for (std::size_t i = 0; i < data.Regimes.size(); ++i) filler.fill(block, &data.Regimes[i], static_cast<int>(i + 1));
    rest.remove_prefix(close + kRegimesClose.size());
  }
  filler.fill(rest);
}

/// The template with its conditional blocks printed or left out, each one
/// filled in turn (blocks nest when their names differ).
void fillBlocks(Filler& filler, std::string_view rest, const GearPairData& data) {
  for (;;) {
    const std::size_t open = rest.find(kIfOpen);
    if (open == std::string_view::npos) break;
    const std::size_t nameStart = open + kIfOpen.size();
    const std::size_t nameEnd = rest.find(kCommentEnd, nameStart);
    if (nameEnd == std::string_view::npos) break;
    const std::string_view name = rest.substr(nameStart, nameEnd - nameStart);
    const std::string close = std::string(kIfCloseStart) + std::string(name) + std::string(kCommentEnd);
    const std::size_t blockStart = nameEnd + kCommentEnd.size();
    const std::size_t blockEnd = rest.find(close, blockStart);
    if (blockEnd == std::string_view::npos) {
      // An opening mark without its closing one stays a plain comment.
      fillRegimes(filler, rest.substr(0, blockStart), data);
      rest.remove_prefix(blockStart);
      continue;
    }
    fillRegimes(filler, rest.substr(0, open), data);
    const std::string_view block = rest.substr(blockStart, blockEnd - blockStart);
    if (filler.shown(name))
      fillBlocks(filler, block, data);
    else
      filler.check(block);
    rest.remove_prefix(blockEnd + close.size());
  }
  fillRegimes(filler, rest, data);
}

}  // namespace

FilledReport FillReportTemplate(std::string_view templateHtml, ReportKind kind, const GearPairData& data,
                                const ReportContext& context) {
  Filler filler(kind, data, context);
  fillBlocks(filler, templateHtml, data);
  return filler.take();
}

}  // namespace ortwal
