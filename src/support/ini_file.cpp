// INI parsing and editing with Windows profile-file semantics: the first section
// and the first key of a name count, values are trimmed of blanks on reading.
// The text stays in its Windows-1251 bytes; lines are spans of it, and sections
// and keys are found through hash tables built once, so a hostile file costs
// no more than its size.
#include "support/ini_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <stdexcept>

#include "support/codepage.h"

namespace ortwal {
namespace {

constexpr uint32_t kAddedText = 0x80000000u;  // Line::at: the span lies in the text written since
constexpr uint32_t kHolder = 0x80000000u;     // Line::size: the line holds its key's slot (a header, its name's)
constexpr uint64_t kEmptySlot = ~uint64_t{0};
constexpr uint32_t kSectionSalt = ~uint32_t{0};  // hashes section names apart from keys
constexpr uint32_t kDead = ~uint32_t{0};         // Section::body of an erased section

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A header's section name, when the line is a header.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const auto close = line.find(']');
  return trimBlanks(close == std::string_view::npos ? line : line.substr(0, close));
}

std::string singleLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Lower case of each Windows-1251 byte, by the same rule as FoldCase1251.
const std::array<unsigned char, 256>& foldTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string folded = Utf8ToCp1251(FoldCase1251(Cp1251ToUtf8(std::string(1, static_cast<char>(b)))));
      t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(folded.size() == 1 ? folded[0] : b);
    }
    return t;
  }();
  return table;
}

// Up to eight bytes from `p`, folded: all at once when they are ASCII (the
// usual name), through the table otherwise.
uint64_t foldedChunk(const char* p, std::size_t n) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  uint64_t x = 0;
  if (n == 8) {
    std::memcpy(&x, p, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) x |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  if (x & kHigh) {
    const auto& fold = foldTable();
    unsigned char bytes[8] = {};
    for (std::size_t i = 0; i < n; ++i) bytes[i] = fold[static_cast<unsigned char>(p[i])];
    std::memcpy(&x, bytes, sizeof x);
    return x;
  }
  // Each byte's high bit: at least 'A', and above 'Z'; no byte carries into the next.
  const uint64_t fromA = x + kOnes * (0x80 - 'A');
  const uint64_t pastZ = x + kOnes * (0x80 - 'Z' - 1);
  return x | ((fromA & ~pastZ & kHigh) >> 2);  // 0x20 added to each capital
}

bool sameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, a.size() - i);
    if (foldedChunk(a.data() + i, n) != foldedChunk(b.data() + i, n)) return false;
  }
  return true;
}

// Windows-1251 of a name looked up (an ASCII name is its own, `storage` holds
// another); nothing when the code page lacks one of its characters, since no
// name in the file can then match.
std::optional<std::string_view> lookupName(std::string_view utf8, std::string& storage) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return utf8;
  storage.clear();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto code = Cp1251Code(DecodeUtf8(utf8, pos));  // a malformed sequence decodes to U+FFFD
    if (!code) return std::nullopt;
    storage.push_back(static_cast<char>(*code));
  }
  return std::string_view(storage);
}

// Salted per process, so no file can be made to collide on purpose.
uint64_t processSeed() {
  static const uint64_t seed = [] {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
  }();
  return seed;
}

bool isBlank(std::string_view line) { return trimBlanks(line).empty(); }

