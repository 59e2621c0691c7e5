// Generated variants of a valid file: truncated, bytes flipped, NUL bytes, huge
// lines, random tails. Deterministic for a seed.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace ortwal::testing {

inline std::vector<std::string> Mutations(const std::string& valid, int count, unsigned seed) {
  std::mt19937 rng(seed);
  const auto below = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  std::vector<std::string> out;
  out.push_back("");
  out.push_back(std::string(1, '\0'));
  out.push_back(valid + std::string(1 << 20, 'A'));              // a huge last line
  out.push_back(std::string(1 << 20, '\n') + valid);            // a million empty lines
  for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
    std::string s = valid;
    switch (i % 5) {
      case 0:  // truncated
        s.resize(below(s.size() + 1));
        break;
      case 1:  // bytes flipped
        for (int k = 0; k < 1 + static_cast<int>(below(8)); ++k)
          if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
        break;
      case 2:  // NUL bytes inserted
        for (int k = 0; k < 1 + static_cast<int>(below(4)); ++k) s.insert(below(s.size() + 1), 1, '\0');
        break;
      case 3:  // a long run of one byte in the middle
        s.insert(below(s.size() + 1), 1000 + below(100000), static_cast<char>(below(256)));
        break;
      default:  // a random tail
        s.resize(below(s.size() + 1));
        for (std::size_t k = below(512); k > 0; --k) s.push_back(static_cast<char>(below(256)));
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace ortwal::testing
