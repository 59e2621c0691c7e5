// Filling of the report templates: placeholders, escaping, the regime block.
#include "report/report_template.h"

#include <algorithm>
#include <utility>

namespace ortwal {
namespace {

constexpr std::string_view kRegimesOpen = "<!--REGIMES-->";
constexpr std::string_view kRegimesClose = "<!--/REGIMES-->";
constexpr std::string_view kIfOpen = "<!--IF ";
constexpr std::string_view kIfEnd = "-->";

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

  FilledReport take() { return std::move(out_); }

 private:
  ReportKind kind_;
  const GearPairData& data_;
  const ReportContext& context_;
  FilledReport out_;
};

bool holds(const ReportValue& value) {
  const std::string text = ReportValueText(value);
  return !text.empty() && text != "0";
}

// The template with its conditional blocks resolved: `<!--IF Name-->` …
// `<!--/IF Name-->` keeps what is between when the variable Name has a value
// other than empty or 0, and drops it otherwise. A block of a name no variable
// answers is kept and the name listed; a mark without its closing one stays
// as a plain comment.
std::string withConditionsResolved(std::string_view html, ReportKind kind, const GearPairData& data,
                                   const ReportContext& context, std::vector<std::string>& unknown) {
  std::string out;
  for (;;) {
    const std::size_t open = html.find(kIfOpen);
    if (open == std::string_view::npos) break;
    const std::size_t nameStart = open + kIfOpen.size();
    const std::size_t nameEnd = html.find(kIfEnd, nameStart);
    if (nameEnd == std::string_view::npos) break;
    const std::string_view name = html.substr(nameStart, nameEnd - nameStart);
    const std::string closing = "<!--/IF " + std::string(name) + "-->";
    const std::size_t close = html.find(closing, nameEnd);
    if (close == std::string_view::npos) {
      out.append(html.substr(0, nameEnd + kIfEnd.size()));
      html.remove_prefix(nameEnd + kIfEnd.size());
      continue;
    }
    out.append(html.substr(0, open));
    const std::optional<ReportValue> value = ReportVariable(kind, data, context, name);
    if (!value && std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.emplace_back(name);
    const std::string_view inner = html.substr(nameEnd + kIfEnd.size(), close - nameEnd - kIfEnd.size());
    // A kept block may hold blocks of other names.
    if (!value || holds(*value)) out += withConditionsResolved(inner, kind, data, context, unknown);
    html.remove_prefix(close + closing.size());
  }
  out.append(html);
  return out;
}

}  // namespace

std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, const ReportContext& context,
                                          std::string_view name) {
  if (name == "ModuleTitle") return context.moduleTitle;
  if (name == "ReportDate") return context.date;
  return ReportVariable(kind, data, name);
}

std::string ReportTemplatePath(const std::string& moduleDir, ReportKind kind) {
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
  return path + "Forms/Report/" + file;
}

std::string ReportTitle(ReportKind kind) {
  switch (kind) {
    case ReportKind::Geometry:
      return "Геометрический расчет";
    case ReportKind::Strength:
      return "Расчет на прочность при действии максимальной нагрузки";
    case ReportKind::Endurance:
      return "Расчет на выносливость";
    case ReportKind::Design:
      return "Проектный расчет";
  }
  return {};
}

FilledReport FillReportTemplate(std::string_view templateHtml, ReportKind kind, const GearPairData& data,
                                const ReportContext& context) {
  Filler filler(kind, data, context);
  std::vector<std::string> unknownConditions;
  const std::string resolved = withConditionsResolved(templateHtml, kind, data, context, unknownConditions);
  std::string_view rest = resolved;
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
  FilledReport filled = filler.take();
  for (std::string& name : unknownConditions)
    if (std::find(filled.unknownPlaceholders.begin(), filled.unknownPlaceholders.end(), name) ==
        filled.unknownPlaceholders.end())
      filled.unknownPlaceholders.push_back(std::move(name));
  return filled;
}

}  // namespace ortwal
