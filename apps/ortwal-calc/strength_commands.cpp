// `ortwal-calc strength|endurance|design FILE [--json] [--write] [--report OUT]`:
// the later calculations of a call, each after the ones its window needs before it.
#include <iostream>

#include "commands.h"
#include "entry/geometry_json.h"
#include "entry/strength_json.h"
#include "forms/record_adapters.h"
#include "report_output.h"
#include "session.h"
#include "summary.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

void printGeometryLog(const Session& s) {
  std::cout << "Геометрический расчет, ход расчета:\n";
  for (const std::string& entry : s.geometry->log) std::cout << "  " << ReplaceAll(entry, "\r\n", "\n  ") << "\n";
}

void printStrength(const GearPairData& d) {
  std::cout << "\nРасчет на прочность при действии максимальной нагрузки:\n";
  Row("Окружная скорость V, м/с", Number(d.V));
  Row("Окружная сила Ft, Н", Number(d.Fht));
  Row("Коэффициенты KHβ / KFβ", Number(d.Akhb), Number(d.Akfb));
  Row("Коэффициенты KHv / KFv", Number(d.Akhv), Number(d.Akfv));
  Row("Коэффициенты KHα / KFα", Number(d.Akha), Number(d.Akfa));
  Row("Удельная расчетная окружная сила wHt / wFt, Н/мм", Number(d.Wht), Number(d.Wfpt));
  Row("Расчетное контактное напряжение σH, МПа", Number(d.Sighr));
  GearColumnsHeading();
  Row("Твердость HB", std::to_string(d.HB_1), std::to_string(d.HB_2));
  Row("Твердость HRC", std::to_string(d.HRC_1), std::to_string(d.HRC_2));
  Row("Допускаемое контактное напряжение σHP, МПа", Number(d.Sigma_Hd_1), Number(d.Sigma_Hd_2));
  Row("Отношение σHP / σH", Number(d.Akhp1), Number(d.Akhp2));
  Row("Коэффициент формы зуба YFS", Number(d.Yfs1), Number(d.Yfs2));
  Row("Расчетное напряжение изгиба σF, МПа", Number(d.Sigfp1), Number(d.Sigfp2));
  Row("Допускаемое напряжение изгиба σFP, МПа", Number(d.Sigma_Fd_1), Number(d.Sigma_Fd_2));
  Row("Отношение σFP / σF", Number(d.Akfp1), Number(d.Akfp2));
}

// "режим", "режима" or "режимов" as the count before it asks.
const char* RegimeWord(std::size_t count) {
  const std::size_t lastTwo = count % 100, last = count % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return "режимов";
  if (last == 1) return "режим";
  if (last >= 2 && last <= 4) return "режима";
  return "режимов";
}

void printEndurance(const GearPairData& d) {
  std::cout << "\nРасчет на выносливость (" << (d.Irn == irPlanetar ? "планетарная" : "обычная") << " передача, "
            << d.Regimes.size() << " " << RegimeWord(d.Regimes.size()) << " нагружения):\n";
  GearColumnsHeading();
  Row("Предел выносливости по контакту σHlim, МПа", Number(d.Sigma_Hlim_1), Number(d.Sigma_Hlim_2));
  Row("Предел выносливости по изгибу σFlim, МПа", Number(d.Sigma_Flim_1), Number(d.Sigma_Flim_2));
  Row("Базовое число циклов по контакту NHO, млн", Number(d.ANho_1), Number(d.ANho_2));
  Row("Ресурс по контакту, " + d.Measur_Res, Number(d.Lh_1, 0), Number(d.Lh_2, 0));
  Row("Ресурс по изгибу, " + d.Measur_Res, Number(d.Lf_1, 0), Number(d.Lf_2, 0));
  std::cout << "\n  Режим   Момент (контакт / изгиб), Н*м   n1, об/мин   Циклы, млн   σH, МПа   σF1 / σF2, МПа\n";
  for (std::size_t k = 0; k < d.Regimes.size(); ++k) {
    const LoadRegime& r = d.Regimes[k];
    const auto v = [](const std::optional<double>& x) { return x ? Number(*x) : std::string("—"); };
    std::cout << "  " << k + 1 << ":  " << v(r.TH_K) << " / " << v(r.TH_I) << "   " << v(r.NVED) << "   "
              << v(r.QUANCYCLE) << "   " << v(r.SIGHR) << "   " << v(r.SIGFR_1) << " / " << v(r.SIGFR_2) << "\n";
  }
}

