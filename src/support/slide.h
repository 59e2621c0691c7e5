// Slides: the module's small vector drawings kept as text. The tokeniser, the
// commands, the fitting of a drawing into a control and the .RES file reader;
// the Qt painter in render/slide_view.h only renders the elements made here.
//
// Malformed slides draw nothing wrong and never stop the drawing:
// - a command whose arguments run past the last token, or one of whose
//   arguments is not a decimal integer (in 32 bits), is dropped, and reading
//   resumes at the token that failed, so a command written after a missing
//   argument still runs;
// - "TX" not followed by a quoted token is dropped the same way; a quoted token
//   without the closing backslash, digit and quote is taken as its argument and
//   nothing is drawn;
// - "SC" with an index outside 0..15 keeps the pen colour; "LS" with a
//   negative width keeps the pen; "TZ" with a negative size keeps the font;
// - "GB" with an empty or reversed box (x2 <= x1 or y2 <= y1) keeps the scale
//   and offsets; in a control no larger than its margins it leaves scale 0, so
//   the drawing collapses onto pixel (0, 0) as a slide without "GB" does;
// - a negative radius draws the circle of its absolute value;
// - command names are upper case and unquoted; anything else is skipped alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ortwal {

/// The first token of every slide.
inline constexpr std::string_view kSlideSignature = "{VEKSLD";

/// The tokens of a slide text. Commas and blanks (space, tab) end a token
/// outside quotes; a quote outside quotes opens a quoted part and a quote
/// followed by a comma or blank closes it (both quotes stay in the token); a
/// line break (CR or LF) ends the token and any quoted part. No token is empty.
std::vector<std::string> TokenizeSlide(std::string_view text);

/// Whether the tokens are a slide: the first one is "{VEKSLD".
bool IsSlide(const std::vector<std::string>& tokens);

enum class SlideCommand {
  Bounds,
  PenColour,
  PenStyle,
  Line,
  Arc,
  Circle,
  TextPosition,
  TextOrientation,
  TextSize,
  Text
};

/// A command: the prefix that names it and its count of integer arguments
/// ("TX" takes one quoted token instead).
struct SlideCommandDef {
  std::string_view prefix;
  SlideCommand command;
  int arguments;
};

inline constexpr std::array<SlideCommandDef, 10> kSlideCommands{{
    {"GB", SlideCommand::Bounds, 4},
    {"SC", SlideCommand::PenColour, 1},
    {"LS", SlideCommand::PenStyle, 2},
    {"LN", SlideCommand::Line, 4},
    {"AR1", SlideCommand::Arc, 7},
    {"CR", SlideCommand::Circle, 3},
    {"MA", SlideCommand::TextPosition, 2},
    {"TS", SlideCommand::TextOrientation, 1},
    {"TZ", SlideCommand::TextSize, 1},
    {"TX", SlideCommand::Text, 0},
}};

/// The command a token names (by its first two characters, "AR1" by three), or null.
const SlideCommandDef* FindSlideCommand(std::string_view token);

struct SlideRgb {
  uint8_t red, green, blue;
  friend bool operator==(const SlideRgb&, const SlideRgb&) = default;
};

/// The 16 pen colours of "SC".
inline constexpr std::array<SlideRgb, 16> kSlidePalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

/// The pen colour a drawing starts with (blue).
inline constexpr int kSlideStartColour = 9;

/// The rectangle a slide is drawn into, in pixels.
struct SlideControl {
  int width = 120;
  int height = 120;
  int margin = 5;
};

/// Slide units to pixels: pixel = round((unit + offset) · scale).
struct SlideTransform {
  double scale = 0;
  double offsetX = 0;
  double offsetY = 0;
};

/// A pixel position; the coordinates are whole numbers (kept as double so that
/// no slide coordinate can overflow them).
struct SlidePixel {
  double x = 0;
  double y = 0;
  friend bool operator==(const SlidePixel&, const SlidePixel&) = default;
};

/// Rounds to the nearest integer, halves to the even neighbour. A value within
/// a relative 1e-9 of a half counts as the half: the fitted coordinates of a
/// box centre land on halves that binary fractions miss by an ulp.
double RoundHalfEven(double value);

/// "GB": fits the box (x1, y1)–(x2, y2) into the control with the smaller of the
/// two ratios (size − 2·margin − 1) / box size, centred in the whole control
/// (the margin only reduces the scale). Nothing for an empty or reversed box;
/// scale 0 with zero offsets when the control is no larger than its margins.
std::optional<SlideTransform> FitSlideBounds(const SlideControl& control, int x1, int y1, int x2, int y2);

