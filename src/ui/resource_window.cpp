// The endurance window: the endurance data of both gears, the regime grid over
// the logic's cursor and pending row, the calculation and its report.
#include "ui/resource_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <initializer_list>
#include <iterator>

#include "forms/results_model.h"
#include "report/report_variables.h"
#include "support/text.h"
#include "ui/accessible_names.h"
#include "ui/command_keys.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/num_edit.h"
#include "ui/results_panel.h"
#include "ui/shared_columns.h"

namespace ortwal {

using namespace calc_window;

namespace {

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Widths that wrap every title into the header's three lines.
constexpr int kColumnWidths[] = {95, 95, 140, 100, 95, 95, 95};
const QColor kResultBackground(238, 238, 238);

bool isResult(int column) { return column > colQUANCYCLE; }

// Column titles whose first lines are equal and adjacent share one cell of
// the upper line, over second lines of up to two rows; a title without a
// second line fills the header's height of three rows.
class TwoLineHeader : public QHeaderView {
 public:
  explicit TwoLineHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
  }

  QSize sizeHint() const override {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(3 * fontMetrics().lineSpacing() + 10);
    return size;
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int section) const override {
    if (!rect.isValid()) return;
    const QString title = this->title(section);
    const qsizetype bar = title.indexOf(QChar('|'));
    if (bar < 0) {
      paintPart(p, rect, title);
      return;
    }
    const QString upper = title.left(bar);
    int first = section, last = section;
    while (first > 0 && firstLine(first - 1) == upper) --first;
    while (last + 1 < count() && firstLine(last + 1) == upper) ++last;
    const int upperHeight = fontMetrics().lineSpacing() + 6;
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    // Each section draws its share of the common cell.
    p->save();
    p->setClipRect(rect);
    paintPart(p, QRect(left, rect.top(), right - left, upperHeight), upper);
    p->restore();
    paintPart(p, QRect(rect.left(), rect.top() + upperHeight, rect.width(), rect.height() - upperHeight),
              title.mid(bar + 1));
  }

 private:
  QString title(int section) const { return model() ? model()->headerData(section, orientation()).toString() : QString(); }
  QString firstLine(int section) const {
    const QString t = title(section);
    const qsizetype bar = t.indexOf(QChar('|'));
    return bar < 0 ? QString() : t.left(bar);
  }

  void paintPart(QPainter* p, const QRect& r, const QString& text) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = r;
    option.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_HeaderSection, &option, p, this);
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(r.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap, text);
  }
};

// Results are no cells of the cursor, yet they read as values, not as disabled text.
class RegimeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (isResult(index.column())) option->state |= QStyle::State_Enabled;
  }
};

}  // namespace

// --- The regime table.

RegimeTableModel::RegimeTableModel(ResourceForm& form, const GearPairData& record, QObject* parent)
    : QAbstractTableModel(parent), form_(form), d_(record) {
  for (const char* title : {"Исходная нагрузка, Н·м|контакт", "Исходная нагрузка, Н·м|изгиб",
                            "Частота вращения шестерни, об/мин", "Число циклов, млн. циклов",
                            "Расчетные напряжения, МПа|контакт", "Расчетные напряжения, МПа|изгиб шестерни",
                            "Расчетные напряжения, МПа|изгиб колеса"})
    titles_.append(QString::fromUtf8(title));
}

int RegimeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(d_.Regimes.size());
}

int RegimeTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant RegimeTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      if (!isResult(column)) return utf8(form_.cellText(index.row(), static_cast<RegimeColumn>(column)));
      const LoadRegime& regime = d_.Regimes[static_cast<std::size_t>(index.row())];
      const std::optional<double>& stress =
          column == kSighr ? regime.SIGHR : column == kSigfr1 ? regime.SIGFR_1 : regime.SIGFR_2;
      return stress ? utf8(CaptionNumber(FixedText(*stress, 0, 2))) : QString();
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
      return isResult(column) ? QVariant(kResultBackground) : QVariant();
    default:
      return {};
  }
}

