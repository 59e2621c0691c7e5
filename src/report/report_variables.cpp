// Report variables: one table of name → value per group of quantities, and
// for each report the groups it prints.
#include "report/report_variables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "entry/tooth_form_record.h"
#include "forms/gear_view.h"
#include "forms/inspection_form.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "model/numeric.h"
#include "strength/strength_types.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

using D = GearPairData;
using Handler = ReportValue (*)(const D&);

struct Variable {
  std::string_view name;
  Handler value;
};
using Table = std::span<const Variable>;

// --- Value forms. Each returns the variable's value, so a table entry is one
// lambda over the record.

ReportValue text(std::string s) { return s; }
ReportValue whole(long long n) { return n; }
ReportValue real(double x) { return x; }

/// x rounded to d decimals, no blanks (the T form; a width would only pad).
ReportValue fixed(double x, int d) { return DisplayNumber(FixedText(x, 0, d)); }

/// x with d decimals right-aligned with blanks in w characters (the F form).
ReportValue aligned(double x, int w, int d) { return DisplayNumber(PaddedFixedText(x, w, d)); }

/// A limit deviation: four decimals, "+" before a value that is positive
/// after rounding (a deviation that rounds to zero prints without a sign).
std::string deviationText(double x) {
  std::string t = FixedText(x, 0, 4);
  const bool zero = t.find_first_not_of("0.") == std::string::npos;
  return DisplayNumber((x > 0 && !zero) ? "+" + t : t);
}
ReportValue deviation(double x) { return deviationText(x); }

/// An input angle in degrees. A typed value of degrees, minutes and seconds is
/// stored as a double that may lie a hair below the typed second, and the
/// seconds are cut, not rounded: 0.0001° (0.36") lifts it back first.
ReportValue inputAngle(double degrees) { return AngleText(degrees + 0.0001); }

/// A computed angle in radians: printed as it is, its cut seconds are true.
ReportValue computedAngle(double radians) { return AngleText(radians * 180 / std::numbers::pi); }

/// A quality check. Untranslated, both forms are eleven characters, so a column
/// of them lines up in a fixed-pitch print.
ReportValue check(bool holds) {
  return holds ? "  " + Translate("выполнено") : Translate("не") + Translate("выполнено");
}

ReportValue trimmed(const std::string& s) { return TrimBlanks(s); }

/// The hardness as the windows take it, with its scale: HRC up to 100, HB
/// above ("270 HB", "45 HRC"); the HRC alone where no hardness was entered.
ReportValue hardness(int32_t entered, int32_t hrc) {
  if (entered <= 0) return std::to_string(hrc) + " HRC";
  return std::to_string(entered) + (entered <= 100 ? " HRC" : " HB");
}

// --- Per-gear values that depend on the generating tool. A hob is a rack-type
// tool: it prints as a rack, and only a shaper cutter has teeth and a shift.

bool shaperCut(const D& d, int gear) { return Gear(d, gear).KindOfProcess == kpGearShaperCutter; }

// The generating tool in words: "рейка", "червячная фреза", "долбяк".
/// A life in the unit of the base life; "не ограничена" when no regime damages the teeth.
ReportValue life(double x) { return x >= kUnlimitedLife ? text(Translate("не ограничена")) : fixed(x, 0); }

ReportValue toolKind(const D& d, int gear) { return text(Translate(ListText(Gear(d, gear).KindOfProcess))); }
ReportValue cutterTeeth(const D& d, int gear) { return shaperCut(d, gear) ? whole(Gear(d, gear).Zo) : text("--"); }
ReportValue cutterShift(const D& d, int gear) { return shaperCut(d, gear) ? fixed(Gear(d, gear).Xo, 3) : text("--"); }

// --- The groups. The strength and the endurance reports print the same data
// of the pair: kTeeth, kRackAndTools and kMaterials.

/// The pair's teeth, in every report.
const Variable kTeeth[] = {
    {"Z1", [](const D& d) { return whole(d.Z1); }},
    {"Z2", [](const D& d) { return whole(d.Z2); }},
    {"Mn", [](const D& d) { return fixed(d.Mn, 3); }},
    {"Betn", [](const D& d) { return inputAngle(d.Betn); }},
    {"B1", [](const D& d) { return fixed(d.B1, 3); }},
    {"B2", [](const D& d) { return fixed(d.B2, 3); }},
    {"X1", [](const D& d) { return fixed(d.X1, 3); }},
    {"X2", [](const D& d) { return fixed(d.X2, 3); }},
    {"Gear_Step_1", [](const D& d) { return trimmed(d.DegreeOfAccuracy_1); }},
    {"Gear_Step_2", [](const D& d) { return trimmed(d.DegreeOfAccuracy_2); }},
};

