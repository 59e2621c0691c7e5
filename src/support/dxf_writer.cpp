// DXF R12 text: group code lines followed by value lines.
#include "support/dxf_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ortwal {
namespace {

// Numbers with six decimals, a thousandth of a micrometre, finer than any
// drawing needs: the value is rounded to whole millionths and written as two
// integers, several times faster than formatting the double (a whole gear's
// outline is some hundred thousand numbers).
void appendNumber(std::string& out, double value) {
  char buffer[48];
  char* end = buffer;
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) < 9e12) {
    const long long millionths = std::llround(value * 1e6);
    unsigned long long magnitude = millionths < 0 ? 0ull - static_cast<unsigned long long>(millionths)
                                                  : static_cast<unsigned long long>(millionths);
    if (millionths < 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / 1000000).ptr;
    *end++ = '.';
    unsigned long long fraction = magnitude % 1000000;
    for (int digit = 5; digit >= 0; --digit) {
      end[digit] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += 6;
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
  }
  out.append(buffer, end);
}

// A group: its code line and its value line.
void group(std::string& out, std::string_view code, std::string_view value) {
  out += code;
  out += '\n';
  out += value;
  out += '\n';
}
void group(std::string& out, std::string_view code, double value) {
  out += code;
  out += '\n';
  appendNumber(out, value);
  out += '\n';
}
void group(std::string& out, std::string_view code, int value) { group(out, code, std::string_view(std::to_string(value))); }

// A point's three coordinates under codes 10/20/30 (or 11/21/31); z is 0.
void coordinates(std::string& out, bool second, double x, double y) {
  group(out, second ? "11" : "10", x);
  group(out, second ? "21" : "20", y);
  out += second ? "31\n0.0\n" : "30\n0.0\n";
}

}  // namespace

void DxfWriter::addLayer(std::string_view name, int colour) { layers_.push_back({std::string(name), colour}); }

void DxfWriter::grow(DxfPoint p) {
  if (empty_) {
    min_ = max_ = p;
    empty_ = false;
    return;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
}

void DxfWriter::polyline(std::string_view layer, const std::vector<DxfPoint>& vertices, bool closed) {
  entities_.reserve(entities_.size() + (vertices.size() + 2) * (48 + 2 * layer.size()));
  group(entities_, "0", "POLYLINE");
  group(entities_, "8", layer);
  group(entities_, "66", 1);  // vertices follow
  coordinates(entities_, false, 0, 0);
  group(entities_, "70", closed ? 1 : 0);
  for (const DxfPoint& v : vertices) {
    group(entities_, "0", "VERTEX");
    group(entities_, "8", layer);
    coordinates(entities_, false, v.x, v.y);
    grow(v);
  }
  group(entities_, "0", "SEQEND");
  group(entities_, "8", layer);
}

void DxfWriter::circle(std::string_view layer, DxfPoint centre, double radius) {
  group(entities_, "0", "CIRCLE");
  group(entities_, "8", layer);
  coordinates(entities_, false, centre.x, centre.y);
  group(entities_, "40", radius);
  grow({centre.x - radius, centre.y - radius});
  grow({centre.x + radius, centre.y + radius});
}

void DxfWriter::line(std::string_view layer, DxfPoint from, DxfPoint to) {
  group(entities_, "0", "LINE");
  group(entities_, "8", layer);
  coordinates(entities_, false, from.x, from.y);
  coordinates(entities_, true, to.x, to.y);
  grow(from);
  grow(to);
}

void DxfWriter::point(std::string_view layer, DxfPoint at) {
  group(entities_, "0", "POINT");
  group(entities_, "8", layer);
  coordinates(entities_, false, at.x, at.y);
  grow(at);
}

std::string DxfWriter::text() const {
  std::string out;
  out.reserve(entities_.size() + 2048);
  group(out, "0", "SECTION");
  group(out, "2", "HEADER");
  group(out, "9", "$ACADVER");
  group(out, "1", "AC1009");
  group(out, "9", "$INSBASE");
  coordinates(out, false, 0, 0);
  group(out, "9", "$EXTMIN");
  coordinates(out, false, min_.x, min_.y);
  group(out, "9", "$EXTMAX");
  coordinates(out, false, max_.x, max_.y);
  group(out, "9", "$LIMMIN");
  group(out, "10", min_.x);
  group(out, "20", min_.y);
  group(out, "9", "$LIMMAX");
  group(out, "10", max_.x);
  group(out, "20", max_.y);
  group(out, "9", "$MEASUREMENT");  // metric
  group(out, "70", 1);
  group(out, "9", "$INSUNITS");  // millimetres, for readers that know it
  group(out, "70", 4);
  group(out, "0", "ENDSEC");

  group(out, "0", "SECTION");
  group(out, "2", "TABLES");
  group(out, "0", "TABLE");
  group(out, "2", "LTYPE");
  group(out, "70", 1);
  group(out, "0", "LTYPE");
  group(out, "2", "CONTINUOUS");
  group(out, "70", 0);
  group(out, "3", "Solid line");
  group(out, "72", 65);
  group(out, "73", 0);
  group(out, "40", 0.0);
  group(out, "0", "ENDTAB");
  group(out, "0", "TABLE");
  group(out, "2", "LAYER");
  group(out, "70", static_cast<int>(layers_.size()) + 1);
  const auto layer = [&](std::string_view name, int colour) {
    group(out, "0", "LAYER");
    group(out, "2", name);
    group(out, "70", 0);
    group(out, "62", colour);
    group(out, "6", "CONTINUOUS");
  };
  layer("0", 7);
  for (const Layer& l : layers_) layer(l.name, l.colour);
  group(out, "0", "ENDTAB");
  group(out, "0", "ENDSEC");

  group(out, "0", "SECTION");
  group(out, "2", "ENTITIES");
  out += entities_;
  group(out, "0", "ENDSEC");
  group(out, "0", "EOF");
  return out;
}

}  // namespace ortwal
