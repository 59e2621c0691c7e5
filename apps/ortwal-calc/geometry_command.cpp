// `ortwal-calc geometry FILE... [--json] [--write] [--report OUT] [--strict] [-j N]`:
// the geometric calculation as the geometry window makes it with the file's
// data and nothing edited.
#include <string>

#include "calc_run.h"
#include "commands.h"
#include "entry/geometry_json.h"
#include "forms/record_adapters.h"
#include "summary.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

std::string degrees(double radians) { return Number(radians * 180 / 3.14159265358979323846, 4); }

// A tolerance or deviation, mm, marked "*" when the designer gave it; "нет
// данных" when the tables lack what it rests on.
std::string limit(bool absent, double x, bool given = false) {
  return absent ? NoDataText() : Number(x, 4) + (given ? "*" : "");
}

void printSummary(Session& s) {
  const GearPairData& d = s.data;
  const GeometryForm& form = *s.geometry;
  const std::string& path = s.path;
  std::ostream& out = s.out;
  const bool balls = d.Betn > 0;
  out << Message("Геометрический расчет: %s", {path}) << "\n\n" << Message("Ход расчета:") << "\n";
  for (const std::string& entry : form.log) out << "  " << ReplaceAll(entry, "\r\n", "\n    ") << "\n";
  out << "\n" << Message("Передача:") << "\n";
  Row(out, "Межосевое расстояние aw, мм", Number(d.Aw));
  const Deviations deviations = RecordDeviations(d);
  const MissingDeviations missing = DeviationsWithoutData(d);
  Row(out, "  верхнее отклонение, мм", limit(missing.awUp, deviations.Aw_DopuskUp));
  Row(out, "  нижнее отклонение, мм", limit(missing.awDown, deviations.Aw_DopuskDown, d.EaLow_Given));
  Row(out, "Делительное межосевое расстояние a, мм", Number(d.Aref));
  Row(out, "Угол зацепления торцовый αtw, °", degrees(d.Alftw));
  Row(out, "Передаточное число u", Number(d.U, 5));
  Row(out, "Коэффициент торцового перекрытия εα", Number(d.Epsa));
  Row(out, "Коэффициент осевого перекрытия εβ", Number(d.Epsb));
  Row(out, "Суммарный коэффициент перекрытия εγ", Number(d.Epsv));
  GearColumnsHeading(out);
  Row(out, "Число зубьев z", std::to_string(d.Z1), std::to_string(d.Z2));
  Row(out, "Коэффициент смещения x", Number(d.X1), Number(d.X2));
  Row(out, "Делительный диаметр d, мм", Number(d.D1), Number(d.D2));
  Row(out, "Начальный диаметр dw, мм", Number(d.Dw1), Number(d.Dw2));
  Row(out, "Диаметр вершин da, мм", Number(d.Da1), Number(d.Da2));
  Row(out, "Диаметр впадин df, мм", Number(d.Df1), Number(d.Df2));
  Row(out, "Основной диаметр db, мм", Number(d.Db1), Number(d.Db2));
  Row(out, "Нормальная толщина зуба sn, мм", Number(d.Sn1), Number(d.Sn2));
  Row(out, "Толщина зуба на вершине sna, мм", Number(d.Sna1), Number(d.Sna2));
  Row(out, "Постоянная хорда sc, мм", Number(d.S_c1), Number(d.S_c2));
  Row(out, "Высота до постоянной хорды hc, мм", Number(d.H_c1), Number(d.H_c2));
  Row(out, "Число зубьев в длине общей нормали zn", Number(d.Zn1, 0), Number(d.Zn2, 0));
  Row(out, "Длина общей нормали W, мм", Number(d.W1), Number(d.W2));
  const bool ewmsGiven[] = {d.EWms1_Given, d.EWms2_Given};
  const double ewmsValue[] = {d.EWms1, d.EWms2};
  const auto ewms = [&](int i) { return limit(missing.wUp[i], ewmsValue[i], ewmsGiven[i]); };
  // A table's term of EWms; none when the designer gave EWms itself.
  const auto term = [&](int i, const char* quantity, double x) {
    return ewmsGiven[i] ? std::string("—") : limit(ToleranceMissing(d, quantity, i + 1), x);
  };
  Row(out, "  наименьшее отклонение EWms, мм", ewms(0), ewms(1));
  Row(out, "    слагаемое I по таблицам, мм", term(0, "EWms", d.EWmsI1), term(1, "EWms", d.EWmsI2));
  Row(out, "    слагаемое II по таблицам, мм", term(0, "EWmsII", d.EWmsII1), term(1, "EWmsII", d.EWmsII2));
  Row(out, "  допуск TWm, мм", limit(ToleranceMissing(d, "TWm", 1), d.TWm1, d.TWm1_Given),
      limit(ToleranceMissing(d, "TWm", 2), d.TWm2, d.TWm2_Given));
  Row(out, "  верхнее отклонение, мм", limit(missing.wUp[0], -d.EWms1), limit(missing.wUp[1], -d.EWms2));
  Row(out, "  нижнее отклонение, мм", limit(missing.wDown[0], -(d.EWms1 + d.TWm1)),
      limit(missing.wDown[1], -(d.EWms2 + d.TWm2)));
  Row(out, balls ? "Диаметр шарика D, мм" : "Диаметр ролика D, мм", Number(d.Dr1, 5), Number(d.Dr2, 5));
  Row(out, balls ? "Размер по шарикам M, мм" : "Размер по роликам M, мм", Number(d.Mr1), Number(d.Mr2));
  Row(out, "Наименьший коэффициент смещения xmin", Number(d.Xmin1), Number(d.Xmin2));
  Row(out, "Отсутствие подрезания (x ≥ xmin)", Check(d.Flag_9), Check(d.Flag_10));
  Row(out, "Отсутствие интерференции", Check(d.Flag_11), Check(d.Flag_12));
  Row(out, "Измеримость общей нормали", Check(d.Flag_18), Check(d.Flag_19));
  PrintMissingTolerances(out, d);
}

void writeJson(JsonWriter& json, const Session& s) {
  json.key("results").beginObject();
  WriteGeometryResultsJson(json, s.data);
  json.endObject().key("log").beginArray();
  for (const std::string& entry : s.geometry->log) json.value(entry);
  json.endArray().key("findings");
  WriteFindingsJson(json, s.geometry->findings);
  json.key("calcData").beginObject();
  WriteCalcDataJson(json, s.data);
  json.endObject();
}

// A finding of the calculation's log is a failed check.
bool checkFailed(const Session& s) { return !s.geometry->findings.empty(); }

const CalcCommand kGeometry = {"geometry", RunGeometry, writeJson, printSummary, WriteSession, checkFailed,
                               ReportKind::Geometry};

}  // namespace

int geometryCommand(const Options& options) { return RunCalcCommand(kGeometry, options); }

}  // namespace ortwal::calc
