// JSON image of the geometry's results.
#include "entry/geometry_json.h"

#include <string>
#include <utility>

#include "entry/data_file.h"
#include "forms/gear_view.h"
#include "forms/messages.h"

namespace ortwal {

void WriteGeometryResultsJson(JsonWriter& json, const GearPairData& d) {
  const std::pair<const char*, double> numbers[] = {
      {"Alft", d.Alft},     {"Aref", d.Aref},     {"Alftw", d.Alftw},     {"Aw", d.Aw},         {"U", d.U},
      {"X1", d.X1},         {"X2", d.X2},         {"D1", d.D1},           {"D2", d.D2},         {"Dw1", d.Dw1},
      {"Dw2", d.Dw2},       {"Da1", d.Da1},       {"Da2", d.Da2},         {"Df1", d.Df1},       {"Df2", d.Df2},
      {"Db1", d.Db1},       {"Db2", d.Db2},       {"Alfa1", d.Alfa1},     {"Alfa2", d.Alfa2},   {"Rop1", d.Rop1},
      {"Rop2", d.Rop2},     {"Betb", d.Betb},     {"Px", d.Px},           {"Epsa", d.Epsa},     {"Epsb", d.Epsb},
      {"Epsv", d.Epsv},     {"BetaA1", d.BetaA1}, {"BetaA2", d.BetaA2},   {"Sn1", d.Sn1},       {"Sn2", d.Sn2},
      {"Sna1", d.Sna1},     {"Sna2", d.Sna2},     {"Rol1", d.Rol1},       {"Rol2", d.Rol2},     {"Alftwo1", d.Alftwo1},
      {"Alftwo2", d.Alftwo2}, {"Alfao1", d.Alfao1}, {"Alfao2", d.Alfao2}, {"Awo1", d.Awo1},     {"Awo2", d.Awo2},
      {"Xo1", d.Xo1},       {"Xo2", d.Xo2},       {"Rolo1", d.Rolo1},     {"Rolo2", d.Rolo2},   {"Rocut1", d.Rocut1},
      {"Rocut2", d.Rocut2}, {"Xmin1", d.Xmin1},   {"Xmin2", d.Xmin2},     {"S_c1", d.S_c1},     {"S_c2", d.S_c2},
      {"H_c1", d.H_c1},     {"H_c2", d.H_c2},     {"Ros1", d.Ros1},       {"Ros2", d.Ros2},     {"Zn1", d.Zn1},
      {"Zn2", d.Zn2},       {"W1", d.W1},         {"W2", d.W2},           {"Row1", d.Row1},     {"Row2", d.Row2},
      {"Roa1", d.Roa1},     {"Roa2", d.Roa2},     {"Wb1", d.Wb1},         {"Wb2", d.Wb2},       {"AlfD1", d.AlfD1},
      {"AlfD2", d.AlfD2},   {"Dd1", d.Dd1},       {"Dd2", d.Dd2},         {"Rom1", d.Rom1},     {"Rom2", d.Rom2},
      {"Mr1", d.Mr1},       {"Mr2", d.Mr2},       {"Fr1", d.Fr1},         {"Fr2", d.Fr2},       {"Fvw1", d.Fvw1},
      {"Fvw2", d.Fvw2},     {"Fi_1", d.Fi_1},     {"Fi_2", d.Fi_2},       {"fpt1", d.fpt1},     {"fpt2", d.fpt2},
      {"ff1", d.ff1},       {"ff2", d.ff2},       {"fi__1", d.fi__1},     {"fi__2", d.fi__2},   {"Fb1", d.Fb1},
      {"Fb2", d.Fb2},       {"EWms1", d.EWms1},   {"EWms2", d.EWms2},     {"TWm1", d.TWm1},     {"TWm2", d.TWm2},
      {"EaLow1", d.EaLow1}, {"EaLow2", d.EaLow2},   {"EWmsI1", d.EWmsI1},   {"EWmsI2", d.EWmsI2}, {"EWmsII1", d.EWmsII1},
      {"EWmsII2", d.EWmsII2},
  };
  for (const auto& [name, value] : numbers) json.key(name).value(value);
  // Where the tolerances a designer may give come from: "user" or "tables".
  const std::pair<const char*, bool> given[] = {
      {"EWms1_Source", d.EWms1_Given}, {"EWms2_Source", d.EWms2_Given}, {"TWm1_Source", d.TWm1_Given},
      {"TWm2_Source", d.TWm2_Given},   {"EaLow_Source", d.EaLow_Given},
  };
  for (const auto& [name, user] : given) json.key(name).value(user ? "user" : "tables");
  json.key("ApproximateTolerances").value(d.ApproximateTolerances);
  const std::pair<const char*, bool> flags[] = {
      {"Flag_1", d.Flag_1},   {"Flag_2", d.Flag_2},   {"Flag_3", d.Flag_3},   {"Flag_4", d.Flag_4},
      {"Flag_5", d.Flag_5},   {"Flag_6", d.Flag_6},   {"Flag_7", d.Flag_7},   {"Flag_8", d.Flag_8},
      {"Flag_9", d.Flag_9},   {"Flag_10", d.Flag_10}, {"Flag_11", d.Flag_11}, {"Flag_12", d.Flag_12},
      {"Flag_13", d.Flag_13}, {"Flag_14", d.Flag_14}, {"Flag_15", d.Flag_15}, {"Flag_16", d.Flag_16},
      {"Flag_18", d.Flag_18}, {"Flag_19", d.Flag_19},
  };
  for (const auto& [name, value] : flags) json.key(name).value(value);
  // Tip trimming by a shaper cutter is checked only for a shaper-cut gear: null otherwise.
  for (int i = 1; i <= 2; ++i) {
    const auto g = Gear(d, i);
    json.key(i == 1 ? "Flag_20" : "Flag_21");
    if (g.KindOfProcess == kpGearShaperCutter) json.value(g.FlagNoTipCut); else json.null();
  }
  json.key("DegreeOfAccuracy_1").value(d.DegreeOfAccuracy_1);
  json.key("DegreeOfAccuracy_2").value(d.DegreeOfAccuracy_2);
  const std::pair<const char*, unsigned> degrees[] = {
      {"DegreeKinematic_1", d.DegreeKinematic_1},   {"DegreeKinematic_2", d.DegreeKinematic_2},
      {"DegreeSmoothness_1", d.DegreeSmoothness_1}, {"DegreeSmoothness_2", d.DegreeSmoothness_2},
      {"DegreeContact_1", d.DegreeContact_1},       {"DegreeContact_2", d.DegreeContact_2},
  };
  for (const auto& [name, value] : degrees) json.key(name).value(value);
  const std::pair<const char*, char> letters[] = {{"FitType_1", d.FitType_1},
                                                  {"FitType_2", d.FitType_2},
                                                  {"BacklashType_1", d.BacklashType_1},
                                                  {"BacklashType_2", d.BacklashType_2}};
  for (const auto& [name, value] : letters) json.key(name).value(value ? std::string(1, value) : std::string());
  json.key("MissingTolerances").beginArray();
  for (const std::string& name : d.MissingTolerances) json.value(name);
  json.endArray();
}

void WriteCalcDataJson(JsonWriter& json, const GearPairData& d) {
  IniFile ini;
  WriteCalcDataSection(d, ini);
  for (const std::string& key : ini.keys("CalcData")) json.key(key).value(ini.read("CalcData", key, ""));
}

void WriteFindingsJson(JsonWriter& json, const std::vector<Finding>& findings) {
  json.beginArray();
  for (const Finding& f : findings) {
    json.beginObject().key("code").value(FindingCodeName(f.code)).key("gear");
    if (f.gear) json.value(f.gear); else json.null();
    json.key("text").value(FindingText(f)).endObject();
  }
  json.endArray();
}

void WriteRefusalsJson(JsonWriter& json, const Refusals& refusals) {
  json.beginArray();
  for (const Refusal& r : refusals) {
    json.beginObject()
        .key("calculation").value(CalculationName(r.calculation))
        .key("code").value(RefusalCodeName(r.code))
        .key("field");
    if (r.field.empty()) json.null(); else json.value(r.field);
    json.key("gear");
    if (r.gear) json.value(r.gear); else json.null();
    json.key("values").beginArray();
    for (const double v : r.values) json.value(v);
    json.endArray().key("text").value(RefusalText(r)).endObject();
  }
  json.endArray();
}

}  // namespace ortwal
