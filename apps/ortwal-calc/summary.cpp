// Summary rows, aligned by characters (the captions are Cyrillic).
#include "summary.h"


#include "support/text.h"

namespace ortwal::calc {
namespace {

constexpr std::size_t kCaptionWidth = 58;

std::size_t width(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string padLeft(const std::string& s, std::size_t w) {
  return std::string(w > width(s) ? w - width(s) : 1, ' ') + s;
}

}  // namespace

std::string Number(double x, int decimals) { return FixedText(x, 0, decimals); }

void Row(std::ostream& out, const std::string& caption, const std::string& first, const std::string& second) {
  std::string line = "  " + caption;
  line.append(width(caption) < kCaptionWidth ? kCaptionWidth - width(caption) : 1, ' ');
  line += padLeft(first, 12);
  if (!second.empty()) line += padLeft(second, 14);
  out << line << "\n";
}

void GearColumnsHeading(std::ostream& out) {
  out << "\n" << std::string(2 + kCaptionWidth, ' ') << "    Шестерня        Колесо\n";
}

std::string Check(bool holds) { return holds ? "выполнено" : "НЕ выполнено"; }

}  // namespace ortwal::calc
