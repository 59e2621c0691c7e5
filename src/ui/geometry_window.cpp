// The geometry window: the widgets over the logic object's boxes, the page
// changes, the commands of both pages and of the pickers.
#include "ui/geometry_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/call_files.h"
#include "entry/tooth_form_record.h"
#include "geometry/accuracy.h"
#include "forms/catalogues.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "forms/gear_view.h"
#include "forms/results_model.h"
#include "support/dictionary.h"
#include "support/text.h"
#include "ui/accessible_names.h"
#include "ui/command_keys.h"
#include "ui/cutter_picker.h"
#include "ui/help.h"
#include "ui/helix_angle_window.h"
#include "ui/inspection_dialog.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/num_edit.h"
#include "ui/report_viewer.h"
#include "ui/results_panel.h"
#include "ui/roller_picker.h"
#include "ui/tooth_form_window.h"
#include "ui/shift_map_window.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

constexpr int kGearWidth = 150;  // one gear's column at least: a box and its speed button's caption
constexpr int kBoxWidth = 100;   // a box beside its speed button, at least
constexpr int kHelpTopic = 112;

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kMissingText(170, 0, 0);

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QLabel* caption(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // row 7's second line keeps its indent
  return label;
}

QComboBox* list(const char* name, std::initializer_list<const char*> items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  return box;
}

void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  if (p.color(QPalette::Active, QPalette::Text) == colour && p.color(QPalette::Inactive, QPalette::Text) == colour)
    return;
  p.setColor(QPalette::Active, QPalette::Text, colour);
  p.setColor(QPalette::Inactive, QPalette::Text, colour);
  w->setPalette(p);
}

// A list shows the item with `text`, or none when it holds no such item (a hob
// read from a data file is no item of the tool lists).
void selectText(QComboBox* box, const std::string& text) {
  const int index = box->findText(fromUtf8(text));
  if (box->currentIndex() != index) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
  }
}

// A gear's cell: a box, optionally with its speed button; the box takes the
// room its column is given, a button keeps its own.
QWidget* cell(QWidget* parent, std::initializer_list<QWidget*> controls) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (QWidget* c : controls) {
    c->setParent(w);
    const bool box = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c);
    row->addWidget(c, box ? 1 : 0);
  }
  row->addStretch();
  return w;
}

// The columns of a grid of rows: the captions as wide as they need, the two
// gears' columns growing with the window, slower than the empty column `spare`
// after the grid's own (see calc_window::kSpareRoomStretch).
void gearColumns(QGridLayout* grid, int spare) {
  for (int gear : {1, 2}) {
    grid->setColumnMinimumWidth(gear, kGearWidth);
    grid->setColumnStretch(gear, 1);
  }
  grid->setColumnStretch(spare, calc_window::kSpareRoomStretch);
}

// The caption columns of `grids` as wide as the widest caption among them, so
// that their gear columns line up.
void alignCaptionColumns(const QList<QGridLayout*>& grids) {
  int widest = 0;
  for (QGridLayout* grid : grids)
    for (int i = 0; i < grid->count(); ++i) {
      int row, column, rows, columns;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      if (column == 0 && columns == 1) widest = std::max(widest, grid->itemAt(i)->sizeHint().width());
    }
  for (QGridLayout* grid : grids) grid->setColumnMinimumWidth(0, widest);
}

}  // namespace

// A command of the window runs on the logic object; the widgets then show its state once.
template <class Command>
void TFormGeom::command(Command run) {
  ++busy_;
  run();
  --busy_;
  refresh();
}

TFormGeom::TFormGeom(GearPairData& record, CallFiles& files, QWidget* parent)
    : Window(parent, "TFormGeom", "Геометрический расчет"), form_(record), d_(record), files_(files) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  if (auto* main = qobject_cast<TMainForm*>(parent)) setWriteCommand([main] { main->miWriteClick(); });

  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  pcMain->addTab(makeFirstPage(), QString::fromUtf8("Страница 1"));
  pcMain->addTab(makeSecondPage(), QString::fromUtf8("Страница 2"));
  pnlResults = makeResultsPage();
  auto* page3 = new QWidget(pcMain);
  page3->setObjectName("tsPage3");
  memoSubjectCalc = new QPlainTextEdit(page3);
  memoSubjectCalc->setObjectName("memoSubjectCalc");
  auto* page3Layout = new QVBoxLayout(page3);
  page3Layout->addWidget(calc_window::SubjectCaption(memoSubjectCalc));
  page3Layout->addWidget(memoSubjectCalc);
  pcMain->addTab(page3, QString::fromUtf8("Предмет расчета"));
  connect(pcMain, &QTabWidget::currentChanged, this, &TFormGeom::pcMainChange);
  pages_ = pcMain;  // the frame's page keys and Enter work on this window's pages
  calcCommand_ = siCalc;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcMain);
  InstallHelp(this, kHelpTopic);
  busy_ = 0;
}

// The logic object goes before the widgets: nothing may call into it from a
// widget's signal while the children are destroyed.
TFormGeom::~TFormGeom() {
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
  busy_ = 1;
}

