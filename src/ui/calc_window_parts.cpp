// The frame and layout pieces of the calculation windows: the ruled input
// table, command bars and icons, the subject page, and the window that holds
// them over its logic.
#include "ui/calc_window_parts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "entry/call_files.h"
#include "forms/messages.h"
#include "ui/accessible_names.h"
#include "ui/command_keys.h"
#include "ui/message_box.h"
#include "ui/num_edit.h"
#include "ui/report_viewer.h"
#include "support/language.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace calc_window {
namespace {

enum TableColumn { kLabelColumn, kSubLabelColumn, kGear1Column, kGear2Column, kSpareColumn };

constexpr int kGearColumnWidth = 150;
constexpr QColor kRule(128, 128, 128);

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

RuledTable::RuledTable(QWidget* parent) : QFrame(parent) {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(1, 1, 0, 0);  // the outer rule on the top and left; the cells draw the rest
  grid->setColumnMinimumWidth(kGear1Column, kGearColumnWidth);
  grid->setColumnMinimumWidth(kGear2Column, kGearColumnWidth);
  grid->setColumnStretch(kGear1Column, 1);
  grid->setColumnStretch(kGear2Column, 1);
  grid->setColumnStretch(kSpareColumn, kSpareRoomStretch);  // no cells: the rules end at the gear columns
  for (auto [column, text] : {std::pair{kGear1Column, "Ведущее колесо"}, std::pair{kGear2Column, "Ведомое колесо"}})
    labelCell(0, column, 1, 1, QString::fromUtf8(text))->setAlignment(Qt::AlignCenter);
  labelCell(0, kLabelColumn, 1, 2, QString::fromUtf8("Параметры"))->setAlignment(Qt::AlignCenter);
}

QWidget* RuledTable::cell(int row, int column, int rowSpan, int columnSpan, QWidget* content, bool centred) {
  auto* box = new QWidget(this);
  box->setProperty("ruledCell", true);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(5, 3, 5, 3);
  if (content) layout->addWidget(content, 0, centred ? Qt::AlignCenter : Qt::Alignment());
  if (content && !qobject_cast<QLabel*>(content)) controls_.append(content);
  static_cast<QGridLayout*>(this->layout())->addWidget(box, row, column, rowSpan, columnSpan);
  return box;
}

QLabel* RuledTable::labelCell(int row, int column, int rowSpan, int columnSpan, const QString& text) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cell(row, column, rowSpan, columnSpan, label, false);
  return label;
}

QLabel* RuledTable::addRow(const QString& label, QWidget* gear1, QWidget* gear2) {
  QLabel* caption = labelCell(rows_, kLabelColumn, 1, 2, label);
  if (gear2) {
    cell(rows_, kGear1Column, 1, 1, gear1, false);
    cell(rows_, kGear2Column, 1, 1, gear2, false);
  } else {
    // A value of the pair: one box of a gear column's width, between the two.
    cell(rows_, kGear1Column, 1, 2, gear1, true);
  }
  NameRow(caption, gear1, gear2);
  ++rows_;
  return caption;
}

QLabel* RuledTable::addRows(const QString& label, std::initializer_list<SubRow> subRows) {
  const int first = rows_;
  QLabel* caption = labelCell(first, kLabelColumn, static_cast<int>(subRows.size()), 1, label);
  for (const SubRow& sub : subRows) {
    labelCell(rows_, kSubLabelColumn, 1, 1, QString::fromUtf8(sub.label));
    if (sub.gear2) {
      cell(rows_, kGear1Column, 1, 1, sub.gear1, false);
      cell(rows_, kGear2Column, 1, 1, sub.gear2, false);
    } else {
      cell(rows_, kGear1Column, 1, 2, sub.gear1, true);
    }
    NameRow(caption, sub.gear1, sub.gear2, {sub.label});
    ++rows_;
  }
  return caption;
}

