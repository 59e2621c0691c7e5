// JSON image of the strength, endurance and design results.
#include "entry/strength_json.h"

#include <array>
#include <utility>

#include "entry/record_json.h"
#include "forms/material_record.h"
#include "forms/messages.h"

namespace ortwal {
namespace {

using Named = std::pair<const char*, double>;

void numbers(JsonWriter& json, std::initializer_list<Named> values) {
  for (const auto& [name, value] : values) json.key(name).value(value);
}

}  // namespace

void WriteStrengthResultsJson(JsonWriter& json, const GearPairData& d) {
  json.key("HB_1").value(d.HB_1).key("HB_2").value(d.HB_2).key("HRC_1").value(d.HRC_1).key("HRC_2").value(d.HRC_2);
  numbers(json, {{"Zh", d.Zh},       {"Zeps", d.Zeps},     {"Ze", d.Ze},       {"DeltaH", d.DeltaH}, {"DeltaF", d.DeltaF},
                 {"Yeps", d.Yeps},   {"Ybet", d.Ybet},     {"Akha", d.Akha},   {"Akfa", d.Akfa},     {"Ymod", d.Ymod},
                 {"Zx1", d.Zx1},     {"Zx2", d.Zx2},       {"Yxd1", d.Yxd1},   {"Yxd2", d.Yxd2},     {"Yfs1", d.Yfs1},
                 {"Yfs2", d.Yfs2},   {"Akhb", d.Akhb},     {"Akfb", d.Akfb},   {"Wvmax", d.Wvmax},   {"G0", d.G0},
                 {"V", d.V},         {"Fht", d.Fht},       {"Whv", d.Whv},     {"Akhv", d.Akhv},     {"Wht", d.Wht},
                 {"Sighr", d.Sighr}, {"Akhp1", d.Akhp1},   {"Akhp2", d.Akhp2}, {"Fft", d.Fft},       {"Wfv", d.Wfv},
                 {"Akfv", d.Akfv},   {"Wfpt", d.Wfpt},     {"Sigfp1", d.Sigfp1}, {"Sigfp2", d.Sigfp2}, {"Akfp1", d.Akfp1},
                 {"Akfp2", d.Akfp2}});
}

void WriteEnduranceResultsJson(JsonWriter& json, const GearPairData& d) {
  numbers(json, {{"Sigma_Hlim_1", d.Sigma_Hlim_1}, {"Sigma_Hlim_2", d.Sigma_Hlim_2}, {"Sigma_Flim_1", d.Sigma_Flim_1},
                 {"Sigma_Flim_2", d.Sigma_Flim_2}, {"Sh_1", d.Sh_1},   {"Sh_2", d.Sh_2},   {"Sf_1", d.Sf_1},
                 {"Sf_2", d.Sf_2}, {"Mf_1", d.Mf_1},   {"Mf_2", d.Mf_2},   {"N_Sat", static_cast<double>(d.N_Sat)},
                 {"ANho_1", d.ANho_1}, {"ANho_2", d.ANho_2}, {"Lh_1", d.Lh_1}, {"Lh_2", d.Lh_2}, {"Lf_1", d.Lf_1},
                 {"Lf_2", d.Lf_2}});
  json.key("Measur_Res").value(d.Measur_Res);
}

void WriteRegimesJson(JsonWriter& json, const GearPairData& d) {
  WriteRegimeRowsJson(json, d.Regimes, RegimeColumns::WithStresses);
}

void WriteDesignResultsJson(JsonWriter& json, const GearPairData& d) {
  numbers(json, {{"Aw", d.Aw},         {"B1", d.B1},       {"B2", d.B2},       {"Mn", d.Mn},         {"Betn", d.Betn},
                 {"X1", d.X1},         {"X2", d.X2},       {"U", d.U},         {"V", d.V},           {"SigmaHP", d.SigmaHP},
                 {"SigmaFP", d.SigmaFP}, {"Sighr", d.Sighr}, {"Akhp1", d.Akhp1}, {"Akhp2", d.Akhp2}, {"Sigfp1", d.Sigfp1},
                 {"Sigfp2", d.Sigfp2}, {"Akfp1", d.Akfp1}, {"Akfp2", d.Akfp2}, {"Ybet", d.Ybet},     {"Yfs1", d.Yfs1},
                 {"Yfs2", d.Yfs2},     {"DeltaF", d.DeltaF}});
  json.key("Z1").value(unsigned{d.Z1}).key("Z2").value(unsigned{d.Z2});
  json.key("HB_1").value(d.HB_1).key("HB_2").value(d.HB_2).key("HRC_1").value(d.HRC_1).key("HRC_2").value(d.HRC_2);
}

void WriteHostMaterialRecordsJson(JsonWriter& json, const GearPairData& d) {
  json.beginArray().value(HostMaterialText(d, 1)).value(HostMaterialText(d, 2)).endArray();
}

void WriteVerdictsJson(JsonWriter& json, const Verdicts& verdicts, bool life) {
  json.beginObject();
  const std::pair<const char*, VerdictKind> kinds[] = {{"contact", VerdictKind::contact},
                                                       {"bending", VerdictKind::bending}};
  for (const auto& [name, kind] : kinds) {
    const std::array<Verdict, 2>& byGear = kind == VerdictKind::contact ? verdicts.contact : verdicts.bending;
    json.key(name).beginArray();
    for (int i = 0; i < 2; ++i)
      json.beginObject()
          .key("gear").value(i + 1)
          .key("ratio").value(byGear[i].ratio)
          .key("holds").value(byGear[i].holds)
          .key("text").value(VerdictText(kind, life, byGear[i]))
          .endObject();
    json.endArray();
  }
  json.endObject();
}

}  // namespace ortwal
