// Text routines of the data file and reports.
#include "support/text.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "support/codepage.h"

namespace ortwal {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimAsciiBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string nonFiniteText(double x) {
  if (std::isnan(x)) return "NaN";
  return x > 0 ? "+Inf" : "-Inf";
}

// Adds one unit in the last place of a string of decimal digits (with at most one
// '.'), carrying to the left.
void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FixedText(double x, int /*w*/, int d) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  if (d < 0) d = 0;
  // The exact binary value, far enough past the kept digits to tell a tie: a
  // double that is not an exact tie differs from one well within 40 digits.
  const int extra = 40;
  std::string buf(400 + static_cast<std::size_t>(d + extra), '\0');
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                                 std::chars_format::fixed, d + extra);
  std::string digits(buf.data(), res.ptr);
  const std::size_t keep = digits.size() - static_cast<std::size_t>(extra);
  const bool roundUp = digits[keep] >= '5';
  digits.resize(keep);
  if (d == 0 && !digits.empty() && digits.back() == '.') digits.pop_back();
  if (roundUp) incrementDigits(digits);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (x < 0 && !zero) ? "-" + digits : digits;
}

std::string PaddedFixedText(double x, int w, int d) {
  std::string s = FixedText(x, w, d);
  if (w > 0 && s.size() < static_cast<std::size_t>(w)) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
  return s;
}

std::string TrimText(std::string_view s) {
  const auto trimmed = [](char32_t c) {
    if (c == U' ') return true;
    const auto code = Cp1251Code(c);
    return code && (*code < 32 || (*code >= 127 && *code <= 191));
  };
  // Find the first and last characters to keep, decoding UTF-8 forwards.
  std::size_t first = s.size(), last = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    if (!trimmed(DecodeUtf8(s, pos))) {
      if (first == s.size()) first = start;
      last = pos;
    }
  }
  return first == s.size() ? std::string() : std::string(s.substr(first, last - first));
}

std::string TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return std::string(s);
}

std::optional<double> ParseReal(std::string_view s) {
  std::string t(trimAsciiBlanks(s));
  if (const auto comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  // Accept: [sign] digits [. digits] [e [sign] digits], with digits on at least
  // one side of the point; no hexadecimal, no inf or nan.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  double value = 0;
  const auto res = std::from_chars(begin, t.data() + t.size(), value);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double TextToReal(std::string_view s) { return ParseReal(s).value_or(0.0); }

double TextToReal(std::string_view s, bool& ok) {
  const auto v = ParseReal(s);
  ok = v.has_value();
  return v.value_or(0.0);
}

std::optional<int32_t> ParseInteger(std::string_view s) {
  s = trimAsciiBlanks(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

int32_t TextToInteger(std::string_view s) { return ParseInteger(s).value_or(0); }

int32_t TextToInteger(std::string_view s, bool& ok) {
  const auto v = ParseInteger(s);
  ok = v.has_value();
  return v.value_or(0);
}

std::string AngleText(double degrees) {
  if (!std::isfinite(degrees)) return nonFiniteText(degrees);
  const double whole = std::trunc(degrees);
  const double minutes = std::trunc((degrees - whole) * 60);
  const double seconds = std::trunc((degrees - whole) * 3600 - minutes * 60);
  const auto twoDigits = [](double v) {
    std::string t = FixedText(v, 0, 0);
    if (t.size() < 2) t.insert(0, 2 - t.size(), '0');
    return t;
  };
  std::string head = FixedText(whole, 0, 0);
  if (head.size() < 3) head.insert(0, 3 - head.size(), ' ');
  return head + "°" + twoDigits(minutes) + "'" + twoDigits(seconds) + "\"";
}

std::string CaptionNumber(std::string_view s) {
  std::string t(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.find('.') != std::string::npos)
    while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  const auto first = t.find_first_not_of(' ');
  return DisplayNumber(first == std::string::npos ? std::string() : t.substr(first));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string ShortestNumber(double x) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

}  // namespace ortwal

namespace ortwal {

std::string GeneralNumberText(double x) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return DisplayNumber(s);
}

namespace {

// The separator of the environment's locale, read without changing the
// process's C locale, and of its numeric category only: a whole locale costs
// a short calculation a tenth of its time.
char environmentSeparator() {
  const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!numeric) return '.';  // a locale the system does not have
  const char* point = ::nl_langinfo_l(RADIXCHAR, numeric);
  const char separator = point && point[0] == ',' ? ',' : '.';
  ::freelocale(numeric);
  return separator;
}

std::atomic<char>& displaySeparator() {
  static std::atomic<char> separator{environmentSeparator()};
  return separator;
}

}  // namespace

char DisplayDecimalSeparator() { return displaySeparator().load(std::memory_order_relaxed); }

void SetDisplayDecimalSeparator(char separator) {
  displaySeparator().store(separator == ',' ? ',' : '.', std::memory_order_relaxed);
}

std::string DisplayNumber(std::string_view text) {
  std::string s(text);
  const char separator = DisplayDecimalSeparator();
  if (separator != '.')
    for (char& c : s)
      if (c == '.') c = separator;
  return s;
}

const char* RussianCountForm(std::size_t n, const char* one, const char* few, const char* many) {
  const std::size_t last = n % 10, lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

std::string ReplaceFirstPlaceholder(std::string_view message, std::string_view value) {
  const auto at = message.find("%s");
  if (at == std::string_view::npos) return std::string(message);
  std::string out(message.substr(0, at));
  out.append(value);
  out.append(message.substr(at + 2));
  return out;
}

std::string FillPlaceholders(std::string_view message, std::initializer_list<std::string_view> values) {
  std::string out;
  for (const std::string_view value : values) {
    const auto at = message.find("%s");
    if (at == std::string_view::npos) break;
    out.append(message.substr(0, at)).append(value);
    message.remove_prefix(at + 2);
  }
  out.append(message);
  return out;
}

}  // namespace ortwal