/// Basic rack and generating tools: geometry, strength and endurance reports.
const Variable kRackAndTools[] = {
    {"Betn_Value", [](const D& d) { return real(d.Betn); }},
    {"Alfn", [](const D& d) { return inputAngle(d.Alfn); }},
    {"Ha", [](const D& d) { return fixed(d.Ha, 3); }},
    {"C", [](const D& d) { return fixed(d.C, 3); }},
    {"Rof", [](const D& d) { return fixed(d.Rof, 3); }},
    {"KindOfProcess_1", [](const D& d) { return toolKind(d, 1); }},
    {"KindOfProcess_2", [](const D& d) { return toolKind(d, 2); }},
    // Condition of the shaper cutter's rows: either gear cut by one.
    {"ShaperCut", [](const D& d) { return text(shaperCut(d, 1) || shaperCut(d, 2) ? "1" : ""); }},
    {"Zo1", [](const D& d) { return cutterTeeth(d, 1); }},
    {"Xo1", [](const D& d) { return cutterShift(d, 1); }},
    {"Zo2", [](const D& d) { return cutterTeeth(d, 2); }},
    {"Xo2", [](const D& d) { return cutterShift(d, 2); }},
};

/// Arrangement scheme, materials and hardness: strength, endurance and design.
const Variable kMaterials[] = {
    {"Typ_Gear", [](const D& d) { return whole(d.Typ_Gear); }},
    {"Mater_Gears_1", [](const D& d) { return text(d.Mater_Gears_1); }},
    {"Mater_Gears_2", [](const D& d) { return text(d.Mater_Gears_2); }},
    {"HRC_1", [](const D& d) { return hardness(d.HRCHB_1, d.HRC_1); }},
    {"HRC_2", [](const D& d) { return hardness(d.HRCHB_2, d.HRC_2); }},
};

/// Load and stresses of the check at maximum load: strength and design reports.
const Variable kMaxLoad[] = {
    {"Th", [](const D& d) { return aligned(d.Th, 10, 3); }},
    {"NVed", [](const D& d) { return aligned(d.NVed, 10, 3); }},
    {"Sighr", [](const D& d) { return aligned(d.Sighr, 8, 3); }},
    {"Akhp1", [](const D& d) { return aligned(d.Akhp1, 8, 3); }},
    {"Akhp2", [](const D& d) { return aligned(d.Akhp2, 8, 3); }},
    {"Sigfp1", [](const D& d) { return aligned(d.Sigfp1, 8, 3); }},
    {"Sigfp2", [](const D& d) { return aligned(d.Sigfp2, 8, 3); }},
    {"Akfp1", [](const D& d) { return aligned(d.Akfp1, 8, 3); }},
    {"Akfp2", [](const D& d) { return aligned(d.Akfp2, 8, 3); }},
};

// A limit deviation of the common normal, or "нет данных" when the tolerances
// it rests on came from no table.
ReportValue normalDeviation(const D& d, int i, bool upper) {
  const MissingDeviations missing = DeviationsWithoutData(d);
  if (upper ? missing.wUp[i] : missing.wDown[i]) return text(NoDataText());
  const GearDeviations& g = RecordDeviations(d).gear[i];
  return deviation(upper ? g.W_DopuskUp : g.W_DopuskDown);
}

