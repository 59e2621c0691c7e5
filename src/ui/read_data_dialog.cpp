// The data file preview window over the core's preview rows.
#include "ui/read_data_dialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "support/dictionary.h"
#include "ui/file_dialogs.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

constexpr int kLeastLines = 6;  // lines of the preview in view at the window's least height
constexpr QColor kHeadingColour{0, 0, 255};
constexpr QColor kCurrentHeadingColour{255, 255, 0};

enum Column { kNameColumn, kValueColumn, kColumns };

// A row's text colour from the model applies to the selected row as well; Qt
// would otherwise draw selected text in the palette's highlighted-text colour.
class PreviewDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant colour = index.data(Qt::ForegroundRole);
    if (colour.isValid()) option->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(colour));
  }
};

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void PreviewTableModel::setRows(std::vector<PreviewRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  currentRow_ = -1;
  endResetModel();
}

void PreviewTableModel::setCurrentRow(int row) {
  if (row == currentRow_) return;
  const int previous = std::exchange(currentRow_, row);
  for (int r : {previous, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, kColumns - 1), {Qt::ForegroundRole});
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PreviewTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PreviewRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return fromUtf8(index.column() == kNameColumn ? row.name : row.value);
    case Qt::ToolTipRole:
      // The key as the file has it, for whoever edits the file by hand.
      return fromUtf8(row.key);
    case Qt::ForegroundRole:
      return dbgBaseGetCellParams(index.row());
    default:
      return {};
  }
}

QVariant PreviewTableModel::dbgBaseGetCellParams(int row) const {
  if (rows_[static_cast<std::size_t>(row)].type != kPreviewHeading) return {};
  return row == currentRow_ ? kCurrentHeadingColour : kHeadingColour;
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return fromUtf8(Translate(section == kNameColumn ? "Параметр" : "Значение"));
  return QAbstractTableModel::headerData(section, orientation, role);
}

TFormReadData::TFormReadData(GearPairData& record, QWidget* parent) : QDialog(parent), d_(record) {
  setObjectName("TFormReadData");
  setWindowTitle(QString::fromUtf8("Чтение исходных данных"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setMinimumWidth(480);  // the name and the commands at ease
  resize(680, 383);      // the first time; then as the user left it

  FilenameEdit = new QLineEdit(QStringLiteral("Default.ortwal_dat"), this);
  FilenameEdit->setObjectName("FilenameEdit");
  FilenameEditBrowse =
      FilenameEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  FilenameEditBrowse->setObjectName("FilenameEditBrowse");

  mdBase = new PreviewTableModel(this);
  mdBase->setObjectName("mdBase");
  dbgBase = new QTableView(this);
  dbgBase->setObjectName("dbgBase");
  dbgBase->setModel(mdBase);
  dbgBase->setItemDelegate(new PreviewDelegate(dbgBase));
  dbgBase->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgBase->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgBase->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgBase->setShowGrid(true);
  dbgBase->setWordWrap(false);
  dbgBase->setTabKeyNavigation(false);
  QFont gridFont(QStringLiteral("DejaVu Sans Mono"), 9);
  gridFont.setStyleHint(QFont::TypeWriter);
  dbgBase->setFont(gridFont);
  dbgBase->verticalHeader()->hide();
  dbgBase->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dbgBase->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 4);
  // The columns are resizable; the value column takes what the name column leaves.
  dbgBase->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  dbgBase->horizontalHeader()->setStretchLastSection(true);
  dbgBase->horizontalHeader()->resizeSection(kNameColumn, 477);
  dbgBase->setMinimumHeight(dbgBase->horizontalHeader()->sizeHint().height() +
                            kLeastLines * dbgBase->verticalHeader()->defaultSectionSize() + 2 * dbgBase->frameWidth());

  btnOk = new QPushButton(QString::fromUtf8("ОК"), this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  btnCancel->setObjectName("btnCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 7, 7, 7);
  layout->addWidget(FilenameEdit);
  layout->addWidget(dbgBase, 1);
  layout->addLayout(buttons);

  // The initial name is only a placeholder: the name is loaded when the window is shown.
  connect(FilenameEdit, &QLineEdit::textChanged, this, &TFormReadData::FilenameEditChange);
  connect(FilenameEditBrowse, &QAction::triggered, this, &TFormReadData::FilenameEditBrowseClick);
  connect(dbgBase->selectionModel(), &QItemSelectionModel::currentRowChanged, mdBase,
          [this](const QModelIndex& current) { mdBase->setCurrentRow(current.row()); });
  connect(btnOk, &QPushButton::clicked, this, &TFormReadData::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormReadData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the taskbar, not shown anew
  if (QScreen* s = screen(); s && !RestorePlacement(this)) move(s->availableGeometry().center() - rect().center());
  FormShow();
}

void TFormReadData::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SavePlacement(this);  // closed, not minimised
  QDialog::hideEvent(event);
}

void TFormReadData::FormShow() {
  TranslateWindow(this);
  d_.LastFileName = DataFileStartPath(d_.LastFileName, d_.ModuleDir).toStdString();
  {
    // Loaded once below, whether or not the text changes.
    const QSignalBlocker quiet(FilenameEdit);
    FilenameEdit->setText(fromUtf8(d_.LastFileName));
  }
  FilenameEditChange();
}

void TFormReadData::FilenameEditChange() {
  const QString name = FilenameEdit->text();
  // A directory or a device is no data file; reading a pipe would block.
  if (!QFileInfo(name).isFile()) {
    btnOk->setEnabled(false);
    return;
  }
  btnOk->setEnabled(true);
  QFile file(name);
  // An unreadable file keeps the grid as it was; reading it on "ОК" reports why.
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  mdBase->setRows(PreviewRows(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  if (mdBase->rowCount() > 0) dbgBase->setCurrentIndex(mdBase->index(0, 0));
}

void TFormReadData::FilenameEditBrowseClick() {
  const auto path = AskFile(this, {.save = false,
                                   .title = windowTitle(),
                                   .filter = TranslateText("Файлы данных (*.ortwal_dat)"),
                                   .defaultSuffix = QStringLiteral("ortwal_dat"),
                                   .initialPath = FilenameEdit->text()});
  if (path) FilenameEdit->setText(*path);
}

void TFormReadData::btnOkClick() {
  acceptedPath_ = FilenameEdit->text();
  accept();
}

}  // namespace ortwal
