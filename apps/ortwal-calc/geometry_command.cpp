// `ortwal-calc geometry FILE [--json] [--write] [--report OUT]`: the geometric
// calculation as the geometry window makes it with the file's data and nothing
// edited.
#include <iostream>
#include <string>

#include "commands.h"
#include "entry/geometry_json.h"
#include "report_output.h"
#include "session.h"
#include "summary.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

std::string degrees(double radians) { return Number(radians * 180 / 3.14159265358979323846, 4); }

void printSummary(const GearPairData& d, const GeometryForm& form, const std::string& path) {
  const bool balls = d.Betn > 0;
  std::cout << "Геометрический расчет: " << path << "\n\nХод расчета:\n";
  for (const std::string& entry : form.log) std::cout << "  " << ReplaceAll(entry, "\r\n", "\n    ") << "\n";
  std::cout << "\nПередача:\n";
  Row("Межосевое расстояние aw, мм", Number(d.Aw));
  Row("Делительное межосевое расстояние a, мм", Number(d.Aref));
  Row("Угол зацепления торцовый αtw, °", degrees(d.Alftw));
  Row("Передаточное число u", Number(d.U, 5));
  Row("Коэффициент торцового перекрытия εα", Number(d.Epsa));
  Row("Коэффициент осевого перекрытия εβ", Number(d.Epsb));
  Row("Суммарный коэффициент перекрытия εγ", Number(d.Epsv));
  GearColumnsHeading();
  Row("Число зубьев z", std::to_string(d.Z1), std::to_string(d.Z2));
  Row("Коэффициент смещения x", Number(d.X1), Number(d.X2));
  Row("Делительный диаметр d, мм", Number(d.D1), Number(d.D2));
  Row("Начальный диаметр dw, мм", Number(d.Dw1), Number(d.Dw2));
  Row("Диаметр вершин da, мм", Number(d.Da1), Number(d.Da2));
  Row("Диаметр впадин df, мм", Number(d.Df1), Number(d.Df2));
  Row("Основной диаметр db, мм", Number(d.Db1), Number(d.Db2));
  Row("Нормальная толщина зуба sn, мм", Number(d.Sn1), Number(d.Sn2));
  Row("Толщина зуба на вершине sna, мм", Number(d.Sna1), Number(d.Sna2));
  Row("Постоянная хорда sc, мм", Number(d.S_c1), Number(d.S_c2));
  Row("Высота до постоянной хорды hc, мм", Number(d.H_c1), Number(d.H_c2));
  Row("Число зубьев в длине общей нормали zn", Number(d.Zn1, 0), Number(d.Zn2, 0));
  Row("Длина общей нормали W, мм", Number(d.W1), Number(d.W2));
  Row("  верхнее отклонение, мм", Number(-d.EWms1, 4), Number(-d.EWms2, 4));
  Row("  нижнее отклонение, мм", Number(-(d.EWms1 + d.TWm1), 4), Number(-(d.EWms2 + d.TWm2), 4));
  Row(balls ? "Диаметр шарика D, мм" : "Диаметр ролика D, мм", Number(d.Dr1, 5), Number(d.Dr2, 5));
  Row(balls ? "Размер по шарикам M, мм" : "Размер по роликам M, мм", Number(d.Mr1), Number(d.Mr2));
  Row("Наименьший коэффициент смещения xmin", Number(d.Xmin1), Number(d.Xmin2));
  Row("Отсутствие подрезания (x ≥ xmin)", Check(d.Flag_9), Check(d.Flag_10));
  Row("Отсутствие интерференции", Check(d.Flag_11), Check(d.Flag_12));
  Row("Измеримость общей нормали", Check(d.Flag_18), Check(d.Flag_19));
  PrintMissingTolerances(d);
}

}  // namespace

int geometryCommand(const Options& options) {
  CalcArgs args;
  if (!ParseCalcArgs("geometry", options, args)) return kExitUsage;
  Session session;
  session.json = args.json;
  if (const int status = OpenSession(options, args.path, session)) return status;
  if (const int status = RunGeometry(session, args.path)) return status;

  const GearPairData& data = session.data;
  if (args.json) {
    JsonWriter json;
    json.beginObject().key("results").beginObject();
    WriteGeometryResultsJson(json, data);
    json.endObject().key("log").beginArray();
    for (const std::string& entry : session.geometry->log) json.value(entry);
    json.endArray().key("findings");
    WriteFindingsJson(json, session.geometry->findings);
    json.key("calcData").beginObject();
    WriteCalcDataJson(json, data);
    json.endObject().endObject();
    std::cout << json.str() << "\n";
  } else {
    printSummary(data, *session.geometry, args.path);
  }
  if (args.write)
    if (const int status = WriteSession(session, args.path)) return status;
  return args.report.empty() ? kExitOk : WriteReportFile(data, ReportKind::Geometry, args.report);
}

}  // namespace ortwal::calc
