// The inspection window's boxes, its command, and the texts of the results.
#include "forms/inspection_form.h"

#include <cmath>

#include "forms/gear_view.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr int kSizeDecimals = 4;  // sizes, deviations and shifts: a tenth of a micrometre
constexpr int kRollerDecimals = 5;

std::string mm(double x) { return InspectionNumber(x); }
std::string symbol(SizeKind kind) { return kind == SizeKind::normal ? "W" : "M"; }

// A box shows `x`, or nothing.
void showValue(NumBox& box, std::optional<double> x) {
  box.setText("");
  box.value();
  if (x) box.setValue(*x);
}

// A measured size: nothing when the box is blank or zero.
std::optional<double> measured(NumBox& box) {
  const double x = box.value();
  return x != 0 ? std::optional<double>(x) : std::nullopt;
}

// A box that defaults to the calculation's value: nothing while it shows that
// value or nothing at all; anything else typed is taken, a 0 too (and refused).
std::optional<double> typedOver(NumBox& box, const std::string& shown) {
  if (box.text() == shown || TrimBlanks(box.text()).empty()) return std::nullopt;
  return box.value();
}

}  // namespace

std::string InspectionNumber(double x) { return std::isfinite(x) ? DisplayNumber(FixedText(x, 0, kSizeDecimals)) : "—"; }

std::string SizeVerdictText(const SizeInspection& s, SizeKind kind) {
  switch (s.broken) {
    case BrokenLimit::none:
      return Translate("годен");
    case BrokenLimit::upper:
      return Translate("не годен") + ": " + symbol(kind) + " " + Translate("больше наибольшего предельного размера") +
             " " + mm(s.nominal + s.upper) + " " + Translate("мм");
    case BrokenLimit::lower:
      return Translate("не годен") + ": " + symbol(kind) + " " + Translate("меньше наименьшего предельного размера") +
             " " + mm(s.nominal + s.lower) + " " + Translate("мм");
    case BrokenLimit::unknown:
      return Translate("годность не определена: нет данных о допусках EWms и TWm (задайте их на второй странице)");
  }
  return {};
}

std::string InspectionVerdictText(const InspectionResults& r) {
  const std::optional<bool> verdict = r.verdict();
  if (!verdict) return Translate("годность не определена");
  return Translate(*verdict ? "годен" : "не годен");
}

std::string BacklashVerdictText(const BacklashInspection& b) {
  return b.positive ? Translate("годен") : Translate("не годен") + ": " + Translate("нет бокового зазора (jn ≤ 0)");
}

SizeTexts SizeResultTexts(const SizeInspection& s, SizeKind kind, bool balls) {
  SizeTexts t;
  t.limits = Translate("номинал") + " " + mm(s.nominal) + ", " + Translate("пределы") + " " +
             (s.judged() ? mm(s.nominal + s.lower) + " … " + mm(s.nominal + s.upper) + " " + Translate("мм")
                         : NoDataText());
  t.shift = "x = " + mm(s.X) + ", Δsn = " + mm(s.deltaSn) + " " + Translate("мм");
  const ToothSizes& e = s.equivalent;
  const std::string other =
      kind == SizeKind::normal
          ? "M = " + mm(e.M) + " " + Translate("мм") + " " + Translate(balls ? "по шарикам" : "по роликам") +
                " D = " + ShortestNumber(e.Dr)
          : "W = " + mm(e.W) + " " + Translate("мм") + " " + Translate("по") + " zn = " + FixedText(e.Zn, 0, 0);
  t.equivalent =
      Translate("тот же зуб") + ": " + other + "; sc = " + mm(e.S_c) + ", hc = " + mm(e.H_c) + " " + Translate("мм");
  t.verdict = SizeVerdictText(s, kind);
  t.accepted = s.withinLimits();
  t.judged = s.judged();
  return t;
}

std::string BacklashText(const BacklashInspection& b) {
  return "jn = " + mm(b.jn) + " " + Translate("мм") + " (" + Translate("толщина зубьев") + " " + mm(b.fromThickness) +
         ", " + Translate("межосевое расстояние") + " " + mm(b.fromCentreDistance) + ")";
}

InspectionForm::InspectionForm(GearPairData& data) : d_(data) {
  for (GearBoxes& g : gears) {
    g.W.setDecimals(kSizeDecimals);
    g.M.setDecimals(kSizeDecimals);
    g.Dr.setDecimals(kRollerDecimals);
  }
  Aw.setDecimals(kSizeDecimals);
}

void InspectionForm::show() {
  const InspectionMeasurements& m = d_.Inspection;
  for (int i = 0; i < 2; ++i) {
    const auto g = Gear(d_, i + 1);
    GearBoxes& boxes = gears[i];
    const GearMeasurement& measuredGear = m.gears[i];
    showValue(boxes.W, measuredGear.W);
    showValue(boxes.M, measuredGear.M);
    showValue(boxes.Zn, g.Zn);
    showValue(boxes.Dr, g.Dr);
    shown_.Zn[i] = boxes.Zn.text();
    shown_.Dr[i] = boxes.Dr.text();
    if (measuredGear.Zn) showValue(boxes.Zn, measuredGear.Zn);
    if (measuredGear.Dr) showValue(boxes.Dr, measuredGear.Dr);
  }
  showValue(Aw, d_.Aw);
  shown_.Aw = Aw.text();
  if (m.Aw) showValue(Aw, m.Aw);
}

Refusals InspectionForm::calculate() {
  InspectionMeasurements m;
  for (int i = 0; i < 2; ++i) {
    GearBoxes& boxes = gears[i];
    GearMeasurement& g = m.gears[i];
    g.W = measured(boxes.W);
    g.M = measured(boxes.M);
    g.Zn = typedOver(boxes.Zn, shown_.Zn[i]);
    g.Dr = typedOver(boxes.Dr, shown_.Dr[i]);
  }
  m.Aw = typedOver(Aw, shown_.Aw);
  d_.Inspection = m;
  outcome = Inspect(InspectionInputFromRecord(d_));
  log = RefusalTexts(outcome.refusals);
  if (!outcome.inspected()) d_.Inspection = {};
  return outcome.refusals;
}

}  // namespace ortwal