const Variable kGeometry[] = {
    {"U", [](const D& d) { return fixed(d.U, 5); }},
    {"Aw", [](const D& d) { return fixed(d.Aw, 3); }},
    {"D1", [](const D& d) { return fixed(d.D1, 3); }},
    {"D2", [](const D& d) { return fixed(d.D2, 3); }},
    {"Da1", [](const D& d) { return fixed(d.Da1, 3); }},
    {"Da2", [](const D& d) { return fixed(d.Da2, 3); }},
    {"Df1", [](const D& d) { return fixed(d.Df1, 3); }},
    {"Df2", [](const D& d) { return fixed(d.Df2, 3); }},
    {"Dw1", [](const D& d) { return fixed(d.Dw1, 3); }},
    {"Dw2", [](const D& d) { return fixed(d.Dw2, 3); }},
    {"Alftw", [](const D& d) { return computedAngle(d.Alftw); }},
    {"S_c1", [](const D& d) { return fixed(d.S_c1, 3); }},
    {"S_c2", [](const D& d) { return fixed(d.S_c2, 3); }},
    {"H_c1", [](const D& d) { return fixed(d.H_c1, 3); }},
    {"H_c2", [](const D& d) { return fixed(d.H_c2, 3); }},
    {"Ros1", [](const D& d) { return fixed(d.Ros1, 3); }},
    {"Ros2", [](const D& d) { return fixed(d.Ros2, 3); }},
    {"Rop1", [](const D& d) { return fixed(d.Rop1, 3); }},
    {"Rop2", [](const D& d) { return fixed(d.Rop2, 3); }},
    // Flag 17 does not exist; flags 20 and 21 (tip cut by the shaper cutter) go to the log only.
    {"Flag_1", [](const D& d) { return check(d.Flag_1); }},
    {"Flag_2", [](const D& d) { return check(d.Flag_2); }},
    {"Flag_3", [](const D& d) { return check(d.Flag_3); }},
    {"Flag_4", [](const D& d) { return check(d.Flag_4); }},
    {"Flag_5", [](const D& d) { return check(d.Flag_5); }},
    {"Flag_6", [](const D& d) { return check(d.Flag_6); }},
    {"Flag_7", [](const D& d) { return check(d.Flag_7); }},
    {"Flag_8", [](const D& d) { return check(d.Flag_8); }},
    {"Flag_9", [](const D& d) { return check(d.Flag_9); }},
    {"Flag_10", [](const D& d) { return check(d.Flag_10); }},
    {"Flag_11", [](const D& d) { return check(d.Flag_11); }},
    {"Flag_12", [](const D& d) { return check(d.Flag_12); }},
    {"Flag_13", [](const D& d) { return check(d.Flag_13); }},
    {"Flag_14", [](const D& d) { return check(d.Flag_14); }},
    {"Flag_15", [](const D& d) { return check(d.Flag_15); }},
    {"Flag_16", [](const D& d) { return check(d.Flag_16); }},
    {"Flag_18", [](const D& d) { return check(d.Flag_18); }},
    {"Flag_19", [](const D& d) { return check(d.Flag_19); }},
    {"Zn1", [](const D& d) { return fixed(d.Zn1, 0); }},
    {"Zn2", [](const D& d) { return fixed(d.Zn2, 0); }},
    {"W1", [](const D& d) { return fixed(d.W1, 3); }},
    {"W2", [](const D& d) { return fixed(d.W2, 3); }},
    {"W1_DopuskUp", [](const D& d) { return normalDeviation(d, 0, true); }},
    {"W2_DopuskUp", [](const D& d) { return normalDeviation(d, 1, true); }},
    {"W1_DopuskDown", [](const D& d) { return normalDeviation(d, 0, false); }},
    {"W2_DopuskDown", [](const D& d) { return normalDeviation(d, 1, false); }},
    {"Row1", [](const D& d) { return fixed(d.Row1, 3); }},
    {"Row2", [](const D& d) { return fixed(d.Row2, 3); }},
    {"Roa1", [](const D& d) { return fixed(d.Roa1, 3); }},
    {"Roa2", [](const D& d) { return fixed(d.Roa2, 3); }},
    {"Wb1", [](const D& d) { return fixed(d.Wb1, 3); }},
    {"Wb2", [](const D& d) { return fixed(d.Wb2, 3); }},
    {"Dr1", [](const D& d) { return fixed(d.Dr1, 5); }},
    {"Dr2", [](const D& d) { return fixed(d.Dr2, 5); }},
    {"AlfD1", [](const D& d) { return computedAngle(d.AlfD1); }},
    {"AlfD2", [](const D& d) { return computedAngle(d.AlfD2); }},
    {"Dd1", [](const D& d) { return fixed(d.Dd1, 3); }},
    {"Dd2", [](const D& d) { return fixed(d.Dd2, 3); }},
    // A helical pair is measured over balls, a spur pair over rollers.
    {"Rolikam", [](const D& d) { return text(Translate(d.Betn > 0 ? "шарикам" : "роликам")); }},
    {"Rolika", [](const D& d) { return text(Translate(d.Betn > 0 ? "шарика" : "ролика")); }},
    {"Rom1", [](const D& d) { return fixed(d.Rom1, 3); }},
    {"Rom2", [](const D& d) { return fixed(d.Rom2, 3); }},
    {"Mr1", [](const D& d) { return fixed(d.Mr1, 3); }},
    {"Mr2", [](const D& d) { return fixed(d.Mr2, 3); }},
    {"Sn1", [](const D& d) { return fixed(d.Sn1, 3); }},
    {"Sn2", [](const D& d) { return fixed(d.Sn2, 3); }},
    {"Xmin1", [](const D& d) { return fixed(d.Xmin1, 3); }},
    {"Xmin2", [](const D& d) { return fixed(d.Xmin2, 3); }},
    {"Rol1", [](const D& d) { return fixed(d.Rol1, 3); }},
    {"Rol2", [](const D& d) { return fixed(d.Rol2, 3); }},
    {"Sna1", [](const D& d) { return fixed(d.Sna1, 3); }},
    {"Sna2", [](const D& d) { return fixed(d.Sna2, 3); }},
    {"Epsv", [](const D& d) { return fixed(d.Epsv, 3); }},
};

