// The kept language choice.
#include "ui/language_setting.h"

#include "ui/module_settings.h"

namespace ortwal {
namespace {

constexpr char kKey[] = "language";

}  // namespace

std::optional<Language> KeptLanguage() { return LanguageNamed(ModuleSettings().value(kKey).toString().toStdString()); }

void KeepLanguage(Language language) {
  ModuleSettings kept;
  kept.setValue(kKey, QString::fromLatin1(LanguageCode(language)));
  kept.sync();
}

Language ChosenLanguage() { return VariableLanguage().value_or(KeptLanguage().value_or(Language::Russian)); }

}  // namespace ortwal