QVariant RegimeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A title read out: its upper and lower line as one caption.
  if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal && section >= 0 && section < titles_.size())
    return QString(titles_[section]).replace(QChar('|'), QStringLiteral(", "));
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section >= 0 && section < titles_.size() ? titles_[section] : QVariant();
  // The regime's number; the row with edits not yet committed is marked.
  const QString number = QString::number(section + 1);
  return form_.rowEditing() && section == form_.row() ? QString::fromUtf8("✎ ") + number : number;
}

bool RegimeTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= titles_.size()) return false;
  titles_[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

Qt::ItemFlags RegimeTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || isResult(index.column())) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void RegimeTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void RegimeTableModel::rowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, kColumns - 1));
  emit headerDataChanged(Qt::Vertical, row, row);
}

// --- The grid.

RegimeGrid::RegimeGrid(ResourceForm& form, RegimeTableModel* model, QWidget* parent)
    : QTableView(parent), form_(form), model_(model) {
  setHorizontalHeader(new TwoLineHeader(this));
  setModel(model);
  setItemDelegate(new RegimeDelegate(this));
  // The cells are typed into through the logic, which keeps the row's edits until it is left.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setCornerButtonEnabled(false);  // one cell is selected at a time: there is no "all" to select
  setWordWrap(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setMinimumWidth(40);
  int width = verticalHeader()->minimumWidth() + 2 * frameWidth();
  for (int column = 0; column < RegimeTableModel::kColumns; ++column) {
    setColumnWidth(column, kColumnWidths[column]);
    width += kColumnWidths[column];
  }
  setMinimumWidth(width + 2);  // every column in view, no scrolling sideways
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void RegimeGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ShareColumns(horizontalHeader(), QList<int>(std::begin(kColumnWidths), std::end(kColumnWidths)), viewport()->width());
}

void RegimeGrid::showCursor() {
  showingCursor_ = true;
  if (form_.row() >= 0 && form_.row() < model_->rowCount())
    setCurrentIndex(model_->index(form_.row(), form_.column()));
  else
    setCurrentIndex(QModelIndex());
  showingCursor_ = false;
}

void RegimeGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (showingCursor_ || !current.isValid() || isResult(current.column())) return;
  // The column first: leaving the contact torque of a row being edited fills
  // its blank bending torque before the row is committed by leaving it.
  const int before = form_.row();
  form_.goToColumn(static_cast<RegimeColumn>(current.column()));
  if (current.row() != form_.row()) form_.goToRow(current.row());
  model_->rowChanged(before);
  edited(form_.row());
}