// Calls `f` with the offset and length of each line; lines end with CR LF, LF or a lone CR.
template <class F>
void forEachLine(std::string_view t, const F& f) {
  for (std::size_t pos = 0; pos < t.size();) {
    std::size_t end = pos;
    while (end < t.size() && t[end] != '\r' && t[end] != '\n') ++end;
    f(static_cast<uint32_t>(pos), static_cast<uint32_t>(end - pos));
    pos = end + (t.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

// Inserts into a hash table in batches whose slots are fetched ahead: a big
// file's tables lie far beyond the caches, and one miss at a time would
// dominate the reading. The table is sized beforehand and does not move.
template <class Insert>
class Batched {
 public:
  Batched(const std::vector<uint64_t>& entries, Insert insert) : entries_(entries), insert_(std::move(insert)) {}
  ~Batched() { flush(); }
  Batched(const Batched&) = delete;
  Batched& operator=(const Batched&) = delete;

  void add(uint64_t hash, uint32_t section, uint32_t line, std::string_view key) {
    __builtin_prefetch(&entries_[hash & (entries_.size() - 1)]);
    pending_[count_++] = {hash, section, line, key};
    if (count_ == pending_.size()) flush();
  }
  void flush() {
    for (std::size_t i = 0; i < count_; ++i)
      insert_(pending_[i].hash, pending_[i].section, pending_[i].line, pending_[i].key);
    count_ = 0;
  }

 private:
  struct Pending {
    uint64_t hash;
    uint32_t section, line;
    std::string_view key;
  };
  const std::vector<uint64_t>& entries_;
  Insert insert_;
  std::array<Pending, 32> pending_;
  std::size_t count_ = 0;
};

// A table empty and wide enough for `count` entries at most 70 % full, and at least `least` slots.
void sizeTable(std::vector<uint64_t>& entries, std::size_t& used, std::size_t count, std::size_t least) {
  std::size_t size = 16;
  while (size < least || size * 7 / 10 <= count) size *= 2;
  entries.assign(size, kEmptySlot);
  used = 0;
}

}  // namespace

IniFile::IniFile() : seed_(processSeed()) {}

IniFile IniFile::fromBytes(std::string bytes) {
  IniFile ini;
  ini.text_ = std::move(bytes);
  ini.parse();
  return ini;
}

IniFile IniFile::load(const std::string& path, ReadStatus* status, std::string* error) {
  FileContents file = ReadWholeFile(path, kMaxBytes);
  if (status) *status = file.status;
  if (error) *error = file.error;
  return file.status == ReadStatus::Ok ? fromBytes(std::move(file.bytes)) : IniFile();
}

std::string_view IniFile::text(Line line) const {
  const uint32_t size = line.size & ~kHolder;
  if (line.at & kAddedText) return std::string_view(added_).substr(line.at & ~kAddedText, size);
  return std::string_view(text_).substr(line.at, size);
}

std::string_view IniFile::sectionName(const Section& s) const { return headerName(text(s.header)).value_or(""); }

std::optional<std::string_view> IniFile::lineKey(Line line) const {
  const std::string_view t = text(line);
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimBlanks(t.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return key;
}

IniFile::Line IniFile::addText(std::string_view cp1251) {
  if (added_.size() + cp1251.size() >= kAddedText) throw std::length_error("INI text beyond 2 GB");
  const Line line{static_cast<uint32_t>(added_.size()) | kAddedText, static_cast<uint32_t>(cp1251.size())};
  added_ += cp1251;
  return line;
}

void IniFile::parse() {
  if (text_.size() >= kAddedText) throw std::length_error("INI text beyond 2 GB");
  // Counted first, so that no table outgrows the file on the way.
  std::size_t count = 0, headers = 0;
  forEachLine(text_, [&](uint32_t at, uint32_t size) {
    ++count;
    if (headerName(text({at, size}))) ++headers;
  });
  lines_.reserve(count - headers);
  sections_.reserve(headers);
  sizeTable(sectionSlots_.entries, sectionSlots_.used, headers, 0);
  sizeTable(keySlots_.entries, keySlots_.used, count - headers, 0);

  // One pass: lines, sections and both tables, in file order, so that the
  // first section and the first key of a name take its slot.
  Batched sectionsToIndex(sectionSlots_.entries,
                          [this](uint64_t h, uint32_t s, uint32_t, std::string_view) { insertSection(s, h); });
  Batched keysToIndex(keySlots_.entries, [this](uint64_t h, uint32_t s, uint32_t line, std::string_view key) {
    insertKey(s, line, key, h);
  });
  bool inSection = false;
  forEachLine(text_, [&](uint32_t at, uint32_t size) {
    const Line line{at, size};
    if (const auto name = headerName(text(line))) {
      if (inSection) closeSection();
      if (sections_.size() >= kDead) throw std::length_error("INI text with too many sections");
      const auto first = static_cast<uint32_t>(lines_.size());
      sections_.push_back({.header = line, .body = first, .bodyEnd = first, .tail = first, .tailEnd = first});
      sectionsToIndex.add(hashOf(kSectionSalt, *name), static_cast<uint32_t>(sections_.size() - 1), 0, {});
      inSection = true;
      return;
    }
    const auto index = static_cast<uint32_t>(lines_.size());
    lines_.push_back(line);
    if (!inSection) {
      preambleEnd_ = index + 1;
      return;
    }
    sections_.back().bodyEnd = index + 1;
    if (const auto key = lineKey(line))
      keysToIndex.add(hashOf(static_cast<uint32_t>(sections_.size() - 1), *key),
                      static_cast<uint32_t>(sections_.size() - 1), index, *key);
  });
  if (inSection) closeSection();
}

// The section just parsed ends here: its trailing blank lines become its tail.
void IniFile::closeSection() {
  Section& s = sections_.back();
  s.bodyEnd = s.tailEnd = static_cast<uint32_t>(lines_.size());
  while (s.bodyEnd > s.body && isBlank(text(lines_[s.bodyEnd - 1]))) --s.bodyEnd;
  s.tail = s.bodyEnd;
}

uint64_t IniFile::hashOf(uint32_t section, std::string_view bytes) const {
  uint64_t h = seed_ ^ (uint64_t{section} << 32 | bytes.size());
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    h = (h ^ foldedChunk(bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i))) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
  }
  h *= 0xBF58476D1CE4E5B9u;
  return h ^ (h >> 31);
}

// Both tables anew, at least `minSlots` wide and at most 70 % full, filled in
// file order so that the first section and the first key of a name hold its slot.
void IniFile::reindex(std::size_t minSlots) {
  std::size_t keys = 0;
  std::size_t live = 0;
  for (Section& sec : sections_) {
    sec.header.size &= ~kHolder;
    if (sec.body == kDead) continue;
    ++live;
    keys += sec.bodyEnd - sec.body;
    for (uint32_t line = sec.body; line < sec.bodyEnd; ++line) lines_[line].size &= ~kHolder;
  }
  sizeTable(sectionSlots_.entries, sectionSlots_.used, live, minSlots);
  sizeTable(keySlots_.entries, keySlots_.used, keys, minSlots);
  {
    Batched sectionsToIndex(sectionSlots_.entries,
                            [this](uint64_t h, uint32_t s, uint32_t, std::string_view) { insertSection(s, h); });
    for (uint32_t s = 0; s < sections_.size(); ++s)
      if (sections_[s].body != kDead) sectionsToIndex.add(hashOf(kSectionSalt, sectionName(sections_[s])), s, 0, {});
  }
  Batched keysToIndex(keySlots_.entries, [this](uint64_t h, uint32_t s, uint32_t line, std::string_view key) {
    insertKey(s, line, key, h);
  });
  for (uint32_t s = 0; s < sections_.size(); ++s) {
    if (sections_[s].body == kDead) continue;
    for (uint32_t line = sections_[s].body; line < sections_[s].bodyEnd; ++line)
      if (const auto key = lineKey(lines_[line])) keysToIndex.add(hashOf(s, *key), s, line, *key);
  }
}

// The slot of the entry that `matches` accepts among those of hash `h`, or the
// empty slot where such an entry would go.
template <class Matches>
std::size_t IniFile::probe(const SlotTable& table, uint64_t h, const Matches& matches) const {
  const std::size_t mask = table.entries.size() - 1;
  const uint64_t tag = h & ~uint64_t{0xFFFFFFFFu};
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const uint64_t e = table.entries[i];
    if (e == kEmptySlot || ((e & ~uint64_t{0xFFFFFFFFu}) == tag && matches(static_cast<uint32_t>(e)))) return i;
  }
}