// The diameter at which the involute of the generated tooth form begins (above
// the fillet, or where an undercut cuts it), mm; 0 when the tool makes no form.
double drawnInvoluteStart(const D& d, int gear) {
  const ToothForm form = GenerateToothForm(ToothFormInputFromRecord(d, gear));
  return form.ok() ? 2 * form.involuteStartRadius_mm : 0;
}

/// A value's text, noted when the designer gave the value.
ReportValue noted(std::string t, bool given) { return given ? t + " (" + Translate("задано пользователем") + ")" : t; }

/// A tolerance in mm with four decimals, noted when the designer gave it;
/// "нет данных" when the tables lack it.
ReportValue tolerance(bool absent, double x, bool given) {
  return absent ? text(NoDataText()) : noted(DisplayNumber(FixedText(x, 0, 4)), given);
}

/// A deviation as the report prints it, noted when the designer gave it;
/// "нет данных" when the tables lack what it rests on.
ReportValue limit(bool absent, double x, bool given = false) {
  return absent ? text(NoDataText()) : noted(deviationText(x), given);
}

/// A table's term of EWms; none when the designer gave EWms itself.
ReportValue term(const D& d, int gear, const char* quantity, double x) {
  if (gear == 1 ? d.EWms1_Given : d.EWms2_Given) return text("—");
  return ToleranceMissing(d, quantity, gear) ? text(NoDataText()) : fixed(x, 4);
}

const Variable kGeometryOwn[] = {
    {"MissingTolerances", [](const D& d) { return text(MissingTolerancesNote(d)); }},
    {"ApproximateTolerances",
     [](const D& d) {
       return text(d.ApproximateTolerances
                       ? Translate("Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md")
                       : "");
     }},
    {"Aw_DopuskUp", [](const D& d) { return limit(DeviationsWithoutData(d).awUp, RecordDeviations(d).Aw_DopuskUp); }},
    {"Aw_DopuskDown",
     [](const D& d) {
       return limit(DeviationsWithoutData(d).awDown, RecordDeviations(d).Aw_DopuskDown, d.EaLow_Given);
     }},
    {"EWmsI1", [](const D& d) { return term(d, 1, "EWms", d.EWmsI1); }},
    {"EWmsI2", [](const D& d) { return term(d, 2, "EWms", d.EWmsI2); }},
    {"EWmsII1", [](const D& d) { return term(d, 1, "EWmsII", d.EWmsII1); }},
    {"EWmsII2", [](const D& d) { return term(d, 2, "EWmsII", d.EWmsII2); }},
    {"EWms1", [](const D& d) { return tolerance(DeviationsWithoutData(d).wUp[0], d.EWms1, d.EWms1_Given); }},
    {"EWms2", [](const D& d) { return tolerance(DeviationsWithoutData(d).wUp[1], d.EWms2, d.EWms2_Given); }},
    {"TWm1", [](const D& d) { return tolerance(ToleranceMissing(d, "TWm", 1), d.TWm1, d.TWm1_Given); }},
    {"TWm2", [](const D& d) { return tolerance(ToleranceMissing(d, "TWm", 2), d.TWm2, d.TWm2_Given); }},
    // The values the figure of the pair in mesh shows.
    {"Epsa", [](const D& d) { return fixed(d.Epsa, 3); }},
    {"Epsb", [](const D& d) { return fixed(d.Epsb, 3); }},
    {"Aref", [](const D& d) { return fixed(d.Aref, 3); }},
    {"Db1", [](const D& d) { return fixed(d.Db1, 3); }},
    {"Db2", [](const D& d) { return fixed(d.Db2, 3); }},
    {"Pbt", [](const D& d) { return fixed(std::numbers::pi * d.Mn * std::cos(d.Alft) / CosD(d.Betn), 3); }},
    {"LineOfAction", [](const D& d) { return fixed(d.Aw * std::sin(d.Alftw), 3); }},
    {"ActiveLine", [](const D& d) { return fixed(d.Roa1 - d.Rop1, 3); }},
    {"Dl1", [](const D& d) { return fixed(drawnInvoluteStart(d, 1), 3); }},
    {"Dl2", [](const D& d) { return fixed(drawnInvoluteStart(d, 2), 3); }},
};

// --- The inspection block: the sizes the inspection window measured, and
// what follows from them. A cell of a size not measured is a dash; a section
// title is empty, and its block left out, when the section has nothing.

std::optional<InspectionResults> inspection(const D& d) {
  if (d.Inspection.empty()) return std::nullopt;
  InspectionOutcome outcome = Inspect(InspectionInputFromRecord(d));
  if (!outcome.inspected()) return std::nullopt;
  return std::move(outcome.results);
}

const std::optional<SizeInspection>& sizeOf(const InspectionResults& r, int gear, SizeKind kind) {
  const GearInspection& g = r.gears[gear - 1];
  return kind == SizeKind::normal ? g.normal : g.rollers;
}