void RegimeGrid::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key == Qt::Key_Escape) {
    // A row being edited takes its old values back; otherwise Esc is the window's.
    if (!form_.rowEditing()) {
      event->ignore();
      return;
    }
    form_.cancelRegimeEdit();
    edited(form_.row());
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    form_.commitRegimes();
    edited(form_.row());
    event->accept();
    return;
  }
  if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
    event->accept();  // rows are added and deleted only by the window's commands
    return;
  }
  if (key == Qt::Key_Backspace) {
    typed("\b");
    event->accept();
    return;
  }
  const QString text = event->text();
  if (!command && !text.isEmpty() && text[0].isPrint()) {
    std::string keys;
    for (const QChar c : text) keys.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f');
    typed(keys);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void RegimeGrid::typed(const std::string& keys) {
  if (form_.gridReadOnly()) return;
  form_.typeKeys(keys);
  edited(form_.row());
}

void RegimeGrid::edited(int row) {
  model_->rowChanged(row);
  if (onEdited) onEdited();
}

// --- The window.

namespace {

QComboBox* listBox(const char* name, const std::vector<std::string>& items, bool editable) {
  auto* list = new QComboBox;
  list->setObjectName(QString::fromUtf8(name));
  for (const std::string& item : items) list->addItem(utf8(item));
  list->setEditable(editable);
  if (editable) list->setInsertPolicy(QComboBox::NoInsert);  // a typed unit is kept as text, not as an item
  return list;
}

void setIndex(QComboBox* list, int index) {
  if (list->currentIndex() != index) list->setCurrentIndex(index);
}

}  // namespace

TFormResource::TFormResource(GearPairData& record, const MaterialTable& materials, CallFiles& files,
                             QWidget* parent)
    : Window(parent, "TFormResource", "Расчет на выносливость"),
      form_(record, materials),
      d_(record),
      files_(files) {
  // One action per command; each page's bar shows the ones it needs.
  const Commands commands = MainCommands(this, "btnCalc", &TFormResource::btnCalcClick, "btnWriteData",
                                         &TFormResource::btnWriteDataClick, &TFormResource::siGoMainClick);
  btnCalc_ = commands.calc;
  QAction* add = Command(this, "siAddRegime", "Добавить", "Добавить режим", Icon(CommandIcon::AddRow));
  siDeleteRegime_ = Command(this, "siDeleteRegime", "Удалить", "Удалить режим", Icon(CommandIcon::DeleteRow));
  QAction* menuAdd = Command(this, "miAddRegime", "Добавить режим нагружения", "Добавить режим нагружения", QIcon());
  miDeleteRegime_ = Command(this, "miDeleteRegime", "Удалить режим нагружения", "Удалить режим нагружения", QIcon());
  SetCommandKey(add, CommandKey::addRegime, add->toolTip());
  SetCommandKey(siDeleteRegime_, CommandKey::deleteRegime, siDeleteRegime_->toolTip());
  // Rows are added and deleted where they are seen: on the regimes' page.
  for (QAction* a : {add, siDeleteRegime_}) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  for (QAction* a : {add, menuAdd}) connect(a, &QAction::triggered, this, &TFormResource::siAddRegimeClick);
  for (QAction* a : {siDeleteRegime_, miDeleteRegime_})
    connect(a, &QAction::triggered, this, &TFormResource::siDeleteRegimeClick);

  // Page 1: the endurance data.
  const InputPage input = startInputPage(commands);
  RuledTable* table = input.table;

  edtMaterial_1_ = TextBox("edtMaterial_1");
  edtMaterial_2_ = TextBox("edtMaterial_2");
  for (QLineEdit* box : {edtMaterial_1_, edtMaterial_2_}) box->setReadOnly(true);  // chosen in the strength window
  table->addRow(QString::fromUtf8("1. Материал зубчатых колес"), edtMaterial_1_, edtMaterial_2_);
  table->addRow(QString::fromUtf8("2. Предел выносливости по контакту, МПа"),
                NumberBox(form_.edtSigmaHd_1, "edtSigmaHd_1"), NumberBox(form_.edtSigmaHd_2, "edtSigmaHd_2"));
  table->addRow(QString::fromUtf8("3. Предел выносливости по изгибу, МПа"),
                NumberBox(form_.edtSigmaFd_1, "edtSigmaFd_1"), NumberBox(form_.edtSigmaFd_2, "edtSigmaFd_2"));

  cbMeasur_Res_ = listBox("cbMeasur_Res", ResourceForm::measurResItems(), true);
  connect(cbMeasur_Res_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { form_.cbMeasur_Res = text.toStdString(); });
  NumEdit* edtBase_Res = NumberBox(form_.edtBase_Res, "edtBase_Res");
  QLabel* lblBase_Res =
      table->addRow(QString::fromUtf8("4. Базовый ресурс и его размерность"), edtBase_Res, cbMeasur_Res_);
  // Its two columns hold the resource and its unit, not the two gears.
  NameAfter(edtBase_Res, lblBase_Res, {"значение"});
  NameAfter(cbMeasur_Res_, lblBase_Res, {"размерность"});

  cbIrn_ = listBox("cbIrn", ResourceForm::irnItems(), false);
  table->addRow(QString::fromUtf8("5. Тип передачи"), cbIrn_);
  edtN_Sat_ = NumberBox(form_.edtN_Sat, "edtN_Sat");
  lblN_Sat_ = table->addRow(QString::fromUtf8("6. Количество сателлитов"), edtN_Sat_);
  lblN_Sat_->setObjectName("lblN_Sat");
  cbFunVedGear_ = listBox("cbFunVedGear", ResourceForm::funVedGearItems(), false);
  lblFunVedGear_ = table->addRow(QString::fromUtf8("7. Функциональное назначение ведущего колеса"), cbFunVedGear_);
  lblFunVedGear_->setObjectName("lblFunVedGear");
  // Both lists share one change handler, which also sets the satellite boxes' state.
  connect(cbIrn_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.cbIrn = index;
    form_.cbIrnChange();
    showLists();
    updateCommands();
  });
  connect(cbFunVedGear_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.cbFunVedGear = index;
    form_.cbIrnChange();
    showLists();
    updateCommands();
  });

  table->addRows(QString::fromUtf8("8. Коэффициент ограничения\nусталостных повреждений"),
                 {{"контакт", NumberBox(form_.edtKkh, "edtKkh"), nullptr},
                  {"изгиб", NumberBox(form_.edtKkf, "edtKkf"), nullptr}});
  table->addRows(QString::fromUtf8("9. Коэффициент безопасности"),
                 {{"контакт", NumberBox(form_.edtSh_1, "edtSh_1"), NumberBox(form_.edtSh_2, "edtSh_2")},
                  {"изгиб", NumberBox(form_.edtSf_1, "edtSf_1"), NumberBox(form_.edtSf_2, "edtSf_2")}});
  table->addRows(QString::fromUtf8("10. Показатель кривой выносливости"),
                 {{"контакт", NumberBox(form_.edtMh_1, "edtMh_1"), NumberBox(form_.edtMh_2, "edtMh_2")},
                  {"изгиб", NumberBox(form_.edtMf_1, "edtMf_1"), NumberBox(form_.edtMf_2, "edtMf_2")}});
  table->addRow(QString::fromUtf8("11. Коэффициент, учитывающий шероховатость"),
                NumberBox(form_.edtZr_1, "edtZr_1"), NumberBox(form_.edtZr_2, "edtZr_2"));
  table->addRow(QString::fromUtf8("12. Базовое число циклов при изгибе, млн. циклов"),
                NumberBox(form_.edtNfo_1, "edtNfo_1"), NumberBox(form_.edtNfo_2, "edtNfo_2"));

  addInputPage(input);

  // Page 2: the regimes.
  auto* regimePage = new QWidget;
  regimePage->setObjectName("TabSheet2");
  QToolBar* regimeBar = SideToolBar(regimePage);
  regimeBar->addActions(commands.all());
  regimeBar->addSeparator();
  regimeBar->addActions({add, siDeleteRegime_});
  regimes_ = new RegimeTableModel(form_, d_, this);
  grid_ = new RegimeGrid(form_, regimes_, regimePage);
  grid_->setObjectName("DBGridEH");
  grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid_->addActions({menuAdd, miDeleteRegime_});
  grid_->onEdited = [this] { updateCommands(); };
  regimePage->addActions({add, siDeleteRegime_});
  auto* regimeLayout = new QHBoxLayout(regimePage);
  regimeLayout->addWidget(regimeBar);
  regimeLayout->addWidget(grid_, 1);
  pages_->addTab(regimePage, QString::fromUtf8("Режимы нагружения"));

  // Page 3: the subject, with the same commands as page 1.
  QToolBar* subjectBar = SideToolBar(this);
  subjectBar->addActions(commands.all());
  memo_ = endWithSubjectPage(subjectBar);
  results_ = AddResultsPage(pages_, pages_->count() - 1, commands.all());
  InstallHelp(this, 161);

  AfterEachChange({&form_.edtSigmaHd_1, &form_.edtSigmaHd_2, &form_.edtSigmaFd_1, &form_.edtSigmaFd_2,
                   &form_.edtBase_Res, &form_.edtN_Sat, &form_.edtKkh, &form_.edtKkf, &form_.edtSh_1, &form_.edtSh_2,
                   &form_.edtSf_1, &form_.edtSf_2, &form_.edtMh_1, &form_.edtMh_2, &form_.edtMf_1, &form_.edtMf_2,
                   &form_.edtZr_1, &form_.edtZr_2, &form_.edtNfo_1, &form_.edtNfo_2},
                  [this] { updateCommands(); });
  showLists();
  updateCommands();
}

