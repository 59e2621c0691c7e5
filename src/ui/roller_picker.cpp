// Roller and ball picker: the list of the catalogue, opened at the pointer.
#include "ui/roller_picker.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "support/dictionary.h"
#include "support/text.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

constexpr int kPointerGap = 22;
// Rows kept visible after the selected one when the list opens.
constexpr int kRowsAfterSelected = 4;

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QPoint PlaceBelowPointer(QSize size, QPoint pointer, QRect screen) {
  int x = pointer.x();
  if (x + size.width() > screen.right() + 1) x -= size.width();
  int y = pointer.y() + kPointerGap;
  if (y + size.height() > screen.bottom() + 1) y = screen.height() - size.height() - kPointerGap;
  return {x, y};
}

QPoint PlaceBelowPointer(QSize size) {
  const QPoint pointer = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return PlaceBelowPointer(size, pointer, screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

TdlgChoiceDr::TdlgChoiceDr(const GearPairData& record, double currentDr, QWidget* parent)
    : QDialog(parent),
      list_(LoadRollerList(record.ModuleDir, record.Betn)),
      choice_(ChooseRoller(list_.diameters, record.Mn, currentDr)) {
  setObjectName("TdlgChoiceDr");
  setWindowTitle(QString::fromUtf8(record.Betn == 0 ? "Диаметр ролика" : "Диаметр шарика"));
  // Opened beside the box it fills, with a title bar by which it can be moved aside.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  dbgDiam = new QTableWidget(static_cast<int>(list_.diameters.size()), 1, frame);
  dbgDiam->setObjectName("dbgDiam");
  dbgDiam->setHorizontalHeaderLabels({fromUtf8(Translate("Диаметр, мм"))});
  dbgDiam->verticalHeader()->hide();
  dbgDiam->horizontalHeader()->setStretchLastSection(true);
  dbgDiam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgDiam->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgDiam->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgDiam->setTabKeyNavigation(false);
  for (std::size_t i = 0; i < list_.diameters.size(); ++i) {
    auto* item = new QTableWidgetItem(fromUtf8(GeneralNumberText(list_.diameters[i])));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dbgDiam->setItem(static_cast<int>(i), 0, item);
  }
  dbgDiam->verticalHeader()->setDefaultSectionSize(dbgDiam->fontMetrics().height() + 4);
  connect(dbgDiam, &QTableWidget::cellDoubleClicked, this, [this] { take(); });

  lblRecomDr = new QLabel(fromUtf8(choice_.caption), frame);
  lblRecomDr->setObjectName("lblRecomDr");

  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(dbgDiam, 1);
  column->addWidget(lblRecomDr);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  setMinimumSize(std::max(190, lblRecomDr->sizeHint().width() + 16), 230);  // taller shows more diameters
  resize(minimumSize());

  if (choice_.selected) dbgDiam->setCurrentCell(static_cast<int>(*choice_.selected), 0);
}

void TdlgChoiceDr::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    TranslateWindow(this);
    move(PlaceBelowPointer(size()));
    if (choice_.selected) {
      const int row = static_cast<int>(*choice_.selected);
      const int last = std::min(row + kRowsAfterSelected, dbgDiam->rowCount() - 1);
      dbgDiam->scrollTo(dbgDiam->model()->index(last, 0), QAbstractItemView::EnsureVisible);
      dbgDiam->scrollTo(dbgDiam->model()->index(row, 0), QAbstractItemView::EnsureVisible);
    }
    dbgDiam->setFocus();
  }
  QDialog::showEvent(event);
}

void TdlgChoiceDr::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    take();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}

void TdlgChoiceDr::take() {
  const int row = dbgDiam->currentRow();
  if (row < 0 || row >= static_cast<int>(list_.diameters.size())) return;
  chosen_ = list_.diameters[static_cast<std::size_t>(row)];
  accept();
}

}  // namespace ortwal
