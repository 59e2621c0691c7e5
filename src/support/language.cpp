// The language choice and the dictionary it loads.
#include "support/language.h"

#include <atomic>
#include <cstdlib>

#include "support/codepage.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

std::atomic<Language> current{Language::Russian};

}  // namespace

std::optional<Language> LanguageNamed(std::string_view code) {
  const std::string folded = FoldCase1251(code);
  if (folded == "ru") return Language::Russian;
  if (folded == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "ru"; }

std::optional<std::string> LanguageVariable() {
  const char* value = std::getenv(kLanguageVariable);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::optional<Language> VariableLanguage() {
  const std::optional<std::string> variable = LanguageVariable();
  return variable ? LanguageNamed(*variable) : std::nullopt;
}

std::string DictionaryFileName(Language language) {
  return language == Language::English ? "Axlonia.en.Dic" : "Axlonia.Dic";
}

bool LoadLanguage(const std::string& moduleDir, Language language) {
  current = language;
  return LoadDictionary(moduleDir + DictionaryFileName(language));
}

Language CurrentLanguage() { return current; }

}  // namespace ortwal