bool IniFile::place(SlotTable& table, std::size_t slot, uint64_t h, uint32_t value) {
  if (table.entries[slot] != kEmptySlot) return false;
  table.entries[slot] = (h & ~uint64_t{0xFFFFFFFFu}) | value;
  ++table.used;
  return true;
}

bool IniFile::full(const SlotTable& table) { return (table.used + 1) * 10 > table.entries.size() * 7; }

void IniFile::indexSection(uint32_t section) {
  if (full(sectionSlots_)) return reindex(sectionSlots_.entries.size() * 2);
  insertSection(section, hashOf(kSectionSalt, sectionName(sections_[section])));
}

void IniFile::indexKey(uint32_t section, uint32_t line) {
  const auto key = lineKey(lines_[line]);
  if (!key) return;
  if (full(keySlots_)) return reindex(keySlots_.entries.size() * 2);
  insertKey(section, line, *key, hashOf(section, *key));
}

// A section takes its name's slot unless a live section holds it.
void IniFile::insertSection(uint32_t section, uint64_t h) {
  const std::string_view name = sectionName(sections_[section]);
  const std::size_t slot =
      probe(sectionSlots_, h, [&](uint32_t other) { return sameFolded(sectionName(sections_[other]), name); });
  if (place(sectionSlots_, slot, h, section)) {
    sections_[section].header.size |= kHolder;
    return;
  }
  uint64_t& holder = sectionSlots_.entries[slot];
  if (sections_[static_cast<uint32_t>(holder)].body != kDead) return;
  sections_[static_cast<uint32_t>(holder)].header.size &= ~kHolder;
  holder = (h & ~uint64_t{0xFFFFFFFFu}) | section;
  sections_[section].header.size |= kHolder;
}