// The controls go while the logic they show is still there.
TFormResource::~TFormResource() { delete pages_; }

void TFormResource::showLogic() {
  form_.show();
  ShowText(edtMaterial_1_, form_.edtMaterial_1);
  ShowText(edtMaterial_2_, form_.edtMaterial_2);
  showLists();
  ShowMemo(memo_, form_.memoSubjectCalc);
  showRegimes();  // a data file read or a new calculation may have replaced them
  pages_->setCurrentIndex(form_.page - 1);
  updateCommands();
}

void TFormResource::showLists() {
  const QSignalBlocker quietUnit(cbMeasur_Res_), quietKind(cbIrn_), quietRole(cbFunVedGear_);
  const QString unit = utf8(form_.cbMeasur_Res);
  if (cbMeasur_Res_->currentText() != unit) cbMeasur_Res_->setEditText(unit);
  setIndex(cbIrn_, form_.cbIrn);
  setIndex(cbFunVedGear_, form_.cbFunVedGear);
  for (QWidget* w : std::initializer_list<QWidget*>{edtN_Sat_, lblN_Sat_, cbFunVedGear_, lblFunVedGear_})
    w->setEnabled(form_.satellitesEnabled);
}

void TFormResource::showRegimes() {
  regimes_->reload();
  grid_->showCursor();
}

