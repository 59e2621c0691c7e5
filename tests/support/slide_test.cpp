// Slides without Qt: tokens, commands, the fitting of "GB", malformed slides,
// and the .RES reader on files written here.
#include "support/slide.h"

#include <gtest/gtest.h>

#include <set>

#include "common/temp_dir.h"
#include "support/codepage.h"

namespace ortwal {
namespace {

using Tokens = std::vector<std::string>;

std::vector<SlideElement> run(std::string_view text, SlideControl control = {111, 111, 5}) {
  return RunSlide(TokenizeSlide(text), control);
}

// In a 111 × 111 control with margin 5, "GB",0,0,100,100 gives scale 1 and
// offsets 5: a slide point lands 5 pixels further right and down.
constexpr std::string_view kUnitBounds = "{VEKSLD,GB,0,0,100,100,";

template <typename E>
std::vector<E> only(const std::vector<SlideElement>& elements) {
  std::vector<E> out;
  for (const SlideElement& e : elements)
    if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
  return out;
}

TEST(SlideTokens, SplitAtCommasBlanksAndLineBreaksKeepingQuotedText) {
  struct Case {
    const char* name;
    std::string text;
    Tokens tokens;
  };
  const Case cases[] = {
      {"commas, blanks and tabs; no empty token", "{VEKSLD, GB,,1  2,\t3,", {"{VEKSLD", "GB", "1", "2", "3"}},
      {"quoted text keeps its comma and blank", "TX,\"a, b\\0\",LN", {"TX", "\"a, b\\0\"", "LN"}},
      {"a quote before another character stays inside", "\"a\"b, c\\0\" 1", {"\"a\"b, c\\0\"", "1"}},
      {"a line break ends the token and the quotes", "TX,\"open, still\r\nLN,1", {"TX", "\"open, still", "LN", "1"}},
      {"CR LF, LF and CR all break lines", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
      {"a quote inside a token opens quotes", "ab\"c,d\" e", {"ab\"c,d\"", "e"}},
      {"nothing", " ,\r\n, ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenizeSlide(c.text), c.tokens) << c.name;
}

TEST(SlideTokens, CommandsAreKnownByTheirFirstTwoCharactersAndAr1ByThree) {
  struct Case {
    const char* token;
    std::optional<SlideCommand> command;
  };
  const Case cases[] = {
      {"GB", SlideCommand::Bounds},
      {"GBOUNDS", SlideCommand::Bounds},
      {"SC", SlideCommand::PenColour},
      {"LS", SlideCommand::PenStyle},
      {"LN", SlideCommand::Line},
      {"AR1", SlideCommand::Arc},
      {"AR1X", SlideCommand::Arc},
      {"CR", SlideCommand::Circle},
      {"MA", SlideCommand::TextPosition},
      {"TS", SlideCommand::TextOrientation},
      {"TZ", SlideCommand::TextSize},
      {"TX", SlideCommand::Text},
      {"AR", std::nullopt},
      {"AR2", std::nullopt},
      {"gb", std::nullopt},
      {"\"GB\"", std::nullopt},
      {"G", std::nullopt},
      {"END_SLD}", std::nullopt},
      {"{VEKSLD", std::nullopt},
      {"12", std::nullopt},
  };
  for (const Case& c : cases) {
    const SlideCommandDef* def = FindSlideCommand(c.token);
    EXPECT_EQ(def ? std::optional(def->command) : std::nullopt, c.command) << c.token;
  }
  EXPECT_TRUE(IsSlide(TokenizeSlide("{VEKSLD,END_SLD}")));
  EXPECT_FALSE(IsSlide(TokenizeSlide("VEKSLD,GB,0,0,1,1")));
  EXPECT_FALSE(IsSlide(TokenizeSlide("")));
}

TEST(SlideGeometry, BoundsFitTheSmallerRatioCentredInTheWholeControl) {
  const auto t = FitSlideBounds({120, 120, 5}, 0, 0, 100, 50);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->scale, 1.09) << "the width ratio; the height ratio is 2.18";
  EXPECT_NEAR(t->offsetX, 4.587, 1e-3);
  EXPECT_NEAR(t->offsetY, 29.587, 1e-3);
  struct Point {
    const char* name;
    double x, y;
    SlidePixel pixel;
  };
  const Point points[] = {
      {"top-left corner", 0, 0, {5, 32}},
      {"bottom-right corner", 100, 50, {114, 87}},
      {"box centre, 59.5 to the even 60", 50, 25, {60, 60}},
  };
  for (const Point& p : points) EXPECT_EQ(MapSlidePoint(*t, p.x, p.y), p.pixel) << p.name;

  // The module's slide in its view of the arrangement dialog.
  const auto view = FitSlideBounds({749, 416, 5}, 4, 14, 724, 371);
  ASSERT_TRUE(view);
  EXPECT_DOUBLE_EQ(view->scale, 1.025);
  EXPECT_EQ(MapSlidePoint(*view, 4, 14), (SlidePixel{5, 25}));
  EXPECT_EQ(MapSlidePoint(*view, 724, 371), (SlidePixel{743, 390}));
}

TEST(SlideGeometry, DegenerateBoundsAndControls) {
  EXPECT_FALSE(FitSlideBounds({120, 120, 5}, 0, 0, 0, 50)) << "empty box";
  EXPECT_FALSE(FitSlideBounds({120, 120, 5}, 100, 0, 0, 50)) << "reversed box";
  const auto tiny = FitSlideBounds({10, 10, 5}, 0, 0, 100, 100);
  ASSERT_TRUE(tiny) << "a control no larger than its margins";
  EXPECT_EQ(tiny->scale, 0);
  EXPECT_EQ(MapSlidePoint(*tiny, 100, 100), (SlidePixel{0, 0}));
  const auto wide = FitSlideBounds({120, 120, 5}, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  ASSERT_TRUE(wide) << "the extreme box has no overflow";
  EXPECT_GT(wide->scale, 0);
  EXPECT_EQ(MapSlidePoint(*wide, 0, 0), (SlidePixel{60, 60}));
}

TEST(SlideGeometry, RoundingTextOffsetFontSizeAndArcAngles) {
  struct Rounding {
    double value, rounded;
  };
  for (const Rounding& r : {Rounding{0.5, 0},
                            {1.5, 2},
                            {2.5, 2},
                            {-0.5, 0},
                            {-1.5, -2},
                            {2.49, 2},
                            {2.51, 3},
                            {(50 + (119 / 1.09 - 100) / 2) * 1.09, 60},
                            {1e12 + 1, 1e12 + 1}})
    EXPECT_EQ(RoundHalfEven(r.value), r.rounded) << r.value;

  EXPECT_EQ(SlideTextOffset(0, 1, 10), 12 - 10) << "round(11.9)";
  EXPECT_EQ(SlideTextOffset(20, 1.025, 26), 16 - 26) << "round(16.26)";
  EXPECT_EQ(SlideFontPointSize(20 * 1.025, 96), 15) << "round(15.375)";
  EXPECT_EQ(SlideFontPointSize(0, 96), 0) << "the font system's own height";
  EXPECT_EQ(SlideFontPointSize(1e9, 96), 1000);

  // Screen coordinates, y down: "north" of the centre has the smaller y.
  struct Arc {
    const char* name;
    SlidePixel start, end;
    double start_deg, span_deg;
  };
  const SlidePixel c{50, 50};
  const Arc arcs[] = {
      {"east to north: the upper right quarter", {90, 50}, {50, 10}, 0, 90},
      {"north to east: the other three quarters", {50, 10}, {90, 50}, 90, 270},
      {"west to south", {10, 50}, {50, 90}, 180, 90},
      {"rays through points off the circle", {60, 40}, {0, 100}, 45, 180},
      {"equal rays: the whole circle", {70, 50}, {90, 50}, 0, 360},
  };
  for (const Arc& a : arcs) {
    const SlideArcAngles angles = SlideArcSweep(c, a.start, a.end);
    EXPECT_NEAR(angles.start_deg, a.start_deg, 1e-9) << a.name;
    EXPECT_NEAR(angles.span_deg, a.span_deg, 1e-9) << a.name;
  }
}

TEST(SlideRun, ExecutesTheStateCommandsInOrder) {
  const auto elements = run(std::string(kUnitBounds) +
                            "LN,0,0,10,0,SC,12,LS,2,1,LN,0,10,10,10,LS,7,3,CR,50,50,10,"
                            "AR1,50,50,-10,60,50,50,40,MA,20,30,TZ,20,TS,1,TX,\"a, b\\0\","
                            "TS,0,TX,\"\xD1\xF5\xE5\xEC\xE0\\1\",END_SLD}");
  const auto lines = only<SlideLineElement>(elements);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (SlidePixel{5, 5}));
  EXPECT_EQ(lines[0].to, (SlidePixel{15, 5}));
  EXPECT_EQ(lines[0].pen, (SlidePen{9, SlideLineStyle::Solid, 1})) << "the starting pen";
  EXPECT_EQ(lines[1].pen, (SlidePen{12, SlideLineStyle::DashDot, 1}));

  const auto ellipses = only<SlideEllipseElement>(elements);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].topLeft, (SlidePixel{45, 45}));
  EXPECT_EQ(ellipses[0].bottomRight, (SlidePixel{65, 65}));
  EXPECT_EQ(ellipses[0].pen, (SlidePen{12, SlideLineStyle::Solid, 3})) << "an unknown style is solid";
  EXPECT_FALSE(ellipses[0].arc);
  EXPECT_EQ(ellipses[1].topLeft, (SlidePixel{45, 45})) << "a negative radius as its size";
  ASSERT_TRUE(ellipses[1].arc);
  EXPECT_NEAR(ellipses[1].arc->start_deg, 0, 1e-9) << "from east";
  EXPECT_NEAR(ellipses[1].arc->span_deg, 90, 1e-9) << "counter-clockwise to north";

  const auto texts = only<SlideTextElement>(elements);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "a, b") << "comma and blank included, one text";
  EXPECT_EQ(texts[0].at, (SlidePixel{25, 35}));
  EXPECT_TRUE(texts[0].vertical);
  EXPECT_FALSE(texts[0].symbolFont);
  EXPECT_EQ(texts[0].sizeValue, 20);
  EXPECT_EQ(texts[0].fontHeight_px, 20.0);
  EXPECT_EQ(texts[1].text, "Схема") << "Windows-1251 in the slide";
  EXPECT_FALSE(texts[1].vertical);
  EXPECT_TRUE(texts[1].symbolFont);
}

TEST(SlideRun, UnknownTokensAreSkippedAlone) {
  const std::string plain = std::string(kUnitBounds) + "SC,4,LN,1,2,3,4,END_SLD}";
  const std::string noisy = std::string(kUnitBounds) + "XY,1,2,SC,4,\"quoted\",LN,1,2,3,4,7,END_SLD}";
  const auto a = only<SlideLineElement>(run(plain)), b = only<SlideLineElement>(run(noisy));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].from, a[0].from);
  EXPECT_EQ(b[0].to, a[0].to);
  EXPECT_EQ(b[0].pen, a[0].pen);

  const auto texts = only<SlideTextElement>(run("{VEKSLD,TZ,0,TX,\"\\0\""));
  ASSERT_EQ(texts.size(), 1u) << "an empty text is still a text";
  EXPECT_EQ(texts[0].text, "");
  EXPECT_EQ(texts[0].fontHeight_px, 0.0) << "no \"GB\": scale 0";
}