NumEdit* TFormGeom::bind(NumBox& box, const char* name, QWidget* parent, int width) {
  auto* edit = new NumEdit(box, parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(width);
  edit->setAlignment(Qt::AlignRight);
  connect(edit, &QLineEdit::textChanged, this, [this] {
    if (!busy_) refresh();
  });
  return edit;
}

// A speed button beside a box: its caption says what it gives, its hint in
// words. Tab reaches it; a click leaves the focus in the box.
QToolButton* TFormGeom::speedButton(const char* name, const char* text, const char* hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  button->setFixedHeight(22);
  button->setMinimumWidth(24);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

void TFormGeom::refuseMinus(QWidget* w) { w->installEventFilter(this); }

bool TFormGeom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Minus || key->text() == QStringLiteral("-")) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// "Рассчитать" (F3) and "Рассчитать все" (F10) of a shift or roller box: the
// shortcuts act while the box has the focus, the menu on the box it opened for.
void TFormGeom::addRowCalcMenu(NumEdit* box) {
  auto* calc = new QAction(QString::fromUtf8("Рассчитать"), box);
  calc->setObjectName("miCalc");
  calc->setShortcut(KeyOf(CommandKey::rowCalculate));
  calc->setShortcutContext(Qt::WidgetShortcut);
  auto* all = new QAction(QString::fromUtf8("Рассчитать все"), box);
  all->setObjectName("miCalcAll");
  all->setShortcut(KeyOf(CommandKey::rowCalculateAll));
  all->setShortcutContext(Qt::WidgetShortcut);
  box->addAction(calc);
  box->addAction(all);
  connect(calc, &QAction::triggered, this, [this, box] { rowCalc(box); });
  connect(all, &QAction::triggered, this, [this] { rowCalcAll(); });
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box, &QWidget::customContextMenuRequested, this, [box, calc, all](const QPoint& at) {
    QMenu menu(box);
    menu.addAction(calc);
    menu.addAction(all);
    menu.exec(box->mapToGlobal(at));
  });
}

