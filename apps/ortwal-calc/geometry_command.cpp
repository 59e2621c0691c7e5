// `ortwal-calc geometry FILE [--json] [--write]`: the geometric calculation as
// the geometry window makes it with the file's data and nothing edited.
#include <iostream>
#include <string>

#include "commands.h"
#include "entry/data_file.h"
#include "entry/geometry_json.h"
#include "geometry/geometry_form.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

constexpr int kExitRefused = 1;

struct GeometryArgs {
  std::string path;
  bool json = false;
  bool write = false;
};

bool parseArgs(const Options& options, GeometryArgs& out) {
  for (const std::string& arg : options.args) {
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--write") {
      out.write = true;
    } else if (out.path.empty() && (arg.empty() || arg[0] != '-')) {
      out.path = arg;
    } else {
      std::cerr << "ortwal-calc: geometry: unexpected argument '" << arg << "'\n";
      return false;
    }
  }
  if (out.path.empty()) std::cerr << "ortwal-calc: geometry takes a data file\n";
  return !out.path.empty();
}

std::string number(double x, int decimals = 3) { return FixedText(x, 0, decimals); }
std::string degrees(double radians) { return number(radians * 180 / 3.14159265358979323846, 4); }

// Characters, not bytes: the captions and check words are Cyrillic.
std::size_t width(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string padLeft(const std::string& s, std::size_t w) { return std::string(w > width(s) ? w - width(s) : 1, ' ') + s; }

// One row of the summary: a caption with its unit and the value of the pair or of both gears.
void row(const std::string& caption, const std::string& first, const std::string& second = "") {
  std::string line = "  " + caption;
  line.append(width(caption) < 58 ? 58 - width(caption) : 1, ' ');
  line += padLeft(first, 12);
  if (!second.empty()) line += padLeft(second, 14);
  std::cout << line << "\n";
}

std::string check(bool flag) { return flag ? "выполнено" : "НЕ выполнено"; }

void printSummary(const GearPairData& d, const GeometryForm& form, const std::string& path) {
  const bool balls = d.Betn > 0;
  std::cout << "Геометрический расчет: " << path << "\n\nХод расчета:\n";
  for (const std::string& entry : form.log) std::cout << "  " << ReplaceAll(entry, "\r\n", "\n    ") << "\n";
  std::cout << "\nПередача:\n";
  row("Межосевое расстояние aw, мм", number(d.Aw));
  row("Делительное межосевое расстояние a, мм", number(d.Aref));
  row("Угол зацепления торцовый αtw, °", degrees(d.Alftw));
  row("Передаточное число u", number(d.U, 5));
  row("Коэффициент торцового перекрытия εα", number(d.Epsa));
  row("Коэффициент осевого перекрытия εβ", number(d.Epsb));
  row("Суммарный коэффициент перекрытия εγ", number(d.Epsv));
  std::cout << "\n                                                            Шестерня        Колесо\n";
  row("Число зубьев z", std::to_string(d.Z1), std::to_string(d.Z2));
  row("Коэффициент смещения x", number(d.X1), number(d.X2));
  row("Делительный диаметр d, мм", number(d.D1), number(d.D2));
  row("Начальный диаметр dw, мм", number(d.Dw1), number(d.Dw2));
  row("Диаметр вершин da, мм", number(d.Da1), number(d.Da2));
  row("Диаметр впадин df, мм", number(d.Df1), number(d.Df2));
  row("Основной диаметр db, мм", number(d.Db1), number(d.Db2));
  row("Нормальная толщина зуба sn, мм", number(d.Sn1), number(d.Sn2));
  row("Толщина зуба на вершине sna, мм", number(d.Sna1), number(d.Sna2));
  row("Постоянная хорда sc, мм", number(d.S_c1), number(d.S_c2));
  row("Высота до постоянной хорды hc, мм", number(d.H_c1), number(d.H_c2));
  row("Число зубьев в длине общей нормали zn", number(d.Zn1, 0), number(d.Zn2, 0));
  row("Длина общей нормали W, мм", number(d.W1), number(d.W2));
  row("  верхнее отклонение, мм", number(-d.EWms1, 4), number(-d.EWms2, 4));
  row("  нижнее отклонение, мм", number(-(d.EWms1 + d.TWm1), 4), number(-(d.EWms2 + d.TWm2), 4));
  row(balls ? "Диаметр шарика D, мм" : "Диаметр ролика D, мм", number(d.Dr1, 5), number(d.Dr2, 5));
  row(balls ? "Размер по шарикам M, мм" : "Размер по роликам M, мм", number(d.Mr1), number(d.Mr2));
  row("Наименьший коэффициент смещения xmin", number(d.Xmin1), number(d.Xmin2));
  row("Отсутствие подрезания (x ≥ xmin)", check(d.Flag_9), check(d.Flag_10));
  row("Отсутствие интерференции", check(d.Flag_11), check(d.Flag_12));
  row("Измеримость общей нормали", check(d.Flag_18), check(d.Flag_19));
  if (!d.MissingTolerances.empty()) {
    std::cout << "\nНет данных в таблицах допусков (принято 0):";
    for (const std::string& name : d.MissingTolerances) std::cout << " " << name;
    std::cout << "\n";
  }
}

}  // namespace

int geometryCommand(const Options& options) {
  GeometryArgs args;
  if (!parseArgs(options, args)) return kExitUsage;

  GearPairData data;
  data.ModuleDir = options.moduleDir;
  GeometryForm form(data);  // the windows of a call exist before the record is reset
  form.resetControls();
  ResetToDefaults(data);
  const ReadDataResult read = ReadDataFile(data, args.path);
  if (read.status == ReadStatus::Missing) {
    std::cerr << "ortwal-calc: " << args.path << ": no such file\n";
    return kExitUsage;
  }
  if (read.status != ReadStatus::Ok) {
    std::cerr << "ortwal-calc: " << args.path << ": cannot be read: " << read.error << "\n";
    return kExitUsage;
  }
  for (const std::string& w : read.warnings) std::cerr << "ortwal-calc: " << args.path << ": " << w << "\n";
  form.reflectDataFile();

  form.show();
  Refusal refusal = form.enterSecondPage();
  if (!refusal.refused()) refusal = form.calculate();
  if (refusal.refused()) {
    std::cerr << "ortwal-calc: " << args.path << ": расчет не выполняется:\n";
    for (const std::string& reason : refusal.reasons) std::cerr << "  " << ReplaceAll(reason, "\r\n", "\n  ") << "\n";
    return kExitRefused;
  }

  if (args.json) {
    JsonWriter json;
    json.beginObject().key("results").beginObject();
    WriteGeometryResultsJson(json, data);
    json.endObject().key("log").beginArray();
    for (const std::string& entry : form.log) json.value(entry);
    json.endArray().key("calcData").beginObject();
    WriteCalcDataJson(json, data);
    json.endObject().endObject();
    std::cout << json.str() << "\n";
  } else {
    printSummary(data, form, args.path);
  }

  if (args.write) {
    auto failure = WriteDataFile(data, args.path);
    if (!failure) failure = WriteCalcDataSection(data, args.path);
    if (failure) {
      std::cerr << "ortwal-calc: " << failure->message << ": " << failure->reason << "\n";
      return kExitUsage;
    }
  }
  return kExitOk;
}

}  // namespace ortwal::calc
