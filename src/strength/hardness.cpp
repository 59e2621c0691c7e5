// HRC/HB conversion table of gear steels.
#include "strength/hardness.h"

#include <array>

namespace ortwal {
namespace {

struct HardnessRow {
  int32_t hrc, hb;
};

// From the hardest row (HRC 67) to the softest (HRC 20); HRC falls by one per row.
constexpr std::array<HardnessRow, 48> kRows = {{
    {67, 700}, {66, 685}, {65, 670}, {64, 655}, {63, 643}, {62, 630}, {61, 617}, {60, 605},
    {59, 592}, {58, 580}, {57, 565}, {56, 553}, {55, 541}, {54, 530}, {53, 518}, {52, 504},
    {51, 493}, {50, 482}, {49, 470}, {48, 460}, {47, 447}, {46, 434}, {45, 423}, {44, 413},
    {43, 402}, {42, 392}, {41, 382}, {40, 373}, {39, 363}, {38, 353}, {37, 343}, {36, 333},
    {35, 324}, {34, 315}, {33, 306}, {32, 298}, {31, 290}, {30, 285}, {29, 276}, {28, 269},
    {27, 262}, {26, 255}, {25, 250}, {24, 243}, {23, 236}, {22, 230}, {21, 225}, {20, 220},
}};

}  // namespace

void ConvertHardness(int32_t& hardness, int32_t& hrc) {
  const int32_t v = hardness;
  if (v > 100) {  // Brinell: HB stays
    if (v >= kRows.front().hb) {
      hrc = kRows.front().hrc;
      return;
    }
    for (std::size_t i = 1; i < kRows.size(); ++i) {
      if (kRows[i].hb < v) {
        const double midpoint = (kRows[i - 1].hb + kRows[i].hb) / 2.0;
        hrc = v >= midpoint ? kRows[i - 1].hrc : kRows[i].hrc;
        return;
      }
    }
    hrc = kRows.back().hrc;
    return;
  }
  hrc = v;  // Rockwell: kept as given, even above 67
  if (v >= kRows.front().hrc) {
    hardness = kRows.front().hb;
    return;
  }
  for (const HardnessRow& row : kRows)
    if (row.hrc == v) {
      hardness = row.hb;
      return;
    }
  hardness = kRows.back().hb;
}

}  // namespace ortwal
