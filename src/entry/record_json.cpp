// JSON image of the record's inputs.
#include "entry/record_json.h"

#include <optional>

namespace ortwal {
namespace {

void optionalNumber(JsonWriter& json, const char* name, const std::optional<double>& v) {
  json.key(name);
  if (v)
    json.value(*v);
  else
    json.null();
}

template <class E>
void enumeration(JsonWriter& json, const char* name, E v) {
  json.key(name).value(DataFileName(v));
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

  enumeration(json, "VariantCalc", d.VariantCalc);
  json.key("Z1").value(unsigned{d.Z1}).key("Z2").value(unsigned{d.Z2});
  json.key("Mn").value(d.Mn).key("Betn").value(d.Betn).key("Alfn").value(d.Alfn);
  json.key("Ha").value(d.Ha).key("C").value(d.C).key("Rof").value(d.Rof);
  json.key("B1").value(d.B1).key("B2").value(d.B2);
  json.key("X1").value(d.X1).key("X2").value(d.X2);
  json.key("DegreeOfAccuracy_1").value(d.DegreeOfAccuracy_1);
  json.key("DegreeOfAccuracy_2").value(d.DegreeOfAccuracy_2);
  enumeration(json, "Direction_Spiral", d.Direction_Spiral);
  json.key("Aw").value(d.Aw).key("Da1").value(d.Da1).key("Da2").value(d.Da2);
  json.key("Dr1").value(d.Dr1).key("Dr2").value(d.Dr2);
  enumeration(json, "KindOfProcess_1", d.KindOfProcess_1);
  enumeration(json, "KindOfProcess_2", d.KindOfProcess_2);
  json.key("Zo1").value(unsigned{d.Zo1}).key("Zo2").value(unsigned{d.Zo2});
  json.key("Dao1").value(d.Dao1).key("Dao2").value(d.Dao2);
  json.key("Fo1").value(d.Fo1).key("Fo2").value(d.Fo2);
  json.key("Sno1").value(d.Sno1).key("Sno2").value(d.Sno2);
  json.key("DeltaSno1").value(d.DeltaSno1).key("DeltaSno2").value(d.DeltaSno2);
  json.key("FactShaper1").value(unsigned{d.FactShaper1}).key("FactShaper2").value(unsigned{d.FactShaper2});
  json.key("Bo1").value(d.Bo1).key("Bo2").value(d.Bo2);
  json.key("Roa01").value(d.Roa01).key("Roa02").value(d.Roa02);

  json.key("Typ_Gear").value(d.Typ_Gear);
  json.key("Mater_Gears_1").value(d.Mater_Gears_1).key("Mater_Gears_2").value(d.Mater_Gears_2);
  json.key("Sigma_Hd_1").value(d.Sigma_Hd_1).key("Sigma_Hd_2").value(d.Sigma_Hd_2);
  json.key("Sigma_Fd_1").value(d.Sigma_Fd_1).key("Sigma_Fd_2").value(d.Sigma_Fd_2);
  json.key("HRCHB_1").value(d.HRCHB_1).key("HRCHB_2").value(d.HRCHB_2);
  json.key("Th").value(d.Th).key("NVed").value(d.NVed);

  json.key("Sigma_Hlim_1").value(d.Sigma_Hlim_1).key("Sigma_Hlim_2").value(d.Sigma_Hlim_2);
  json.key("Sigma_Flim_1").value(d.Sigma_Flim_1).key("Sigma_Flim_2").value(d.Sigma_Flim_2);
  json.key("Base_Res").value(d.Base_Res).key("Measur_Res").value(d.Measur_Res);
  json.key("N_Sat").value(d.N_Sat);
  enumeration(json, "Irn", d.Irn);
  enumeration(json, "FunVedGear", d.FunVedGear);
  json.key("Kkh").value(d.Kkh).key("Kkf").value(d.Kkf);
  json.key("Sh_1").value(d.Sh_1).key("Sh_2").value(d.Sh_2);
  json.key("Sf_1").value(d.Sf_1).key("Sf_2").value(d.Sf_2);
  json.key("Mh_1").value(d.Mh_1).key("Mh_2").value(d.Mh_2);
  json.key("Mf_1").value(d.Mf_1).key("Mf_2").value(d.Mf_2);
  json.key("Zr_1").value(d.Zr_1).key("Zr_2").value(d.Zr_2);
  json.key("Nfo_1").value(d.Nfo_1).key("Nfo_2").value(d.Nfo_2);
  json.key("QuanRegime").value(d.QuanRegime);
  WriteRegimeRowsJson(json.key("Regimes"), d.Regimes, RegimeColumns::Inputs);

  json.key("U").value(d.U).key("Th_pic").value(d.Th_pic).key("Ksia").value(d.Ksia);
  json.key("TimWork").value(d.TimWork);
  enumeration(json, "BentGear", d.BentGear);
  enumeration(json, "CalcTpic", d.CalcTpic);
}

}  // namespace ortwal