/// The pixel of slide point (x, y).
SlidePixel MapSlidePoint(const SlideTransform& transform, double x, double y);

/// "TX": the offset t in pixels of the text from its position (down for
/// horizontal text, right for vertical), round((0.198·n + 11.9)·s) − h8, with
/// n the text size value and h8 the pixel height of the text "8" in the font.
int SlideTextOffset(int sizeValue, double scale, int digitHeight_px);

/// "TZ": the font size in points, round(n·s·72 / P), for a font n·s pixels high
/// (text size value n at scale s) on a device of P pixels per inch; at most
/// 1000 points. 0 lets the font system choose its default height.
int SlideFontPointSize(double height_px, double pixelsPerInch);

/// The angles of "AR1" in degrees, counter-clockwise on the screen from the
/// +x axis: the start ray's angle and the sweep (0, 360] to the end ray
/// counter-clockwise. Equal rays give the whole circle; a ray from a point on
/// the centre runs along +x.
struct SlideArcAngles {
  double start_deg = 0;
  double span_deg = 360;
};
SlideArcAngles SlideArcSweep(SlidePixel centre, SlidePixel start, SlidePixel end);

enum class SlideLineStyle { Solid, Dotted, DashDot, Dashed };

/// "LS" style code: 1 dotted, 2 dash-dot, 3 dashed, anything else solid.
SlideLineStyle SlideLineStyleOf(int code);

struct SlidePen {
  int colour = kSlideStartColour;  ///< index into kSlidePalette
  SlideLineStyle style = SlideLineStyle::Solid;
  int width_px = 1;  ///< not scaled
  friend bool operator==(const SlidePen&, const SlidePen&) = default;
};

struct SlideLineElement {
  SlidePixel from, to;
  SlidePen pen;
};

/// A circle ("CR") or an arc of it ("AR1"), in its box of mapped corners
/// (normalised: left ≤ right, top ≤ bottom). Never filled.
struct SlideEllipseElement {
  SlidePixel topLeft, bottomRight;
  SlidePen pen;
  std::optional<SlideArcAngles> arc;  ///< nothing for the whole circle
};

struct SlideTextElement {
  SlidePixel at;     ///< the text position ("MA")
  std::string text;  ///< UTF-8 (the slide holds Windows-1251)
  bool vertical = false;
  bool symbolFont = false;  ///< a non-zero digit after the backslash
  int sizeValue = 0;        ///< n of the last "TZ"
  double scale = 0;         ///< s when the text is drawn
  /// The font height n·s in pixels set by the last "TZ" (with the s of that
  /// moment); nothing while the control's own font size applies.
  std::optional<double> fontHeight_px;
};

using SlideElement = std::variant<SlideLineElement, SlideEllipseElement, SlideTextElement>;

/// Executes the tokens from first to last on the fresh drawing state of a
/// control: what is drawn, in order, in pixels.
std::vector<SlideElement> RunSlide(const std::vector<std::string>& tokens, const SlideControl& control);

// --- Windows resource files -------------------------------------------------

/// Whether a ResFileName is accepted: empty, or a non-empty file-name part
/// (after the last '/') whose extension (from its last '.') is ".RES" in any letter case.
bool IsAcceptedResFileName(std::string_view name);

/// The regular files a ResFileName names: its file-name part is a mask ('*'
/// any run, '?' one character) matched without regard to ASCII letter case in
/// its directory (the current one when none is given), in the order the
/// directory listing returns them. Files over kMaxResFileSize are left out.
std::vector<std::string> ResFilesMatching(std::string_view name);
inline constexpr std::uintmax_t kMaxResFileSize = 64u << 20;

/// The slide named `name` (Windows-1251, compared upper-cased) among the data
/// (RCDATA) entries of a .RES file's bytes: its data up to its size or its first
/// zero byte. An entry is a slide when its data start with "{VEKSLD,". Reading
/// stops at the first entry whose header or data would pass the end of the file.
std::optional<std::string> FindSlideInRes(std::string_view bytes, std::string_view name);

/// The first slide named `name` in the files a ResFileName names, in their order.
std::optional<std::string> FindSlideInResFiles(std::string_view resFileName, std::string_view name);

}  // namespace ortwal
