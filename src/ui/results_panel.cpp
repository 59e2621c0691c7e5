// The results table and its panel: lines from the forms' result rows, the
// verdicts in colour and in words, the copy as tab-separated text, and the
// stamp of the inputs that tells whether the results still belong to them.
#include "ui/results_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "support/dictionary.h"
#include "ui/calc_window_parts.h"

namespace ortwal {
namespace {

// Dark enough to read on white; each mark also says its verdict in words.
const QColor kFails(200, 0, 0);
const QColor kHolds(0, 128, 0);
const QColor kHeading(230, 230, 230);

constexpr int kVisibleLines = 16;
constexpr int kValueColumnWidth = 110;  // at least; wider for a longer value

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString translated(const char* text) { return utf8(Translate(text)); }

// Ctrl+C copies the panel's lines, not the current cell alone.
class ResultsView : public QTableView {
 public:
  ResultsView(QWidget* parent, std::function<void()> copy) : QTableView(parent), copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      copy_();
      event->accept();
      return;
    }
    QTableView::keyPressEvent(event);
  }

 private:
  std::function<void()> copy_;
};

}  // namespace

// --- The table.

ResultsTableModel::ResultsTableModel(QObject* parent) : QAbstractTableModel(parent) { setTable({}); }

void ResultsTableModel::setTable(ResultTable table) {
  beginResetModel();
  table_ = std::move(table);
  lines_.clear();
  for (std::size_t i = 0; i < table_.rows.size(); ++i) {
    if (i == 0 || table_.rows[i].group != table_.rows[i - 1].group) lines_.push_back({Kind::heading, i});
    lines_.push_back({Kind::row, i});
  }
  if (!table_.notes.empty()) lines_.push_back({Kind::notesHeading, 0});
  for (std::size_t i = 0; i < table_.notes.size(); ++i) lines_.push_back({Kind::note, i});
  if (lines_.empty()) lines_.push_back({Kind::notCalculated, 0});
  endResetModel();
}

const ResultRow* ResultsTableModel::rowAt(int line) const {
  if (line < 0 || line >= rowCount() || lines_[static_cast<std::size_t>(line)].kind != Kind::row) return nullptr;
  return &table_.rows[lines_[static_cast<std::size_t>(line)].index];
}

bool ResultsTableModel::spansRow(int line) const {
  return line >= 0 && line < rowCount() && lines_[static_cast<std::size_t>(line)].kind != Kind::row;
}

QString ResultsTableModel::lineText(const Line& line) const {
  switch (line.kind) {
    case Kind::notCalculated:
      return utf8(NotCalculatedText());
    case Kind::heading:
      return utf8(table_.rows[line.index].group);
    case Kind::row:
      return utf8(ResultRowText(table_.rows[line.index]));
    case Kind::notesHeading:
      return utf8(NotesHeading());
    case Kind::note:
      return utf8(table_.notes[line.index]);
  }
  return {};
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Line& line = lines_[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (line.kind != Kind::row) {
    if (column != kCaption) return {};
    const bool heading = line.kind == Kind::heading || line.kind == Kind::notesHeading;
    switch (role) {
      case Qt::DisplayRole:
        return lineText(line);
      case Qt::FontRole: {
        QFont bold;
        bold.setBold(heading);
        return heading ? QVariant(bold) : QVariant();
      }
      case Qt::BackgroundRole:
        return heading ? QVariant(kHeading) : QVariant();
      default:
        return {};
    }
  }
  const ResultRow& row = table_.rows[line.index];
  if (column == kCaption) return role == Qt::DisplayRole ? utf8(row.caption) : QVariant();
  if (column == kUnit) {
    if (role == Qt::DisplayRole) return utf8(row.unit);
    return role == Qt::TextAlignmentRole ? QVariant(int(Qt::AlignCenter)) : QVariant();
  }
  // A value of the pair stands in the first gear column, spanning both.
  const std::size_t value = row.ofPair() ? 0 : static_cast<std::size_t>(column - kGear1);
  if ((row.ofPair() && column != kGear1) || value >= row.values.size()) return {};
  const ResultCell& cell = row.values[value];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return utf8(cell.shown());
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      return cell.mark == ResultMark::fails   ? QVariant(kFails)
             : cell.mark == ResultMark::holds ? QVariant(kHolds)
                                              : QVariant();
    case Qt::ToolTipRole:
      return cell.reason.empty() ? QVariant() : utf8(cell.reason);
    case Qt::AccessibleDescriptionRole: {
      // The quantity, its unit and whose value it is, for a reader that speaks the cell alone.
      QString of = utf8(row.caption);
      if (!row.unit.empty()) of += QStringLiteral(", ") + utf8(row.unit);
      const char* whose = row.ofPair() ? "передача" : value == 0 ? "шестерня" : "колесо";
      QString description = of + QStringLiteral(": ") + translated(whose);
      if (!cell.reason.empty()) description += QStringLiteral(". ") + utf8(cell.reason);
      return description;
    }
    default:
      return {};
  }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The row headers, never shown, tell assistive technology what each line is.
  if (orientation == Qt::Vertical) {
    if (role != Qt::AccessibleTextRole || section < 0 || section >= rowCount()) return {};
    const Line& line = lines_[static_cast<std::size_t>(section)];
    if (line.kind != Kind::row) return lineText(line);
    const ResultRow& row = table_.rows[line.index];
    return row.unit.empty() ? utf8(row.caption) : utf8(row.caption) + QStringLiteral(", ") + utf8(row.unit);
  }
  if (role != Qt::DisplayRole) return {};
  static const char* const kTitles[kColumns] = {"Параметр", "Ед. изм.", "Шестерня", "Колесо"};
  return section >= 0 && section < kColumns ? translated(kTitles[section]) : QVariant();
}

