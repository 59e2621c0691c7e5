// The inspection window: the measured sizes' boxes over the logic object, the
// results and verdicts beside them, the report with its inspection block.
#include "ui/inspection_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "report/report_variables.h"
#include "ui/accessible_names.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/report_viewer.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

constexpr int kCaptionWidth = 300;
constexpr int kGearWidth = 330;
constexpr int kBoxWidth = 110;

const char* const kGreen = "color: rgb(0, 128, 0);";
const char* const kRed = "color: rgb(255, 0, 0);";

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

/// A measured size's box: blank until measured. Entering a box rewrites its
/// text from its value, which would put a 0 into an empty one.
class SizeEdit : public NumEdit {
 public:
  using NumEdit::NumEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const bool blank = text().trimmed().isEmpty();
    NumEdit::focusInEvent(event);
    if (blank) clear();
  }
};

QString gearName(const char* name, int gear) { return QString::fromLatin1(name) + QString::number(gear); }

QLabel* resultLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);  // a long verdict within its gear's column, on a laptop's screen too
  return label;
}

// A result in lines that fit a gear's column: broken after its first `mark`.
QString brokenAfter(const std::string& text, const char* mark) {
  QString s = fromUtf8(text);
  const qsizetype at = s.indexOf(QString::fromUtf8(mark));
  if (at >= 0) s.replace(at, qsizetype(std::strlen(mark)), QString::fromUtf8(mark).trimmed() + QLatin1Char('\n'));
  return s;
}

}  // namespace

TdlgInspection::TdlgInspection(GearPairData& record, QWidget* parent) : QDialog(parent), form_(record), d_(record) {
  setObjectName("TdlgInspection");
  InstallHelp(this, 173);
  setWindowTitle(QString::fromUtf8("Контроль размеров"));
  const bool balls = form_.balls();

  auto* grid = new QGridLayout;
  grid->setColumnMinimumWidth(0, kCaptionWidth);
  grid->setColumnMinimumWidth(1, kGearWidth);
  grid->setColumnMinimumWidth(2, kGearWidth);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);
  int row = 0;
  const auto caption = [&](const char* text, bool bold = false) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    if (bold) label->setStyleSheet("font-weight: bold;");
    grid->addWidget(label, row, 0);
    return label;
  };
  const auto boxes = [&](const char* text, const char* name, NumBox InspectionForm::GearBoxes::*box, bool size) {
    caption(text);
    for (int gear : {1, 2}) {
      NumBox& b = form_.gears[gear - 1].*box;
      NumEdit* edit = size ? new SizeEdit(b, this) : new NumEdit(b, this);
      edit->setObjectName(gearName(name, gear));
      edit->setFixedWidth(kBoxWidth);
      grid->addWidget(edit, row, gear, Qt::AlignLeft);
    }
    ++row;
  };
  // Each result says which size of which gear it is.
  const auto results = [&](std::array<SizeLabels, 2>& labels, const char* prefix, QLabel* heading) {
    for (int gear : {1, 2}) {
      SizeLabels& l = labels[gear - 1];
      auto* column = new QVBoxLayout;
      column->setSpacing(1);
      for (auto [label, part] : {std::pair{&l.limits, "Limits"},
                                 {&l.shift, "Shift"},
                                 {&l.equivalent, "Equivalent"},
                                 {&l.verdict, "Verdict"}}) {
        *label = resultLabel(QString::fromLatin1(prefix) + QString::fromLatin1(part) + QString::number(gear), this);
        DescribeAfter(*label, heading, {GearPart(gear)});
        column->addWidget(*label);
      }
      grid->addLayout(column, row, gear, Qt::AlignTop);
    }
    ++row;
  };
  const auto rule = [&] {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 3);
  };

  grid->addWidget(new QLabel(QString::fromUtf8("Ведущее колесо"), this), row, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("Ведомое колесо"), this), row, 2);
  ++row;
  QLabel* normalHeading = caption("Длина общей нормали", true);
  ++row;
  boxes("Измеренная длина общей нормали W, мм", "edtW", &InspectionForm::GearBoxes::W, true);
  boxes("Число зубьев в длине общей нормали zn", "edtZn", &InspectionForm::GearBoxes::Zn, false);
  results(normal_, "lblW", normalHeading);
  rule();
  QLabel* rollersHeading = caption(balls ? "Размер по шарикам" : "Размер по роликам", true);
  ++row;
  boxes(balls ? "Измеренный размер по шарикам M, мм" : "Измеренный размер по роликам M, мм", "edtM",
        &InspectionForm::GearBoxes::M, true);
  boxes(balls ? "Диаметр шарика D, мм" : "Диаметр ролика D, мм", "edtDr", &InspectionForm::GearBoxes::Dr, false);
  results(rollers_, "lblM", rollersHeading);
  rule();
  QLabel* backlashHeading = caption("Боковой зазор передачи", true);
  ++row;
  caption("Межосевое расстояние aw, мм");
  auto* edtAw = new NumEdit(form_.Aw, this);
  edtAw->setObjectName("edtAw");
  edtAw->setFixedWidth(kBoxWidth);
  grid->addWidget(edtAw, row++, 1, Qt::AlignLeft);
  lblBacklash = resultLabel("lblBacklash", this);
  lblBacklashVerdict = resultLabel("lblBacklashVerdict", this);
  grid->addWidget(lblBacklash, row, 1, 1, 2);
  grid->addWidget(lblBacklashVerdict, row + 1, 1, 1, 2);
  row += 2;
  for (QLabel* result : {lblBacklash, lblBacklashVerdict}) DescribeAfter(result, backlashHeading);
  NameGridRows(grid);

  auto* note = new QLabel(
      QString::fromUtf8("Пустое поле или 0 — размер не измерялся; зазор определяется, когда измерены оба колеса."),
      this);
  note->setObjectName("lblNote");
  note->setWordWrap(true);
  lblLog = resultLabel("lblLog", this);
  lblLog->setStyleSheet(kRed);

  auto* btnCalc = new QPushButton(QString::fromUtf8("Рассчитать"), this);
  btnCalc->setObjectName("btnCalc");
  btnCalc->setDefault(true);
  btnReport = new QPushButton(QString::fromUtf8("Просмотр результата расчета"), this);
  btnReport->setObjectName("btnReport");
  auto* btnClose = new QPushButton(QString::fromUtf8("Закрыть"), this);
  btnClose->setObjectName("btnClose");
  btnClose->setAutoDefault(false);
  connect(btnCalc, &QPushButton::clicked, this, &TdlgInspection::btnCalcClick);
  connect(btnReport, &QPushButton::clicked, this, &TdlgInspection::btnReportClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnCalc);
  buttons->addWidget(btnReport);
  buttons->addStretch(1);
  buttons->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(note);
  layout->addWidget(lblLog);
  layout->addStretch(1);
  layout->addLayout(buttons);
  RememberPlacement(this);
}