void RuledTable::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  auto* grid = static_cast<QGridLayout*>(layout());
  // The header row on the button colour, as a fixed row of a grid.
  const QRect header = grid->cellRect(0, kLabelColumn).united(grid->cellRect(0, kGear2Column));
  p.fillRect(header, palette().button());
  p.setPen(kRule);
  p.drawLine(0, 0, header.right(), 0);
  p.drawLine(0, 0, 0, height() - 1);
  for (QObject* child : children()) {
    auto* box = qobject_cast<QWidget*>(child);
    if (!box || !box->property("ruledCell").toBool()) continue;
    const QRect r = box->geometry();
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
  }
}

void ChainTabOrder(const QList<QWidget*>& containers) {
  QList<QWidget*> order;
  // A control's own parts (a list's line edit, its drop-down) follow it by themselves.
  const auto take = [&](QWidget* w, const QWidget* container) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == container->window()) order.append(w);
  };
  for (QWidget* container : containers) {
    take(container, container);
    for (QWidget* w : container->findChildren<QWidget*>()) take(w, container);
  }
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QToolBar* SideToolBar(QWidget* page) {
  auto* bar = new QToolBar(page);
  bar->setOrientation(Qt::Vertical);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(20, 20));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  return bar;
}

QAction* Command(QWidget* window, const char* name, const char* caption, const char* hint, const QIcon& icon) {
  auto* action = new QAction(icon, QString::fromUtf8(caption), window);
  action->setObjectName(QString::fromUtf8(name));
  action->setToolTip(QString::fromUtf8(hint));
  return action;
}

void SetKeys(const Commands& commands) {
  SetCommandKey(commands.calc, CommandKey::calculate, commands.calc->toolTip());
  SetCommandKey(commands.write, CommandKey::write, commands.write->toolTip());
  SetCommandKey(commands.goMain, CommandKey::goMain, commands.goMain->toolTip());
}

QIcon Icon(CommandIcon kind) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case CommandIcon::Calculate: {  // run: a green triangle
      QPainterPath path;
      path.moveTo(5, 3);
      path.lineTo(17, 10);
      path.lineTo(5, 17);
      path.closeSubpath();
      p.fillPath(path, QColor(0, 140, 0));
      p.setPen(QColor(0, 80, 0));
      p.drawPath(path);
      break;
    }
    case CommandIcon::Write: {  // a diskette
      p.setPen(QColor(0, 0, 90));
      p.setBrush(QColor(40, 60, 160));
      p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5.5, 2.5, 9, 6));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(6.5, 12.5, 7, 5));
      break;
    }
    case CommandIcon::GoMain: {  // back: a bent arrow to the left
      p.setPen(QPen(QColor(150, 40, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath path;
      path.moveTo(16, 16);
      path.lineTo(16, 9);
      path.lineTo(5, 9);
      p.drawPath(path);
      p.drawLine(QPointF(5, 9), QPointF(9, 5));
      p.drawLine(QPointF(5, 9), QPointF(9, 13));
      break;
    }
    case CommandIcon::AddRow:
    case CommandIcon::DeleteRow: {  // a row of a table with a plus or a minus
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 4.5, 12, 5));
      p.drawRect(QRectF(1.5, 9.5, 12, 5));
      const QColor sign = kind == CommandIcon::AddRow ? QColor(0, 140, 0) : QColor(200, 0, 0);
      p.setPen(QPen(sign, 2.4, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(12, 15), QPointF(19, 15));
      if (kind == CommandIcon::AddRow) p.drawLine(QPointF(15.5, 11.5), QPointF(15.5, 18.5));
      break;
    }
  }
  return QIcon(pixmap);
}

