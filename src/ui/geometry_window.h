// The geometry window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/geometry_form.h"
#include "ui/calc_window_parts.h"

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ortwal {

struct CallFiles;
class NumEdit;
class ResultsPanel;

/// "Геометрический расчет": the input page, the calculation page and the
/// subject of the calculation. Every control carries the name of its box in
/// the logic object as its object name.
class TFormGeom : public calc_window::Window {
  Q_OBJECT
 public:
  TFormGeom(GearPairData& record, CallFiles& files, QWidget* parent = nullptr);
  ~TFormGeom() override;
  GeometryForm& logic() { return form_; }

  /// Closing in any way takes the subject box's text into `S`.
  void done(int result) override;

 public slots:
  void btnCalcClick();
  void siWriteDataClick();
  void siViewResultClick();
  void siToothFormClick();
  void siInspectionClick();
  void siGoMainClick();
  void siCalcOkClick();
  void sbCalcX1Click();
  void sbCalcX2Click();
  void sbCalcAwClick();
  void sbCalcBetnClick();
  void sbCalcDr1Click();
  void sbCalcDr2Click();
  void sbChoiceHollow1Click();
  void sbChoiceHollow2Click();
  void sbCalcX1forX2Click();
  void sbCalcX2forX1Click();
  void miCalcXforStrengthClick();
  void sbShiftMapClick();

 protected:
  void showLogic() override;
  void moveOn() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Page { kPage1, kPage2, kResults, kPage3 };

  QWidget* makeFirstPage();
  QWidget* makeSecondPage();
  ResultsPanel* makeResultsPage();
  QFrame* makeToothTolerancePanel(QWidget* page);
  NumEdit* bind(NumBox& box, const char* name, QWidget* parent, int width);
  QToolButton* speedButton(const char* name, const char* text, const char* hint, QWidget* parent);
  void addRowCalcMenu(NumEdit* box);
  void refuseMinus(QWidget* w);

  template <class Command>
  void command(Command run);
  void refresh();
  void pullLists();
  void showToolControls();
  void showAvailability();
  void showShiftBoxColours();
  void showLog();
  void showResults(bool calculated);
  void layoutRow9();
  void showPage(Page page);
  void pcMainChange(int index);
  void rowCalc(NumEdit* box);
  void rowCalcAll();
  void chooseRoller(int gear);
  void chooseCutter(int gear);
  std::string subjectText() const;

  GeometryForm form_;
  GearPairData& d_;
  CallFiles& files_;

  int busy_ = 1;             ///< inside a command (or construction): refresh once it ends
  bool switching_ = false;   ///< the window itself changes the page
  bool tabAvailable_ = true; ///< the second page's tab as shown
  std::vector<std::string> shownLog_;
  bool shownLogRed_ = false;
  bool logShown_ = false;
  QList<QGridLayout*> panelGrids_;  ///< the second page's rows of caption and gear columns

  QTabWidget* pcMain = nullptr;
  QLabel* lblRow9 = nullptr;
  QLabel* lblRow10 = nullptr;
  QLabel* lblRow12 = nullptr;
  QLabel* lblMissingInputs = nullptr;
  QComboBox* cbMn = nullptr;
  QComboBox* cbKindOfProcess_1 = nullptr;
  QComboBox* cbKindOfProcess_2 = nullptr;
  QComboBox* cbDirectSpiral = nullptr;
  NumEdit* edtZ1 = nullptr;
  NumEdit* edtAw = nullptr;
  NumEdit* edtX_1 = nullptr;
  NumEdit* edtX_2 = nullptr;
  NumEdit* edtDa_1 = nullptr;
  NumEdit* edtDa_2 = nullptr;
  NumEdit* edtDr1 = nullptr;
  NumEdit* edtDr2 = nullptr;
  NumEdit* viewZo1 = nullptr;
  NumEdit* viewZo2 = nullptr;
  QToolButton* sbCalcAw = nullptr;
  QToolButton* sbCalcBetn = nullptr;
  QToolButton* sbCalcX1 = nullptr;
  QToolButton* sbCalcX2 = nullptr;
  QToolButton* sbChoiceHollow1 = nullptr;
  QToolButton* sbChoiceHollow2 = nullptr;
  QPushButton* sbShiftMap = nullptr;

  QListWidget* lbxCourseCalc = nullptr;
  QLineEdit* EditGearStep_1 = nullptr;
  QLineEdit* EditGearStep_2 = nullptr;
  QFrame* vgPanelX = nullptr;
  NumEdit* edtX_1e = nullptr;
  NumEdit* edtX_2e = nullptr;
  NumEdit* edtDa1_s = nullptr;
  QLabel* lblApproximateTolerances = nullptr;
  QMenu* pmShifts = nullptr;
  QAction* siCalc = nullptr;
  QAction* siWriteData = nullptr;
  QAction* siViewResult = nullptr;
  QAction* siToothForm = nullptr;
  QAction* siInspection = nullptr;
  QAction* siGoMain = nullptr;
  QAction* siCalcOk = nullptr;

  ResultsPanel* pnlResults = nullptr;
  QPlainTextEdit* memoSubjectCalc = nullptr;
};

}  // namespace ortwal