// A key line takes its key's slot unless an earlier line of the section holds it.
void IniFile::insertKey(uint32_t section, uint32_t line, std::string_view key, uint64_t h) {
  if (place(keySlots_, probe(keySlots_, h, [&](uint32_t other) { return ownKey(section, other, key); }), h, line))
    lines_[line].size |= kHolder;
}

// Whether `line` lies in the section's body and holds `key`.
bool IniFile::ownKey(uint32_t section, uint32_t line, std::string_view key) const {
  const Section& s = sections_[section];
  if (line < s.body || line >= s.bodyEnd) return false;
  const auto own = lineKey(lines_[line]);
  return own && sameFolded(*own, key);
}

// Both lookups try the entry after the last one found first: readers take a
// section's keys in file order, and that entry is then the one sought. It
// counts only when it holds its name's slot, as the tables would answer.
std::optional<uint32_t> IniFile::findSection(std::string_view name) const {
  const uint32_t hint = lastSection_.at.load(std::memory_order_relaxed);
  if (hint < sections_.size() && (sections_[hint].header.size & kHolder) && sections_[hint].body != kDead &&
      sameFolded(sectionName(sections_[hint]), name))
    return hint;
  if (sectionSlots_.entries.empty()) return std::nullopt;
  const std::size_t slot = probe(sectionSlots_, hashOf(kSectionSalt, name),
                                 [&](uint32_t other) { return sameFolded(sectionName(sections_[other]), name); });
  const uint64_t e = sectionSlots_.entries[slot];
  if (e == kEmptySlot || sections_[static_cast<uint32_t>(e)].body == kDead) return std::nullopt;
  lastSection_.at.store(static_cast<uint32_t>(e), std::memory_order_relaxed);
  return static_cast<uint32_t>(e);
}

