// Summary rows, aligned by characters (the captions are Cyrillic).
#include "summary.h"


#include "forms/messages.h"
#include "forms/record_adapters.h"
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

std::string Number(double x, int decimals) { return DisplayNumber(FixedText(x, 0, decimals)); }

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

void VerdictLines(std::ostream& out, const Verdicts& verdicts, bool life) {
  out << "\nЗаключение:\n";
  const char* const gears[2] = {"шестерня", "колесо"};
  const char* ratios[2] = {life ? "LH / ресурс" : "σHP / σH", life ? "LF / ресурс" : "σFP / σF"};
  for (int i = 0; i < 2; ++i) {
    const Verdict* byKind[2] = {&verdicts.contact[i], &verdicts.bending[i]};
    for (int k = 0; k < 2; ++k)
      out << "  " << gears[i] << ": "
          << VerdictText(k == 0 ? VerdictKind::contact : VerdictKind::bending, life, *byKind[k]) << " ("
          << ratios[k] << " = " << Number(byKind[k]->ratio) << ")\n";
  }
}

void PrintMissingTolerances(std::ostream& out, const GearPairData& d) {
  if (d.EWms1_Given || d.EWms2_Given || d.TWm1_Given || d.TWm2_Given || d.EaLow_Given)
    out << "\n* задано пользователем\n";
  if (!d.MissingTolerances.empty()) out << "\n" << MissingTolerancesNote(d) << "\n";
  if (d.ApproximateTolerances) out << "Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md\n";
}

}  // namespace ortwal::calc
