// JSON image of the record's inputs.
#include "entry/record_json.h"

#include <optional>
#include <type_traits>
#include <variant>

#include "entry/data_keys.h"

namespace ortwal {
namespace {

void optionalNumber(JsonWriter& json, const char* name, const std::optional<double>& v) {
  json.key(name);
  if (v)
    json.value(*v);
  else
    json.null();
}

}  // namespace

void WriteRegimeRowsJson(JsonWriter& json, const std::vector<LoadRegime>& rows, RegimeColumns columns) {
  json.beginArray();
  for (const LoadRegime& r : rows) {
    json.beginObject();
    optionalNumber(json, "TH_K", r.TH_K);
    optionalNumber(json, "TH_I", r.TH_I);
    optionalNumber(json, "NVED", r.NVED);
    optionalNumber(json, "QUANCYCLE", r.QUANCYCLE);
    if (columns == RegimeColumns::WithStresses) {
      optionalNumber(json, "SIGHR", r.SIGHR);
      optionalNumber(json, "SIGFR_1", r.SIGFR_1);
      optionalNumber(json, "SIGFR_2", r.SIGFR_2);
    }
    json.endObject();
  }
  json.endArray();
}

void WriteInputsJson(JsonWriter& json, const GearPairData& d) {
  json.key("S").beginArray();
  std::size_t start = 0;
  while (start < d.S.size()) {
    std::size_t end = d.S.find('\n', start);
    if (end == std::string::npos) end = d.S.size();
    json.value(std::string_view(d.S).substr(start, end - start));
    start = end + 1;
  }
  json.endArray();

  // Every key the reader takes, in the data file's order, as the record holds it.
  for (const DataKey& k : InputKeys()) {
    if (!k.readDefault) continue;
    json.key(k.key);
    std::visit(
        [&](auto field) {
          using F = decltype(field);
          if constexpr (!std::is_same_v<F, double (*)(const GearPairData&)>) {
            const auto& value = d.*field;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, double> || std::is_same_v<V, std::string>)
              json.value(value);
            else if constexpr (std::is_same_v<V, std::optional<double>>)
              value ? json.value(*value) : json.null();
            else if constexpr (std::is_same_v<V, uint16_t>)
              json.value(unsigned{value});
            else if constexpr (std::is_same_v<V, int32_t>)
              json.value(value);
            else
              json.value(DataFileName(value));
          }
        },
        k.field);
    if (k.key == "QuanRegime") WriteRegimeRowsJson(json.key("Regimes"), d.Regimes, RegimeColumns::Inputs);
  }
}

void WriteInputWarningsJson(JsonWriter& json, const InputWarnings& warnings) {
  json.beginArray();
  for (const InputWarning& w : warnings) {
    json.beginObject().key("code").value(InputWarningCodeName(w.code));
    const std::pair<const char*, const std::string*> members[] = {
        {"section", &w.section}, {"key", &w.key}, {"text", &w.text}, {"used", &w.used}, {"hint", &w.hint}};
    for (const auto& [name, value] : members) {
      json.key(name);
      if (value->empty()) json.null(); else json.value(*value);
    }
    json.key("message").value(InputWarningText(w)).endObject();
  }
  json.endArray();
}

}  // namespace ortwal
