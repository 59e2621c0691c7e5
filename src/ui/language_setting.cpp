// The kept language choice.
#include "ui/language_setting.h"

#include <QSettings>

namespace ortwal {
namespace {

QSettings settings() { return QSettings(QStringLiteral("Ortwal"), QStringLiteral("Ortwal")); }

constexpr char kKey[] = "language";

}  // namespace

std::optional<Language> KeptLanguage() { return LanguageNamed(settings().value(kKey).toString().toStdString()); }

void KeepLanguage(Language language) {
  QSettings kept = settings();
  kept.setValue(kKey, QString::fromLatin1(LanguageCode(language)));
  kept.sync();
}

Language ChosenLanguage() { return VariableLanguage().value_or(KeptLanguage().value_or(Language::Russian)); }

}  // namespace ortwal
