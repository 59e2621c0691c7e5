// INI parsing and editing with Windows profile-file semantics: the first section
// and the first key of a name count, values are trimmed of blanks on reading.
#include "support/ini_file.h"

#include "support/codepage.h"

namespace ortwal {
namespace {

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

}  // namespace

IniFile IniFile::fromBytes(std::string_view bytes) {
  IniFile ini;
  const std::string text = Cp1251ToUtf8(bytes);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Lines end with CR LF, LF or a lone CR.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view raw(text.data() + pos, end - pos);
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

    if (const auto name = headerName(raw)) {
      ini.sections_.push_back({std::string(*name), std::string(raw), {}});
      continue;
    }
    Line line{std::string(raw), {}, false};
    if (const auto eq = raw.find('='); eq != std::string_view::npos) {
      line.key = std::string(trimBlanks(raw.substr(0, eq)));
      line.isKey = !line.key.empty();
    }
    (ini.sections_.empty() ? ini.preamble_ : ini.sections_.back().lines).push_back(std::move(line));
  }
  ini.reindex();
  return ini;
}

IniFile IniFile::load(const std::string& path, ReadStatus* status, std::string* error) {
  FileContents file = ReadWholeFile(path, kMaxBytes);
  if (status) *status = file.status;
  if (error) *error = file.error;
  return file.status == ReadStatus::Ok ? fromBytes(file.bytes) : IniFile();
}

void IniFile::reindex() {
  sectionIndex_.clear();
  keyIndex_.assign(sections_.size(), {});
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    sectionIndex_.emplace(FoldCase1251(sections_[s].name), s);
    for (std::size_t l = 0; l < sections_[s].lines.size(); ++l)
      if (sections_[s].lines[l].isKey) keyIndex_[s].emplace(FoldCase1251(sections_[s].lines[l].key), l);
  }
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  const auto hit = sectionIndex_.find(FoldCase1251(section));
  return hit == sectionIndex_.end() ? nullptr : &sections_[hit->second];
}

IniFile::Section* IniFile::find(std::string_view section) {
  return const_cast<Section*>(static_cast<const IniFile*>(this)->find(section));
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  const auto s = sectionIndex_.find(FoldCase1251(section));
  if (s == sectionIndex_.end()) return std::nullopt;
  const auto& keys = keyIndex_[s->second];
  const auto k = keys.find(FoldCase1251(key));
  if (k == keys.end()) return std::nullopt;
  const std::string& text = sections_[s->second].lines[k->second].text;
  return std::string(trimBlanks(std::string_view(text).substr(text.find('=') + 1)));
}

std::string IniFile::read(std::string_view section, std::string_view key, std::string_view fallback) const {
  auto value = read(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Line& line : s->lines)
      if (line.isKey) out.push_back(line.key);
  return out;
}

bool IniFile::hasSection(std::string_view section) const { return find(section) != nullptr; }

std::vector<std::string> IniFile::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string cleanKey = singleLine(trimBlanks(key));
  Line line{cleanKey + "=" + singleLine(value), cleanKey, !cleanKey.empty()};
  const std::string foldedSection = FoldCase1251(section);
  auto s = sectionIndex_.find(foldedSection);
  if (s == sectionIndex_.end()) {
    sections_.push_back({singleLine(section), "[" + singleLine(section) + "]", {}});
    keyIndex_.emplace_back();
    s = sectionIndex_.emplace(foldedSection, sections_.size() - 1).first;
  }
  Section& sec = sections_[s->second];
  auto& keys = keyIndex_[s->second];
  const std::string foldedKey = FoldCase1251(cleanKey);
  if (const auto k = keys.find(foldedKey); k != keys.end()) {
    sec.lines[k->second] = std::move(line);
    return;
  }
  // Append after the section's last non-blank line, so blank separator lines stay at its end.
  std::size_t at = sec.lines.size();
  while (at > 0 && trimBlanks(sec.lines[at - 1].text).empty()) --at;
  sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  if (at + 1 == sec.lines.size()) {
    if (!cleanKey.empty()) keys.emplace(foldedKey, at);
  } else {
    reindex();
  }
}

void IniFile::eraseSection(std::string_view section) {
  const std::string folded = FoldCase1251(section);
  std::erase_if(sections_, [&](const Section& s) { return FoldCase1251(s.name) == folded; });
  reindex();
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
  const std::string folded = FoldCase1251(section), foldedKey = FoldCase1251(trimBlanks(key));
  for (Section& s : sections_)
    if (FoldCase1251(s.name) == folded)
      std::erase_if(s.lines, [&](const Line& line) { return line.isKey && FoldCase1251(line.key) == foldedKey; });
  reindex();
}

std::string IniFile::toBytes() const {
  std::string text;
  for (const Line& line : preamble_) text += line.text + "\r\n";
  for (const Section& s : sections_) {
    text += s.header + "\r\n";
    for (const Line& line : s.lines) text += line.text + "\r\n";
  }
  return Utf8ToCp1251(text);
}

std::optional<std::string> IniFile::save(const std::string& path, const AtomicWriteOptions& options) const {
  return WriteFileAtomically(path, toBytes(), options);
}

}  // namespace ortwal