QWidget* TFormGeom::makeFirstPage() {
  auto* page = new QWidget;
  page->setObjectName("tsPage1");
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  gearColumns(grid, 4);  // after the shift map's button
  int row = 0;
  const auto heading = [&](const char* name, const char* text, int column) {
    QLabel* label = caption(name, text, page);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    grid->addWidget(label, row, column, Qt::AlignLeft);
  };
  heading("lblParameters", "Параметры", 0);
  heading("lblGear1", "Ведущее колесо", 1);
  heading("lblGear2", "Ведомое колесо", 2);
  ++row;
  QList<QWidget*> tabOrder;  // row by row, gear 1 before gear 2
  const auto addRow = [&](const char* name, const char* text, QWidget* gear1, QWidget* gear2 = nullptr) {
    QLabel* label = caption(name, text, page);
    grid->addWidget(label, row, 0);
    for (auto [control, column] : {std::pair{gear1, 1}, {gear2, 2}}) {
      if (!control) continue;
      grid->addWidget(control, row, column);
      tabOrder.append(control);
    }
    ++row;
    return label;
  };
  const auto angleGroup = [&](NumBox& deg, const char* degName, NumBox& min, const char* minName, NumBox& sec,
                              const char* secName) {
    auto* w = new QWidget(page);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    for (auto [box, name, sign, part] : {std::tuple{&deg, degName, "°", "градусы"},
                                         {&min, minName, "'", "минуты"},
                                         {&sec, secName, "\"", "секунды"}}) {
      NumEdit* edit = bind(*box, name, w, 30);
      AddNamePart(edit, part);
      refuseMinus(edit);
      edit->setSizePolicy(QSizePolicy::Ignored, edit->sizePolicy().verticalPolicy());  // a third of the column each
      h->addWidget(edit, 1);
      h->addWidget(new QLabel(QString::fromUtf8(sign), w));
    }
    return w;
  };
  const auto plain = [&](NumBox& box, const char* name, bool noMinus) {
    NumEdit* edit = bind(box, name, page, kBoxWidth);
    if (noMinus) refuseMinus(edit);
    return edit;
  };

  edtZ1 = plain(form_.edtZ1, "edtZ1", true);
  addRow("lblRow1", "1. Число зубьев", cell(page, {edtZ1}), cell(page, {plain(form_.edtZ2, "edtZ2", true)}));

  cbMn = new QComboBox(page);
  cbMn->setObjectName("cbMn");
  cbMn->setEditable(true);
  cbMn->setInsertPolicy(QComboBox::NoInsert);
  // A module is read as typed: a completion would turn a typed 1.1 into 1.125.
  cbMn->setCompleter(nullptr);
  cbMn->setMaxVisibleItems(16);
  for (const std::string& item : ModuleListItems()) cbMn->addItem(fromUtf8(item));
  cbMn->setMinimumWidth(kBoxWidth);
  refuseMinus(cbMn->lineEdit());
  connect(cbMn, &QComboBox::editTextChanged, this, [this](const QString& text) {
    command([&] {
      form_.cbMn = text.toStdString();
      form_.ApplyInput();
    });
  });
  addRow("lblRow2", "2. Модуль, мм", cell(page, {cbMn}));

  sbCalcBetn =
      speedButton("sbCalcBetn", "β по xΣ", "Расчет угла наклона зубьев\nпо суммарному коэффициенту смещения", page);
  connect(sbCalcBetn, &QToolButton::clicked, this, &TFormGeom::sbCalcBetnClick);
  addRow("lblRow3", "3. Угол наклона зубьев, °",
         angleGroup(form_.edtBet_Deg, "edtBet_Deg", form_.edtBet_Min, "edtBet_Min", form_.edtBet_Sec, "edtBet_Sec"),
         cell(page, {sbCalcBetn}));
  addRow("lblRow4", "4. Угол профиля зубьев, °",
         angleGroup(form_.edtAlf_Deg, "edtAlf_Deg", form_.edtAlf_Min, "edtAlf_Min", form_.edtAlf_Sec, "edtAlf_Sec"));
  addRow("lblRow5", "5. Коэффициент высоты головки зуба", cell(page, {plain(form_.edtHa, "edtHa", true)}));
  addRow("lblRow6", "6. Коэффициент радиального зазора", cell(page, {plain(form_.edtC, "edtC", true)}));
  addRow("lblRow7", "7. Коэффициент радиуса кривизны переходной\n    кривой в граничной точке профиля зуба",
         cell(page, {plain(form_.edtRof, "edtRof", true)}));
  addRow("lblRow8", "8. Ширина зубчатого венца, мм", cell(page, {plain(form_.edtB1, "edtB1", true)}),
         cell(page, {plain(form_.edtB2, "edtB2", true)}));

  // Row 9: one of three pairs of controls by the variant, in the same cells.
  edtAw = plain(form_.edtAw, "edtAw", false);
  sbCalcAw = speedButton("sbCalcAw", "= a",
                         "Рассчитать межосевое расстояние: делительное, a = (z1 + z2) · m / (2 · cos β)", page);
  connect(sbCalcAw, &QToolButton::clicked, this, &TFormGeom::sbCalcAwClick);
  edtX_1 = plain(form_.edtX_1, "edtX_1", false);
  edtX_2 = plain(form_.edtX_2, "edtX_2", false);
  sbCalcX1 = speedButton("sbCalcX1", "xmin", "Рассчитать наименьший коэффициент смещения (F3)", page);
  sbCalcX2 = speedButton("sbCalcX2", "xmin", "Рассчитать наименьший коэффициент смещения (F3)", page);
  connect(sbCalcX1, &QToolButton::clicked, this, &TFormGeom::sbCalcX1Click);
  connect(sbCalcX2, &QToolButton::clicked, this, &TFormGeom::sbCalcX2Click);
  edtDa_1 = plain(form_.edtDa_1, "edtDa_1", false);
  edtDa_2 = plain(form_.edtDa_2, "edtDa_2", false);
  addRowCalcMenu(edtX_1);
  addRowCalcMenu(edtX_2);
  lblRow9 = addRow("lblRow9", "9. Коэффициент смещения исходного контура",
                   cell(page, {edtAw, sbCalcAw, edtX_1, sbCalcX1, edtDa_1}), cell(page, {edtX_2, sbCalcX2, edtDa_2}));
  lblRow9->setMinimumWidth(lblRow9->sizeHint().width());  // the longest of its captions: the column keeps its width
  // The map of the shifts, beside their boxes (by centre distance, beside the box that fixes their sum).
  sbShiftMap = new QPushButton(QString::fromUtf8("Выбор смещений…"), page);
  sbShiftMap->setObjectName("sbShiftMap");
  sbShiftMap->setAutoDefault(false);
  connect(sbShiftMap, &QPushButton::clicked, this, &TFormGeom::sbShiftMapClick);
  grid->addWidget(sbShiftMap, row - 1, 3);
  tabOrder.append(sbShiftMap);  // the end of the shifts' row

  edtDr1 = plain(form_.edtDr1, "edtDr1", true);
  edtDr2 = plain(form_.edtDr2, "edtDr2", true);
  addRowCalcMenu(edtDr1);
  addRowCalcMenu(edtDr2);
  auto* sbCalcDr1 = speedButton("sbCalcDr1", "…", "Выбор диаметра ролика (шарика)", page);
  auto* sbCalcDr2 = speedButton("sbCalcDr2", "…", "Выбор диаметра ролика (шарика)", page);
  connect(sbCalcDr1, &QToolButton::clicked, this, &TFormGeom::sbCalcDr1Click);
  connect(sbCalcDr2, &QToolButton::clicked, this, &TFormGeom::sbCalcDr2Click);
  lblRow10 = addRow("lblRow10", "10. Диаметр ролика, мм", cell(page, {edtDr1, sbCalcDr1}),
                    cell(page, {edtDr2, sbCalcDr2}));

  cbKindOfProcess_1 = list("cbKindOfProcess_1", {"рейка", "червячная фреза", "долбяк"}, page);
  cbKindOfProcess_2 = list("cbKindOfProcess_2", {"рейка", "червячная фреза", "долбяк"}, page);
  addRow("lblRow11", "11. Вид обработки", cell(page, {cbKindOfProcess_1}), cell(page, {cbKindOfProcess_2}));
  for (int gear : {1, 2}) {
    QComboBox* box = gear == 1 ? cbKindOfProcess_1 : cbKindOfProcess_2;
    connect(box, &QComboBox::currentIndexChanged, this, [this, gear, box] {
      command([&] {
        (gear == 1 ? form_.cbKindOfProcess_1 : form_.cbKindOfProcess_2) = box->currentText().toStdString();
        form_.kindOfProcessChanged(gear);
      });
    });
  }

  viewZo1 = bind(form_.viewZo1, "viewZo1", page, kBoxWidth);
  viewZo2 = bind(form_.viewZo2, "viewZo2", page, kBoxWidth);
  for (NumEdit* view : {viewZo1, viewZo2}) {
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);
  }
  sbChoiceHollow1 = speedButton("sbChoiceHollow1", "…", "Выбор долбяка", page);
  sbChoiceHollow2 = speedButton("sbChoiceHollow2", "…", "Выбор долбяка", page);
  connect(sbChoiceHollow1, &QToolButton::clicked, this, &TFormGeom::sbChoiceHollow1Click);
  connect(sbChoiceHollow2, &QToolButton::clicked, this, &TFormGeom::sbChoiceHollow2Click);
  lblRow12 = addRow("lblRow12", "12. Характеристика инструмента (число зубьев)",
                    cell(page, {viewZo1, sbChoiceHollow1}), cell(page, {viewZo2, sbChoiceHollow2}));
  lblRow12->setMinimumWidth(lblRow12->sizeHint().width());
  for (QWidget* w : {static_cast<QWidget*>(viewZo1), static_cast<QWidget*>(viewZo2),
                     static_cast<QWidget*>(sbChoiceHollow1), static_cast<QWidget*>(sbChoiceHollow2)})
    w->hide();

  cbDirectSpiral = list("cbDirectSpiral", {"правое", "левое", "прямое"}, page);
  connect(cbDirectSpiral, &QComboBox::currentIndexChanged, this, [this] {
    command([&] {
      form_.cbDirectSpiral = cbDirectSpiral->currentText().toStdString();
      form_.kindOfProcessChanged(1);
    });
  });
  addRow("lblRow13", "13. Направление спирали зуба ведущего колеса", cell(page, {cbDirectSpiral}));
  calc_window::ChainTabOrder(tabOrder);

  // What the second page still waits for, under the rows.
  lblMissingInputs = new QLabel(page);
  lblMissingInputs->setObjectName("lblMissingInputs");
  lblMissingInputs->setTextFormat(Qt::PlainText);
  lblMissingInputs->setWordWrap(true);
  // Wrapped within the rows' width, which it does not widen.
  QSizePolicy wrapped(QSizePolicy::Ignored, QSizePolicy::Preferred);
  wrapped.setHeightForWidth(true);
  lblMissingInputs->setSizePolicy(wrapped);
  QPalette missing = lblMissingInputs->palette();
  missing.setColor(QPalette::WindowText, kMissingText);
  lblMissingInputs->setPalette(missing);
  grid->addWidget(lblMissingInputs, row++, 0, 1, 3);
  grid->setRowStretch(row, 1);
  NameGridRows(grid);
  NameAfter(edtAw, lblRow9);  // a value of the pair in the driving gear's cell
  return page;
}

