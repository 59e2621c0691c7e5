// The material choice window: table lines, search, preselection and keyboard.
#include "material_choice_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "support/dictionary.h"
#include "support/text.h"
#include "ui/shared_columns.h"

namespace lomtex {

namespace {

enum Column {
  kDesignation,
  kTreatment,
  kHardness,
  kAllowableContact,
  kAllowableBending,
  kContactLimit,
  kBendingLimit,
  kContactSafety,
  kBendingSafety,
  kExponent,
  kColumns
};

struct ColumnTitle {
  const char* title;
  const char* hint;
};

constexpr ColumnTitle kTitles[kColumns] = {
    {"Марка", "Марка стали"},
    {"Термообработка", "Термическая или химико-термическая обработка"},
    {"Твердость", "Твердость рабочих поверхностей зубьев, HRC или HB"},
    {"[σ]H,\nМПа", "Допускаемое контактное напряжение при максимальной нагрузке"},
    {"[σ]F,\nМПа", "Допускаемое напряжение изгиба при максимальной нагрузке"},
    {"σHlim,\nМПа", "Предел контактной выносливости"},
    {"σFlim,\nМПа", "Предел выносливости зубьев при изгибе"},
    {"SH", "Коэффициент запаса контактной выносливости"},
    {"SF", "Коэффициент запаса выносливости при изгибе"},
    {"mF", "Показатель степени кривой усталости при изгибе"},
};

// The search compares these instead of the shown texts; the table row rides on the first column.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTableRowRole = Qt::UserRole + 2;

constexpr int kLeastLines = 8;  // lines of the list in view at the window's least height

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A text of the window through the dictionary of the language chosen, its
// line breaks looked up as the dictionary holds them.
QString translated(const char* text) {
  return fromUtf8(ortwal::ReplaceAll(ortwal::Translate(ortwal::ReplaceAll(text, "\n", "\r\n")), "\r\n", "\n"));
}

// Hardness up to 100 is Rockwell, above it Brinell: the table holds either.
QString hardnessText(int32_t hardness) {
  return QString::number(hardness) + (hardness <= 100 ? QStringLiteral(" HRC") : QStringLiteral(" HB"));
}

QStandardItem* textItem(const QString& text, bool searched) {
  auto* item = new QStandardItem(text);
  if (searched) item->setData(MatchKey(text), kKeyRole);
  return item;
}

QStandardItem* numberItem(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QStandardItem* numberItem(double value) { return numberItem(fromUtf8(ortwal::GeneralNumberText(value))); }

// An allowable stress of the table: 0 is where its sources gave none, never a stress.
QStandardItem* allowableItem(double value) {
  return value == 0 ? numberItem(translated("нет данных")) : numberItem(value);
}

// The received designation comes from anywhere: no control characters, and
// never so long that it widens the window.
QString shownName(QString name) {
  constexpr qsizetype kLongest = 40;
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control) c = u' ';
  name = name.simplified();
  return name.size() > kLongest ? name.left(kLongest - 1) + QChar(0x2026) : name;
}

// The offered material as the first line of the window says it; the driving
// gear's material offered for a driven gear without one is not called current.
QString offeredText(const std::optional<ortwal::MaterialPick>& offered, bool drivingGears) {
  if (!offered) return translated("Текущий материал не распознан");
  const QString name = shownName(fromUtf8(offered->Name));
  if (name.isEmpty() || name == QStringLiteral("_")) return translated("Текущий материал не указан");
  QString text =
      (drivingGears ? translated("Материал ведомого колеса не указан; предложен материал ведущего колеса: %1")
                    : translated("Текущий материал: %1"))
          .arg(name);
  if (offered->HRCHB > 0) text += QStringLiteral(", ") + hardnessText(offered->HRCHB);
  return text;
}

}  // namespace

/// Lines whose designation or treatment holds the search text.
class MaterialFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void setNeedle(const QString& needle) {
    needle_ = needle;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    if (needle_.isEmpty()) return true;
    for (int column : {kDesignation, kTreatment}) {
      const QString key = sourceModel()->index(sourceRow, column, sourceParent).data(kKeyRole).toString();
      if (key.contains(needle_)) return true;
    }
    return false;
  }

 private:
  QString needle_;
};