NumEdit* NumberBox(NumBox& box, const char* name) {
  auto* edit = new NumEdit(box);
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

QLineEdit* TextBox(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

void AfterEachChange(std::initializer_list<NumBox*> boxes, const std::function<void()>& then) {
  for (NumBox* box : boxes)
    box->onChange = [then, own = std::move(box->onChange)] {
      if (own) own();
      then();
    };
}

QToolButton* ChoiceButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setText(QStringLiteral("..."));
  button->setFixedSize(22, 22);
  button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a click leaves the focus in the box
  return button;
}

QWidget* WithChoice(QWidget* box, QToolButton* button) {
  auto* both = new QWidget;
  auto* layout = new QHBoxLayout(both);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(box, 1);
  layout->addWidget(button);
  return both;
}

QWidget* SchemeChoice(QWidget* window, QWidget* page, NumBox& box, std::function<void()> choose) {
  NumEdit* scheme = NumberBox(box, "edtTypGear");
  scheme->setReadOnly(true);
  QToolButton* button = ChoiceButton(page, "sbTypGear_Answer");
  QObject::connect(button, &QToolButton::clicked, window, std::move(choose));
  return WithChoice(scheme, button);
}

QPlainTextEdit* SubjectPage(QTabWidget* pages, QToolBar* toolBar) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet%1").arg(pages->count() + 1));
  auto* layout = new QHBoxLayout(page);
  if (toolBar) {
    toolBar->setParent(page);
    layout->addWidget(toolBar);
  }
  auto* memo = new QPlainTextEdit(page);
  memo->setObjectName(QStringLiteral("memoSubjectCalc"));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* column = new QVBoxLayout;
  column->addWidget(SubjectCaption(memo));
  column->addWidget(memo, 1);
  layout->addLayout(column, 1);
  pages->addTab(page, QString::fromUtf8("Предмет расчета"));
  return memo;
}

QLabel* SubjectCaption(QPlainTextEdit* memo) {
  auto* label = new QLabel(QString::fromUtf8("Предмет расчета: изделие, узел, назначение передачи "
                                             "(печатается в отчетах как объект расчета)"),
                           memo->parentWidget());
  label->setObjectName(QStringLiteral("lblSubjectCalc"));
  label->setBuddy(memo);
  label->setWordWrap(true);
  memo->setPlaceholderText(TranslateText("Например: редуктор привода ленточного конвейера, быстроходная ступень"));
  return label;
}

std::string MemoText(const QPlainTextEdit* memo) { return memo->toPlainText().toStdString(); }

void ShowMemo(QPlainTextEdit* memo, const std::string& text) {
  if (MemoText(memo) != text) memo->setPlainText(utf8(text));
}

void ShowText(QLineEdit* box, const std::string& text) {
  const QString shown = utf8(text);
  if (box->text() != shown) box->setText(shown);
}

void ShowRefusal(QWidget* window, const Refusals& refusals) {
  std::string text;
  for (const std::string& reason : RefusalTexts(refusals)) text += (text.empty() ? "" : "||") + reason;
  ShowMessage(window, MessageKind::Warning, text);
}

void ReportOutcome(QWidget* window, const Refusals& refusals, ReportKind report, GearPairData& d, CallFiles& files,
                   std::uint8_t stageBefore) {
  if (!refusals.empty()) {
    ShowRefusal(window, refusals);
    return;
  }
  if (const auto failure = AutoWriteDataFile(d, files))
    ShowMessage(window, MessageKind::Error, failure->message + "||" + failure->reason);
  if (ShowReport(window, report, d) < 0) d.CalcStage = stageBefore;
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  if (window->layout()) window->layout()->activate();  // translated captions may have changed the size
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

int WholeNumber(double value) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  const double r = std::nearbyint(value);
  return std::isnan(r) ? 0 : static_cast<int>(std::fmax(lo, std::fmin(hi, r)));
}

// --- The window.

Window::Window(QWidget* parent, const char* name, const char* title, Captions captions)
    : QDialog(parent), captions_(captions) {
  setObjectName(QString::fromUtf8(name));
  setWindowTitle(QString::fromUtf8(title));
  setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // The pages change from any control, whatever it does with Tab.
  for (auto [key, step] : {std::pair{CommandKey::nextPage, 1}, {CommandKey::previousPage, -1}}) {
    auto* shortcut = new QShortcut(KeyOf(key), this);
    shortcut->setObjectName(step > 0 ? QStringLiteral("scNextPage") : QStringLiteral("scPreviousPage"));
    connect(shortcut, &QShortcut::activated, this, [this, step] { turnPage(step); });
  }
}

void Window::showEvent(QShowEvent* event) {
  // A window shown again by the system (restored from the task bar) keeps what it shows.
  if (!event->spontaneous()) {
    // The shipped English dictionary covers every window: in English no window is left as written.
    if (captions_ == Captions::Translated || CurrentLanguage() == Language::English)
      TranslateWindow(this);
    else
      NameControls(this, false);
    for (QToolBar* bar : findChildren<QToolBar*>()) CommandsTakeFocus(bar);
    showLogic();
    if (!RestorePlacement(this)) CentreOnScreen(this);
    if (shownHandler_) shownHandler_();
  }
  QDialog::showEvent(event);
}