QWidget* TFormGeom::makeSecondPage() {
  auto* page = new QWidget;
  page->setObjectName("tsPage2");

  auto* tools = new QToolBar(page);
  tools->setObjectName("tbCalc");
  tools->setIconSize(QSize(24, 24));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // every command in view, none in an overflow
  const auto item = [&](const char* name, QStyle::StandardPixmap icon, const char* text, const char* hint,
                        CommandKey key, void (TFormGeom::*run)()) {
    QAction* action = tools->addAction(style()->standardIcon(icon), QString::fromUtf8(text));
    action->setObjectName(name);
    SetCommandKey(action, key, QString::fromUtf8(hint));
    connect(action, &QAction::triggered, this, run);
    tools->widgetForAction(action)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    return action;
  };
  siCalc = item("siCalc", QStyle::SP_MediaPlay, "Расчет", "Расчет", CommandKey::calculate, &TFormGeom::btnCalcClick);
  siWriteData = item("siWriteData", QStyle::SP_DialogSaveButton, "Записать",
                     "Записать данные и результаты расчета в файл", CommandKey::write, &TFormGeom::siWriteDataClick);
  siViewResult = item("siViewResult", QStyle::SP_FileDialogContentsView, "Отчет", "Просмотр результата расчета",
                      CommandKey::viewReport, &TFormGeom::siViewResultClick);
  siToothForm = item("siToothForm", QStyle::SP_FileDialogDetailedView, "Профиль зуба", "Профиль зуба и зацепление",
                     CommandKey::toothForm, &TFormGeom::siToothFormClick);
  siInspection = item("siInspection", QStyle::SP_FileDialogInfoView, "Контроль", "Контроль размеров",
                      CommandKey::inspection, &TFormGeom::siInspectionClick);
  tools->addSeparator();
  siGoMain = item("siGoMain", QStyle::SP_ArrowBack, "Возврат", "Возврат в главное окно", CommandKey::goMain,
                  &TFormGeom::siGoMainClick);
  siCalcOk = item("siCalcOk", QStyle::SP_DialogApplyButton, "Закончить", "Закончить расчеты", CommandKey::finish,
                  &TFormGeom::siCalcOkClick);

  auto* lblCourse = caption("lblCourseCalc", "Ход расчета", page);
  lbxCourseCalc = new QListWidget(page);
  lbxCourseCalc->setObjectName("lbxCourseCalc");
  lbxCourseCalc->setWordWrap(true);
  lbxCourseCalc->setMinimumHeight(140);
  lbxCourseCalc->setSelectionMode(QAbstractItemView::SingleSelection);

  // Panels of the same columns: caption, gear 1, gear 2 (see alignCaptionColumns).
  const auto panel = [&](const char* name) {
    auto* frame = new QFrame(page);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* grid = new QGridLayout(frame);
    gearColumns(grid, 3);
    grid->setVerticalSpacing(4);
    panelGrids_.append(grid);
    return std::pair{frame, grid};
  };

  auto [accuracy, accuracyGrid] = panel("pnlAccuracy");
  accuracyGrid->addWidget(caption("lblGearStep", "Степень точности", accuracy), 0, 0);
  for (int gear : {1, 2}) {
    auto* box = new QLineEdit(accuracy);
    box->setObjectName(gear == 1 ? "EditGearStep_1" : "EditGearStep_2");
    box->setMinimumWidth(kBoxWidth);
    (gear == 1 ? EditGearStep_1 : EditGearStep_2) = box;
    connect(box, &QLineEdit::textChanged, this, [this, gear](const QString& text) {
      command([&] { form_.accuracyTextChanged(gear, text.toStdString()); });
    });
    accuracyGrid->addWidget(cell(accuracy, {box}), 0, gear);
  }

  auto [shifts, shiftGrid] = panel("vgPanelX");
  vgPanelX = shifts;
  shiftGrid->addWidget(caption("lblXE", "Суммарный коэффициент смещения", shifts), 0, 0);
  NumEdit* edtXE = bind(form_.edtXE, "edtXE", shifts, kBoxWidth);
  edtXE->setReadOnly(true);
  edtXE->setFocusPolicy(Qt::NoFocus);
  shiftGrid->addWidget(cell(shifts, {edtXE}), 0, 1);
  shiftGrid->addWidget(caption("lblXe", "Коэффициент смещения исходного контура", shifts), 1, 0);
  edtX_1e = bind(form_.edtX_1e, "edtX_1e", shifts, kBoxWidth);
  edtX_2e = bind(form_.edtX_2e, "edtX_2e", shifts, kBoxWidth);
  auto* sbCalcX1forX2 = speedButton("sbCalcX1forX2", "по x2", "Расчет X1 по X2", shifts);
  auto* sbCalcX2forX1 = speedButton("sbCalcX2forX1", "по x1", "Расчет X2 по X1", shifts);
  connect(sbCalcX1forX2, &QToolButton::clicked, this, &TFormGeom::sbCalcX1forX2Click);
  connect(sbCalcX2forX1, &QToolButton::clicked, this, &TFormGeom::sbCalcX2forX1Click);
  shiftGrid->addWidget(cell(shifts, {edtX_1e, sbCalcX1forX2}), 1, 1);
  shiftGrid->addWidget(cell(shifts, {edtX_2e, sbCalcX2forX1}), 1, 2);
  pmShifts = new QMenu(this);
  pmShifts->setObjectName("pmShifts");
  const auto menuItem = [&](const char* name, const char* text, void (TFormGeom::*run)()) {
    QAction* action = pmShifts->addAction(QString::fromUtf8(text));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, run);
  };
  menuItem("miCalcX1forX2", "Расчет X1 по X2", &TFormGeom::sbCalcX1forX2Click);
  menuItem("miCalcX2forX1", "Расчет X2 по X1", &TFormGeom::sbCalcX2forX1Click);
  menuItem("miCalcXforStrength", "Расчет X1 и X2 из условия равнопрочности", &TFormGeom::miCalcXforStrengthClick);
  for (NumEdit* box : {edtX_1e, edtX_2e}) {
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](const QPoint& at) { pmShifts->exec(box->mapToGlobal(at)); });
  }
  // The panel keeps its place while hidden, so the window keeps its size in every variant.
  QSizePolicy keepPlace = vgPanelX->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  vgPanelX->setSizePolicy(keepPlace);
  vgPanelX->hide();

  auto [tips, tipGrid] = panel("pnlDiameters");
  tipGrid->addWidget(caption("lblDa_", "Внешний диаметр вершин зубьев, мм", tips), 0, 0);
  NumEdit* edtDa1_ = bind(form_.edtDa1_, "edtDa1_", tips, kBoxWidth);
  NumEdit* edtDa2_ = bind(form_.edtDa2_, "edtDa2_", tips, kBoxWidth);
  edtDa1_->setEnabled(false);
  edtDa2_->setEnabled(false);
  tipGrid->addWidget(cell(tips, {edtDa1_}), 0, 1);
  tipGrid->addWidget(cell(tips, {edtDa2_}), 0, 2);
  tipGrid->addWidget(caption("lblDa_s", "Диаметр вершин зубьев со срезом, мм", tips), 1, 0);
  edtDa1_s = bind(form_.edtDa1_s, "edtDa1_s", tips, kBoxWidth);
  tipGrid->addWidget(cell(tips, {edtDa1_s}), 1, 1);
  tipGrid->addWidget(cell(tips, {bind(form_.edtDa2_s, "edtDa2_s", tips, kBoxWidth)}), 1, 2);

  QFrame* thickness = makeToothTolerancePanel(page);

  // Gear headings over the gear columns of the panels below: a row of the
  // same columns, its margins as wide as a panel's margins and frame.
  auto* headings = new QWidget(page);
  auto* headingGrid = new QGridLayout(headings);
  gearColumns(headingGrid, 3);
  const QMargins margins = accuracyGrid->contentsMargins();
  headingGrid->setContentsMargins(margins.left() + accuracy->frameWidth(), 0, margins.right() + accuracy->frameWidth(),
                                  0);
  panelGrids_.append(headingGrid);
  for (const auto& [name, text, gear] :
       {std::tuple{"lblGear1e", "Ведущее колесо", 1}, std::tuple{"lblGear2e", "Ведомое колесо", 2}})
    headingGrid->addWidget(caption(name, text, headings), 0, gear, Qt::AlignHCenter);

  auto* column = new QVBoxLayout(page);
  column->addWidget(tools);
  column->addWidget(lblCourse);
  column->addWidget(lbxCourseCalc, 1);
  column->addWidget(headings);
  column->addWidget(accuracy);
  column->addWidget(tips);
  column->addWidget(thickness);
  column->addWidget(vgPanelX);  // last: hidden, it leaves its place empty at the bottom
  for (QGridLayout* grid : page->findChildren<QGridLayout*>()) NameGridRows(grid);
  return page;
}

