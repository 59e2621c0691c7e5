// Summary rows, aligned by characters (the captions may be Cyrillic).
#include "summary.h"

#include <algorithm>

#include "commands.h"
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

void Row(std::ostream& out, const std::string& russianCaption, const std::string& first, const std::string& second) {
  // An indented caption (a row under the one before) keeps its indent.
  const std::size_t indent = std::min(russianCaption.find_first_not_of(' '), russianCaption.size());
  const std::string caption = russianCaption.substr(0, indent) + Translate(russianCaption.substr(indent));
  std::string line = "  " + caption;
  line.append(width(caption) < kCaptionWidth ? kCaptionWidth - width(caption) : 1, ' ');
  line += padLeft(first, 12);
  if (!second.empty()) line += padLeft(second, 14);
  out << line << "\n";
}

void GearColumnsHeading(std::ostream& out) {
  out << "\n" << std::string(2 + kCaptionWidth, ' ') << padLeft(Translate("Шестерня"), 12)
      << padLeft(Translate("Колесо"), 14) << "\n";
}

std::string Check(bool holds) { return Translate(holds ? "выполнено" : "НЕ выполнено"); }

void VerdictLines(std::ostream& out, const Verdicts& verdicts, bool life) {
  out << "\n" << Translate("Заключение:") << "\n";
  const std::string gears[2] = {Translate("шестерня"), Translate("колесо")};
  const std::string ratios[2] = {life ? Translate("LH / ресурс") : "σHP / σH", life ? Translate("LF / ресурс") : "σFP / σF"};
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
    out << "\n" << Translate("* задано пользователем") << "\n";
  if (!d.MissingTolerances.empty()) out << "\n" << MissingTolerancesNote(d) << "\n";
  if (d.ApproximateTolerances)
    out << Translate("Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md") << "\n";
}

}  // namespace ortwal::calc