QString MatchKey(const QString& text) { return fromUtf8(ortwal::MaterialMatchKey(text.toStdString())); }

int OfferedRow(const ortwal::MaterialTable& table, const ortwal::MaterialPick& offered) {
  if (table.rows.empty()) return -1;
  const QString name = MatchKey(fromUtf8(offered.Name));
  if (name.isEmpty()) return 0;
  int best = -1;
  double bestScore = 0;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const ortwal::MaterialRow& row = table.rows[r];
    if (MatchKey(fromUtf8(row.MATERIAL)) != name) continue;
    // In double: two 32-bit hardnesses may differ by more than 32 bits hold.
    const double score = std::fabs(row.SIGMA_HD - offered.Sigma_Hd) + std::fabs(row.SIGMA_FD - offered.Sigma_Fd) +
                         std::fabs(static_cast<double>(row.HRC_HB) - static_cast<double>(offered.HRCHB));
    if (best < 0 || score < bestScore) {  // strict: a tie keeps the earlier row
      best = static_cast<int>(r);
      bestScore = score;
    }
  }
  return best < 0 ? 0 : best;
}

MaterialChoiceWindow::MaterialChoiceWindow(const ortwal::MaterialTable& table, const std::string& tableDir,
                                           const std::optional<ortwal::MaterialPick>& offered, bool drivingGears,
                                           QWidget* parent)
    : QDialog(parent), table_(table) {
  setObjectName("LomtexMaterialChoice");
  setWindowTitle(translated("Материалы зубчатых колес"));
  setModal(true);
  setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  auto* lblOffered = new QLabel(offeredText(offered, drivingGears), this);
  lblOffered->setObjectName("lblOffered");
  lblOffered->setTextFormat(Qt::PlainText);  // a received designation is never markup

  edtSearch_ = new QLineEdit(this);
  edtSearch_->setObjectName("edtSearch");
  edtSearch_->setPlaceholderText(translated("марка или термообработка"));
  edtSearch_->setClearButtonEnabled(true);
  auto* lblSearch = new QLabel(translated("&Поиск:"), this);
  lblSearch->setBuddy(edtSearch_);

  model_ = new QStandardItemModel(0, kColumns, this);
  for (int c = 0; c < kColumns; ++c) {
    auto* header = new QStandardItem(translated(kTitles[c].title));
    header->setToolTip(translated(kTitles[c].hint));
    header->setData(translated(kTitles[c].hint), Qt::AccessibleDescriptionRole);
    model_->setHorizontalHeaderItem(c, header);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const ortwal::MaterialRow& row = table.rows[r];
    QList<QStandardItem*> line{textItem(fromUtf8(row.MATERIAL), true),
                               textItem(fromUtf8(ortwal::Translate(row.NOTE)), true),  // the treatment's name
                               numberItem(hardnessText(row.HRC_HB)),
                               allowableItem(row.SIGMA_HD),
                               allowableItem(row.SIGMA_FD),
                               numberItem(row.SIGMA_RHD),
                               numberItem(row.SIGMA_RFD),
                               numberItem(row.SH),
                               numberItem(row.SF),
                               numberItem(row.MF)};
    line.front()->setData(static_cast<int>(r), kTableRowRole);
    for (QStandardItem* item : line) item->setEditable(false);
    model_->appendRow(line);
  }
  filter_ = new MaterialFilter(this);
  filter_->setSourceModel(model_);

  grdMaterials_ = new QTableView(this);
  grdMaterials_->setObjectName("grdMaterials");
  grdMaterials_->setAccessibleName(windowTitle());
  grdMaterials_->setModel(filter_);
  grdMaterials_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMaterials_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMaterials_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMaterials_->setTabKeyNavigation(false);
  grdMaterials_->setWordWrap(false);
  grdMaterials_->setAlternatingRowColors(true);
  grdMaterials_->verticalHeader()->hide();
  grdMaterials_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdMaterials_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  grdMaterials_->horizontalHeader()->setHighlightSections(false);
  grdMaterials_->resizeColumnsToContents();
  for (int c = 0; c < kColumns; ++c)  // room beside the widest text
    leastWidths_.append(grdMaterials_->columnWidth(c) + 8);
  grdMaterials_->viewport()->installEventFilter(this);  // the columns share the list's width

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setWordWrap(true);
  lblStatus_->setTextFormat(Qt::PlainText);
  if (table.rows.empty())
    lblStatus_->setText(translated("Таблица материалов не найдена или пуста: %1")
                            .arg(QString::fromStdString(tableDir + ortwal::kMaterialTableFile)));

  btnOk_ = new QPushButton(translated("Выбрать"), this);
  btnOk_->setObjectName("btnOk");
  btnOk_->setDefault(true);
  btnCancel_ = new QPushButton(translated("Отмена"), this);
  btnCancel_->setObjectName("btnCancel");

  auto* search = new QHBoxLayout;
  search->addWidget(lblSearch);
  search->addWidget(edtSearch_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblStatus_, 1);
  bottom->addWidget(btnOk_);
  bottom->addWidget(btnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblOffered);
  layout->addLayout(search);
  layout->addWidget(grdMaterials_, 1);
  layout->addLayout(bottom);
  setTabOrder(edtSearch_, grdMaterials_);
  setTabOrder(grdMaterials_, btnOk_);
  setTabOrder(btnOk_, btnCancel_);

  // Every column in view at the least width, and a few lines.
  const int tableWidth = std::accumulate(leastWidths_.begin(), leastWidths_.end(), 0) +
                         2 * grdMaterials_->frameWidth() +
                         grdMaterials_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  grdMaterials_->setMinimumSize(tableWidth, grdMaterials_->horizontalHeader()->sizeHint().height() +
                                                kLeastLines * grdMaterials_->verticalHeader()->defaultSectionSize() +
                                                2 * grdMaterials_->frameWidth());
  grdMaterials_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  resize(minimumSizeHint().width(), 460);

  connect(edtSearch_, &QLineEdit::textChanged, this, [this] { applySearch(); });
  connect(grdMaterials_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateState(); });
  connect(grdMaterials_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) accept();
  });
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  edtSearch_->installEventFilter(this);

  if (offered) selectLine(OfferedRow(table, *offered));
  else if (!table.rows.empty()) selectLine(0);
  updateState();
  edtSearch_->setFocus();
}