// "Результаты": the last calculation's results with the second page's
// commands that act on them (the calculation itself runs from the second page,
// whose entering prepares the mesh); emptied once the inputs change.
ResultsPanel* TFormGeom::makeResultsPage() {
  ResultsPanel* panel = AddResultsPage(pcMain, kResults);
  auto* tools = new QToolBar(panel);
  tools->setObjectName("tbResults");
  tools->setIconSize(QSize(24, 24));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);  // as on the second page
  tools->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  tools->addActions({siWriteData, siViewResult, siToothForm, siInspection});
  tools->addSeparator();
  tools->addActions({siGoMain, siCalcOk});
  panel->addAbove(tools);
  return panel;
}

// "Допуски на толщину зуба": the designer's own EWms and TWm of each gear and
// the lower centre-distance deviation; an empty box takes the tables' value.
// Below, while the tables in use are approximations, a line that says so.
QFrame* TFormGeom::makeToothTolerancePanel(QWidget* page) {
  auto* frame = new QFrame(page);
  frame->setObjectName("gbToothTolerances");
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* grid = new QGridLayout(frame);
  gearColumns(grid, 3);
  grid->setVerticalSpacing(4);
  panelGrids_.append(grid);
  QLabel* heading = caption("lblToothTolerances", "Допуски на толщину зуба", frame);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  grid->addWidget(heading, 0, 0, 1, 3);
  const auto box = [&](NumBox& logic, const char* name) {
    NumEdit* edit = bind(logic, name, frame, kBoxWidth);
    edit->setPlaceholderText(TranslateText("по таблицам"));
    refuseMinus(edit);
    return cell(frame, {edit});
  };
  grid->addWidget(caption("lblEWms", "Наименьшее отклонение средней длины\nобщей нормали EWms, мм", frame), 1, 0);
  grid->addWidget(box(form_.edtEWms1, "edtEWms1"), 1, 1);
  grid->addWidget(box(form_.edtEWms2, "edtEWms2"), 1, 2);
  grid->addWidget(caption("lblTWm", "Допуск на среднюю длину\nобщей нормали TWm, мм", frame), 2, 0);
  grid->addWidget(box(form_.edtTWm1, "edtTWm1"), 2, 1);
  grid->addWidget(box(form_.edtTWm2, "edtTWm2"), 2, 2);
  grid->addWidget(caption("lblEaLow", "Нижнее отклонение межосевого\nрасстояния (без знака), мм", frame), 3, 0);
  grid->addWidget(box(form_.edtEaLow, "edtEaLow"), 3, 1);
  lblApproximateTolerances = caption("lblApproximateTolerances",
                                     "Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md", frame);
  grid->addWidget(lblApproximateTolerances, 4, 0, 1, 3);
  // The line keeps its place while hidden, so the window keeps its size.
  QSizePolicy keepPlace = lblApproximateTolerances->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  lblApproximateTolerances->setSizePolicy(keepPlace);
  lblApproximateTolerances->hide();
  return frame;
}

