// Slides: tokeniser, command execution into pixel elements, and the .RES reader.
#include "support/slide.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/codepage.h"

namespace ortwal {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Larger fonts only cost time: no control is that high.
constexpr int kMaxFontPoints = 1000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// A decimal integer in 32 bits with an optional sign, filling the whole token.
std::optional<int> parseInteger(std::string_view token) {
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (token.empty() || token.front() == '+' || token.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// "\"text\\d\"": the text and whether d is non-zero.
struct TextToken {
  std::string_view text;
  bool symbolFont;
};
std::optional<TextToken> parseTextToken(std::string_view token) {
  const std::size_t n = token.size();
  if (n < 4 || token.front() != '"' || token.back() != '"' || token[n - 3] != '\\') return std::nullopt;
  const char digit = token[n - 2];
  if (digit < '0' || digit > '9') return std::nullopt;
  return TextToken{token.substr(1, n - 4), digit != '0'};
}

// The box of a circle, its corners mapped one by one.
void mapBox(const SlideTransform& t, int cx, int cy, int r, SlidePixel* topLeft, SlidePixel* bottomRight) {
  const double radius = std::abs(static_cast<double>(r));
  const SlidePixel a = MapSlidePoint(t, cx - radius, cy - radius);
  const SlidePixel b = MapSlidePoint(t, cx + radius, cy + radius);
  *topLeft = {std::min(a.x, b.x), std::min(a.y, b.y)};
  *bottomRight = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

uint32_t le32(std::string_view bytes, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}
uint16_t le16(std::string_view bytes, std::size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// A '*' and '?' mask against a file name, ASCII letters in either case.
bool matchesMask(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || upperAscii(mask[m]) == upperAscii(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

std::vector<std::string> TokenizeSlide(std::string_view text) {
  std::vector<std::string> tokens;
  std::string token;
  bool quoted = false;
  const auto flush = [&] {
    if (!token.empty()) tokens.push_back(std::move(token));
    token.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isLineBreak(c)) {
      flush();
      quoted = false;
    } else if (quoted) {
      token += c;
      if (c == '"' && i + 1 < text.size() && (text[i + 1] == ',' || isBlank(text[i + 1]))) quoted = false;
    } else if (c == ',' || isBlank(c)) {
      flush();
    } else {
      token += c;
      quoted = c == '"';
    }
  }
  flush();
  return tokens;
}

bool IsSlide(const std::vector<std::string>& tokens) { return !tokens.empty() && tokens.front() == kSlideSignature; }

const SlideCommandDef* FindSlideCommand(std::string_view token) {
  for (const SlideCommandDef& def : kSlideCommands)
    if (token.substr(0, def.prefix.size()) == def.prefix) return &def;
  return nullptr;
}

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  const double tolerance = std::min(1e-6, 1e-9 * std::max(1.0, std::abs(value)));
  if (std::abs(fraction - 0.5) <= tolerance) return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
  return fraction < 0.5 ? floor : floor + 1;
}

std::optional<SlideTransform> FitSlideBounds(const SlideControl& control, int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return std::nullopt;
  const double m = control.margin;
  const double a = (control.width - 2 * m - 1) / (static_cast<double>(x2) - x1);
  const double b = (control.height - 2 * m - 1) / (static_cast<double>(y2) - y1);
  const double s = b > a ? a : b;
  if (!(s > 0)) return SlideTransform{};
  return SlideTransform{s, ((control.width - 1.0) / s - x1 - x2) / 2, ((control.height - 1.0) / s - y1 - y2) / 2};
}

SlidePixel MapSlidePoint(const SlideTransform& t, double x, double y) {
  return {RoundHalfEven((x + t.offsetX) * t.scale), RoundHalfEven((y + t.offsetY) * t.scale)};
}

int SlideTextOffset(int sizeValue, double scale, int digitHeight_px) {
  const double t = RoundHalfEven((0.198 * sizeValue + 11.9) * scale) - digitHeight_px;
  return static_cast<int>(std::clamp(t, -1e9, 1e9));
}

int SlideFontPointSize(double height_px, double pixelsPerInch) {
  if (!(pixelsPerInch > 0)) return 0;
  const double points = RoundHalfEven(height_px * 72 / pixelsPerInch);
  return static_cast<int>(std::clamp(points, 0.0, static_cast<double>(kMaxFontPoints)));
}

SlideArcAngles SlideArcSweep(SlidePixel centre, SlidePixel start, SlidePixel end) {
  // Screen y runs down, so the counter-clockwise angle takes −dy.
  const auto angle = [&](SlidePixel p) {
    const double dx = p.x - centre.x, dy = centre.y - p.y;
    if (dx == 0 && dy == 0) return 0.0;
    const double a = std::atan2(dy, dx) * 180 / kPi;
    return a < 0 ? a + 360 : a;
  };
  const double from = angle(start);
  double span = std::fmod(angle(end) - from, 360.0);
  if (span <= 0) span += 360;
  return {from, span};
}

SlideLineStyle SlideLineStyleOf(int code) {
  switch (code) {
    case 1:
      return SlideLineStyle::Dotted;
    case 2:
      return SlideLineStyle::DashDot;
    case 3:
      return SlideLineStyle::Dashed;
    default:
      return SlideLineStyle::Solid;
  }
}

std::vector<SlideElement> RunSlide(const std::vector<std::string>& tokens, const SlideControl& control) {
  std::vector<SlideElement> elements;
  SlideTransform transform;
  SlidePen pen;
  SlidePixel textAt;
  bool vertical = false;
  int sizeValue = 0;
  std::optional<double> fontHeight_px;

  std::size_t i = 0;
  while (i < tokens.size()) {
    const SlideCommandDef* def = FindSlideCommand(tokens[i]);
    if (!def) {
      ++i;
      continue;
    }
    if (def->command == SlideCommand::Text) {
      if (i + 1 >= tokens.size() || tokens[i + 1].front() != '"') {
        ++i;
        continue;
      }
      if (const auto token = parseTextToken(tokens[i + 1])) {
        elements.push_back(SlideTextElement{textAt, Cp1251ToUtf8(token->text), vertical, token->symbolFont, sizeValue,
                                            transform.scale, fontHeight_px});
      }
      i += 2;
      continue;
    }

    std::array<int, 7> v{};
    const auto count = static_cast<std::size_t>(def->arguments);
    std::size_t k = 0;
    for (; k < count && i + 1 + k < tokens.size(); ++k) {
      const auto value = parseInteger(tokens[i + 1 + k]);
      if (!value) break;
      v[k] = *value;
    }
    if (k < count) {  // dropped; the tokens after the name are read afresh
      ++i;
      continue;
    }
    i += 1 + count;

    switch (def->command) {
      case SlideCommand::Bounds:
        if (const auto fitted = FitSlideBounds(control, v[0], v[1], v[2], v[3])) transform = *fitted;
        break;
      case SlideCommand::PenColour:
        if (v[0] >= 0 && v[0] < static_cast<int>(kSlidePalette.size())) pen.colour = v[0];
        break;
      case SlideCommand::PenStyle:
        if (v[1] >= 0) pen = {pen.colour, SlideLineStyleOf(v[0]), v[1]};
        break;
      case SlideCommand::Line:
        elements.push_back(
            SlideLineElement{MapSlidePoint(transform, v[0], v[1]), MapSlidePoint(transform, v[2], v[3]), pen});
        break;
      case SlideCommand::Arc:
      case SlideCommand::Circle: {
        SlideEllipseElement e;
        mapBox(transform, v[0], v[1], v[2], &e.topLeft, &e.bottomRight);
        e.pen = pen;
        if (def->command == SlideCommand::Arc) {
          const SlidePixel centre{(e.topLeft.x + e.bottomRight.x) / 2, (e.topLeft.y + e.bottomRight.y) / 2};
          e.arc = SlideArcSweep(centre, MapSlidePoint(transform, v[3], v[4]), MapSlidePoint(transform, v[5], v[6]));
        }
        elements.push_back(e);
        break;
      }
      case SlideCommand::TextPosition:
        textAt = MapSlidePoint(transform, v[0], v[1]);
        break;
      case SlideCommand::TextOrientation:
        vertical = v[0] != 0;
        break;
      case SlideCommand::TextSize:
        if (v[0] < 0) break;
        sizeValue = v[0];
        fontHeight_px = v[0] * transform.scale;
        break;
      case SlideCommand::Text:
        break;
    }
  }
  return elements;
}

// --- Windows resource files -------------------------------------------------

bool IsAcceptedResFileName(std::string_view name) {
  if (name.empty()) return true;
  const std::size_t slash = name.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  return !file.empty() && dot != std::string_view::npos && equalsIgnoringAsciiCase(file.substr(dot), ".RES");
}

std::vector<std::string> ResFilesMatching(std::string_view name) {
  namespace fs = std::filesystem;
  const std::size_t slash = name.rfind('/');
  const std::string_view mask = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const fs::path dir = slash == std::string_view::npos ? fs::path(".")
                       : slash == 0                    ? fs::path("/")
                                                       : fs::path(std::string(name.substr(0, slash)));
  std::vector<std::string> files;
  if (mask.empty()) return files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || !matchesMask(it->path().filename().string(), mask)) continue;
    const auto size = it->file_size(entryError);
    if (!entryError && size <= kMaxResFileSize) files.push_back(it->path().string());
  }
  return files;
}

std::optional<std::string> FindSlideInRes(std::string_view bytes, std::string_view name) {
  constexpr std::size_t kEmptyEntry = 32;
  constexpr uint16_t kOrdinal = 0xFFFF, kRcData = 10;
  constexpr std::string_view kSlideStart = "{VEKSLD,";
  const auto folded = [](std::string_view cp1251) { return FoldCase1251(Cp1251ToUtf8(cp1251)); };
  const std::string wanted = folded(name);
  const uint64_t size = bytes.size();

  uint64_t e = kEmptyEntry;
  while (e + 12 <= size) {
    const uint64_t dataSize = le32(bytes, e), headerSize = le32(bytes, e + 4);
    const uint64_t dataStart = e + headerSize, dataEnd = dataStart + dataSize;
    // The sizes and the type must lie in the header, and the whole entry in
    // the file; past a damaged entry nothing more can be trusted.
    if (headerSize < 12 || dataEnd > size) break;
    if (le16(bytes, e + 8) == kOrdinal && le16(bytes, e + 10) == kRcData && dataSize >= kSlideStart.size() &&
        bytes.substr(dataStart, kSlideStart.size()) == kSlideStart) {
      std::string entryName;
      bool named = false;
      for (uint64_t at = e + 12; at + 2 <= dataStart; at += 2) {
        const uint16_t c = le16(bytes, at);
        if (c == 0) {
          named = true;
          break;
        }
        if (c == kOrdinal && at == e + 12) break;  // a numbered entry has no name
        entryName += c < 0x80 ? static_cast<char>(c) : static_cast<char>(Cp1251Code(c).value_or('?'));
      }
      if (named && folded(entryName) == wanted) {
        const std::string_view data = bytes.substr(dataStart, dataSize);
        return std::string(data.substr(0, data.find('\0')));
      }
    }
    e = (dataEnd + 3) / 4 * 4;
  }
  return std::nullopt;
}

std::optional<std::string> FindSlideInResFiles(std::string_view resFileName, std::string_view name) {
  for (const std::string& path : ResFilesMatching(resFileName)) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (auto slide = FindSlideInRes(bytes, name)) return slide;
  }
  return std::nullopt;
}

}  // namespace ortwal