// What each malformed slide still draws: the lines (as pixel from–to and
// colour) and the number of texts.
TEST(SlideRun, MalformedSlidesDrawNothingWrong) {
  struct Line {
    SlidePixel from, to;
    int colour;
  };
  struct Case {
    const char* name;
    std::string body;
    std::vector<Line> lines;
    std::size_t texts = 0;
  };
  const Case cases[] = {
      {"non-numeric argument drops the command", "LN,0,0,x,10,LN,1,1,2,2", {{{6, 6}, {7, 7}, 9}}},
      {"a signed argument is a number", "LN,+1,-1,2,2", {{{6, 4}, {7, 7}, 9}}},
      {"an argument past 32 bits is not", "LN,0,0,4294967296,1,LN,0,0,-2147483648,1", {{{5, 5}, {-2147483643, 6}, 9}}},
      {"the command after a missing argument runs", "SC,LN,1,1,2,2", {{{6, 6}, {7, 7}, 9}}},
      {"arguments running past the end", "LN,1,2,3", {}},
      {"palette index outside 0..15 keeps the colour", "SC,12,SC,16,SC,-1,LN,0,0,1,1", {{{5, 5}, {6, 6}, 12}}},
      {"text without backslash and digit draws nothing", "TX,\"abc\",TX,\"ab\\x\",LN,0,0,1,1", {{{5, 5}, {6, 6}, 9}}},
      {"text command without a quoted token", "TX,LN,0,0,1,1", {{{5, 5}, {6, 6}, 9}}},
      {"text command at the end", "TX", {}},
      {"empty or reversed bounds keep the scale", "GB,10,0,10,50,GB,9,9,0,0,LN,0,0,1,1", {{{5, 5}, {6, 6}, 9}}},
      {"negative pen width keeps the pen", "SC,3,LS,2,-1,LN,0,0,1,1", {{{5, 5}, {6, 6}, 3}}},
      {"quoted token alone is skipped", "\"1\\0\",LN,0,0,1,1", {{{5, 5}, {6, 6}, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto elements = run(std::string(kUnitBounds) + c.body);
    const auto lines = only<SlideLineElement>(elements);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].from, c.lines[i].from);
      EXPECT_EQ(lines[i].to, c.lines[i].to);
      EXPECT_EQ(lines[i].pen.colour, c.lines[i].colour);
    }
    EXPECT_EQ(only<SlideTextElement>(elements).size(), c.texts);
  }

  const auto withoutBounds = only<SlideLineElement>(run("{VEKSLD,LN,10,20,300,400"));
  ASSERT_EQ(withoutBounds.size(), 1u);
  EXPECT_EQ(withoutBounds[0].from, (SlidePixel{0, 0})) << "no \"GB\": scale 0";
  EXPECT_EQ(withoutBounds[0].to, (SlidePixel{0, 0}));
}