// --- State shown from the logic ------------------------------------------------

void TFormGeom::refresh() {
  if (busy_) return;
  ++busy_;  // the widgets set below report changes of their own
  pullLists();
  lblRow10->setText(TranslateText(d_.Betn > 0 ? "10. Диаметр шарика, мм" : "10. Диаметр ролика, мм"));
  showToolControls();
  showAvailability();
  sbCalcBetn->setEnabled(form_.calcBetnEnabled);
  sbShiftMap->setEnabled(form_.shiftMapAvailable());
  for (QAction* item : {siViewResult, siToothForm, siInspection, siCalcOk, siWriteData})
    item->setEnabled(form_.resultItemsEnabled);
  vgPanelX->setVisible(form_.shiftPanelVisible);
  lblApproximateTolerances->setVisible(form_.approximateTolerances);
  showShiftBoxColours();
  showLog();
  NameControls(this);  // the rows' captions and controls shown may have changed
  --busy_;
}

// The lists and the accuracy boxes hold texts of the logic object; the window
// shows them without running their change handlers.
void TFormGeom::pullLists() {
  const QString module = fromUtf8(form_.cbMn);
  if (cbMn->currentText() != module) {
    const QSignalBlocker quiet(cbMn);
    cbMn->setCurrentIndex(cbMn->findText(module));
    cbMn->setEditText(module);
  }
  selectText(cbKindOfProcess_1, form_.cbKindOfProcess_1);
  selectText(cbKindOfProcess_2, form_.cbKindOfProcess_2);
  selectText(cbDirectSpiral, form_.cbDirectSpiral);
  for (int gear : {1, 2}) {
    QLineEdit* box = gear == 1 ? EditGearStep_1 : EditGearStep_2;
    const QString text = fromUtf8(gear == 1 ? form_.EditGearStep_1 : form_.EditGearStep_2);
    if (box->text() != text) {
      const QSignalBlocker quiet(box);
      box->setText(text);
    }
    const bool red = gear == 1 ? form_.accuracyRed_1 : form_.accuracyRed_2;
    setTextColour(box, red ? kRed : QApplication::palette(box).color(QPalette::Active, QPalette::Text));
  }
}

// Row 12: a shaper-cut gear shows its cutter's tooth number and picker button.
void TFormGeom::showToolControls() {
  const std::string shaper = Translate("долбяк");
  const bool shaper1 = form_.cbKindOfProcess_1 == shaper;
  const bool shaper2 = form_.cbKindOfProcess_2 == shaper;
  viewZo1->setVisible(shaper1);
  sbChoiceHollow1->setVisible(shaper1);
  viewZo2->setVisible(shaper2);
  sbChoiceHollow2->setVisible(shaper2);
  lblRow12->setText(TranslateText(shaper1 || shaper2 ? "12. Характеристика инструмента (число зубьев)"
                                                     : "12. Характеристика инструмента"));
}

