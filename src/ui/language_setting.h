// The language the windows speak, as the user chose it: the environment's
// ORTWAL_LANG, else the choice the main window's language menu keeps.
#pragma once

#include <optional>

#include "support/language.h"

namespace ortwal {

/// ORTWAL_LANG when it names a language, else the kept choice, else Russian.
Language ChosenLanguage();
/// The choice the language menu kept, if any (QSettings, organisation and
/// application "Ortwal", key "language").
std::optional<Language> KeptLanguage();
/// Keeps `language` as the choice for the next calls.
void KeepLanguage(Language language);

}  // namespace ortwal
