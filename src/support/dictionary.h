// The UI text dictionary: source/translation pairs from Axlonia.Dic, through
// which every caption, hint, message and log text passes before it is shown.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ortwal {

class Dictionary {
 public:
  /// Reads the dictionary file (Windows-1251). A missing or unreadable file
  /// leaves the dictionary unloaded; returns whether it loaded.
  bool load(const std::string& path);
  /// Parses dictionary file bytes, as `load` does with the file's contents.
  void loadFromBytes(std::string_view bytes);
  void clear();

  bool loaded() const { return loaded_; }
  std::size_t size() const { return sources_.size(); }
  const std::string& source(std::size_t i) const { return sources_[i]; }
  const std::string& translation(std::size_t i) const { return translations_[i]; }

  /// The translation of one text: line breaks (CR LF) are looked up as "||",
  /// the first source equal to the text without regard to letter case gives
  /// the result, and every "||" of the result becomes CR LF.
  std::string translate(std::string_view text) const;
  /// The translation of `text`, or of `former` (the text's earlier wording,
  /// which dictionaries made before it was corrected still hold) when the
  /// dictionary has no entry for `text`; `text` itself when it has neither.
  std::string translate(std::string_view text, std::string_view former) const;

 private:
  bool loaded_ = false;
  std::vector<std::string> sources_;       // UTF-8, file order
  std::vector<std::string> translations_;  // UTF-8, file order
  std::unordered_map<std::string, std::size_t> firstByFoldedSource_;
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

}  // namespace ortwal
