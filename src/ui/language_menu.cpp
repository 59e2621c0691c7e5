// The language menu: the choice kept for the next calls.
#include "ui/language_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "support/dictionary.h"
#include "support/text.h"
#include "ui/language_setting.h"
#include "ui/message_box.h"

namespace ortwal {
namespace {

// The choice made in the menu: kept, and said to apply from the next call (or
// not while the environment chooses).
void choose(QWidget* window, Language language) {
  const bool changed = language != CurrentLanguage();
  KeepLanguage(language);
  if (VariableLanguage()) {
    ShowMessage(window, MessageKind::Information,
                ReplaceFirstPlaceholder(Translate("Выбор сохранен, но язык задает переменная окружения ORTWAL_LANG=%s"),
                                        LanguageVariable().value_or("")));
  } else if (changed) {
    ShowMessage(window, MessageKind::Information,
                Translate("Язык окон, сообщений и отчетов сменится при следующем запуске модуля"));
  }
}

}  // namespace

void AddLanguageMenu(QMenuBar* bar, QWidget* window) {
  QMenu* menu = bar->addMenu(QString::fromUtf8("Язык / Language"));
  menu->setObjectName(QStringLiteral("miLanguage"));
  menu->setToolTipsVisible(true);
  auto* group = new QActionGroup(menu);
  const struct {
    const char* name;
    const char* caption;
    Language language;
  } items[] = {{"miRussian", "Русский", Language::Russian}, {"miEnglish", "English", Language::English}};
  for (const auto& item : items) {
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    action->setCheckable(true);
    action->setChecked(item.language == CurrentLanguage());
    action->setToolTip(
        QString::fromUtf8("Язык окон, сообщений и отчетов; выбор действует со следующего запуска модуля"));
    group->addAction(action);
    const Language language = item.language;
    QObject::connect(action, &QAction::triggered, window, [window, language] { choose(window, language); });
  }
}

}  // namespace ortwal