std::string mm4(double x) { return InspectionNumber(x); }
std::string limitsCell(const SizeInspection& s, SizeKind) {
  return mm4(s.nominal + s.lower) + " … " + mm4(s.nominal + s.upper);
}
std::string measuredCell(const SizeInspection& s, SizeKind) { return mm4(s.measured); }
std::string nominalCell(const SizeInspection& s, SizeKind) { return mm4(s.nominal); }
std::string shiftCell(const SizeInspection& s, SizeKind) { return mm4(s.X); }
std::string thicknessCell(const SizeInspection& s, SizeKind) { return std::get<std::string>(deviation(s.deltaSn)); }
std::string chordCell(const SizeInspection& s, SizeKind) {
  return mm4(s.equivalent.S_c) + " / " + mm4(s.equivalent.H_c);
}
// The spanned teeth or the roller, and the other instrument's size of the same tooth.
std::string elementCell(const SizeInspection& s, SizeKind kind) {
  return kind == SizeKind::normal ? FixedText(s.equivalent.Zn, 0, 0) : DisplayNumber(FixedText(s.equivalent.Dr, 0, 5));
}
std::string otherSizeCell(const SizeInspection& s, SizeKind kind) {
  return mm4(kind == SizeKind::normal ? s.equivalent.M : s.equivalent.W);
}

using Cell = std::string (*)(const SizeInspection&, SizeKind);

template <int gear, SizeKind kind, Cell cell>
ReportValue sizeCell(const D& d) {
  const auto r = inspection(d);
  if (!r || !sizeOf(*r, gear, kind)) return text("—");
  return text(cell(*sizeOf(*r, gear, kind), kind));
}

template <SizeKind kind>
ReportValue sectionTitle(const D& d) {
  const auto r = inspection(d);
  if (!r || (!sizeOf(*r, 1, kind) && !sizeOf(*r, 2, kind))) return text("");
  if (kind == SizeKind::normal) return text(Translate("По длине общей нормали"));
  return text(Translate(d.Betn > 0 ? "По размеру по шарикам" : "По размеру по роликам"));
}

ReportValue backlashCell(const D& d, std::string (*cell)(const BacklashInspection&)) {
  const auto r = inspection(d);
  return text(r && r->backlash ? cell(*r->backlash) : std::string("—"));
}

constexpr SizeKind kW = SizeKind::normal, kM = SizeKind::rollers;

const Variable kInspection[] = {
    {"InspectionTitle",
     [](const D& d) { return text(inspection(d) ? Translate("Контроль размеров изготовленных колес") : ""); }},
    {"InspectionNormalTitle", sectionTitle<kW>},
    {"InspZn1", sizeCell<1, kW, elementCell>},
    {"InspZn2", sizeCell<2, kW, elementCell>},
    {"InspW1", sizeCell<1, kW, measuredCell>},
    {"InspW2", sizeCell<2, kW, measuredCell>},
    {"InspWNominal1", sizeCell<1, kW, nominalCell>},
    {"InspWNominal2", sizeCell<2, kW, nominalCell>},
    {"InspWLimits1", sizeCell<1, kW, limitsCell>},
    {"InspWLimits2", sizeCell<2, kW, limitsCell>},
    {"InspWX1", sizeCell<1, kW, shiftCell>},
    {"InspWX2", sizeCell<2, kW, shiftCell>},
    {"InspWDeltaSn1", sizeCell<1, kW, thicknessCell>},
    {"InspWDeltaSn2", sizeCell<2, kW, thicknessCell>},
    {"InspWM1", sizeCell<1, kW, otherSizeCell>},
    {"InspWM2", sizeCell<2, kW, otherSizeCell>},
    {"InspWChord1", sizeCell<1, kW, chordCell>},
    {"InspWChord2", sizeCell<2, kW, chordCell>},
    {"InspWVerdict1", sizeCell<1, kW, SizeVerdictText>},
    {"InspWVerdict2", sizeCell<2, kW, SizeVerdictText>},
    {"InspectionRollersTitle", sectionTitle<kM>},
    {"InspDr1", sizeCell<1, kM, elementCell>},
    {"InspDr2", sizeCell<2, kM, elementCell>},
    {"InspM1", sizeCell<1, kM, measuredCell>},
    {"InspM2", sizeCell<2, kM, measuredCell>},
    {"InspMNominal1", sizeCell<1, kM, nominalCell>},
    {"InspMNominal2", sizeCell<2, kM, nominalCell>},
    {"InspMLimits1", sizeCell<1, kM, limitsCell>},
    {"InspMLimits2", sizeCell<2, kM, limitsCell>},
    {"InspMX1", sizeCell<1, kM, shiftCell>},
    {"InspMX2", sizeCell<2, kM, shiftCell>},
    {"InspMDeltaSn1", sizeCell<1, kM, thicknessCell>},
    {"InspMDeltaSn2", sizeCell<2, kM, thicknessCell>},
    {"InspMW1", sizeCell<1, kM, otherSizeCell>},
    {"InspMW2", sizeCell<2, kM, otherSizeCell>},
    {"InspMChord1", sizeCell<1, kM, chordCell>},
    {"InspMChord2", sizeCell<2, kM, chordCell>},
    {"InspMVerdict1", sizeCell<1, kM, SizeVerdictText>},
    {"InspMVerdict2", sizeCell<2, kM, SizeVerdictText>},
    {"InspectionBacklashTitle",
     [](const D& d) {
       const auto r = inspection(d);
       return text(r && r->backlash ? Translate("Боковой зазор передачи") : "");
     }},
    {"InspAw", [](const D& d) { return backlashCell(d, [](const BacklashInspection& b) { return mm4(b.Aw); }); }},
    {"InspJnThickness",
     [](const D& d) { return backlashCell(d, [](const BacklashInspection& b) { return mm4(b.fromThickness); }); }},
    {"InspJnCentre",
     [](const D& d) { return backlashCell(d, [](const BacklashInspection& b) { return mm4(b.fromCentreDistance); }); }},
    {"InspJn", [](const D& d) { return backlashCell(d, [](const BacklashInspection& b) { return mm4(b.jn); }); }},
    {"InspJnVerdict", [](const D& d) { return backlashCell(d, BacklashVerdictText); }},
};

