// A stand-in for the materials library, for the tests: it answers by the
// designation it is offered, so each test can ask for the answer it needs.
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string answer;

// Word `n` (1-based) of a '#'-separated text.
std::string word(const char* text, int n) {
  std::string s(text), w;
  int k = 0;
  for (std::size_t pos = 0; pos <= s.size(); ++pos) {
    if (pos == s.size() || s[pos] == '#') {
      if (!w.empty() && ++k == n) return w;
      w.clear();
    } else {
      w.push_back(s[pos]);
    }
  }
  return "";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* EXP_material(int32_t a, int32_t b, unsigned char c,
                                                                          const char* text, unsigned char* chosen) {
  *chosen = 1;
  const std::string name = word(text, 1);
  if (a != 0 || b != 0 || c != 1) {
    answer = "wrong arguments";
  } else if (name == "cancel") {
    *chosen = 0;
    answer = "45#_#_#200#0#0#0#0#0#0#400#0#0#900#0#500#0#0#0#1000#1.1#1.7#6#0#_#_#0#_#_#";
  } else if (name == "short") {
    answer = "45  #  200 # 1 # 2 #";  // 15 characters without the blanks
  } else if (name == "null") {
    return nullptr;
  } else if (name == "unreadable") {
    answer = "45#_#_#200#0#0#0#0#0#0#400#0#0#900#0#500#0#0#0#x1000#1.1#1.7#6#0#_#_#0#_#_#";
  } else {
    // Echo what was offered: the designation marked, the offered hardness and
    // contact stress, fixed values for the rest. "\xD5" is the Cyrillic Х in Windows-1251.
    answer = name + "\xD5#_#_#" + word(text, 4) + "#0.000#0.000#0.000#0.000#0.000#0.000#472.500#0.000#0.000#610.000#"
             "0.000#1002,900#0.000#0.000#0.000#" + word(text, 20) + "#1.100#1.700#6.000#0#_#_#0#_#_#";
  }
  return answer.c_str();
}
