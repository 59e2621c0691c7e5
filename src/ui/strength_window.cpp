// The strength window: the loads and materials of both gears over the logic's
// boxes, the check and its report.
#include "ui/strength_window.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

#include "forms/results_model.h"
#include "report/report_variables.h"
#include "ui/arrangement_dialog.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/results_panel.h"

namespace ortwal {

using namespace calc_window;

TFormStrength::TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent)
    : Window(parent, "TFormStrength", "Расчет на прочность при действии максимальной нагрузки"),
      form_(record),
      d_(record),
      files_(files) {
  const Commands commands = MainCommands(this, "btnCalc", &TFormStrength::btnCalcClick, "btnWriteData",
                                         &TFormStrength::btnWriteDataClick, &TFormStrength::siGoMainClick);
  btnCalc_ = commands.calc;
  const InputPage input = startInputPage(commands);
  QWidget* page = input.page;
  RuledTable* table = input.table;

  table->addRow(QString::fromUtf8("1. Вариант схем расположения передачи"),
                SchemeChoice(this, page, form_.edtTypGear, [this] { sbTypGear_AnswerClick(); }));

  edtMaterial_1_ = TextBox("edtMaterial_1");
  edtMaterial_2_ = TextBox("edtMaterial_2");
  QToolButton* sbMaterial_1 = ChoiceButton(page, "sbMaterial_1_Answer");
  QToolButton* sbMaterial_2 = ChoiceButton(page, "sbMaterial_2_Answer");
  connect(sbMaterial_1, &QToolButton::clicked, this, &TFormStrength::sbMaterial_1_AnswerClick);
  connect(sbMaterial_2, &QToolButton::clicked, this, &TFormStrength::sbMaterial_2_AnswerClick);
  // A designation reaches the record at the next ApplyInput, as the check or closing runs it.
  connect(edtMaterial_1_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.edtMaterial_1 = text.toStdString(); });
  connect(edtMaterial_2_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.edtMaterial_2 = text.toStdString(); });
  table->addRow(QString::fromUtf8("2. Материал зубчатых колес"), WithChoice(edtMaterial_1_, sbMaterial_1),
                WithChoice(edtMaterial_2_, sbMaterial_2));

  table->addRow(QString::fromUtf8("3. Допускаемые напряжения по контакту, МПа"),
                NumberBox(form_.edtSigmaHd_1, "edtSigmaHd_1"), NumberBox(form_.edtSigmaHd_2, "edtSigmaHd_2"));
  table->addRow(QString::fromUtf8("4. Допускаемые напряжения по изгибу, МПа"),
                NumberBox(form_.edtSigmaFd_1, "edtSigmaFd_1"), NumberBox(form_.edtSigmaFd_2, "edtSigmaFd_2"));
  table->addRow(QString::fromUtf8("5. Твердость активных поверхностей\nзубьев колес, HRC или HB"),
                NumberBox(form_.edtHRCHB_1, "edtHRCHB_1"), NumberBox(form_.edtHRCHB_2, "edtHRCHB_2"));
  table->addRow(QString::fromUtf8("6. Расчетная нагрузка, Н·м"), NumberBox(form_.edtTh, "edtTh"));
  table->addRow(QString::fromUtf8("7. Число оборотов на ведущем колесе, об/мин"), NumberBox(form_.edtNved, "edtNved"));

  addInputPage(input);
  memo_ = endWithSubjectPage();
  results_ = AddResultsPage(pages_, pages_->count() - 1, commands.all());
  InstallHelp(this, 131);

  // Each box's change runs the logic's ApplyInput; the command follows its enabling rule.
  AfterEachChange({&form_.edtTypGear, &form_.edtSigmaHd_1, &form_.edtSigmaHd_2, &form_.edtSigmaFd_1,
                   &form_.edtSigmaFd_2, &form_.edtHRCHB_1, &form_.edtHRCHB_2, &form_.edtTh, &form_.edtNved},
                  [this] { updateCommands(); });
  updateCommands();
}

// The controls go while the logic they show is still there.
TFormStrength::~TFormStrength() { delete pages_; }

void TFormStrength::showLogic() {
  form_.show();
  ShowText(edtMaterial_1_, form_.edtMaterial_1);
  ShowText(edtMaterial_2_, form_.edtMaterial_2);
  ShowMemo(memo_, form_.memoSubjectCalc);
  pages_->setCurrentIndex(form_.page - 1);
  updateCommands();
}

void TFormStrength::updateCommands() { btnCalc_->setEnabled(form_.calcEnabled); }

void TFormStrength::done(int result) {
  form_.memoSubjectCalc = MemoText(memo_);
  form_.FormClose();
  QDialog::done(result);
}

void TFormStrength::btnCalcClick() {
  const uint8_t stage = d_.CalcStage;
  const Refusals refusals = form_.calculate();
  updateCommands();
  showResults(refusals.empty());
  ReportOutcome(this, refusals, ReportKind::Strength, d_, files_, stage);
  results_->checkCurrent();  // a check whose report was not shown does not count
}

// The check's results on their page while the inputs and the geometry stay
// those it was made on; a refusal empties it.
void TFormStrength::showResults(bool calculated) {
  if (!calculated) {
    results_->clearResults();
    return;
  }
  results_->showResults(StrengthResultTable(d_), [this, then = InputsStamp({pages_->widget(0)})] {
    return d_.CalcStage >= 2 && InputsStamp({pages_->widget(0)}) == then;
  });
  pages_->setCurrentWidget(results_->parentWidget());
}

void TFormStrength::btnWriteDataClick() {
  form_.memoSubjectCalc = MemoText(memo_);
  form_.btnWriteDataClick();
  updateCommands();
  runWriteCommand();
}

void TFormStrength::siGoMainClick() { closeLater(); }

void TFormStrength::sbTypGear_AnswerClick() {
  if (const std::optional<int> scheme = ChooseArrangement(this, WholeNumber(form_.edtTypGear.value())))
    form_.edtTypGear.setValue(*scheme);  // its change runs ApplyInput
}

void TFormStrength::sbMaterial_1_AnswerClick() {
  if (form_.sbMaterial_AnswerClick(1)) ShowText(edtMaterial_1_, form_.edtMaterial_1);
  updateCommands();
}

void TFormStrength::sbMaterial_2_AnswerClick() {
  if (form_.sbMaterial_AnswerClick(2)) ShowText(edtMaterial_2_, form_.edtMaterial_2);
  updateCommands();
}

}  // namespace ortwal
