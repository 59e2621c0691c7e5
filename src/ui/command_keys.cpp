// The one table of the commands' keys.
#include "ui/command_keys.h"

#include <QAction>
#include <QToolBar>
#include <QVariant>

namespace ortwal {
namespace {

constexpr const char* kHintProperty = "ortwalKeyedHint";

struct Entry {
  CommandKey command;
  QKeyCombination key;
};

constexpr Entry kKeys[] = {
    {CommandKey::calculate, QKeyCombination(Qt::Key_F9)},
    {CommandKey::write, QKeyCombination(Qt::CTRL, Qt::Key_S)},
    {CommandKey::viewReport, QKeyCombination(Qt::Key_F5)},
    {CommandKey::toothForm, QKeyCombination(Qt::Key_F6)},
    {CommandKey::inspection, QKeyCombination(Qt::Key_F7)},
    {CommandKey::goMain, QKeyCombination(Qt::Key_Escape)},
    {CommandKey::finish, QKeyCombination(Qt::ALT, Qt::Key_X)},
    {CommandKey::newCalculation, QKeyCombination(Qt::CTRL, Qt::Key_N)},
    {CommandKey::read, QKeyCombination(Qt::CTRL, Qt::Key_O)},
    {CommandKey::addRegime, QKeyCombination(Qt::CTRL, Qt::Key_Insert)},
    {CommandKey::deleteRegime, QKeyCombination(Qt::CTRL, Qt::Key_Delete)},
    {CommandKey::rowCalculate, QKeyCombination(Qt::Key_F3)},
    {CommandKey::rowCalculateAll, QKeyCombination(Qt::Key_F10)},
    {CommandKey::nextPage, QKeyCombination(Qt::CTRL, Qt::Key_Tab)},
    {CommandKey::previousPage, QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Backtab)},
    {CommandKey::print, QKeyCombination(Qt::CTRL, Qt::Key_P)},
    {CommandKey::wholePage, QKeyCombination(Qt::CTRL, Qt::Key_1)},
    {CommandKey::pageWidth, QKeyCombination(Qt::CTRL, Qt::Key_2)},
    {CommandKey::actualSize, QKeyCombination(Qt::CTRL, Qt::Key_3)},
    {CommandKey::firstSheet, QKeyCombination(Qt::CTRL, Qt::Key_Home)},
    {CommandKey::priorSheet, QKeyCombination(Qt::CTRL, Qt::Key_PageUp)},
    {CommandKey::nextSheet, QKeyCombination(Qt::CTRL, Qt::Key_PageDown)},
    {CommandKey::lastSheet, QKeyCombination(Qt::CTRL, Qt::Key_End)},
};

}  // namespace

QKeySequence KeyOf(CommandKey command) {
  for (const Entry& e : kKeys)
    if (e.command == command) return QKeySequence(e.key);
  return {};
}

void SetCommandKey(QAction* action, CommandKey command, const QString& hint) {
  const QKeySequence key = KeyOf(command);
  // Esc is the window's own key: as a shortcut it would reach no box that uses it.
  if (command != CommandKey::goMain) action->setShortcut(key);
  action->setProperty("ortwalKey", key.toString(QKeySequence::PortableText));
  action->setProperty(kHintProperty, hint);
  action->setToolTip(HintWithKey(action, hint));
}

QString HintWithKey(const QAction* action, const QString& hint) {
  const QKeySequence key(action->property("ortwalKey").toString(), QKeySequence::PortableText);
  return key.isEmpty() ? hint : hint + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QChar(')');
}

QString KeyedHint(const QAction* action) { return action->property(kHintProperty).toString(); }

void CommandsTakeFocus(QToolBar* bar) {
  for (QAction* action : bar->actions())
    if (QWidget* button = bar->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
}

}  // namespace ortwal