void printDesign(const GearPairData& d) {
  std::cout << "Проектный расчет (" << (d.BentGear == bgBent ? "косозубая" : "прямозубая") << " передача):\n";
  Row("Межосевое расстояние aw, мм", Number(d.Aw));
  Row("Модуль m, мм", Number(d.Mn));
  Row("Угол наклона зубьев β", AngleText(d.Betn + 0.0001));
  Row("Передаточное число u", Number(d.U, 5));
  Row("Окружная скорость V, м/с", Number(d.V));
  Row("Допускаемые напряжения σHP / σFP, МПа", Number(d.SigmaHP), Number(d.SigmaFP));
  Row("Контактное напряжение σH, МПа", Number(d.Sighr));
  GearColumnsHeading();
  Row("Число зубьев z", std::to_string(d.Z1), std::to_string(d.Z2));
  Row("Коэффициент смещения x", Number(d.X1), Number(d.X2));
  Row("Ширина зубчатого венца b, мм", Number(d.B1), Number(d.B2));
  Row("Напряжение изгиба σF, МПа", Number(d.Sigfp1), Number(d.Sigfp2));
  Row("Отношение σHP / σH", Number(d.Akhp1), Number(d.Akhp2));
  Row("Отношение σFP / σF", Number(d.Akfp1), Number(d.Akfp2));
}

enum class Stage { Strength, Endurance };

int strengthOrEndurance(const char* name, Stage stage, const Options& options) {
  CalcArgs args;
  if (!ParseCalcArgs(name, options, args)) return kExitUsage;
  Session s;
  s.json = args.json;
  if (const int status = OpenSession(options, args.path, s)) return status;
  if (const int status = RunGeometry(s, args.path)) return status;
  if (const int status = RunStrength(s, args.path)) return status;
  if (stage == Stage::Endurance)
    if (const int status = RunEndurance(s, args.path)) return status;

  const GearPairData& d = s.data;
  const Verdicts verdicts = stage == Stage::Endurance ? EnduranceVerdictsOf(d) : StrengthVerdictsOf(d);
  if (args.json) {
    JsonWriter json;
    json.beginObject().key("results").beginObject();
    WriteGeometryResultsJson(json, d);
    WriteStrengthResultsJson(json, d);
    if (stage == Stage::Endurance) WriteEnduranceResultsJson(json, d);
    json.endObject();
    WriteVerdictsJson(json.key("verdicts"), verdicts, stage == Stage::Endurance);
    if (stage == Stage::Endurance) WriteRegimesJson(json.key("regimes"), d);
    json.key("geometryLog").beginArray();
    for (const std::string& entry : s.geometry->log) json.value(entry);
    json.endArray().key("geometryFindings");
    WriteFindingsJson(json, s.geometry->findings);
    WriteHostMaterialRecordsJson(json.key("materialRecords"), d);
    WriteWarningsJson(json, s);
    json.endObject();
    std::cout << json.str() << "\n";
  } else {
    printGeometryLog(s);
    printStrength(d);
    if (stage == Stage::Endurance) printEndurance(d);
    VerdictLines(verdicts, stage == Stage::Endurance);
  }
  if (args.write)
    if (const int status = WriteSession(s, args.path)) return status;
  if (!args.report.empty())
    if (const int status = WriteReportFile(d, stage == Stage::Endurance ? ReportKind::Endurance : ReportKind::Strength,
                                           args.report))
      return status;
  return args.strict && !verdicts.allHold() ? kExitCheckFailed : kExitOk;
}

}  // namespace

int strengthCommand(const Options& options) { return strengthOrEndurance("strength", Stage::Strength, options); }

int enduranceCommand(const Options& options) { return strengthOrEndurance("endurance", Stage::Endurance, options); }

int designCommand(const Options& options) {
  CalcArgs args;
  if (!ParseCalcArgs("design", options, args)) return kExitUsage;
  Session s;
  s.json = args.json;
  if (const int status = OpenSession(options, args.path, s)) return status;
  if (const int status = RunDesign(s, args.path)) return status;
  const GearPairData& d = s.data;
  const Verdicts verdicts = DesignVerdictsOf(d);
  if (args.json) {
    JsonWriter json;
    json.beginObject().key("results").beginObject();
    WriteDesignResultsJson(json, d);
    json.endObject();
    WriteVerdictsJson(json.key("verdicts"), verdicts, false);
    WriteHostMaterialRecordsJson(json.key("materialRecords"), d);
    WriteWarningsJson(json, s);
    json.endObject();
    std::cout << json.str() << "\n";
  } else {
    printDesign(d);
    VerdictLines(verdicts, false);
  }
  if (args.write) {
    // The proposal goes in as the geometric calculation's input, as the design
    // window's "Принять в геометрию" puts it, so that `geometry` calculates it.
    s.design->siWriteDataClick();
    s.design->takeIntoGeometry();
    if (const int status = WriteSession(s, args.path)) return status;
  }
  if (!args.report.empty())
    if (const int status = WriteReportFile(d, ReportKind::Design, args.report)) return status;
  return args.strict && !verdicts.allHold() ? kExitCheckFailed : kExitOk;
}

}  // namespace ortwal::calc
