// The shift map's lines and points as JSON.
#include "entry/shift_map_json.h"

#include "forms/messages.h"
#include "forms/shift_map_texts.h"

namespace ortwal {
namespace {

void point(JsonWriter& json, ShiftPoint p) { json.numbers({p.x1, p.x2}); }

void polylines(JsonWriter& json, const std::vector<ShiftPolyline>& lines) {
  json.beginArray();
  for (const ShiftPolyline& line : lines) {
    json.beginArray();
    for (const ShiftPoint& p : line) point(json, p);
    json.endArray();
  }
  json.endArray();
}

void optionalNumber(JsonWriter& json, const char* name, std::optional<double> value) {
  json.key(name);
  value ? json.value(*value) : json.null();
}

}  // namespace

void WriteShiftMapJson(JsonWriter& json, const ShiftMap& map) {
  const ShiftMapOptions& o = map.options;
  json.beginObject().key("heading").value(ShiftMapHeading(map));
  json.key("grid").beginObject();
  json.key("x1").numbers({o.x1From, o.x1To}).key("x2").numbers({o.x2From, o.x2To});
  json.key("step").value(o.step).key("points").numbers({double(map.nx), double(map.ny)});
  json.key("tipThickness").value(o.tipThickness).key("traceTolerance").value(kShiftTraceTolerance);
  json.endObject();

  json.key("lines").beginArray();
  for (const ShiftMapLine& line : map.lines) {
    json.beginObject().key("kind").value(ShiftLimitName(line.limit));
    json.key("gear");
    line.gear ? json.value(line.gear) : json.null();
    optionalNumber(json, "level", line.level > 0 ? std::optional(line.level) : std::nullopt);
    json.key("bounds").value(line.bounds).key("findings").beginArray();
    for (const FindingCode code : line.findings) json.value(FindingCodeName(code));
    json.endArray().key("text").value(ShiftLineText(map, line)).key("polylines");
    polylines(json, line.polylines);
    json.endObject();
  }
  json.endArray();

  json.key("contactRatio").beginArray();
  for (const ContactRatioLine& line : map.contactRatio) {
    json.beginObject().key("level").value(line.level).key("polylines");
    polylines(json, line.polylines);
    json.endObject();
  }
  json.endArray();

  json.key("centreDistance").beginArray();
  for (const CentreDistanceLine& line : map.centreDistance) {
    json.beginObject().key("aw").value(line.aw).key("xSum").value(line.xSum).key("from");
    point(json, line.from);
    json.key("to");
    point(json, line.to);
    json.endObject();
  }
  json.endArray();

  json.key("points").beginObject().key("current");
  point(json, map.current);
  json.key("strengthEqual");
  point(json, map.strengthEqual);
  json.key("noUndercut");
  point(json, map.noUndercut);
  json.endObject();
  optionalNumber(json, "fixedSum", map.fixedSum);
  optionalNumber(json, "fixedAw", map.fixedAw);
  json.endObject();
}

}  // namespace ortwal
