// The UI text dictionary: source/translation pairs from Axlonia.Dic (or the
// shipped English Axlonia.en.Dic), through which every caption, hint, message
// and log text passes before it is shown.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ortwal {

class Dictionary {
 public:
  /// Reads the dictionary file. A missing or unreadable file leaves the
  /// dictionary unloaded; returns whether it loaded.
  bool load(const std::string& path);
  /// Parses dictionary file bytes, as `load` does with the file's contents:
  /// Windows-1251 with lines ending at carriage returns; or, after a UTF-8
  /// byte order mark, UTF-8 (malformed bytes read as U+FFFD) with lines ending
  /// at a carriage return, a line feed or both, for texts the code page lacks
  /// (Greek letters, ≤, …).
  void loadFromBytes(std::string_view bytes);
  void clear();

  bool loaded() const { return loaded_; }
  std::size_t size() const { return sources_.size(); }
  const std::string& source(std::size_t i) const { return sources_[i]; }
  const std::string& translation(std::size_t i) const { return translations_[i]; }

  /// The translation of one text: line breaks (CR LF) are looked up as "||",
  /// the first source equal to the text without regard to letter case gives
  /// the result, and every "||" of the result becomes CR LF. In a UTF-8
  /// dictionary a source equal to the text letter case included comes first,
  /// so that "Колесо" and "колесо" may have translations of their own case.
  std::string translate(std::string_view text) const;
  /// The translation of `text`, or of `former` (the text's earlier wording,
  /// which dictionaries made before it was corrected still hold) when the
  /// dictionary has no entry for `text`; `text` itself when it has neither.
  std::string translate(std::string_view text, std::string_view former) const;

  /// Tests: `observer` is told every text (with "||" for its line breaks)
  /// that a lookup did not find, until it is replaced by an empty one.
  void setMissObserver(std::function<void(std::string_view)> observer) { missObserver_ = std::move(observer); }

 private:
  bool loaded_ = false;
  std::vector<std::string> sources_;       // UTF-8, file order
  std::vector<std::string> translations_;  // UTF-8, file order
  std::unordered_map<std::string, std::size_t> firstByFoldedSource_;
  std::unordered_map<std::string, std::size_t> firstBySource_;  // UTF-8 dictionaries only
  std::function<void(std::string_view)> missObserver_;
  const std::string* find(std::string_view key) const;
};

/// The module's dictionary, loaded when the library is loaded.
Dictionary& ModuleDictionary();

/// Loads the module's dictionary from `path`; returns whether it loaded.
bool LoadDictionary(const std::string& path);
/// Frees the module's dictionary; texts are then shown as written.
void FreeDictionary();
/// The translation of `text` through the module's dictionary. A text whose
/// wording has been corrected is also found under its former wording.
std::string Translate(std::string_view text);
/// The translation of `text`, else of its former wording `former`.
std::string Translate(std::string_view text, std::string_view former);
/// The translation of `text` with its "%s" filled in turn by `values`, each taken literally.
std::string TranslateFilled(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace ortwal
