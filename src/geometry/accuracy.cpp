// Parsing of accuracy designations: one pass over the text with a digit
// buffer, as the designation is typed left to right.
#include "geometry/accuracy.h"

#include <array>
#include <string>

namespace ortwal {
namespace {

constexpr std::size_t kMaxDegrees = 3;
constexpr std::string_view kFits = "HEDCBA";
constexpr std::string_view kTypes = "hdcbaxyz";

bool isLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text without blanks and control characters at either end.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<AccuracyDesignation> ParseAccuracy(std::string_view rawText) {
  const std::string_view text = trimmed(rawText);

  // The buffer's value saturates: any run of digits beyond 12 is out of range
  // anyway, and a long run must not overflow.
  constexpr unsigned kSaturated = 1000;
  unsigned buffer = 0;
  bool bufferFilled = false;
  std::array<unsigned, kMaxDegrees> degrees{};
  std::size_t degreeCount = 0;
  std::array<char, 2> letters{};  // the first two; more are only counted
  std::size_t letterCount = 0;

  auto convert = [&] {
    if (degreeCount < kMaxDegrees) degrees[degreeCount++] = buffer;
    buffer = 0;
    bufferFilled = false;
  };

  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      // Digits after the first letter are never converted, so they are dropped.
      if (letterCount > 0) continue;
      buffer = buffer >= kSaturated ? kSaturated : buffer * 10 + static_cast<unsigned>(c - '0');
      bufferFilled = true;
    } else if (c == '-') {
      if (bufferFilled) convert();
    } else if (isLatinLetter(c)) {
      if (letterCount == 0 && bufferFilled) convert();
      if (letterCount < letters.size()) letters[letterCount] = c;
      ++letterCount;
    }
  }

  if (degreeCount == 1) degrees[1] = degrees[2] = degrees[0];
  if (degreeCount == 2) degrees[2] = degrees[1];
  for (const unsigned degree : degrees)
    if (degree < 3 || degree > 12) return std::nullopt;

  AccuracyDesignation out;
  switch (letterCount) {
    case 0:
      return std::nullopt;
    case 1:
      out.fit = upper(letters[0]);
      out.backlash = lower(letters[0]);
      break;
    case 2:
      out.fit = upper(letters[0]);
      out.backlash = lower(letters[1]);
      break;
    default:
      out.fit = letters[0];
      out.backlash = letters[1];
      break;
  }
  if (kFits.find(out.fit) == std::string_view::npos || kTypes.find(out.backlash) == std::string_view::npos)
    return std::nullopt;

  out.kinematic = static_cast<uint16_t>(degrees[0]);
  out.smoothness = static_cast<uint16_t>(degrees[1]);
  out.contact = static_cast<uint16_t>(degrees[2]);
  return out;
}

std::string AccuracyText(const AccuracyDesignation& a) {
  std::string text = std::to_string(a.kinematic) + "-";
  if (a.smoothness != a.kinematic || a.contact != a.kinematic)
    text += std::to_string(a.smoothness) + "-" + std::to_string(a.contact) + "-";
  if (a.fit) text += a.fit;
  if (a.backlash && a.backlash != lower(a.fit)) text += a.backlash;
  return text;
}

}  // namespace ortwal