// --- .RES files ---------------------------------------------------------------

std::string le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string pad4(std::string s) {
  s.resize((s.size() + 3) / 4 * 4, '\0');
  return s;
}

// One entry of the published layout: sizes, type and name, then the fixed
// tail (data version, memory flags, language, version, characteristics).
std::string resEntry(uint16_t type, std::u16string name, std::string_view data) {
  std::string id = le16(0xFFFF) + le16(type);
  if (!name.empty() && name[0] == 0xFFFF) {
    id += le16(0xFFFF) + le16(name[1]);
  } else {
    for (char16_t c : name) id += le16(c);
    id += le16(0);
  }
  const std::string tail = pad4(id) + le32(0) + le16(0x1030) + le16(0x0419) + le32(0) + le32(0);
  return pad4(le32(static_cast<uint32_t>(data.size())) + le32(static_cast<uint32_t>(8 + tail.size())) + tail +
              std::string(data));
}

std::string resFile(const std::vector<std::string>& entries) {
  std::string bytes = le32(0) + le32(32) + le16(0xFFFF) + le16(0) + le16(0xFFFF) + le16(0) + std::string(16, '\0');
  for (const std::string& e : entries) bytes += e;
  return bytes;
}

constexpr uint16_t kRcData = 10, kIcon = 3;
const std::string kSlideA = "{VEKSLD,GB,0,0,1,1,END_SLD}";
const std::string kSlideB = "{VEKSLD,LN,0,0,1,1,END_SLD}";