int MaterialChoiceWindow::chosenRow() const {
  const QModelIndex current = grdMaterials_->currentIndex();
  if (!current.isValid()) return -1;
  return filter_->index(current.row(), kDesignation).data(kTableRowRole).toInt();
}

bool MaterialChoiceWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdMaterials_->viewport() && event->type() == QEvent::Resize)
    ortwal::ShareColumns(grdMaterials_->horizontalHeader(), leastWidths_, grdMaterials_->viewport()->width());
  // Up and down in the search box move through the list, so the choice needs no mouse.
  if (watched == edtSearch_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QCoreApplication::sendEvent(grdMaterials_, event);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MaterialChoiceWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only now does the list know its height: the preselected line goes to its middle.
  const QModelIndex current = grdMaterials_->currentIndex();
  if (current.isValid()) grdMaterials_->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void MaterialChoiceWindow::applySearch() {
  const int before = chosenRow();
  filter_->setNeedle(MatchKey(edtSearch_->text()));
  // The chosen material stays chosen while the search still shows it.
  const QModelIndex kept = before >= 0 ? filter_->mapFromSource(model_->index(before, kDesignation)) : QModelIndex();
  if (kept.isValid())
    selectLine(kept.row());
  else if (filter_->rowCount() > 0)
    selectLine(0);
  else
    grdMaterials_->setCurrentIndex(QModelIndex());
  updateState();
}

void MaterialChoiceWindow::selectLine(int line) {
  const QModelIndex index = filter_->index(line, kDesignation);
  if (!index.isValid()) return;
  grdMaterials_->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  grdMaterials_->scrollTo(index);
}

void MaterialChoiceWindow::updateState() {
  btnOk_->setEnabled(grdMaterials_->currentIndex().isValid());
  if (table_.rows.empty()) return;  // the missing table's message stays
  const int shown = filter_->rowCount(), all = model_->rowCount();
  if (shown == 0)
    lblStatus_->setText(translated("Ничего не найдено"));
  else if (shown < all)
    lblStatus_->setText(translated("Показано %1 из %2").arg(shown).arg(all));
  else
    lblStatus_->setText(translated("Материалов: %1").arg(all));
}

}  // namespace lomtex
