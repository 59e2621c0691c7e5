// Shaper-cutter catalogues and roller/ball lists: the rows, filters, derived quantities and acceptance of the pickers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/gear_pair_data.h"

namespace ortwal {

// --- Cutter catalogues -------------------------------------------------------

/// The back angle at the tip surface of a disc shaper cutter, degrees; the
/// spur picker shows it and never lets it be edited.
inline constexpr double kCutterBackAngle = 6.0;

/// One catalogue row. The helical catalogues have no DAOPS, XO, DELTAS, BON
/// (they read 0); the spur catalogue has no BET (empty).
struct CutterRow {
  int zo = 0;         ///< number of cutter teeth
  double modul = 0;   ///< module, mm
  double dao = 0;     ///< tip diameter of the new cutter, mm
  double daops = 0;   ///< tip diameter reground to the limit, mm
  double xo = 0;      ///< profile shift coefficient
  double fo = 0;      ///< addendum coefficient of the cutter tooth
  double sno = 0;     ///< normal tooth thickness, mm
  double deltas = 0;  ///< tooth thickening, mm
  double bon = 0;     ///< face width of the new cutter, mm
  std::string bet{};  ///< helix angle as DDMMSS, blanks trimmed

  bool operator==(const CutterRow&) const = default;
};

struct CutterCatalogue {
  std::string file;         ///< table file name in ModuleDir
  bool helical = false;     ///< true: the helical picker (no regrinding controls)
  std::string typeCaption;  ///< "Тип - прямозубый" / "Тип - косозубый", translated
};

/// The catalogue for helix angle `betn` (degrees): 0 → gear_b03 (spur), below
/// 20 → gear_b04, from 20 on → gear_b05.
CutterCatalogue ChooseCutterCatalogue(double betn);

/// "Модуль - %s мм" (translated) with module `mn` (mm) to three decimals,
/// trailing zeros and separator dropped, decimal comma: 2.5 → "Модуль - 2,5 мм".
std::string ModuleCaption(double mn);

/// All rows of catalogue `file` in `moduleDir` (ending in '/'), in file order;
/// empty when the table is missing or unreadable. ZO is read as a real and
/// rounded to the nearest integer.
std::vector<CutterRow> LoadCutterRows(const std::string& moduleDir, const std::string& file);

/// Whether a row may cut a gear of `z` teeth with normal module `mn` (mm): the
/// module matches exactly, and neither tooth number is the other's multiple
/// (equal numbers included), so the same cutter tooth does not meet the same
/// gear gap on every revolution. A zero tooth number is a multiple of any, so
/// ZO = 0 or z = 0 is never offered.
bool CutterOffered(const CutterRow& row, double mn, int z);

/// Indices into `rows` of the offered rows, in file order.
std::vector<std::size_t> OfferedRows(const std::vector<CutterRow>& rows, double mn, int z);

/// The row a picker opens on, as an index into `offered`: the first with ZO =
/// `currentZo`, the last when none has it, the first when `currentZo` is 0.
/// 0 when `offered` is empty.
std::size_t InitialRow(const std::vector<CutterRow>& offered, int currentZo);

/// The no-cutter warning: two translated lines joined by a carriage return.
std::string NoCutterMessage();

/// What a cutter picker for one gear opens with.
struct CutterPickerList {
  CutterCatalogue catalogue;
  std::string moduleCaption;
  std::vector<CutterRow> rows;  ///< the offered rows, file order
  std::size_t initialRow = 0;   ///< index into rows
  /// Set when no row is offered: the window shows it in an OK box and the
  /// picker closes as cancelled, changing nothing.
  std::optional<std::string> noCutterMessage;
};

/// The catalogue, offered rows and initial row for gear `gear` (1 or 2) of the
/// pair, from `Betn`, `Mn`, the gear's `Z` and `Zo` and `ModuleDir`.
CutterPickerList OpenCutterPicker(const GearPairData& data, int gear);

// --- Helical picker ----------------------------------------------------------

/// A helix angle as the geometry window's three boxes hold it.
struct HelixAngleDms {
  int degrees = 0, minutes = 0, seconds = 0;
  bool operator==(const HelixAngleDms&) const = default;
};

/// The grid form of BET: DDMMSS shown as DD°MM'SS" ("150000" → 15°00'00").
/// A text of fewer than six digits lost its leading zeros as a number and is
/// padded on the left ("83000" → 08°30'00"); only the first six characters count.
std::string HelixAngleDisplay(std::string_view bet);

/// The degrees, minutes and seconds of BET, read from characters 1–2, 4–5 and
/// 7–8 of its display form; a pair that is not a number gives 0.
HelixAngleDms HelixAngleOf(std::string_view bet);

/// An angle written as the picker's grid writes BET: 12°30'00".
std::string HelixAngleText(const HelixAngleDms& angle);

/// The question asked before a helical cutter is taken whose helix angle
/// `cutter` differs from the pair's `pair` (as the window's boxes hold it),
/// naming both; nothing when they are equal. A shaper cutter generates a
/// helical gear of its own helix angle only: taking it sets the pair's angle.
std::optional<std::string> CutterHelixAngleQuestion(const HelixAngleDms& cutter, const HelixAngleDms& pair);

/// Acceptance of the helical picker for gear `gear`: Zo, Dao, Fo, Sno from the
/// row; DeltaSno, Bo, Roa0, FactShaper and Betn stay as they were. Returns the
/// row's helix angle, which the geometry window puts into its three boxes (its
/// input step then sets Betn from them).
HelixAngleDms AcceptHelicalCutter(GearPairData& data, int gear, const CutterRow& row);

// --- Spur picker -------------------------------------------------------------

/// The inputs of the spur picker's derived quantities for the selected row.
struct SpurCutterInput {
  CutterRow row;
  double mn = 0;                           ///< normal module, mm
  double alfn = 0;                         ///< profile angle, degrees
  bool reground = false;                   ///< "Сточенный долбяк" ticked
  double width = 0;                        ///< actual face width B0f (width box), mm
  double edgeRadius = 0;                   ///< edge radius of the tooth tip r, mm
  double backAngle = kCutterBackAngle;     ///< back angle at the tip surface γ, degrees
};

/// The width box's value on a row change and on ticking: the remembered face
/// width `bo` (mm) unless it is 0, else the row's BON. The picker starts with
/// the gear's Bo and forgets it (0) when the box is unticked.
double CutterWidthBoxValue(double bo, const CutterRow& row);

/// The picker's inputs at opening on `row` for gear `gear`: ticked when the
/// gear's FactShaper is 1, width from its Bo, edge radius its Roa0.
SpurCutterInput StartSpurCutter(const GearPairData& data, int gear, const CutterRow& row);

enum class CaptionColour { Black, Red };

/// What the spur picker shows for its inputs; caption numbers are in the
/// general form (GeneralNumberText). The window re-evaluates after
/// every change of row, tick, width or radius; all of it follows from the inputs.
struct SpurCutterState {
  double b0Min = 0;   ///< minimum face width after regrinding, mm (width box minimum)
  double b0Max = 0;   ///< BON, mm (width box maximum)
  double da0Fact = 0; ///< actual tip diameter Da0f at the width B0f, mm
  bool defect = false;       ///< "Забраковать долбяк!" visible: B0f < B0min
  bool widthInRange = true;  ///< B0min ≤ B0f ≤ BON; the width box is red otherwise
  double tipThickness = 0;   ///< tooth thickness sa at the tip circle, mm
  bool acceptEnabled = false;  ///< "Да" (and a double click) enabled: sa > 0
  CaptionColour tipThicknessColour = CaptionColour::Red;
  std::string b0MinCaption;         ///< "Минимально допустимая ширина зубчатого венца, мм - …"
  std::string da0FactCaption;       ///< "Фактический диаметр окружности вершин, мм - …"
  std::string tipThicknessCaption;  ///< "Толщина зуба на окружности вершин: …мм"
  std::string defectCaption;        ///< "Забраковать долбяк!"
};

/// Minimum face width of the reground cutter B0min, mm: the width lost when the
/// tip diameter falls from DAO to DAOPS at back angle `backAngle` (degrees),
/// BON − ((DAO − DAOPS) / 2) / tan γ, to 2 decimals.
double MinimumCutterWidth(const CutterRow& row, double backAngle);

/// Actual tip diameter Da0f of the cutter reground to face width `width`, mm:
/// DAO − 2 (BON − B0f) tan γ, to 4 decimals.
double ActualCutterTipDiameter(const CutterRow& row, double width, double backAngle);

/// Tooth thickness on the tip circle of diameter `da` (mm) of a cutter with
/// ZO, XO of `row`, module `mn` (mm), profile angle `alfn` (degrees) and an
/// edge radius `edgeRadius` (mm) rounding the tip corners; r ≤ 0 is a sharp edge.
double CutterTipThickness(const CutterRow& row, double mn, double alfn, double da, double edgeRadius);

/// All quantities the spur picker shows for `in`.
SpurCutterState EvaluateSpurCutter(const SpurCutterInput& in);

/// Acceptance of the spur picker for gear `gear`: Zo = ZO; Dao = Da0f and Bo =
/// B0f when reground, else DAO and BON; Fo, Sno, DeltaSno from the row; Roa0 =
/// the edge radius; FactShaper = 1 when reground, else 0. Refused (false, the
/// record untouched) while acceptance is disabled, so a double click obeys the
/// same rule as "Да".
bool AcceptSpurCutter(GearPairData& data, int gear, const SpurCutterInput& in);

// --- Rollers and balls -------------------------------------------------------

struct RollerList {
  std::string file;                ///< gear_b02.DBF (rollers) or gear_b01.DBF (balls)
  std::vector<double> diameters;   ///< DIAM in file order, mm; empty when missing
};

/// The measuring rollers for a spur pair (`betn` = 0), else the balls.
RollerList LoadRollerList(const std::string& moduleDir, double betn);

struct RollerChoice {
  double recommended = 0;               ///< mm; 0 when none suits
  std::optional<std::size_t> selected;  ///< row the picker opens on; none for an empty list
  std::string caption;                  ///< "Рекомендуемое значение - %s", translated
};

/// The smallest listed diameter strictly above 1.7 · `mn` (mm), the first of
/// equal ones; 0 when there is none. Diameters 1000 mm or more above the
/// threshold are never taken.
double RecommendedDiameter(const std::vector<double>& diameters, double mn);

/// The picker's recommendation and opening row for the current diameter
/// `currentDr` (mm): with `currentDr` = 0 the recommended row; above 0 the
/// smallest diameter not below it; the first row when neither exists.
RollerChoice ChooseRoller(const std::vector<double>& diameters, double mn, double currentDr);

/// The recommended roller or ball diameter for the pair's `Mn` and `Betn`, mm,
/// from the list in `ModuleDir`; 0 when the list is missing or holds none.
double RecommendedRollerDiameter(const GearPairData& data);

}  // namespace ortwal
