// Translation of a window's texts through the UI text dictionary, by kind of control.
#include "ui/translate_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include "support/dictionary.h"
#include "ui/accessible_names.h"
#include "ui/command_keys.h"

namespace ortwal {
namespace {

// Empty, or only blanks and control characters: a caption that says nothing.
bool isBlank(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 0x20) return false;
  return true;
}

// A caption or hint of a control: translated only when it says something;
// `set` runs only when the translation differs, so untouched texts keep their
// state (an action's automatic tooltip, a text box's undo history).
template <class Set>
void translateCaption(const QString& text, Set set) {
  if (isBlank(text)) return;
  const QString translated = TranslateText(text);
  if (translated != text) set(translated);
}

// An item, tab or header text: translated whatever it holds.
template <class Set>
void translateItem(const QString& text, Set set) {
  const QString translated = TranslateText(text);
  if (translated != text) set(translated);
}

void translateComboBox(QComboBox* box) {
  // Item texts are not the user's choice: the window's change handlers do not
  // run, and the selected index stays where it was.
  const QSignalBlocker quiet(box);
  const int current = box->currentIndex();
  for (int i = 0; i < box->count(); ++i)
    translateItem(box->itemText(i), [&](const QString& t) { box->setItemText(i, t); });
  if (box->currentIndex() != current) box->setCurrentIndex(current);
}

void translateTabs(QTabBar* tabs) {
  for (int i = 0; i < tabs->count(); ++i) {
    translateItem(tabs->tabText(i), [&](const QString& t) { tabs->setTabText(i, t); });
    translateCaption(tabs->tabToolTip(i), [&](const QString& t) { tabs->setTabToolTip(i, t); });
  }
}

// Column and row titles given as text; numbered rows (the model's default) are left alone.
void translateHeader(QHeaderView* header) {
  QAbstractItemModel* model = header->model();
  if (!model) return;
  const int sections = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
  for (int i = 0; i < sections; ++i) {
    const QVariant title = model->headerData(i, header->orientation(), Qt::DisplayRole);
    if (title.typeId() != QMetaType::QString) continue;
    translateItem(title.toString(), [&](const QString& t) { model->setHeaderData(i, header->orientation(), t); });
  }
}

// A multi-line box goes through as one text, its lines joined by line breaks,
// so that a dictionary entry can cover several lines.
template <class Box>
void translateMultiLine(Box* box) {
  translateCaption(box->toPlainText(), [&](const QString& t) { box->setPlainText(t); });
}

void translateControl(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    translateCaption(label->text(), [&](const QString& t) { label->setText(t); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // A tool button showing an action takes its texts from the action.
    auto* tool = qobject_cast<QToolButton*>(w);
    if (!tool || !tool->defaultAction()) {
      translateCaption(button->text(), [&](const QString& t) { button->setText(t); });
    }
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    translateCaption(group->title(), [&](const QString& t) { group->setTitle(t); });
  } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    translateTabs(tabs);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    translateComboBox(combo);
  } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
    translateHeader(header);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    translateMultiLine(plain);
  } else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !qobject_cast<QTextBrowser*>(w)) {
    translateMultiLine(rich);  // a browser shows a document, not a text of the window
  }
  if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->defaultAction()) return;
  translateCaption(w->toolTip(), [&](const QString& t) { w->setToolTip(t); });
}

void translateAction(QAction* action) {
  translateCaption(action->text(), [&](const QString& t) { action->setText(t); });
  // A short caption of its own under a tool bar icon; one that follows the
  // text already reads as the translated text and stays automatic.
  translateCaption(action->iconText(), [&](const QString& t) { action->setIconText(t); });
  // A command's hint with its key: the hint is translated, the key kept.
  if (const QString hint = KeyedHint(action); !hint.isEmpty()) {
    const QString shown = HintWithKey(action, TranslateText(hint));
    if (action->toolTip() != shown) action->setToolTip(shown);
    return;
  }
  // Read after the text: an automatic tooltip then already follows the
  // translated text and is not turned into a fixed one.
  translateCaption(action->toolTip(), [&](const QString& t) { action->setToolTip(t); });
}

void addAction(QAction* action, QList<QAction*>& actions) {
  if (!actions.contains(action)) actions.append(action);
}

// The window's controls in creation order, depth first. Another window among
// them (a dialog the window owns, a combo box's popup) is translated when it
// is shown itself; a menu is part of this window.
void collect(QWidget* parent, QList<QAction*>& actions) {
  for (QObject* child : parent->children()) {
    if (auto* action = qobject_cast<QAction*>(child)) {
      addAction(action, actions);
      continue;
    }
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || (w->isWindow() && !qobject_cast<QMenu*>(w))) continue;
    translateControl(w);
    for (QAction* action : w->actions()) addAction(action, actions);
    collect(w, actions);
  }
}

}  // namespace

QString TranslateText(const QString& text) {
  QString breaks = text;
  breaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
  QString translated = QString::fromStdString(Translate(breaks.toStdString()));
  return translated.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString TranslateText(std::string_view utf8) {
  return TranslateText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void TranslateWindow(QWidget* window) {
  if (!window) return;
  translateItem(window->windowTitle(), [&](const QString& t) { window->setWindowTitle(t); });
  translateItem(window->toolTip(), [&](const QString& t) { window->setToolTip(t); });
  QList<QAction*> actions = window->actions();
  collect(window, actions);
  for (QAction* action : actions) translateAction(action);
  NameControls(window);  // the controls' names follow their translated captions
}

}  // namespace ortwal