void Window::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SavePlacement(this);  // closed, not minimised
  QDialog::hideEvent(event);
}

namespace {

// A control Enter moves on from: an input box, not a command's button.
bool takesEnterAsNext(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(w->window()) && w->isEnabled() &&
         !qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QTabBar*>(w);
}

// The focus on the first box of `page` in the Tab order.
void focusFirstBox(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (page->isAncestorOf(w) && !w->focusProxy() && takesEnterAsNext(w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

void Window::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    reject();  // as the close box
    return;
  }
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  QWidget* focus = focusWidget();
  if (!enter || !focus) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
    button->animateClick();
    return;
  }
  QWidget* page = pages_ ? pages_->currentWidget() : nullptr;
  if (!page || !page->isAncestorOf(focus)) {
    QDialog::keyPressEvent(event);
    return;
  }
  // The next box of the page in the Tab order, else the page is done.
  for (QWidget* next = focus->nextInFocusChain(); next && next != focus; next = next->nextInFocusChain()) {
    if (!page->isAncestorOf(next)) break;
    if (next->focusProxy() || !takesEnterAsNext(next) || next->isAncestorOf(focus)) continue;
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  moveOn();
}

void Window::moveOn() {
  if (!pages_) return;
  const int next = pages_->currentIndex() + 1;
  // The results and the subject close a window's pages: Enter stops before them, at "Расчет".
  const bool inputsFollow = next < pages_->count() - 1 &&
                            pages_->widget(next)->objectName() != QLatin1String("tsResults");
  if (inputsFollow && pages_->isTabEnabled(next) && pages_->isTabVisible(next)) {
    pages_->setCurrentIndex(next);
    focusFirstBox(pages_->currentWidget());
    return;
  }
  if (!calcCommand_) return;
  for (QToolButton* button : pages_->currentWidget()->findChildren<QToolButton*>())
    if (button->defaultAction() == calcCommand_ && button->isVisibleTo(this)) {
      button->setFocus(Qt::TabFocusReason);
      return;
    }
}

void Window::turnPage(int step) {
  if (!pages_ || pages_->count() < 2) return;
  const int count = pages_->count();
  int index = pages_->currentIndex();
  for (int i = 1; i < count; ++i) {
    index = (index + step + count) % count;
    if (pages_->isTabEnabled(index) && pages_->isTabVisible(index)) break;
  }
  if (index == pages_->currentIndex()) return;
  pages_->setCurrentIndex(index);
  // The page's own change may have chosen the focus (or refused the page).
  QWidget* page = pages_->currentWidget();
  QWidget* focus = focusWidget();
  if (!focus || !page->isAncestorOf(focus)) focusFirstBox(page);
}

Window::InputPage Window::startInputPage(const Commands& commands) {
  calcCommand_ = commands.calc;
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  QToolBar* bar = SideToolBar(page);
  bar->addActions(commands.all());
  return {page, bar, new RuledTable(page)};
}

void Window::addInputPage(const InputPage& input) {
  auto* pageLayout = new QHBoxLayout(input.page);
  pageLayout->addWidget(input.bar);
  auto* column = new QVBoxLayout;
  column->addWidget(input.table);
  column->addStretch();
  pageLayout->addLayout(column, 1);
  pages_->addTab(input.page, QString::fromUtf8("Страница 1"));
  // Row by row, gear 1 before gear 2, then the commands.
  CommandsTakeFocus(input.bar);
  QList<QWidget*> order = input.table->controls();
  order.append(input.bar);
  ChainTabOrder(order);
}

QPlainTextEdit* Window::endWithSubjectPage(QToolBar* toolBar) {
  QPlainTextEdit* memo = SubjectPage(pages_, toolBar);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  return memo;
}

void Window::runWriteCommand() const {
  if (writeCommand_) writeCommand_();
}

void Window::closeLater() {
  QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

}  // namespace calc_window
}  // namespace ortwal