std::optional<uint32_t> IniFile::findKey(uint32_t section, std::string_view key) const {
  const uint32_t hint = lastKey_.at.load(std::memory_order_relaxed) + 1;
  if (hint < lines_.size() && (lines_[hint].size & kHolder) && ownKey(section, hint, key)) {
    lastKey_.at.store(hint, std::memory_order_relaxed);
    return hint;
  }
  if (keySlots_.entries.empty()) return std::nullopt;
  const std::size_t slot =
      probe(keySlots_, hashOf(section, key), [&](uint32_t line) { return ownKey(section, line, key); });
  const uint64_t e = keySlots_.entries[slot];
  if (e == kEmptySlot) return std::nullopt;
  lastKey_.at.store(static_cast<uint32_t>(e), std::memory_order_relaxed);
  return static_cast<uint32_t>(e);
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  std::string sectionStorage, keyStorage;
  const auto sectionBytes = lookupName(section, sectionStorage);
  const auto keyBytes = lookupName(key, keyStorage);
  if (!sectionBytes || !keyBytes) return std::nullopt;
  const auto s = findSection(*sectionBytes);
  if (!s) return std::nullopt;
  const auto k = findKey(*s, *keyBytes);
  if (!k) return std::nullopt;
  const std::string_view line = text(lines_[*k]);
  return Cp1251ToUtf8(trimBlanks(line.substr(line.find('=') + 1)));
}

std::string IniFile::read(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto value = read(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  forEachKey(section, [&](std::string_view key, std::string_view) { out.push_back(Cp1251ToUtf8(key)); });
  return out;
}

void IniFile::forEachKey(std::string_view section,
                         const std::function<void(std::string_view key, std::string_view value)>& visit) const {
  std::string storage;
  const auto name = lookupName(section, storage);
  const auto s = name ? findSection(*name) : std::nullopt;
  if (!s) return;
  const auto valueOf = [this](uint32_t i) {
    const std::string_view line = text(lines_[i]);
    return trimBlanks(line.substr(line.find('=') + 1));
  };
  for (uint32_t i = sections_[*s].body; i < sections_[*s].bodyEnd; ++i) {
    const auto key = lineKey(lines_[i]);
    if (!key) continue;
    // A line that does not hold its key's slot repeats a key: the first line's value is the key's.
    const auto first = (lines_[i].size & kHolder) ? std::optional<uint32_t>(i) : findKey(*s, *key);
    visit(*key, valueOf(first.value_or(i)));
  }
}

bool IniFile::hasSection(std::string_view section) const {
  std::string storage;
  const auto name = lookupName(section, storage);
  return name && findSection(*name);
}

std::vector<std::string> IniFile::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  forEachSectionName([&](std::string_view name) { names.push_back(Cp1251ToUtf8(name)); });
  return names;
}

void IniFile::forEachSectionName(const std::function<void(std::string_view name)>& visit) const {
  for (const Section& sec : sections_)
    if (sec.body != kDead) visit(sectionName(sec));
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string cleanKey = singleLine(trimBlanks(key));
  const std::string sectionBytes = Utf8ToCp1251(section);
  auto s = findSection(sectionBytes);
  if (!s) {
    if (sections_.size() >= kDead) throw std::length_error("INI text with too many sections");
    const auto at = static_cast<uint32_t>(lines_.size());
    sections_.push_back({.header = addText("[" + singleLine(sectionBytes) + "]"),
                         .body = at,
                         .bodyEnd = at,
                         .tail = at,
                         .tailEnd = at});
    s = static_cast<uint32_t>(sections_.size() - 1);
    indexSection(*s);
  }
  const Line line = addText(Utf8ToCp1251(cleanKey + "=" + singleLine(value)));
  if (const auto k = findKey(*s, Utf8ToCp1251(cleanKey))) {
    lines_[*k] = {line.at, line.size | kHolder};
    return;
  }
  // The key goes after the section's last non-blank line, so blank separator
  // lines stay at its end: the body moves to the end of the lines once, and
  // grows there.
  if (sections_[*s].bodyEnd != lines_.size()) moveBodyToEnd(*s);
  lines_.push_back(line);
  ++sections_[*s].bodyEnd;
  indexKey(*s, sections_[*s].bodyEnd - 1);
}

