// The slide tokeniser and interpreter on arbitrary text, in a control whose
// size the first three bytes give: no empty token, every element drawn at
// finite pixels, with a palette colour, a normalised box and an arc within one
// turn, and a font size the painter can take.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "support/slide.h"

namespace {

bool finite(ortwal::SlidePixel p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool validPen(const ortwal::SlidePen& pen) {
  return pen.colour >= 0 && pen.colour < static_cast<int>(ortwal::kSlidePalette.size()) && pen.width_px >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  if (size < 3) return 0;
  const SlideControl control{bytes[0] * 4, bytes[1] * 4, bytes[2] % 32};
  const std::string_view text(reinterpret_cast<const char*>(bytes) + 3, size - 3);

  const std::vector<std::string> tokens = TokenizeSlide(text);
  for (const std::string& token : tokens)
    if (token.empty() || token.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  IsSlide(tokens);

  for (const SlideElement& element : RunSlide(tokens, control)) {
    if (const auto* line = std::get_if<SlideLineElement>(&element)) {
      if (!finite(line->from) || !finite(line->to) || !validPen(line->pen)) __builtin_trap();
    } else if (const auto* ellipse = std::get_if<SlideEllipseElement>(&element)) {
      if (!finite(ellipse->topLeft) || !finite(ellipse->bottomRight) || !validPen(ellipse->pen) ||
          ellipse->topLeft.x > ellipse->bottomRight.x || ellipse->topLeft.y > ellipse->bottomRight.y)
        __builtin_trap();
      if (ellipse->arc && !(ellipse->arc->start_deg >= 0 && ellipse->arc->start_deg < 360 &&
                            ellipse->arc->span_deg > 0 && ellipse->arc->span_deg <= 360))
        __builtin_trap();
    } else {
      const auto& label = std::get<SlideTextElement>(element);
      if (!finite(label.at) || !std::isfinite(label.scale)) __builtin_trap();
      SlideTextOffset(label.sizeValue, label.scale, 8);
      if (label.fontHeight_px) {
        const int points = SlideFontPointSize(*label.fontHeight_px, 96);
        if (!std::isfinite(*label.fontHeight_px) || points < 0 || points > 1000) __builtin_trap();
      }
    }
  }
  return 0;
}
