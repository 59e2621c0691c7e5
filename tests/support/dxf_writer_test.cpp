// The DXF R12 writer: sections in order, entities with their group codes,
// numbers that no locale changes; and the drawing python3-ezdxf reads back.
#include "support/dxf_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ortwal {
namespace {

// The group code / value pairs of a DXF text.
std::vector<std::pair<int, std::string>> Groups(const std::string& text) {
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) groups.emplace_back(std::stoi(code), value);
  return groups;
}

// Seven vertices on awkward coordinates; dxf_readback_check.py expects the same.
std::vector<DxfPoint> CrossCheckVertices() {
  std::vector<DxfPoint> v;
  for (int k = 0; k < 7; ++k)
    v.push_back({12.345678 * std::cos(2 * 3.14159265358979323846 * k / 7) - 0.000001 * k,
                 -98.765432 * std::sin(2 * 3.14159265358979323846 * k / 7) + 1000});
  return v;
}

DxfWriter CrossCheckDrawing() {
  DxfWriter dxf;
  dxf.addLayer("GEAR1", 1);
  dxf.addLayer("CIRCLES", 8);
  dxf.polyline("GEAR1", CrossCheckVertices(), true);
  dxf.polyline("GEAR1", {{0, 0}, {1.5, -2.25}}, false);
  dxf.circle("CIRCLES", {-3, 4}, 2.5);
  dxf.line("CIRCLES", {0, 0}, {10, 0});
  dxf.point("CIRCLES", {0.125, -0.125});
  return dxf;
}

TEST(DxfWriter, SectionsEntitiesAndGroupCodes) {
  const auto groups = Groups(CrossCheckDrawing().text());
  ASSERT_FALSE(groups.empty());
  std::vector<std::string> sections, entities, layers;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i] == std::pair<int, std::string>{0, "SECTION"}) sections.push_back(groups[i + 1].second);
    if (groups[i].first == 0 && (groups[i].second == "POLYLINE" || groups[i].second == "CIRCLE" ||
                                 groups[i].second == "LINE" || groups[i].second == "POINT"))
      entities.push_back(groups[i].second + "@" + groups[i + 1].second);
    if (groups[i] == std::pair<int, std::string>{0, "LAYER"}) layers.push_back(groups[i + 1].second);
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
  EXPECT_EQ(layers, (std::vector<std::string>{"0", "GEAR1", "CIRCLES"}));
  EXPECT_EQ(entities, (std::vector<std::string>{"POLYLINE@GEAR1", "POLYLINE@GEAR1", "CIRCLE@CIRCLES", "LINE@CIRCLES",
                                                "POINT@CIRCLES"}));
  EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));
  EXPECT_EQ(groups[3], (std::pair<int, std::string>{1, "AC1009"}));

  // The closed polyline: flag 70 = 1, its seven vertices, then SEQEND.
  std::size_t i = 0;
  while (groups[i].second != "POLYLINE") ++i;
  int vertices = 0, flag = -1;
  for (++i; groups[i].second != "SEQEND"; ++i) {
    if (groups[i].first == 70) flag = std::stoi(groups[i].second);
    if (groups[i] == std::pair<int, std::string>{0, "VERTEX"}) ++vertices;
  }
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(vertices, 7);
}

TEST(DxfWriter, NumbersKeepTheirPointUnderACommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  DxfWriter dxf;
  dxf.circle("0", {-0.0, 1.0 / 3}, 1234567.25);
  const std::string text = dxf.text();
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_NE(text.find("\n0.333333\n"), std::string::npos);
  EXPECT_NE(text.find("\n1234567.250000\n"), std::string::npos);
  EXPECT_EQ(text.find("-0.000000"), std::string::npos);
  EXPECT_EQ(text.find(','), std::string::npos);
}

// Leaves the cross-check drawing where dxf_readback_check.py asks for it.
TEST(DxfWriter, CrossCheckDrawing) {
  const char* target = std::getenv("ORTWAL_DXF_CROSS_CHECK_PATH");
  if (!target) GTEST_SKIP() << "run by dxf_readback_check.py";
  std::ofstream(target, std::ios::binary) << CrossCheckDrawing().text();
}

}  // namespace
}  // namespace ortwal
