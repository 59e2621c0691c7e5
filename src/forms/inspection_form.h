// The inspection window's logic without widgets: the sizes measured on each
// cut gear and the centre distance as number boxes, the inspection made on the
// record, and the texts of its results and verdicts, which the window, the
// batch tool and the report share.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/num_box.h"
#include "geometry/inspection.h"

namespace ortwal {

/// A size, deviation or shift of the inspection as its texts print it: four
/// decimals, or a dash where the relation gives none (a roller below the base circle).
std::string InspectionNumber(double x);

/// The size a result is of, as its texts name it.
enum class SizeKind { normal, rollers };

/// "годен", or "не годен: W меньше наименьшего предельного размера 32.6766 мм"
/// naming the limit broken (M for rollers and balls alike), translated.
std::string SizeVerdictText(const SizeInspection& size, SizeKind kind);
/// "годен", or "не годен: нет бокового зазора (jn ≤ 0)", translated.
std::string BacklashVerdictText(const BacklashInspection& backlash);

/// One measured size's results as the window and the summary show them.
struct SizeTexts {
  std::string limits;      ///< "номинал 32.8266, пределы 32.6766 … 32.7266 мм"
  std::string shift;       ///< "x = 0.3950, Δsn = -0.0091 мм"
  std::string equivalent;  ///< the other instruments' sizes of the same tooth
  std::string verdict;     ///< SizeVerdictText
  bool accepted = false;
  bool judged = true;  ///< false when the gear's limits are unknown: no verdict either way
};
SizeTexts SizeResultTexts(const SizeInspection& size, SizeKind kind, bool balls);

/// The inspection's conclusion: "годен", "не годен" or "годность не определена".
std::string InspectionVerdictText(const InspectionResults& results);

/// "jn = 0.1234 мм (толщина зубьев 0.1000, межосевое расстояние 0.0234)".
std::string BacklashText(const BacklashInspection& backlash);

class InspectionForm {
 public:
  explicit InspectionForm(GearPairData& data);
  InspectionForm(const InspectionForm&) = delete;
  InspectionForm& operator=(const InspectionForm&) = delete;

  /// The boxes of one gear: a blank or zero W or M was not measured; Zn and D
  /// show the calculation's until typed over (blank: the calculation's again).
  struct GearBoxes {
    NumBox W, Zn{vtNmInteger}, M, Dr;
  };
  std::array<GearBoxes, 2> gears;
  NumBox Aw;  ///< the centre distance, the calculation's until typed over or blank

  /// The results of the last `calculate` (empty before it or when refused).
  InspectionOutcome outcome;
  std::vector<std::string> log;  ///< the refusal's texts

  /// A helical pair is measured over balls.
  bool balls() const { return d_.Betn > 0; }

  /// Showing: the sizes the record's inspection holds (blank where none), the
  /// spanned teeth, roller diameters and centre distance as measured there or
  /// as calculated.
  void show();
  /// "Рассчитать": the boxes into the record's inspection, then the inspection
  /// on the record. A refusal leaves the record's inspection empty.
  Refusals calculate();

 private:
  /// The shown calculation's value is taken as not typed over.
  struct Defaults {
    std::array<std::string, 2> Zn, Dr;
    std::string Aw;
  };

  GearPairData& d_;
  Defaults shown_;
};

}  // namespace ortwal
