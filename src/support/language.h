// The language of the windows, messages, reports and the batch tool: Russian
// as the texts are written, or English through the shipped English dictionary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ortwal {

enum class Language { Russian, English };

/// The language a code names: "ru" or "en", in any letter case.
std::optional<Language> LanguageNamed(std::string_view code);
/// "ru" or "en".
std::string_view LanguageCode(Language language);

/// The environment variable that chooses the language ("ru" or "en"); it
/// overrides the setting the main window's menu keeps.
inline constexpr const char* kLanguageVariable = "ORTWAL_LANG";
/// The value of ORTWAL_LANG, when it is set and not empty (it may name no language).
std::optional<std::string> LanguageVariable();
/// The language ORTWAL_LANG names, when it is set and names one.
std::optional<Language> VariableLanguage();

/// The dictionary file of `language` in the module directory: the user's own
/// Axlonia.Dic for Russian (optional: the texts are Russian as written), the
/// shipped Axlonia.en.Dic (UTF-8) for English.
std::string DictionaryFileName(Language language);

/// Loads the module's dictionary of `language` from `moduleDir` (with its
/// final '/') and makes it the current language. Returns whether a dictionary
/// file was read: false for English means the texts stay Russian.
bool LoadLanguage(const std::string& moduleDir, Language language);
/// The language last loaded (Russian before any).
Language CurrentLanguage();

}  // namespace ortwal