// The second page's tab is shown and enabled exactly while the page may be
// entered; when that changes the first page is the active one and the focus
// stays where it was. (Hiding a tab that is not the current one moves neither
// the page nor the focus, so a box being typed in is not entered anew.)
void TFormGeom::showAvailability() {
  const bool available = form_.page2Available;
  // What is missing, under the rows and as the second page's hint.
  QStringList reasons;
  for (const std::string& reason : form_.missingInputs) reasons << fromUtf8(reason);
  const QString missing = reasons.isEmpty() ? QString() : reasons.join(QStringLiteral(". ")) + QChar('.');
  if (lblMissingInputs->text() != missing) lblMissingInputs->setText(missing);
  lblMissingInputs->setVisible(!reasons.isEmpty());
  const QString hint = reasons.join(QChar('\n'));
  if (pcMain->tabToolTip(kPage2) != hint) pcMain->setTabToolTip(kPage2, hint);
  if (available == tabAvailable_) return;
  QWidget* focus = focusWidget();
  switching_ = true;
  pcMain->setTabEnabled(kPage2, available);
  switching_ = false;
  tabAvailable_ = available;
  if (pcMain->currentIndex() != kPage1) {
    showPage(kPage1);
    if (focus && focus->isVisibleTo(this) && focus->isEnabled()) focus->setFocus();
  }
}

// The shift boxes are red while their sum misses the required one, as well as
// while a typed value lies outside the limits.
void TFormGeom::showShiftBoxColours() {
  for (NumEdit* box : {edtX_1e, edtX_2e})
    setTextColour(box, form_.shiftBoxesRed || !box->inRange() ? kRed : box->normalTextColor());
}

void TFormGeom::showLog() {
  if (logShown_ && shownLog_ == form_.log && shownLogRed_ == form_.logRed) return;
  lbxCourseCalc->clear();
  for (const std::string& entry : form_.log)
    lbxCourseCalc->addItem(fromUtf8(ReplaceAll(entry, "\r\n", "\n")));
  setTextColour(lbxCourseCalc, form_.logRed ? kRed : kBlack);
  shownLog_ = form_.log;
  shownLogRed_ = form_.logRed;
  logShown_ = true;
}

// A calculation's results on their page, as long as the inputs and the
// calculation's state stay those they were calculated from; a refusal empties it.
void TFormGeom::showResults(bool calculated) {
  if (!calculated) {
    pnlResults->clearResults();
    return;
  }
  // The record's tip diameters follow the boxes (entering the second page sets
  // them to the untruncated ones until the next calculation): the stamp of the
  // boxes holds them, the record the rest, a picked cutter included.
  const auto input = [this] {
    GeometryInput in = GeometryInputFromRecord(d_);
    for (GearInput& gear : in.gears) gear.Da = 0;
    return in;
  };
  const auto stamp = [this] { return InputsStamp({pcMain->widget(kPage1), pcMain->widget(kPage2)}); };
  pnlResults->showResults(GeometryResultTable(d_, form_.findings),
                          [this, input, stamp, inputThen = input(), stampThen = stamp()] {
                            return form_.resultItemsEnabled && input() == inputThen && stamp() == stampThen;
                          });
  showPage(kResults);
}

void TFormGeom::layoutRow9() {
  const TVariantCalc variant = d_.VariantCalc;
  lblRow9->setText(TranslateText(variant == vcAw  ? "9. Межосевое расстояние, мм"
                                 : variant == vcX ? "9. Коэффициент смещения исходного контура"
                                                  : "9. Диаметры вершин колес, мм"));
  for (QWidget* w : {static_cast<QWidget*>(edtAw), static_cast<QWidget*>(sbCalcAw),
                     static_cast<QWidget*>(sbCalcBetn)})
    w->setVisible(variant == vcAw);
  for (QWidget* w : {static_cast<QWidget*>(edtX_1), static_cast<QWidget*>(edtX_2), static_cast<QWidget*>(sbCalcX1),
                     static_cast<QWidget*>(sbCalcX2)})
    w->setVisible(variant == vcX);
  edtDa_1->setVisible(variant == vcDa);
  edtDa_2->setVisible(variant == vcDa);
}

void TFormGeom::showPage(Page page) {
  switching_ = true;
  pcMain->setCurrentIndex(page);
  switching_ = false;
}

std::string TFormGeom::subjectText() const { return memoSubjectCalc->toPlainText().toStdString(); }

// --- Showing and closing -------------------------------------------------------

// After the frame's translation of the captions; the frame then centres the window.
void TFormGeom::showLogic() {
  ++busy_;
  form_.show();
  // After the translation: the subject is the user's text, not the window's.
  memoSubjectCalc->setPlainText(fromUtf8(d_.S));
  alignCaptionColumns(panelGrids_);  // the captions as translated
  layoutRow9();
  showPage(kPage1);
  --busy_;
  logShown_ = false;
  refresh();
  // The cells' sizes without the controls just hidden, the pages' (which a
  // window not yet shown does not pass on), then the window's.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  pcMain->updateGeometry();
  adjustSize();
  edtZ1->setFocus();
}

// Enter in the last box of the first page opens the second, when it may be entered.
void TFormGeom::moveOn() {
  if (pcMain->currentIndex() != kPage1) return Window::moveOn();
  if (form_.page2Available)
    pcMain->setCurrentIndex(kPage2);
  else
    QApplication::beep();
}

void TFormGeom::done(int result) {
  d_.S = subjectText();
  form_.visible = false;
  QDialog::done(result);
}

// --- Pages -----------------------------------------------------------------------