const Variable kStrength[] = {
    {"V", [](const D& d) { return aligned(d.V, 8, 3); }},
    {"Akhb", [](const D& d) { return aligned(d.Akhb, 8, 3); }},
    {"Whv", [](const D& d) { return aligned(d.Whv, 8, 3); }},
    {"Akhv", [](const D& d) { return aligned(d.Akhv, 8, 3); }},
    {"Fht", [](const D& d) { return aligned(d.Fht, 10, 3); }},
    {"Wht", [](const D& d) { return aligned(d.Wht, 8, 3); }},
    {"Sigma_Hd1", [](const D& d) { return aligned(d.Sigma_Hd_1, 8, 3); }},
    {"Sigma_Hd2", [](const D& d) { return aligned(d.Sigma_Hd_2, 8, 3); }},
    {"Akfb", [](const D& d) { return aligned(d.Akfb, 8, 3); }},
    {"Wfv", [](const D& d) { return aligned(d.Wfv, 8, 3); }},
    {"Akfv", [](const D& d) { return aligned(d.Akfv, 8, 3); }},
    {"Fft", [](const D& d) { return aligned(d.Fft, 10, 3); }},
    {"Wfpt", [](const D& d) { return aligned(d.Wfpt, 8, 3); }},
    {"Sigma_Fd1", [](const D& d) { return aligned(d.Sigma_Fd_1, 8, 3); }},
    {"Sigma_Fd2", [](const D& d) { return aligned(d.Sigma_Fd_2, 8, 3); }},
};

// The verdict texts of a check, by criterion and gear.
template <Verdicts (*Judge)(const D&), bool Life>
ReportValue verdict(const D& d, VerdictKind kind, int gear) {
  const Verdicts v = Judge(d);
  return text(VerdictText(kind, Life, kind == VerdictKind::contact ? v.contact[gear - 1] : v.bending[gear - 1]));
}

const Variable kStrengthVerdicts[] = {
    {"VerdictH1", [](const D& d) { return verdict<StrengthVerdictsOf, false>(d, VerdictKind::contact, 1); }},
    {"VerdictH2", [](const D& d) { return verdict<StrengthVerdictsOf, false>(d, VerdictKind::contact, 2); }},
    {"VerdictF1", [](const D& d) { return verdict<StrengthVerdictsOf, false>(d, VerdictKind::bending, 1); }},
    {"VerdictF2", [](const D& d) { return verdict<StrengthVerdictsOf, false>(d, VerdictKind::bending, 2); }},
};

const Variable kEnduranceVerdicts[] = {
    {"VerdictH1", [](const D& d) { return verdict<EnduranceVerdictsOf, true>(d, VerdictKind::contact, 1); }},
    {"VerdictH2", [](const D& d) { return verdict<EnduranceVerdictsOf, true>(d, VerdictKind::contact, 2); }},
    {"VerdictF1", [](const D& d) { return verdict<EnduranceVerdictsOf, true>(d, VerdictKind::bending, 1); }},
    {"VerdictF2", [](const D& d) { return verdict<EnduranceVerdictsOf, true>(d, VerdictKind::bending, 2); }},
};

const Variable kDesignVerdicts[] = {
    {"VerdictH1", [](const D& d) { return verdict<DesignVerdictsOf, false>(d, VerdictKind::contact, 1); }},
    {"VerdictF1", [](const D& d) { return verdict<DesignVerdictsOf, false>(d, VerdictKind::bending, 1); }},
    {"VerdictF2", [](const D& d) { return verdict<DesignVerdictsOf, false>(d, VerdictKind::bending, 2); }},
};

