// An INI text held in memory: sections of key=value lines, found without regard
// to letter case; Windows-1251 on disk; saved by atomic replacement.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/atomic_file.h"

namespace ortwal {

/// Reading, looking up and writing cost time linear in the file's size and a
/// few bytes of memory per line beside the file's own bytes, whatever the file
/// holds. A const IniFile may be read from several threads at once.
class IniFile {
 public:
  /// Largest file read; anything bigger is no data file.
  static constexpr std::size_t kMaxBytes = 64u << 20;

  IniFile();

  /// Parses Windows-1251 INI bytes (kept as the INI's text).
  static IniFile fromBytes(std::string bytes);

  /// Reads the file at `path`; a missing file gives an empty INI with status Missing.
  static IniFile load(const std::string& path, ReadStatus* status = nullptr, std::string* error = nullptr);

  /// The value of a key with blanks around it dropped; nothing when absent.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  std::string read(std::string_view section, std::string_view key, std::string_view fallback) const;

  /// The key names of a section in file order (empty when the section is absent).
  std::vector<std::string> keys(std::string_view section) const;
  /// Each key line of the section in file order with its key and the key's
  /// value as `read` answers it (a repeated key's first), Windows-1251 as the
  /// file has them, blanks around dropped: one pass through a long section.
  void forEachKey(std::string_view section,
                  const std::function<void(std::string_view key, std::string_view value)>& visit) const;
  bool hasSection(std::string_view section) const;
  /// The names of the sections in file order, a repeated one each time it appears.
  std::vector<std::string> sectionNames() const;
  /// The same names one by one, Windows-1251 as the file has them: no list of a
  /// file's millions of sections.
  void forEachSectionName(const std::function<void(std::string_view name)>& visit) const;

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
  // A line's bytes: in the file's text, or (top bit of `at`) in the text written since.
  struct Line {
    uint32_t at = 0;
    uint32_t size = 0;
  };
  // A section's lines are two runs of `lines_`: the body, where keys are
  // appended, and the blank lines that ended it in the file, which stay last.
  struct Section {
    Line header;
    uint32_t body = 0, bodyEnd = 0;
    uint32_t tail = 0, tailEnd = 0;
  };
  // Open addressing over 64-bit entries; the entries' meaning is the owner's.
  struct SlotTable {
    std::vector<uint64_t> entries;
    std::size_t used = 0;
  };

  std::string_view text(Line line) const;
  std::string_view sectionName(const Section& s) const;
  std::optional<std::string_view> lineKey(Line line) const;
  Line addText(std::string_view cp1251);
  void parse();
  void closeSection();
  void moveBodyToEnd(uint32_t section);
  uint64_t hashOf(uint32_t salt, std::string_view cp1251) const;
  void reindex(std::size_t minSlots);
  template <class Matches>
  std::size_t probe(const SlotTable& table, uint64_t hash, const Matches& matches) const;
  static bool place(SlotTable& table, std::size_t slot, uint64_t hash, uint32_t value);
  static bool full(const SlotTable& table);
  void indexSection(uint32_t section);
  void indexKey(uint32_t section, uint32_t line);
  void insertSection(uint32_t section, uint64_t hash);
  void insertKey(uint32_t section, uint32_t line, std::string_view cp1251Key, uint64_t hash);
  bool ownKey(uint32_t section, uint32_t line, std::string_view cp1251Key) const;
  std::optional<uint32_t> findSection(std::string_view cp1251Name) const;
  std::optional<uint32_t> findKey(uint32_t section, std::string_view cp1251Key) const;

  // The last section and key line found, where the next lookup looks first.
  // Shared by the readers of a const INI: a lost update only costs a lookup.
  struct Hint {
    std::atomic<uint32_t> at{~uint32_t{0}};
    Hint() = default;
    Hint(const Hint& other) : at(other.at.load(std::memory_order_relaxed)) {}
    Hint& operator=(const Hint& other) {
      at.store(other.at.load(std::memory_order_relaxed), std::memory_order_relaxed);
      return *this;
    }
  };

  std::string text_;   // the file's bytes, Windows-1251
  std::string added_;  // lines written since, Windows-1251
  std::vector<Line> lines_;
  uint32_t preambleEnd_ = 0;  // lines before the first header: lines_[0, preambleEnd_)
  std::vector<Section> sections_;
  // Entries: the hash's upper half over a section number (the first live
  // section of a name) or a line of `lines_` (the first key of a name in a section).
  SlotTable sectionSlots_;
  SlotTable keySlots_;
  uint64_t seed_;
  mutable Hint lastSection_, lastKey_;
};

}  // namespace ortwal