void TFormResource::updateCommands() {
  btnCalc_->setEnabled(form_.calcEnabled);
  siDeleteRegime_->setEnabled(form_.deleteEnabled());
  miDeleteRegime_->setEnabled(form_.deleteEnabled());
}

void TFormResource::done(int result) {
  form_.memoSubjectCalc = MemoText(memo_);
  form_.FormClose();
  regimes_->rowChanged(form_.row());
  QDialog::done(result);
}

void TFormResource::btnCalcClick() {
  const uint8_t stage = d_.CalcStage;
  const Refusals refusals = form_.calculate();
  showRegimes();  // the results in the rows, the cursor back on the first
  updateCommands();
  showResults(refusals.empty());
  ReportOutcome(this, refusals, ReportKind::Endurance, d_, files_, stage);
  results_->checkCurrent();  // a calculation whose report was not shown does not count
}

// The lives on their page while the data, the regimes and the strength check
// stay those they were calculated from; a refusal empties it.
void TFormResource::showResults(bool calculated) {
  if (!calculated) {
    results_->clearResults();
    return;
  }
  const auto stamp = [this] { return InputsStamp({pages_->widget(0), pages_->widget(1)}); };
  results_->showResults(EnduranceResultTable(d_),
                        [this, stamp, then = stamp()] { return d_.CalcStage >= 3 && stamp() == then; });
  pages_->setCurrentWidget(results_->parentWidget());
}

void TFormResource::btnWriteDataClick() {
  form_.memoSubjectCalc = MemoText(memo_);
  form_.btnWriteDataClick();
  regimes_->rowChanged(form_.row());
  updateCommands();
  runWriteCommand();
}

void TFormResource::siGoMainClick() {
  form_.commitRegimes();
  regimes_->rowChanged(form_.row());
  closeLater();
}

void TFormResource::siAddRegimeClick() {
  form_.siAddRegimeClick();
  showRegimes();
  grid_->setFocus();
  updateCommands();
}

void TFormResource::siDeleteRegimeClick() {
  const std::optional<std::string> question = form_.siDeleteRegimeClick();
  if (!question || !AskYesNo(this, *question)) return;
  form_.deleteCurrentRegime();
  showRegimes();
  updateCommands();
}

}  // namespace ortwal