const Variable kEndurance[] = {
    {"N_Sat", [](const D& d) { return whole(d.N_Sat); }},
    {"ANho_1", [](const D& d) { return fixed(d.ANho_1, 3); }},
    {"ANho_2", [](const D& d) { return fixed(d.ANho_2, 3); }},
    {"Nfo_1", [](const D& d) { return fixed(d.Nfo_1, 3); }},
    {"Nfo_2", [](const D& d) { return fixed(d.Nfo_2, 3); }},
    {"Sigma_Hlim_1", [](const D& d) { return fixed(d.Sigma_Hlim_1, 3); }},
    {"Sigma_Hlim_2", [](const D& d) { return fixed(d.Sigma_Hlim_2, 3); }},
    {"Sh_1", [](const D& d) { return fixed(d.Sh_1, 3); }},
    {"Sh_2", [](const D& d) { return fixed(d.Sh_2, 3); }},
    {"Sigma_Flim_1", [](const D& d) { return fixed(d.Sigma_Flim_1, 3); }},
    {"Sigma_Flim_2", [](const D& d) { return fixed(d.Sigma_Flim_2, 3); }},
    {"Sf_1", [](const D& d) { return fixed(d.Sf_1, 3); }},
    {"Sf_2", [](const D& d) { return fixed(d.Sf_2, 3); }},
    {"Zr_1", [](const D& d) { return fixed(d.Zr_1, 3); }},
    {"Zr_2", [](const D& d) { return fixed(d.Zr_2, 3); }},
    // The unit as its list offers it in the language shown; one typed in stays as it is.
    {"Measure_Res", [](const D& d) { return trimmed(Translate(TrimBlanks(d.Measur_Res))); }},
    {"Base_Res", [](const D& d) { return fixed(d.Base_Res, 0); }},
    {"Lh_1", [](const D& d) { return life(d.Lh_1); }},
    {"Lh_2", [](const D& d) { return life(d.Lh_2); }},
    {"Lf_1", [](const D& d) { return life(d.Lf_1); }},
    {"Lf_2", [](const D& d) { return life(d.Lf_2); }},
    {"FunVedGear",
     [](const D& d) { return text(Translate(d.FunVedGear == fvgSatellite ? "Сателлит" : "Солнечная шестерня")); }},
    // Condition of the note on unlimited lives.
    {"UnlimitedLife",
     [](const D& d) {
       const bool any = std::max({d.Lh_1, d.Lh_2, d.Lf_1, d.Lf_2}) >= kUnlimitedLife;
       return text(any ? "1" : "");
     }},
    // Condition of the planetary rows.
    {"Planetary", [](const D& d) { return text(d.Irn == irPlanetar ? "1" : ""); }},
};

const Variable kDesign[] = {
    {"KsiA", [](const D& d) { return fixed(d.Ksia, 3); }},
    {"TimeWork", [](const D& d) { return fixed(d.TimWork, 3); }},
    {"U", [](const D& d) { return fixed(d.U, 5); }},
    {"Aw", [](const D& d) { return fixed(d.Aw, 3); }},
    // The peak torque takes no part in the design; the report only shows it when given.
    {"Tpic", [](const D& d) { return d.Th_pic > 0 ? aligned(d.Th_pic, 10, 3) : text("---"); }},
    // The design has one allowable stress of each kind for both gears.
    {"Sigma_Hd1", [](const D& d) { return aligned(d.SigmaHP, 8, 3); }},
    {"Sigma_Hd2", [](const D& d) { return aligned(d.SigmaHP, 8, 3); }},
    {"Sigma_Fd1", [](const D& d) { return aligned(d.SigmaFP, 8, 3); }},
    {"Sigma_Fd2", [](const D& d) { return aligned(d.SigmaFP, 8, 3); }},
};

// What a report lays out of the subject stays bounded whatever the file gave:
// its first lines as the page holds them, then how many more there are.
constexpr std::size_t kMaxSubjectLines = 1000;
// Characters of running text a report line holds (DejaVu Serif 10 pt over the
// 170 mm of the page's body); a line of the subject takes one report line per
// as many characters, and a word of more may not fit one.
constexpr std::size_t kLineChars = 90;
constexpr std::string_view kZeroWidthSpace = "\u200B";

bool isUtf8Lead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), isUtf8Lead));
}

std::size_t reportLines(std::string_view line) {
  return std::max<std::size_t>(1, (characters(line) + kLineChars - 1) / kLineChars);
}