TEST(SlideRes, FindsTheNamedSlideAmongTheDataEntries) {
  const std::string bytes = resFile({
      resEntry(kIcon, u"ORTWAL", kSlideB),                   // not data
      resEntry(kRcData, u"ORTWAL", "plain data, no slide"),  // not a slide: the search goes on
      resEntry(kRcData, {0xFFFF, 7}, kSlideB),               // numbered
      resEntry(kRcData, u"PIC", kSlideB + "x"),              // odd size: the next entry is aligned
      resEntry(kRcData, u"Ortwal", kSlideA + std::string(1, '\0') + "tail"),
      resEntry(kRcData, u"ORTWAL", kSlideB),  // a later one of the same name
      resEntry(kRcData, u"СХЕМА", kSlideB),
  });
  struct Case {
    const char* name;
    std::string wanted;  // Windows-1251
    std::optional<std::string> slide;
  };
  const Case cases[] = {
      {"the first slide of the name, cut at its zero byte", "ortwal", kSlideA},
      {"a slide after an odd-sized one", "PIC", kSlideB + "x"},
      {"a Cyrillic name in any case", Utf8ToCp1251("схема"), kSlideB},
      {"a missing name", "NONE", std::nullopt},
      {"a numbered entry has no name", "?\x07", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindSlideInRes(bytes, c.wanted), c.slide) << c.name;
}

TEST(SlideRes, DamagedFilesEndTheSearchWithinTheirBytes) {
  const std::string good = resFile({resEntry(kRcData, u"A", kSlideA), resEntry(kRcData, u"B", kSlideB)});
  // Every cut: the slide whose entry is complete is found, none past the cut.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    const std::string cut = good.substr(0, n);
    const std::size_t endOfB = good.size() - (pad4(kSlideB).size() - kSlideB.size());  // its padding may go
    EXPECT_EQ(FindSlideInRes(cut, "B").has_value(), n >= endOfB) << n;
  }
  struct Case {
    const char* name;
    std::string bytes;
    std::string wanted = "B";
  };
  const std::string afterHeader = resEntry(kRcData, u"B", kSlideB);
  const Case cases[] = {
      {"header size 0 (no progress)", resFile({le32(0) + le32(0) + std::string(24, '\0'), afterHeader})},
      {"header shorter than its type", resFile({le32(0) + le32(8) + std::string(24, '\0'), afterHeader})},
      {"data past the end", resFile({le32(0xFFFFFFF0u) + le32(32) + std::string(24, '\0'), afterHeader})},
      {"header past the end", resFile({le32(0) + le32(0xFFFFFFFFu) + std::string(24, '\0'), afterHeader})},
      {"name running to the end of its header",
       resFile({le32(8) + le32(16) + le16(0xFFFF) + le16(kRcData) + le16('B') + le16('B') + "{VEKSLD,"}), "BB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindSlideInRes(c.bytes, c.wanted), std::nullopt) << c.name;
}

TEST(SlideRes, ResFileNamesAndTheFilesTheyName) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"", true},           {"x.res", true},   {"X.RES", true}, {"dir/x.ReS", true}, {"*.res", true},
      {".res", true},       {"x.txt", false},  {"x", false},    {"dir/", false},     {"x.res/", false},
      {"x.res.bak", false}, {"x.resx", false}, {"res", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptedResFileName(c.name), c.accepted) << '"' << c.name << '"';

  testing::TempDir dir;
  testing::WriteBytes(dir.file("a.res"), resFile({resEntry(kRcData, u"PIC", kSlideA)}));
  testing::WriteBytes(dir.file("B.RES"), resFile({resEntry(kRcData, u"OTHER", kSlideB)}));
  testing::WriteBytes(dir.file("c.txt"), resFile({resEntry(kRcData, u"TXT", kSlideB)}));
  std::filesystem::create_directory(dir.file("d.res"));
  const std::string d = dir.path().string() + "/";

  const auto files = ResFilesMatching(d + "*.RES");
  EXPECT_EQ(std::set(files.begin(), files.end()), (std::set{d + "a.res", d + "B.RES"})) << "files only, any case";
  EXPECT_EQ(ResFilesMatching(d + "b.res"), std::vector{d + "B.RES"});
  EXPECT_EQ(ResFilesMatching(d + "?.r*"), files);
  EXPECT_TRUE(ResFilesMatching(d + "missing/*.res").empty());

  EXPECT_EQ(FindSlideInResFiles(d + "*.res", "other"), kSlideB);
  EXPECT_EQ(FindSlideInResFiles(d + "a.res", "PIC"), kSlideA);
  EXPECT_EQ(FindSlideInResFiles(d + "a.res", "OTHER"), std::nullopt) << "only the files named";
  EXPECT_EQ(FindSlideInResFiles(d + "*.res", "TXT"), std::nullopt);
}

}  // namespace
}  // namespace ortwal