QString ResultsTableModel::text(const QList<int>& lines) const {
  if (table_.empty()) return {};
  if (lines.isEmpty()) return utf8(ResultTableText(table_));
  QString text;
  for (int line : lines)
    if (line >= 0 && line < rowCount()) text += lineText(lines_[static_cast<std::size_t>(line)]) + QChar('\n');
  return text;
}

// --- The panel.

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent), model_(new ResultsTableModel(this)) {
  setObjectName("pnlResults");
  view_ = new ResultsView(this, [this] { copy(); });
  view_->setObjectName("tvResults");
  view_->setAccessibleName(translated("Результаты расчета"));
  view_->setModel(model_);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setWordWrap(true);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  QHeaderView* columns = view_->horizontalHeader();
  columns->setSectionResizeMode(ResultsTableModel::kCaption, QHeaderView::Stretch);
  columns->setSectionResizeMode(ResultsTableModel::kUnit, QHeaderView::ResizeToContents);
  for (int gear : {ResultsTableModel::kGear1, ResultsTableModel::kGear2})
    columns->setSectionResizeMode(gear, QHeaderView::Fixed);
  columns->setHighlightSections(false);
  // The width is the window's other pages'; long captions wrap.
  view_->setMinimumHeight(kVisibleLines * view_->fontMetrics().lineSpacing() * 3 / 2 + columns->sizeHint().height());

  auto* copyAction = new QAction(translated("Копировать"), view_);
  copyAction->setObjectName("miCopyResults");
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setShortcutContext(Qt::WidgetShortcut);
  copyAction->setShortcutVisibleInContextMenu(true);
  connect(copyAction, &QAction::triggered, this, [this] { copy(); });
  view_->addAction(copyAction);
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_, 1);
  showState();
}

void ResultsPanel::showResults(ResultTable table, std::function<bool()> current) {
  current_ = std::move(current);
  model_->setTable(std::move(table));
  showState();
}

void ResultsPanel::clearResults() {
  current_ = nullptr;
  if (hasResults()) model_->setTable({});
  showState();
}

bool ResultsPanel::checkCurrent() {
  if (hasResults() && !(current_ && current_())) clearResults();
  return hasResults();
}

// The spans of the lines shown, and the commands that need results.
void ResultsPanel::showState() {
  view_->clearSpans();
  for (int line = 0; line < model_->rowCount(); ++line) {
    if (model_->spansRow(line))
      view_->setSpan(line, ResultsTableModel::kCaption, 1, ResultsTableModel::kColumns);
    else if (model_->rowAt(line)->ofPair())
      view_->setSpan(line, ResultsTableModel::kGear1, 1, 2);
  }
  // Both gear columns as wide as the widest value of a gear, so that a value
  // with its verdict stays on one line.
  int width = kValueColumnWidth;
  for (const ResultRow& row : model_->table().rows)
    if (!row.ofPair())
      for (const ResultCell& cell : row.values)
        width = std::max(width, view_->fontMetrics().horizontalAdvance(utf8(cell.shown())) + 16);
  for (int gear : {ResultsTableModel::kGear1, ResultsTableModel::kGear2})
    view_->horizontalHeader()->resizeSection(gear, width);
  if (onChanged) onChanged();
}

void ResultsPanel::addAbove(QWidget* widget) { static_cast<QBoxLayout*>(layout())->insertWidget(0, widget); }

void ResultsPanel::addBelow(QWidget* widget, Qt::Alignment alignment) {
  static_cast<QBoxLayout*>(layout())->addWidget(widget, 0, alignment);
}

QString ResultsPanel::copyText() const {
  QList<int> lines;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) lines << index.row();
  std::sort(lines.begin(), lines.end());
  return model_->text(lines);
}

void ResultsPanel::copy() {
  if (!checkCurrent()) return;
  QApplication::clipboard()->setText(copyText());
}

void ResultsPanel::showEvent(QShowEvent* event) {
  checkCurrent();
  QWidget::showEvent(event);
}

// --- Inputs and the page.

QStringList InputsStamp(std::initializer_list<const QWidget*> pages) {
  QStringList stamp;
  for (const QWidget* page : pages) {
    for (const QWidget* w : page->findChildren<QWidget*>()) {
      if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A list's own line edit is its text, taken below.
        if (!qobject_cast<const QComboBox*>(edit->parentWidget())) stamp << edit->text();
      } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
        stamp << list->currentText();
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable()) {
        stamp << QString::number(button->isChecked());
      } else if (const auto* table = qobject_cast<const QTableView*>(w); table && table->model()) {
        const QAbstractItemModel* m = table->model();
        for (int r = 0; r < m->rowCount(); ++r)
          for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (m->flags(i) & Qt::ItemIsSelectable) stamp << i.data().toString();
          }
        stamp << QString::number(m->rowCount());
      }
    }
  }
  return stamp;
}

ResultsPanel* AddResultsPage(QTabWidget* pages, int index, const QList<QAction*>& commands) {
  auto* page = new QWidget;
  page->setObjectName("tsResults");
  auto* layout = new QHBoxLayout(page);
  if (!commands.isEmpty()) {
    QToolBar* bar = calc_window::SideToolBar(page);
    bar->addActions(commands);
    layout->addWidget(bar);
  }
  auto* column = new QVBoxLayout;
  auto* panel = new ResultsPanel(page);
  column->addWidget(panel, 1);
  layout->addLayout(column, 1);
  pages->insertTab(index, page, translated("Результаты"));
  return panel;
}

}  // namespace ortwal
