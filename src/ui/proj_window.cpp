// The design window: the load, service and material data of a preliminary
// sizing, the recommended face-width ratio beside its box, the design
// calculation and its report. Captions stay as written.
#include "ui/proj_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <optional>

#include "forms/results_model.h"
#include "model/enums.h"
#include "support/dictionary.h"
#include "ui/arrangement_dialog.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/report_viewer.h"
#include "ui/results_panel.h"

namespace ortwal {

using namespace calc_window;

namespace {

const QColor kInvalidText(255, 0, 0);

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A control that keeps its place in the row while it is hidden.
void keepPlace(QWidget* w) {
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

}  // namespace

TFormProj::TFormProj(GearPairData& record, QWidget* parent)
    : Window(parent, "TFormProj", "Проектный расчет", Captions::AsWritten), form_(record), d_(record) {
  const Commands commands = MainCommands(this, "siCalc", &TFormProj::siCalcClick, "siWriteData",
                                         &TFormProj::siWriteDataClick, &TFormProj::siGoMainClick);
  const InputPage input = startInputPage(commands);
  QWidget* page = input.page;
  RuledTable* table = input.table;

  table->addRow(QString::fromUtf8("1. Передаточное отношение передачи"), NumberBox(form_.edtU, "edtU"));

  cbBentGear_ = new QComboBox;
  cbBentGear_->setObjectName("cbBentGear");
  for (std::string_view item : EnumTexts<TBentGear>::listTexts) cbBentGear_->addItem(utf8(item));
  connect(cbBentGear_, &QComboBox::currentIndexChanged, this, [this](int index) { form_.cbBentGear = index; });
  table->addRow(QString::fromUtf8("2. Тип передачи"), cbBentGear_);

  // The ratio box with the recommended ratio beside it: "≈ 0,315".
  auto* ratio = new QWidget;
  auto* ratioLayout = new QHBoxLayout(ratio);
  ratioLayout->setContentsMargins(0, 0, 0, 0);
  NumEdit* edtKsiA = NumberBox(form_.edtKsiA, "edtKsiA");
  lblEqual_ = new QLabel(QString::fromUtf8("≈"));
  lblEqual_->setObjectName("lblEqual");
  lblKsiaRecom_ = new QLabel;
  lblKsiaRecom_->setObjectName("lblKsiaRecom");
  lblKsiaRecom_->setMinimumWidth(lblKsiaRecom_->fontMetrics().horizontalAdvance(QStringLiteral("0,315")) + 4);
  keepPlace(lblEqual_);
  keepPlace(lblKsiaRecom_);
  ratioLayout->addWidget(edtKsiA);
  ratioLayout->addWidget(lblEqual_);
  ratioLayout->addWidget(lblKsiaRecom_);
  table->addRow(QString::fromUtf8("3. Коэффициент ширины"), ratio);

  table->addRow(QString::fromUtf8("4. Максимальный крутящий момент, Н·м"), NumberBox(form_.edtTmax, "edtTmax"));

  auto* peak = new QWidget;
  auto* peakLayout = new QHBoxLayout(peak);
  peakLayout->setContentsMargins(0, 0, 0, 0);
  chbTpic_ = new QCheckBox(QString::fromUtf8("Учитывать"));
  chbTpic_->setObjectName("chbTpic");
  edtTpic_ = NumberBox(form_.edtTpic, "edtTpic");
  keepPlace(edtTpic_);
  peakLayout->addWidget(chbTpic_);
  peakLayout->addWidget(edtTpic_);
  connect(chbTpic_, &QCheckBox::toggled, this, [this](bool checked) {
    form_.chbTpic = checked;
    form_.chbTpicClick();
    edtTpic_->setVisible(form_.edtTpicVisible);
  });
  table->addRow(QString::fromUtf8("5. Пиковый крутящий момент, Н·м"), peak);

  table->addRow(QString::fromUtf8("6. Число оборотов на ведущем колесе, об/мин"), NumberBox(form_.edtNved, "edtNved"));
  table->addRow(QString::fromUtf8("7. Суммарное время работы передачи, час"), NumberBox(form_.edtTime, "edtTime"));

  table->addRow(QString::fromUtf8("8. Вариант схем расположения передачи"),
                SchemeChoice(this, page, form_.edtTypGear, [this] { sbTypGear_AnswerClick(); }));

  // The material buttons of this window choose nothing: the limits are typed.
  edtMaterial_1_ = TextBox("edtMaterial_1");
  edtMaterial_2_ = TextBox("edtMaterial_2");
  connect(edtMaterial_1_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.edtMaterial_1 = text.toStdString(); });
  connect(edtMaterial_2_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.edtMaterial_2 = text.toStdString(); });
  table->addRow(QString::fromUtf8("9. Материал зубчатых колес"),
                WithChoice(edtMaterial_1_, ChoiceButton(page, "sbMaterial_1_Answer")),
                WithChoice(edtMaterial_2_, ChoiceButton(page, "sbMaterial_2_Answer")));

  table->addRow(QString::fromUtf8("10. Предел выносливости по контакту, МПа "),
                NumberBox(form_.edtSigmaHd_1, "edtSigmaHd_1"), NumberBox(form_.edtSigmaHd_2, "edtSigmaHd_2"));
  table->addRow(QString::fromUtf8("11. Предел выносливости по изгибу, МПа"),
                NumberBox(form_.edtSigmaFd_1, "edtSigmaFd_1"), NumberBox(form_.edtSigmaFd_2, "edtSigmaFd_2"));
  table->addRow(QString::fromUtf8("12. Твердость активных поверхностей зубьев колес, HRC или HB"),
                NumberBox(form_.edtHRCHB_1, "edtHRCHB_1"), NumberBox(form_.edtHRCHB_2, "edtHRCHB_2"));

