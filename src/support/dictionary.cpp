// Dictionary file reading and lookup. A line ends at a carriage return (and in
// a UTF-8 dictionary at a line feed too); line feeds are dropped wherever they
// stand; the first and last characters of a line (normally the enclosing
// quotes) are dropped unread.
#include "support/dictionary.h"

#include <utility>

#include <fstream>
#include <iterator>

#include "support/codepage.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr std::string_view kSeparator = "\"=\"";
constexpr std::size_t kMaxDictionaryBytes = 64u << 20;

// Copy(line, from, count) with 1-based `from`, empty for counts below 1.
std::string_view copyOf(std::string_view line, std::size_t from, std::ptrdiff_t count) {
  if (count <= 0 || from < 1 || from > line.size()) return {};
  return line.substr(from - 1, static_cast<std::size_t>(count));
}

}  // namespace

void Dictionary::clear() {
  loaded_ = false;
  sources_.clear();
  translations_.clear();
  firstByFoldedSource_.clear();
  firstBySource_.clear();
}

bool Dictionary::load(const std::string& path) {
  clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxDictionaryBytes) return false;  // not a dictionary
  }
  if (in.bad()) return false;
  loadFromBytes(bytes);
  return true;
}

namespace {

// `bytes` as well-formed UTF-8: each malformed byte becomes U+FFFD.
std::string wellFormedUtf8(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string out;
  for (std::size_t pos = 0; pos < bytes.size();) AppendUtf8(out, DecodeUtf8(bytes, pos));
  return out;
}

// The lines of a Windows-1251 dictionary: each runs to the next carriage
// return (or the end), and reading goes on with the byte after it, so a final
// CR LF leaves one more, empty, line.
std::vector<std::string> cp1251Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find('\r', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string& line = lines.emplace_back();
    for (char c : bytes.substr(pos, end - pos))
      if (c != '\n') line.push_back(c);
    pos = end + 1;
  }
  return lines;
}

// The lines of a UTF-8 dictionary (after its byte order mark): each ends at a
// CR, an LF or a CR LF, the last one also at the end; no line follows a final
// line break.
std::vector<std::string> utf8Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(pos, end - pos));
    pos = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

}  // namespace

void Dictionary::loadFromBytes(std::string_view bytes) {
  clear();
  const bool utf8 = bytes.starts_with(kUtf8Bom);
  const std::vector<std::string> lines =
      utf8 ? utf8Lines(bytes.substr(kUtf8Bom.size())) : cp1251Lines(bytes);

  for (const std::string& raw : lines) {
    const std::string_view line = raw;
    const auto n = static_cast<std::ptrdiff_t>(line.size());
    const std::size_t hit = line.find(kSeparator);
    std::string_view source, translation;
    if (hit != std::string_view::npos) {
      const auto p = static_cast<std::ptrdiff_t>(hit) + 1;  // 1-based position
      source = copyOf(line, 2, p - 2);
      translation = copyOf(line, static_cast<std::size_t>(p + 3), n - (p + 3));
    } else {
      translation = copyOf(line, 3, n - 3);
    }
    // A line's first and last bytes are cut whatever they are: a UTF-8 text
    // is made well-formed after the cut.
    sources_.push_back(utf8 ? wellFormedUtf8(source) : Cp1251ToUtf8(source));
    translations_.push_back(utf8 ? wellFormedUtf8(translation) : Cp1251ToUtf8(translation));
    firstByFoldedSource_.emplace(FoldCase1251(sources_.back()), sources_.size() - 1);
    if (utf8) firstBySource_.emplace(sources_.back(), sources_.size() - 1);
  }
  loaded_ = true;
}

namespace {

// Captions of the windows whose wording has been corrected, with the wording
// an existing dictionary has them under.
constexpr std::pair<std::string_view, std::string_view> kFormerCaptions[] = {
    {"Суммарный коэффициент смещения", "C\u0443ммарный коэффициент смещения"},  // a Latin C before
    {"ОК", "Да"},                                        // the dialogs' acceptance, "Да" before
    {"Расчет на выносливость", "Расчет долговечности"},  // the main window's button
};

std::string_view formerCaption(std::string_view key) {
  for (const auto& [current, former] : kFormerCaptions)
    if (current == key) return former;
  return {};
}

}  // namespace

const std::string* Dictionary::find(std::string_view key) const {
  if (!loaded_) return nullptr;
  if (const auto exact = firstBySource_.find(std::string(key)); exact != firstBySource_.end())
    return &translations_[exact->second];
  const auto hit = firstByFoldedSource_.find(FoldCase1251(key));
  return hit == firstByFoldedSource_.end() ? nullptr : &translations_[hit->second];
}

std::string Dictionary::translate(std::string_view text) const { return translate(text, {}); }

std::string Dictionary::translate(std::string_view text, std::string_view former) const {
  const std::string key = ReplaceAll(text, "\r\n", "||");
  const std::string* found = find(key);
  if (!found && !former.empty()) found = find(ReplaceAll(former, "\r\n", "||"));
  if (!found) {
    const std::string_view caption = formerCaption(key);
    if (!caption.empty()) found = find(caption);
  }
  if (!found && missObserver_) missObserver_(key);
  return ReplaceAll(found ? *found : key, "||", "\r\n");
}

Dictionary& ModuleDictionary() {
  static Dictionary dictionary;
  return dictionary;
}

bool LoadDictionary(const std::string& path) { return ModuleDictionary().load(path); }

void FreeDictionary() { ModuleDictionary().clear(); }

std::string Translate(std::string_view text) { return ModuleDictionary().translate(text); }

std::string Translate(std::string_view text, std::string_view former) {
  return ModuleDictionary().translate(text, former);
}

std::string TranslateFilled(std::string_view text, std::initializer_list<std::string_view> values) {
  return FillPlaceholders(Translate(text), values);
}

}  // namespace ortwal
