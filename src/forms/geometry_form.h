// The geometry window's state and logic without widgets: its numeric boxes and
// lists, the working values of the second page, the calculation log, and the
// commands that move values between the boxes and the record and run the
// preliminary stage and the main calculation. The Qt window shows these boxes;
// the batch tool drives the same object, so both calculate exactly alike.
#pragma once

#include <string>
#include <vector>

#include "forms/gear_pair_data.h"
#include "forms/catalogues.h"
#include "forms/num_box.h"
#include "geometry/geometry_types.h"
#include "geometry/shifts.h"
#include "model/refusal.h"

namespace ortwal {

/// The angle (degrees) the window takes from its degree, minute and second
/// boxes after showing `angle` in them, the degree box limited to
/// `minDegrees`..`maxDegrees` and the others to 0..60.
double AngleThroughBoxes(double angle, double minDegrees, double maxDegrees);

/// The limits of the angle boxes: the helix angle 0..70°, the profile angle 10..40°.
inline constexpr double kHelixDegreesMin = 0, kHelixDegreesMax = 70;
inline constexpr double kProfileDegreesMin = 10, kProfileDegreesMax = 40;

/// The 70 standard modules of the module list, each text as the list shows it.
std::vector<std::string> ModuleListItems();

class GeometryForm {
 public:
  /// Creation (once per call): the module list on "2.000", the direction list
  /// from `Direction_Spiral` (straight unless right or left), both tool lists on
  /// "рейка", no cutters, truncated tip diameters 0.
  explicit GeometryForm(GearPairData& data);
  GeometryForm(const GeometryForm&) = delete;
  GeometryForm& operator=(const GeometryForm&) = delete;

  // --- First page.
  NumBox edtZ1{vtNmInteger}, edtZ2{vtNmInteger};
  std::string cbMn;  ///< text of the editable module list
  NumBox edtBet_Deg{vtNmInteger, kHelixDegreesMin, kHelixDegreesMax}, edtBet_Min{vtNmInteger, 0, 60},
      edtBet_Sec{vtNmInteger, 0, 60};
  NumBox edtAlf_Deg{vtNmInteger, kProfileDegreesMin, kProfileDegreesMax}, edtAlf_Min{vtNmInteger, 0, 60},
      edtAlf_Sec{vtNmInteger, 0, 60};
  NumBox edtHa, edtC, edtRof, edtB1, edtB2;
  NumBox edtAw, edtX_1, edtX_2, edtDa_1, edtDa_2;
  NumBox edtDr1, edtDr2;
  std::string cbKindOfProcess_1, cbKindOfProcess_2;  ///< list texts ("рейка", "долбяк", or none)
  std::string cbDirectSpiral;                        ///< "правое", "левое", "прямое"
  NumBox viewZo1{vtNmInteger}, viewZo2{vtNmInteger};

  // --- Second page.
  std::string EditGearStep_1, EditGearStep_2;  ///< accuracy designations as typed
  bool accuracyRed_1 = false, accuracyRed_2 = false;
  NumBox edtXE, edtX_1e, edtX_2e;
  NumBox edtDa1_, edtDa2_;    ///< outer tip diameters, display only
  NumBox edtDa1_s, edtDa2_s;  ///< truncated tip diameters
  bool shiftBoxesRed = false;
  bool shiftPanelVisible = false;
  /// The designer's tolerances of the tooth thickness, mm: EWms and TWm of each
  /// gear and the lower centre-distance deviation, without sign. An empty box
  /// takes the tables' value.
  NumBox edtEWms1, edtEWms2, edtTWm1, edtTWm2, edtEaLow;
  /// The tolerance tables in use hold computed approximations of the standard's values.
  bool approximateTolerances = false;
  std::vector<std::string> log;   ///< the calculation log as shown: the findings' texts, then a refusal's
  std::vector<Finding> findings;  ///< the last calculation's findings
  bool logRed = false;

  // --- Working values of the second page.
  double XE = 0;      ///< sum of shifts xΣ
  double Y = 0;       ///< centre-distance shift coefficient y
  double DeltaY = 0;  ///< reduction shift coefficient Δy

  // --- Window state.
  bool filled = false;   ///< controls are copied into the record only when set
  bool visible = false;  ///< the window is on screen (tip diameters follow the shift boxes)
  int page = 1;          ///< 1 input, 2 calculation, 3 subject
  bool page2Available = false;
  bool calcBetnEnabled = false;
  bool resultItemsEnabled = false;  ///< view result, finish, write data
  Refusals unavailable;             ///< why the second page is not available, up to the first group of reasons
  /// What the first page lacks for the second page, every reason at once, as
  /// the page's line and the second page's tooltip say it; empty exactly while
  /// the second page is available.
  std::vector<std::string> missingInputs;