std::string moreLinesNote(std::size_t n) {
  const char* form = RussianCountForm(n, "… (ещё %s строка)", "… (ещё %s строки)", "… (ещё %s строк)");
  return ReplaceFirstPlaceholder(Translate(form), std::to_string(n));
}

// A line of the subject with each word longer than a report line given a
// break opportunity after every character: the layout then breaks it at the
// page width, in time linear in its length (an unbroken word costs its square).
void appendBreakable(std::string& out, std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view word = line.substr(i, end - i);
    if (characters(word) <= kLineChars) {
      out += word;
    } else {
      for (std::size_t k = 0; k < word.size(); ++k) {
        if (k > 0 && isUtf8Lead(word[k])) out += kZeroWidthSpace;
        out += word[k];
      }
    }
    if (end < line.size()) out += line[end++];
    i = end;
  }
}

// The first `n` characters of a line.
std::string_view leadingCharacters(std::string_view line, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < line.size(); ++at)
    if (isUtf8Lead(line[at]) && seen++ == n) break;
  return line.substr(0, at);
}

std::string subjectText(const D& d) {
  std::string_view s = d.S;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  // Each line of the subject with the line break that ends it (CR LF, LF or CR).
  const auto next = [&](std::size_t from, std::string_view& line, std::string_view& lineBreak) {
    std::size_t end = from;
    while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
    line = s.substr(from, end - from);
    lineBreak = s.substr(end, end == s.size() ? 0 : s.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return end + lineBreak.size();
  };
  std::string out;
  std::size_t used = 0;  // report lines so far
  for (std::size_t at = 0; at < s.size();) {
    std::string_view line, lineBreak;
    const std::size_t following = next(at, line, lineBreak);
    const std::size_t needed = reportLines(line);
    if (used + needed <= kMaxSubjectLines) {
      appendBreakable(out, line);
      out += lineBreak;
      used += needed;
      at = following;
      continue;
    }
    // The page's share ends in this line: as much of it as fits, then the count of the rest.
    std::size_t rest = needed;
    if (used < kMaxSubjectLines) {
      appendBreakable(out, leadingCharacters(line, (kMaxSubjectLines - used) * kLineChars));
      rest -= kMaxSubjectLines - used;
    }
    for (at = following; at < s.size();) {
      at = next(at, line, lineBreak);
      rest += reportLines(line);
    }
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
    out += moreLinesNote(rest);
    break;
  }
  return out;
}

/// Our own variables of every report.
const Variable kOwn[] = {
    {"Subject", [](const D& d) { return text(subjectText(d)); }},
};

/// The groups a report prints, in the order they are searched.
std::span<const Table> reportTables(ReportKind kind) {
  static const Table geometry[] = {kTeeth, kRackAndTools, kGeometry, kGeometryOwn, kInspection, kOwn};
  static const Table strength[] = {kTeeth, kRackAndTools, kMaterials, kMaxLoad, kStrength, kStrengthVerdicts, kOwn};
  static const Table endurance[] = {kTeeth, kRackAndTools, kMaterials, kEndurance, kEnduranceVerdicts, kOwn};
  static const Table design[] = {kTeeth, kMaterials, kMaxLoad, kDesign, kDesignVerdicts, kOwn};
  switch (kind) {
    case ReportKind::Geometry:
      return geometry;
    case ReportKind::Strength:
      return strength;
    case ReportKind::Endurance:
      return endurance;
    case ReportKind::Design:
      return design;
  }
  return {};
}

}  // namespace

std::optional<ReportValue> ReportVariable(ReportKind kind, const GearPairData& data, std::string_view name) {
  for (const Table table : reportTables(kind))
    for (const Variable& v : table)
      if (v.name == name) return v.value(data);
  return std::nullopt;
}

std::vector<std::string_view> ReportVariableNames(ReportKind kind) {
  std::vector<std::string_view> names;
  for (const Table table : reportTables(kind))
    for (const Variable& v : table) names.push_back(v.name);
  return names;
}

std::optional<ReportValue> ReportRegimeVariable(const LoadRegime& row, int number, std::string_view name) {
  if (name == "N") return whole(number);
  const std::pair<std::string_view, const std::optional<double>*> cells[] = {
      {"TH_K", &row.TH_K},   {"TH_I", &row.TH_I},       {"NVED", &row.NVED},       {"QUANCYCLE", &row.QUANCYCLE},
      {"SIGHR", &row.SIGHR}, {"SIGFR_1", &row.SIGFR_1}, {"SIGFR_2", &row.SIGFR_2},
  };
  for (const auto& [cellName, cell] : cells)
    if (cellName == name) return *cell ? aligned(**cell, 9, 3) : text("");
  return std::nullopt;
}

std::string ReportValueText(const ReportValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* n = std::get_if<long long>(&value)) return std::to_string(*n);
  return DisplayNumber(ShortestNumber(std::get<double>(value)));
}

}  // namespace ortwal
