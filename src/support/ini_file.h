// An INI text held in memory: sections of key=value lines, found without regard
// to letter case; Windows-1251 on disk; saved by atomic replacement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/atomic_file.h"

namespace ortwal {

class IniFile {
 public:
  /// Largest file read; anything bigger is no data file.
  static constexpr std::size_t kMaxBytes = 64u << 20;

  /// Parses Windows-1251 INI bytes.
  static IniFile fromBytes(std::string_view bytes);

  /// Reads the file at `path`; a missing file gives an empty INI with status Missing.
  static IniFile load(const std::string& path, ReadStatus* status = nullptr, std::string* error = nullptr);

  /// The value of a key with blanks around it dropped; nothing when absent.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  std::string read(std::string_view section, std::string_view key, std::string_view fallback) const;

  /// The key names of a section in file order (empty when the section is absent).
  std::vector<std::string> keys(std::string_view section) const;
  bool hasSection(std::string_view section) const;
  /// The names of the sections in file order, a repeated one each time it appears.
  std::vector<std::string> sectionNames() const;

  /// Replaces the key's value in place, or appends the key at the end of its
  /// section, or appends the section at the end of the file. Line breaks in the
  /// value are written as blanks so they cannot start new lines.
  void write(std::string_view section, std::string_view key, std::string_view value);
  /// Removes the section's header and all its lines (every occurrence).
  void eraseSection(std::string_view section);
  /// Removes every line of the key from every occurrence of the section.
  void eraseKey(std::string_view section, std::string_view key);

  /// The INI as Windows-1251 bytes, lines ended by CR LF.
  std::string toBytes() const;
  /// Replaces the file at `path` atomically; returns the reason on failure.
  std::optional<std::string> save(const std::string& path, const AtomicWriteOptions& options = {}) const;

 private:
  struct Line {
    std::string text;  // UTF-8, as read or as written
    std::string key;   // trimmed key of a key line, empty otherwise
    bool isKey = false;
  };
  struct Section {
    std::string name;    // trimmed name
    std::string header;  // the header line as read or written
    std::vector<Line> lines;
  };

  const Section* find(std::string_view section) const;
  Section* find(std::string_view section);
  void reindex();

  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name → first section
  std::vector<std::unordered_map<std::string, std::size_t>> keyIndex_;  // per section: folded key → first line
};

}  // namespace ortwal
