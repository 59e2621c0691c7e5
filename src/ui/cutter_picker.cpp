// Shaper-cutter pickers over the catalogue rules of the core.
#include "ui/cutter_picker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "forms/gear_view.h"
#include "support/text.h"
#include "ui/message_box.h"
#include "ui/num_edit.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

// Column titles run to six lines in columns this wide.
constexpr int kColumnWidth = 100;
constexpr int kTitleLines = 6;

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString number(double x) { return fromUtf8(GeneralNumberText(x)); }

void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Active, QPalette::WindowText, colour);
  p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  w->setPalette(p);
}

QLabel* caption(QWidget* parent, const char* name, const char* text = "") {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  return label;
}

NumEdit* numberBox(QWidget* parent, const char* name, int width = 80) {
  auto* box = new NumEdit(parent);
  box->setObjectName(name);
  box->setFixedWidth(width);
  box->setAlignment(Qt::AlignRight);
  return box;
}

// The picker's column: the captions and the grid, which takes the room the
// window is given, the subclass's own rows, then "ОК" and "Отмена" on the right.
void layOutColumn(CutterPicker* picker, const std::function<void(QVBoxLayout*)>& ownRows = {}) {
  auto* layout = new QVBoxLayout(picker);
  layout->addWidget(picker->lblType);
  layout->addWidget(picker->lblModul);
  layout->addWidget(picker->rdgHollow, 1);
  if (ownRows) ownRows(layout);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(picker->btnOk);
  buttons->addWidget(picker->btnCancel);
  layout->addLayout(buttons);
}

}  // namespace

// --- Common part -------------------------------------------------------------