  editGearStep_1_ = TextBox("EditGearStep_1");
  editGearStep_2_ = TextBox("EditGearStep_2");
  for (int gear : {1, 2}) {
    QLineEdit* box = gear == 1 ? editGearStep_1_ : editGearStep_2_;
    box->setText(utf8(gear == 1 ? form_.EditGearStep_1 : form_.EditGearStep_2));
    connect(box, &QLineEdit::textChanged, this, [this, gear](const QString& text) {
      (gear == 1 ? form_.EditGearStep_1 : form_.EditGearStep_2) = text.toStdString();
      form_.EditGearStep_1Change(gear);
      showAccuracy(gear);
    });
  }
  table->addRow(QString::fromUtf8("13. Степень точности"), editGearStep_1_, editGearStep_2_);

  addInputPage(input);
  memo_ = endWithSubjectPage();
  // The proposal with its own check, and the way on to its geometry.
  results_ = AddResultsPage(pages_, pages_->count() - 1, commands.all());
  btnProposalToGeometry_ = new QPushButton(QString::fromStdString(Translate("Принять в геометрию")));
  btnProposalToGeometry_->setObjectName("btnProposalToGeometry");
  btnProposalToGeometry_->setToolTip(
      QString::fromStdString(Translate("Предложение становится исходными данными геометрического расчета")));
  connect(btnProposalToGeometry_, &QPushButton::clicked, this, &TFormProj::btnProposalToGeometryClick);
  results_->addBelow(btnProposalToGeometry_, Qt::AlignRight);
  results_->onChanged = [this] { btnProposalToGeometry_->setEnabled(results_->hasResults()); };
  results_->onChanged();
  InstallHelp(this, 141);

  // The ratio, scheme and hardness boxes update the recommendation on every change.
  AfterEachChange({&form_.edtU, &form_.edtTypGear, &form_.edtHRCHB_1, &form_.edtHRCHB_2},
                  [this] { showRecommendation(); });
  showRecommendation();
  edtTpic_->setVisible(form_.edtTpicVisible);
}

// The controls go while the logic they show is still there.
TFormProj::~TFormProj() { delete pages_; }

void TFormProj::showLogic() {
  form_.show();
  {
    const QSignalBlocker quietKind(cbBentGear_), quietPeak(chbTpic_);
    if (cbBentGear_->currentIndex() != form_.cbBentGear) cbBentGear_->setCurrentIndex(form_.cbBentGear);
    chbTpic_->setChecked(form_.chbTpic);
  }
  edtTpic_->setVisible(form_.edtTpicVisible);
  ShowText(edtMaterial_1_, form_.edtMaterial_1);
  ShowText(edtMaterial_2_, form_.edtMaterial_2);
  ShowMemo(memo_, form_.memoSubjectCalc);
  showRecommendation();
  pages_->setCurrentIndex(0);
  proposalTaken_ = false;
}

void TFormProj::showRecommendation() {
  lblEqual_->setVisible(form_.recommendationVisible);
  lblKsiaRecom_->setVisible(form_.recommendationVisible);
  lblKsiaRecom_->setText(utf8(form_.lblKsiaRecom));
}

void TFormProj::showAccuracy(int gear) {
  QLineEdit* box = gear == 1 ? editGearStep_1_ : editGearStep_2_;
  const bool red = gear == 1 ? form_.accuracyRed_1 : form_.accuracyRed_2;
  QPalette p = box->palette();
  const QColor colour = red ? kInvalidText : palette().color(QPalette::Active, QPalette::Text);
  p.setColor(QPalette::Active, QPalette::Text, colour);
  p.setColor(QPalette::Inactive, QPalette::Text, colour);
  box->setPalette(p);
}

void TFormProj::siCalcClick() {
  const Refusals refusals = form_.calculate();
  showAccuracy(1);
  showAccuracy(2);
  showResults(refusals.empty());
  if (!refusals.empty()) {
    ShowRefusal(this, refusals);
    return;
  }
  ShowReport(this, ReportKind::Design, d_);
}

// The proposal on its page while the design's inputs stay those it was
// calculated from (the safety factors and the exponent come from the endurance
// window); a refusal empties it.
void TFormProj::showResults(bool calculated) {
  if (!calculated) {
    results_->clearResults();
    return;
  }
  const auto shared = [this] { return std::array{d_.Sh_1, d_.Sh_2, d_.Sf_1, d_.Sf_2, d_.Mf_1}; };
  const auto stamp = [this] { return InputsStamp({pages_->widget(0)}); };
  results_->showResults(DesignResultTable(d_), [shared, stamp, factors = shared(), then = stamp()] {
    return shared() == factors && stamp() == then;
  });
  pages_->setCurrentWidget(results_->parentWidget());
}

// "Принять в геометрию": the proposal becomes the geometry's input, and the
// main window goes on to the geometry window.
void TFormProj::btnProposalToGeometryClick() {
  if (!results_->checkCurrent() || !form_.takeIntoGeometry()) return;
  proposalTaken_ = true;
  closeLater();
}

void TFormProj::siWriteDataClick() {
  form_.memoSubjectCalc = MemoText(memo_);
  form_.siWriteDataClick();
  showAccuracy(1);
  showAccuracy(2);
  runWriteCommand();
}

void TFormProj::siGoMainClick() { closeLater(); }

void TFormProj::sbTypGear_AnswerClick() {
  form_.sbTypGear_AnswerClick([this](int current) { return ChooseArrangement(this, current); });
}

}  // namespace ortwal
