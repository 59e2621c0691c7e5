// Why a window refuses to start a calculation, as translated messages.
#pragma once

#include <string>
#include <vector>

namespace ortwal {

struct Refusal {
  std::vector<std::string> reasons;  ///< translated messages naming the inputs
  bool refused() const { return !reasons.empty(); }
};

}  // namespace ortwal