CutterPicker::CutterPicker(const GearPairData& record, int gear, const char* name, QWidget* parent)
    : QDialog(parent), gear_(gear), list_(OpenCutterPicker(record, gear)) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8("Выбор долбяка"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  lblType = caption(this, "lblType");
  lblType->setText(fromUtf8(list_.catalogue.typeCaption));
  lblModul = caption(this, "lblModul");
  lblModul->setText(fromUtf8(list_.moduleCaption));

  rdgHollow = new QTableWidget(this);
  rdgHollow->setObjectName("rdgHollow");
  rdgHollow->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rdgHollow->setSelectionBehavior(QAbstractItemView::SelectRows);
  rdgHollow->setSelectionMode(QAbstractItemView::SingleSelection);
  rdgHollow->setTabKeyNavigation(false);
  rdgHollow->verticalHeader()->hide();
  rdgHollow->setWordWrap(false);
  QHeaderView* titles = rdgHollow->horizontalHeader();
  // Titles wrap onto up to six lines instead of being elided.
  titles->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  titles->setTextElideMode(Qt::ElideNone);
  titles->setSectionResizeMode(QHeaderView::Stretch);  // the columns, all alike, share the grid's width
  titles->setDefaultSectionSize(kColumnWidth);
  titles->setFixedHeight(rdgHollow->fontMetrics().lineSpacing() * kTitleLines + 8);
  titles->setSectionsClickable(false);
  rdgHollow->verticalHeader()->setDefaultSectionSize(rdgHollow->fontMetrics().height() + 6);
  connect(rdgHollow, &QTableWidget::cellDoubleClicked, this, [this] { tryAccept(); });
  connect(rdgHollow, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
    if (row != previousRow && row >= 0 && row < static_cast<int>(list_.rows.size()))
      rowChanged(list_.rows[static_cast<std::size_t>(row)]);
  });

  btnOk = new QPushButton(QString::fromUtf8("ОК"), this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, [this] { tryAccept(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CutterPicker::fillGrid(const std::vector<Column>& columns) {
  rdgHollow->setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const Column& c : columns) titles << QString::fromUtf8(c.title);
  rdgHollow->setHorizontalHeaderLabels(titles);
  rdgHollow->setRowCount(static_cast<int>(list_.rows.size()));
  for (std::size_t r = 0; r < list_.rows.size(); ++r)
    for (std::size_t c = 0; c < columns.size(); ++c) {
      auto* item = new QTableWidgetItem(columns[c].text(list_.rows[r]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      rdgHollow->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  // At least every column and seven rows in view.
  const int frame = 2 * rdgHollow->frameWidth();
  rdgHollow->setMinimumWidth(kColumnWidth * static_cast<int>(columns.size()) + frame +
                             rdgHollow->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  rdgHollow->setMinimumHeight(rdgHollow->horizontalHeader()->height() + frame +
                              rdgHollow->verticalHeader()->defaultSectionSize() * 7);
  rdgHollow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!list_.rows.empty()) rdgHollow->setCurrentCell(static_cast<int>(list_.initialRow), 0);
}

int CutterPicker::exec() {
  if (list_.noCutterMessage) {
    // Lines of the warning are parted by a carriage return; the message box breaks at "||".
    ShowMessage(parentWidget(), MessageKind::Warning, ReplaceAll(*list_.noCutterMessage, "\r", "||"));
    setResult(Rejected);
    return Rejected;
  }
  return QDialog::exec();
}

const CutterRow* CutterPicker::selectedRow() const {
  const int row = rdgHollow->currentRow();
  if (row < 0 || row >= static_cast<int>(list_.rows.size())) return nullptr;
  return &list_.rows[static_cast<std::size_t>(row)];
}

void CutterPicker::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    TranslateWindow(this);
    rdgHollow->setFocus();
    if (const int row = rdgHollow->currentRow(); row >= 0)
      rdgHollow->scrollTo(rdgHollow->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
  }
  QDialog::showEvent(event);
}

// A double click obeys the same rule as "ОК": a row the subclass refuses is not taken.
void CutterPicker::tryAccept() {
  const CutterRow* row = selectedRow();
  if (row && btnOk->isEnabled() && acceptRow(*row)) accept();
}

// --- Spur picker -------------------------------------------------------------

TFormChoiceHollow::TFormChoiceHollow(GearPairData& record, int gear, QWidget* parent)
    : CutterPicker(record, gear, "TFormChoiceHollow", parent), d_(record) {
  bo_ = Gear(record, gear).Bo;
  input_ = StartSpurCutter(record, gear, list_.rows.empty() ? CutterRow{} : list_.rows[list_.initialRow]);

  chbFact = new QCheckBox(QString::fromUtf8("Сточенный долбяк"), this);
  chbFact->setObjectName("chbFact");
  chbFact->setChecked(input_.reground);

  gbReground = new QGroupBox(QString::fromUtf8(" Параметры сточенного долбяка "), this);
  gbReground->setObjectName("gbReground");
  auto* lblBackAng = caption(gbReground, "lblBackAng", "Задний угол на поверхности вершин, °");
  edtBackAng = numberBox(gbReground, "edtBackAng");
  edtBackAng->setMaxValue(90);
  edtBackAng->setValue(input_.backAngle);
  edtBackAng->setReadOnly(true);
  edtBackAng->setFocusPolicy(Qt::NoFocus);
  auto* lblB0Fact = caption(gbReground, "lblB0Fact", "Фактическая ширина зубчатого венца, мм");
  edtB0Fact = numberBox(gbReground, "edtB0Fact");
  lblB0min = caption(gbReground, "lblB0min");
  lblDa0Fact = caption(gbReground, "lblDa0Fact");
  lblDefect = caption(gbReground, "lblDefect", "Забраковать долбяк!");
  setTextColour(lblDefect, kRed);
  QFont bold = lblDefect->font();
  bold.setBold(true);
  lblDefect->setFont(bold);
  lblDefect->hide();

  auto* lblRadius = caption(this, "lblRadius", "Радиус скругления кромки зуба, мм.");
  edtRadius = numberBox(this, "edtRadius");
  edtRadius->setValue(input_.edgeRadius);
  lblRadiusMax = caption(this, "lblRadiusMax");

  auto* group = new QGridLayout(gbReground);
  group->addWidget(lblBackAng, 0, 0);
  group->addWidget(edtBackAng, 0, 1);
  group->addWidget(lblB0Fact, 1, 0);
  group->addWidget(edtB0Fact, 1, 1);
  group->addWidget(lblB0min, 2, 0, 1, 2);
  group->addWidget(lblDa0Fact, 3, 0, 1, 2);
  group->addWidget(lblDefect, 4, 0, 1, 2);
  group->setColumnStretch(0, 1);

  auto* radius = new QHBoxLayout;
  radius->addWidget(lblRadius);
  radius->addStretch();
  radius->addWidget(edtRadius);
  layOutColumn(this, [&](QVBoxLayout* column) {
    column->addLayout(radius);
    column->addWidget(lblRadiusMax);
    column->addWidget(chbFact);
    column->addWidget(gbReground);
  });

  connect(chbFact, &QCheckBox::toggled, this, [this] { chbFactClick(); });
  connect(edtB0Fact, &QLineEdit::textChanged, this, [this] {
    if (filling_) return;
    input_.width = edtB0Fact->value();
    evaluate();
  });
  connect(edtRadius, &QLineEdit::textChanged, this, [this] {
    input_.edgeRadius = edtRadius->value();
    evaluate();
  });

  fillGrid({{"Число зубьев", [](const CutterRow& r) { return QString::number(r.zo); }},
            {"Диаметр окружности вершин, мм", [](const CutterRow& r) { return number(r.dao); }},
            {"Диаметр окружности вершин предельно сточенного долбяка, мм",
             [](const CutterRow& r) { return number(r.daops); }},
            {"Коэффициент смещения исходного контура", [](const CutterRow& r) { return number(r.xo); }},
            {"Коэффициент высоты головки зуба", [](const CutterRow& r) { return number(r.fo); }},
            {"Нормальная толщина зуба, мм", [](const CutterRow& r) { return number(r.sno); }},
            {"Утолщение зуба, мм", [](const CutterRow& r) { return number(r.deltas); }},
            {"Ширина зубчатого венца нового долбяка, мм", [](const CutterRow& r) { return number(r.bon); }}});
  gbReground->setEnabled(input_.reground);
  if (list_.rows.empty()) evaluate();
}

// The width box takes the remembered width (else the row's new-cutter width)
// within the row's limits, which are set first so that the previous row's
// limits cannot clip it.
void TFormChoiceHollow::rowChanged(const CutterRow& row) {
  filling_ = true;
  input_.row = row;
  edtB0Fact->setMinValue(0);
  edtB0Fact->setMaxValue(0);
  edtB0Fact->setValue(CutterWidthBoxValue(bo_, row));
  edtB0Fact->setMaxValue(row.bon);
  edtB0Fact->setMinValue(MinimumCutterWidth(row, input_.backAngle));
  input_.width = edtB0Fact->value();
  filling_ = false;
  evaluate();
}

void TFormChoiceHollow::chbFactClick() {
  input_.reground = chbFact->isChecked();
  if (input_.reground)
    edtB0Fact->setValue(CutterWidthBoxValue(bo_, input_.row));
  else
    bo_ = 0;
  gbReground->setEnabled(input_.reground);
  input_.width = edtB0Fact->value();
  evaluate();
}

void TFormChoiceHollow::evaluate() {
  state_ = EvaluateSpurCutter(input_);
  lblB0min->setText(fromUtf8(state_.b0MinCaption));
  lblDa0Fact->setText(fromUtf8(state_.da0FactCaption));
  lblDefect->setText(fromUtf8(state_.defectCaption));
  lblDefect->setVisible(state_.defect);
  lblRadiusMax->setText(fromUtf8(state_.tipThicknessCaption));
  setTextColour(lblRadiusMax, state_.tipThicknessColour == CaptionColour::Black ? kBlack : kRed);
  btnOk->setEnabled(state_.acceptEnabled && !list_.rows.empty());
}

bool TFormChoiceHollow::acceptRow(const CutterRow& row) {
  input_.row = row;
  return AcceptSpurCutter(d_, gear_, input_);
}

// --- Helical picker ----------------------------------------------------------

TFormChoiceHollowSlant::TFormChoiceHollowSlant(GearPairData& record, int gear, QWidget* parent)
    : CutterPicker(record, gear, "TFormChoiceHollowSlant", parent), d_(record) {
  layOutColumn(this);

  fillGrid({{"Число зубьев", [](const CutterRow& r) { return QString::number(r.zo); }},
            {"Диаметр окружности вершин, мм", [](const CutterRow& r) { return number(r.dao); }},
            {"Угол наклона зубьев", [](const CutterRow& r) { return fromUtf8(HelixAngleDisplay(r.bet)); }},
            {"Коэффициент высоты головки зуба", [](const CutterRow& r) { return number(r.fo); }},
            {"Нормальная толщина зуба, мм", [](const CutterRow& r) { return number(r.sno); }}});
}

bool TFormChoiceHollowSlant::acceptRow(const CutterRow& row) {
  if (angleCheck_ && !angleCheck_(HelixAngleOf(row.bet))) return false;
  helixAngle_ = AcceptHelicalCutter(d_, gear_, row);
  return true;
}

}  // namespace ortwal
