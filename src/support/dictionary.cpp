// Dictionary file reading and lookup. A line ends at a carriage return; line
// feeds are dropped wherever they stand; the first and last characters of a
// line (normally the enclosing quotes) are dropped unread.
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

void Dictionary::loadFromBytes(std::string_view bytes) {
  clear();
  // Each line runs to the next carriage return (or the end); reading goes on
  // with the byte after it, so a final CR LF leaves one more, empty, line.
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find('\r', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string& line = lines.emplace_back();
    for (char c : bytes.substr(pos, end - pos))
      if (c != '\n') line.push_back(c);
    pos = end + 1;
  }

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
    sources_.push_back(Cp1251ToUtf8(source));
    translations_.push_back(Cp1251ToUtf8(translation));
    firstByFoldedSource_.emplace(FoldCase1251(sources_.back()), sources_.size() - 1);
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

}  // namespace ortwal
