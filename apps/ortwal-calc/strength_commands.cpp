// `ortwal-calc strength|endurance|design FILE... [--json] [--write] [--report OUT] [--strict] [-j N]`:
// the later calculations of a call, each after the ones its window needs before it.
#include "calc_run.h"
#include "commands.h"
#include "entry/geometry_json.h"
#include "entry/strength_json.h"
#include "forms/record_adapters.h"
#include "strength/strength_types.h"
#include "summary.h"
#include "support/text.h"

namespace ortwal::calc {
namespace {

void printGeometryLog(std::ostream& out, const Session& s) {
  out << Message("Геометрический расчет, ход расчета:") << "\n";
  for (const std::string& entry : s.geometry->log) out << "  " << ReplaceAll(entry, "\r\n", "\n  ") << "\n";
}

void printStrength(std::ostream& out, const GearPairData& d) {
  out << "\n" << Message("Расчет на прочность при действии максимальной нагрузки:") << "\n";
  Row(out, "Окружная скорость V, м/с", Number(d.V));
  Row(out, "Окружная сила Ft, Н", Number(d.Fht));
  Row(out, "Коэффициенты KHβ / KFβ", Number(d.Akhb), Number(d.Akfb));
  Row(out, "Коэффициенты KHv / KFv", Number(d.Akhv), Number(d.Akfv));
  Row(out, "Коэффициенты KHα / KFα", Number(d.Akha), Number(d.Akfa));
  Row(out, "Удельная расчетная окружная сила wHt / wFt, Н/мм", Number(d.Wht), Number(d.Wfpt));
  Row(out, "Расчетное контактное напряжение σH, МПа", Number(d.Sighr));
  GearColumnsHeading(out);
  Row(out, "Твердость HB", std::to_string(d.HB_1), std::to_string(d.HB_2));
  Row(out, "Твердость HRC", std::to_string(d.HRC_1), std::to_string(d.HRC_2));
  Row(out, "Допускаемое контактное напряжение σHP, МПа", Number(d.Sigma_Hd_1), Number(d.Sigma_Hd_2));
  Row(out, "Отношение σHP / σH", Number(d.Akhp1), Number(d.Akhp2));
  Row(out, "Коэффициент формы зуба YFS", Number(d.Yfs1), Number(d.Yfs2));
  Row(out, "Расчетное напряжение изгиба σF, МПа", Number(d.Sigfp1), Number(d.Sigfp2));
  Row(out, "Допускаемое напряжение изгиба σFP, МПа", Number(d.Sigma_Fd_1), Number(d.Sigma_Fd_2));
  Row(out, "Отношение σFP / σF", Number(d.Akfp1), Number(d.Akfp2));
}

void printEndurance(std::ostream& out, const GearPairData& d) {
  out << "\n"
      << Message("Расчет на выносливость (%s передача, %s %s нагружения):",
                 {Translate(d.Irn == irPlanetar ? "планетарная" : "обычная"), std::to_string(d.Regimes.size()),
                  Translate(RussianCountForm(d.Regimes.size(), "режим", "режима", "режимов"))})
      << "\n";
  GearColumnsHeading(out);
  Row(out, "Предел выносливости по контакту σHlim, МПа", Number(d.Sigma_Hlim_1), Number(d.Sigma_Hlim_2));
  Row(out, "Предел выносливости по изгибу σFlim, МПа", Number(d.Sigma_Flim_1), Number(d.Sigma_Flim_2));
  Row(out, "Базовое число циклов по контакту NHO, млн", Number(d.ANho_1), Number(d.ANho_2));
  // A life no regime shortens is unlimited; its number in the file is a mark, not a life.
  const auto life = [](double x) { return x >= kUnlimitedLife ? Translate("не ограничена") : Number(x, 0); };
  // The unit as its list offers it in the language shown; one typed in stays as it is.
  const std::string unit = Translate(d.Measur_Res);
  Row(out, Translate("Ресурс по контакту") + ", " + unit, life(d.Lh_1), life(d.Lh_2));
  Row(out, Translate("Ресурс по изгибу") + ", " + unit, life(d.Lf_1), life(d.Lf_2));
  out << "\n  "
      << Translate("Режим   Момент (контакт / изгиб), Н·м   n1, об/мин   Циклы, млн   σH, МПа   σF1 / σF2, МПа")
      << "\n";
  for (std::size_t k = 0; k < d.Regimes.size(); ++k) {
    const LoadRegime& r = d.Regimes[k];
    const auto v = [](const std::optional<double>& x) { return x ? Number(*x) : std::string("—"); };
    out << "  " << k + 1 << ":  " << v(r.TH_K) << " / " << v(r.TH_I) << "   " << v(r.NVED) << "   " << v(r.QUANCYCLE)
        << "   " << v(r.SIGHR) << "   " << v(r.SIGFR_1) << " / " << v(r.SIGFR_2) << "\n";
  }
}

void printDesign(std::ostream& out, const GearPairData& d) {
  out << Message("Проектный расчет (%s передача):", {Translate(d.BentGear == bgBent ? "косозубая" : "прямозубая")})
      << "\n";
  Row(out, "Межосевое расстояние aw, мм", Number(d.Aw));
  Row(out, "Модуль m, мм", Number(d.Mn));
  Row(out, "Угол наклона зубьев β", AngleText(d.Betn + 0.0001));
  Row(out, "Передаточное число u", Number(d.U, 5));
  Row(out, "Окружная скорость V, м/с", Number(d.V));
  Row(out, "Допускаемые напряжения σHP / σFP, МПа", Number(d.SigmaHP), Number(d.SigmaFP));
  Row(out, "Контактное напряжение σH, МПа", Number(d.Sighr));
  GearColumnsHeading(out);
  Row(out, "Число зубьев z", std::to_string(d.Z1), std::to_string(d.Z2));
  Row(out, "Коэффициент смещения x", Number(d.X1), Number(d.X2));
  Row(out, "Ширина зубчатого венца b, мм", Number(d.B1), Number(d.B2));
  Row(out, "Напряжение изгиба σF, МПа", Number(d.Sigfp1), Number(d.Sigfp2));
  Row(out, "Отношение σHP / σH", Number(d.Akhp1), Number(d.Akhp2));
  Row(out, "Отношение σFP / σF", Number(d.Akfp1), Number(d.Akfp2));
}

int calculateStrength(Session& s) {
  if (const int status = RunGeometry(s)) return status;
  return RunStrength(s);
}

int calculateEndurance(Session& s) {
  if (const int status = calculateStrength(s)) return status;
  return RunEndurance(s);
}

// The JSON of the strength check, and with `endurance` of the lives too.
void writeStrengthJson(JsonWriter& json, const Session& s, bool endurance) {
  const GearPairData& d = s.data;
  json.key("results").beginObject();
  WriteGeometryResultsJson(json, d);
  WriteStrengthResultsJson(json, d);
  if (endurance) WriteEnduranceResultsJson(json, d);
  json.endObject();
  WriteVerdictsJson(json.key("verdicts"), endurance ? EnduranceVerdictsOf(d) : StrengthVerdictsOf(d), endurance);
  if (endurance) WriteRegimesJson(json.key("regimes"), d);
  json.key("geometryLog").beginArray();
  for (const std::string& entry : s.geometry->log) json.value(entry);
  json.endArray().key("geometryFindings");
  WriteFindingsJson(json, s.geometry->findings);
  WriteHostMaterialRecordsJson(json.key("materialRecords"), d);
}

void writeDesignJson(JsonWriter& json, const Session& s) {
  json.key("results").beginObject();
  WriteDesignResultsJson(json, s.data);
  json.endObject();
  WriteVerdictsJson(json.key("verdicts"), DesignVerdictsOf(s.data), false);
  WriteHostMaterialRecordsJson(json.key("materialRecords"), s.data);
}

// The proposal goes in as the geometric calculation's input, as the design
// window's "Принять в геометрию" puts it, so that `geometry` calculates it.
int writeDesign(Session& s) {
  s.design->siWriteDataClick();
  s.design->takeIntoGeometry();
  return WriteSession(s);
}

const CalcCommand kStrength = {
    "strength",
    calculateStrength,
    [](JsonWriter& json, const Session& s) { writeStrengthJson(json, s, false); },
    [](Session& s) {
      printGeometryLog(s.out, s);
      printStrength(s.out, s.data);
      VerdictLines(s.out, StrengthVerdictsOf(s.data), false);
    },
    WriteSession,
    [](const Session& s) { return !StrengthVerdictsOf(s.data).allHold(); },
    ReportKind::Strength,
};

const CalcCommand kEndurance = {
    "endurance",
    calculateEndurance,
    [](JsonWriter& json, const Session& s) { writeStrengthJson(json, s, true); },
    [](Session& s) {
      printGeometryLog(s.out, s);
      printStrength(s.out, s.data);
      printEndurance(s.out, s.data);
      VerdictLines(s.out, EnduranceVerdictsOf(s.data), true);
    },
    WriteSession,
    [](const Session& s) { return !EnduranceVerdictsOf(s.data).allHold(); },
    ReportKind::Endurance,
};

const CalcCommand kDesign = {
    "design",
    RunDesign,
    writeDesignJson,
    [](Session& s) {
      printDesign(s.out, s.data);
      VerdictLines(s.out, DesignVerdictsOf(s.data), false);
    },
    writeDesign,
    [](const Session& s) { return !DesignVerdictsOf(s.data).allHold(); },
    ReportKind::Design,
};

}  // namespace

int strengthCommand(const Options& options) { return RunCalcCommand(kStrength, options); }

int enduranceCommand(const Options& options) { return RunCalcCommand(kEndurance, options); }

int designCommand(const Options& options) { return RunCalcCommand(kDesign, options); }

}  // namespace ortwal::calc