void TdlgInspection::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    form_.show();
    TranslateWindow(this);
    showResults();
  }
  QDialog::showEvent(event);
}

void TdlgInspection::btnCalcClick() {
  form_.calculate();
  showResults();
}

void TdlgInspection::btnReportClick() { ShowReport(this, ReportKind::Geometry, d_); }

void TdlgInspection::showSize(const SizeLabels& labels, const std::optional<SizeInspection>& size, SizeKind kind) {
  const SizeTexts t = size ? SizeResultTexts(*size, kind, form_.balls()) : SizeTexts{};
  labels.limits->setText(fromUtf8(t.limits));
  labels.shift->setText(fromUtf8(t.shift));
  labels.equivalent->setText(brokenAfter(t.equivalent, "; "));
  labels.verdict->setText(brokenAfter(t.verdict, ": "));
  // No colour for a size without known limits: it is neither good nor bad.
  const char* colour = !t.judged ? "" : t.accepted ? kGreen : kRed;
  labels.verdict->setStyleSheet(QString::fromLatin1(colour) + " font-weight: bold;");
  // The lines a text wraps into at the column's least width: the window's
  // least height holds them (a window's layout counts each on one line).
  for (QLabel* label : {labels.limits, labels.shift, labels.equivalent, labels.verdict}) {
    label->ensurePolished();
    label->setMinimumHeight(std::max(0, label->heightForWidth(kGearWidth)));  // -1: empty
  }
}

void TdlgInspection::showResults() {
  const InspectionResults& r = form_.outcome.results;
  for (int i = 0; i < 2; ++i) {
    showSize(normal_[i], r.gears[i].normal, SizeKind::normal);
    showSize(rollers_[i], r.gears[i].rollers, SizeKind::rollers);
  }
  if (r.backlash) {
    lblBacklash->setText(fromUtf8(BacklashText(*r.backlash)));
    lblBacklashVerdict->setText(fromUtf8(BacklashVerdictText(*r.backlash)));
    lblBacklashVerdict->setStyleSheet(QString::fromLatin1(r.backlash->positive ? kGreen : kRed) +
                                      " font-weight: bold;");
  } else {
    lblBacklash->clear();
    lblBacklashVerdict->clear();
  }
  QString log;
  for (const std::string& line : form_.log) log += (log.isEmpty() ? "" : "\n") + fromUtf8(line);
  lblLog->setText(log);
  // The report prints the inspection block once something was measured.
  btnReport->setEnabled(!d_.Inspection.empty());
}

}  // namespace ortwal