void TFormGeom::pcMainChange(int index) {
  if (switching_) return;
  QWidget* focus = nullptr;
  command([&] {
    form_.ApplyInput();
    if (index == kPage2) {
      const Refusals refusals = form_.enterSecondPage();
      if (refusals.empty()) {
        focus = d_.VariantCalc == vcX || !form_.shiftPanelVisible ? static_cast<QWidget*>(edtDa1_s) : edtX_1e;
        return;
      }
      showPage(kPage1);
      // Missing input is shown by the page's availability; a hand that does not
      // fit the helix angle is answered by the focus on the hand list.
      const bool unavailable = refusals == form_.unavailable;
      if (refusals.size() == 1 && refusals[0].code == RefusalCode::helixHand) {
        focus = cbDirectSpiral;
      } else if (!unavailable) {
        for (const std::string& reason : RefusalTexts(refusals)) ShowMessage(this, MessageKind::Error, reason);
      }
      if (!focus) focus = edtZ1;
    } else if (index == kPage1) {
      form_.enterFirstPage();
      focus = edtZ1;
    } else {
      form_.page = 3;
    }
  });
  if (focus) focus->setFocus();
}

// --- First page commands -----------------------------------------------------------

void TFormGeom::sbCalcX1Click() {
  command([&] { form_.minShiftCommand(1); });
}

void TFormGeom::sbCalcX2Click() {
  command([&] { form_.minShiftCommand(2); });
}

void TFormGeom::sbCalcAwClick() {
  command([&] { form_.centreDistanceCommand(); });
}

void TFormGeom::sbCalcBetnClick() {
  command([&] {
    form_.ApplyInput();
    TFormCalcBetn window(d_, this);
    if (window.exec() == QDialog::Accepted)
      form_.helixAngleTaken(window.result());
    else
      form_.ApplyInput();
  });
}

void TFormGeom::rowCalc(NumEdit* box) {
  using Row = GeometryForm::Row;
  const Row row = box == edtX_1 ? Row::shift1 : box == edtX_2 ? Row::shift2 : box == edtDr1 ? Row::roller1 : Row::roller2;
  command([&] { form_.rowCommand(row); });
}

void TFormGeom::rowCalcAll() {
  command([&] { form_.allRowsCommand(); });
}

void TFormGeom::sbCalcDr1Click() { chooseRoller(1); }
void TFormGeom::sbCalcDr2Click() { chooseRoller(2); }

void TFormGeom::chooseRoller(int gear) {
  command([&] {
    form_.ApplyInput();
    NumBox& box = gear == 1 ? form_.edtDr1 : form_.edtDr2;
    TdlgChoiceDr picker(d_, box.value(), this);
    if (picker.exec() == QDialog::Accepted && picker.chosen())
      form_.rollerTaken(gear, *picker.chosen());
    else
      form_.ApplyInput();
  });
}

void TFormGeom::sbChoiceHollow1Click() { chooseCutter(1); }
void TFormGeom::sbChoiceHollow2Click() { chooseCutter(2); }

void TFormGeom::chooseCutter(int gear) {
  command([&] {
    form_.ApplyInput();
    if (!form_.helicalCutterPicker()) {
      TFormChoiceHollow picker(d_, gear, this);
      if (picker.exec() == QDialog::Accepted) form_.cutterTaken(gear, std::nullopt);
    } else {
      TFormChoiceHollowSlant picker(d_, gear, this);
      // A cutter of another helix angle replaces the pair's only when the user says so.
      const HelixAngleDms pair = form_.helixAngleShown();
      picker.setAngleCheck([&](const HelixAngleDms& cutter) {
        const std::optional<std::string> question = CutterHelixAngleQuestion(cutter, pair);
        return !question || AskYesNo(&picker, *question);
      });
      if (picker.exec() == QDialog::Accepted) form_.cutterTaken(gear, picker.helixAngle());
    }
  });
}

// --- Second page commands --------------------------------------------------------

void TFormGeom::sbCalcX1forX2Click() {
  command([&] { form_.x1FromX2(); });
}

void TFormGeom::sbCalcX2forX1Click() {
  command([&] { form_.x2FromX1(); });
}

void TFormGeom::miCalcXforStrengthClick() {
  command([&] { form_.strengthEqualShifts(); });
}

void TFormGeom::sbShiftMapClick() {
  command([&] {
    ShiftMapWindow window(form_.shiftMapInput(), this);
    if (!window.refusals().empty()) {
      for (const std::string& reason : RefusalTexts(window.refusals())) ShowMessage(this, MessageKind::Error, reason);
      return;
    }
    if (window.exec() == QDialog::Accepted) form_.shiftsChosen(window.chosen().x1, window.chosen().x2);
  });
}

// A calculation with every result determined stores them in the call's data
// file and shows them on the results page; one that could not determine a
// result says so in the red log only.
void TFormGeom::btnCalcClick() {
  bool calculated = false;
  command([&] {
    if (!form_.calculate().empty()) return;
    calculated = true;
    if (auto failure = StoreGeometryResults(d_, files_, subjectText()))
      ShowMessage(this, MessageKind::Error, failure->message + "||" + failure->reason);
  });
  showResults(calculated);
}

void TFormGeom::siWriteDataClick() {
  d_.S = subjectText();
  runWriteCommand();
}

void TFormGeom::siViewResultClick() { ShowReport(this, ReportKind::Geometry, d_); }

void TFormGeom::siToothFormClick() {
  ToothFormWindow window(MeshInputFromRecord(d_), this);
  window.exec();
}
void TFormGeom::siInspectionClick() { TdlgInspection(d_, this).exec(); }

void TFormGeom::siGoMainClick() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

// Ends the call: this window first, then the main window that opened it.
void TFormGeom::siCalcOkClick() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  if (QWidget* main = parentWidget()) QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace ortwal