  /// Resets the controls as a new calculation does (before the record's reset).
  void resetControls();
  /// What reading a data file does to the window: the tool and direction lists,
  /// the cutter tooth numbers.
  void reflectDataFile();

  /// Showing the window: the boxes take the record's values, then ApplyInput.
  void show();
  /// Copies the first page into the record and decides whether the second page
  /// may be entered (`page2Available`, `unavailable`, `missingInputs`) and
  /// whether the helix-angle button is enabled. Every box of the first page
  /// runs it when it changes.
  void ApplyInput();
  /// The change handler of the tool lists (and the direction list, for gear 1).
  void kindOfProcessChanged(int gear);

  /// Turning to the second page: ApplyInput, then the preliminary stage. A
  /// refusal leaves the first page active and says why.
  Refusals enterSecondPage();
  /// Turning back to the first page.
  void enterFirstPage();
  /// "Расчет": the main calculation on the working mesh the record holds, with
  /// the shifts and truncated tip diameters of the second page's boxes. A
  /// refusal means a result could not be determined; the log then says which.
  Refusals calculate();

  // --- Commands of the pages.
  void minShiftCommand(int gear);       ///< the button beside a shift box of the first page
  void centreDistanceCommand();         ///< `edtAw` takes the reference centre distance
  void strengthEqualShifts();           ///< "Расчет X1 и X2 из условия равнопрочности"
  void x1FromX2();                      ///< "Расчет X1 по X2"
  void x2FromX1();                      ///< "Расчет X2 по X1"
  void UpdateTipDiameters();

  /// A designation typed into the box of gear `gear`: taken when it parses,
  /// the box shown red otherwise.
  void accuracyTextChanged(int gear, const std::string& text);
  /// The helix-angle window accepted: its angle into the boxes, and for a
  /// helical pair the recommended ball diameter into both roller boxes.
  void helixAngleTaken(const HelixAngleResult& angle);
  /// "Рассчитать" on a row of the first page: the smallest shift of a gear's
  /// shift box, or the recommended roller diameter of a gear's roller box.
  enum class Row { shift1, shift2, roller1, roller2 };
  void rowCommand(Row row);
  /// "Рассчитать все": both smallest shifts and both roller diameters.
  void allRowsCommand();
  /// The cutter picker a gear's button opens: the spur catalogue for a spur
  /// pair, a helical one otherwise.
  bool helicalCutterPicker() const { return d_.Betn != 0; }
  /// The helix angle as the boxes hold it.
  HelixAngleDms helixAngleShown();
  /// A picker accepted a cutter for `gear`, with its helix angle when helical.
  void cutterTaken(int gear, std::optional<HelixAngleDms> angle);
  /// The roller picker accepted `diameter` (mm) for `gear`.
  void rollerTaken(int gear, double diameter);

  // --- The shift map of the first page.
  /// The map may be opened: by shifts or by centre distance, with the first page complete.
  bool shiftMapAvailable() const;
  /// The pair the map is drawn for, as the first page gives it. Its current
  /// shifts are the first page's by shifts; by centre distance the second
  /// page's, as its preliminary stage takes them (an empty box its share of
  /// the strength-equal split, both when their sum misses the required one).
  GeometryInput shiftMapInput();
  /// "Принять" of the map: by shifts x1 and x2 into the first page's boxes;
  /// by centre distance x1 into the second page's box of gear 1 and, into that
  /// of gear 2, what the sum of shifts the centre distance requires leaves.
  void shiftsChosen(double x1, double x2);

 private:
  void attachShiftHandlers();
  void edtX_1eChange();
  void edtX_2eChange();
  void coupledChange(NumBox& changed, NumBox& other, void (GeometryForm::*otherHandler)());
  void parseAccuracyBoxes();
  /// The tolerance boxes of the second page into the record, and back.
  void takeUserTolerances();
  void showUserTolerances();
  void setShiftBoxesColour();
  Refusals preliminaryStage();
  void straightHandForNoHelix();
  GeometryInput input() const;
  void tipDiameterShiftBoxes();
  void tipDiameterBoxes();

  GearPairData& d_;
};

}  // namespace ortwal