void IniFile::moveBodyToEnd(uint32_t section) {
  Section& s = sections_[section];
  const auto moved = static_cast<uint32_t>(lines_.size());
  const uint32_t from = s.body;
  lines_.reserve(lines_.size() + (s.bodyEnd - s.body) + 1);
  for (uint32_t i = s.body; i < s.bodyEnd; ++i) lines_.push_back(lines_[i]);
  s.body = moved;
  s.bodyEnd = static_cast<uint32_t>(lines_.size());
  // Each key's slot follows its line.
  for (uint32_t line = s.body; line < s.bodyEnd; ++line) {
    const auto key = lineKey(lines_[line]);
    if (!key) continue;
    const uint32_t old = from + (line - moved);
    const uint64_t h = hashOf(section, *key);
    const std::size_t slot = probe(keySlots_, h, [&](uint32_t other) { return other == old; });
    if (keySlots_.entries[slot] != kEmptySlot) keySlots_.entries[slot] = (h & ~uint64_t{0xFFFFFFFFu}) | line;
  }
}

void IniFile::eraseSection(std::string_view section) {
  std::string storage;
  const auto name = lookupName(section, storage);
  const auto first = name ? findSection(*name) : std::nullopt;
  if (!first) return;
  for (uint32_t s = *first; s < sections_.size(); ++s) {
    Section& sec = sections_[s];
    if (sec.body != kDead && sameFolded(sectionName(sec), *name))
      sec.body = sec.bodyEnd = sec.tail = sec.tailEnd = kDead;
  }
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
  std::string sectionStorage, keyStorage;
  const auto name = lookupName(section, sectionStorage);
  const auto keyBytes = lookupName(trimBlanks(key), keyStorage);
  if (!name || !keyBytes) return;
  bool erased = false;
  // The body closes up over the key's lines; the key slots are rebuilt for the moved lines.
  for (Section& sec : sections_) {
    if (sec.body == kDead || !sameFolded(sectionName(sec), *name)) continue;
    uint32_t kept = sec.body;
    for (uint32_t line = sec.body; line < sec.bodyEnd; ++line) {
      const auto k = lineKey(lines_[line]);
      if (k && sameFolded(*k, *keyBytes)) {
        erased = true;
        continue;
      }
      lines_[kept++] = lines_[line];
    }
    sec.bodyEnd = kept;
  }
  if (erased) reindex(keySlots_.entries.size());
}

std::string IniFile::toBytes() const {
  std::size_t size = 0;
  const auto measure = [&](uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) size += (lines_[i].size & ~kHolder) + 2;
  };
  measure(0, preambleEnd_);
  for (const Section& s : sections_) {
    if (s.body == kDead) continue;
    size += (s.header.size & ~kHolder) + 2;
    measure(s.body, s.bodyEnd);
    measure(s.tail, s.tailEnd);
  }
  std::string out;
  out.reserve(size);
  const auto append = [&](Line line) {
    out += text(line);
    out += "\r\n";
  };
  const auto appendRun = [&](uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) append(lines_[i]);
  };
  appendRun(0, preambleEnd_);
  for (const Section& s : sections_) {
    if (s.body == kDead) continue;
    append(s.header);
    appendRun(s.body, s.bodyEnd);
    appendRun(s.tail, s.tailEnd);
  }
  return out;
}

std::optional<std::string> IniFile::save(const std::string& path, const AtomicWriteOptions& options) const {
  return WriteFileAtomically(path, toBytes(), options);
}

}  // namespace ortwal
