// The display decimal separator for the length of a test.
#pragma once

#include "support/text.h"

namespace ortwal::testing {

/// Sets the separator of the numbers a user reads, and restores the former one.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator) : former_(DisplayDecimalSeparator()) {
    SetDisplayDecimalSeparator(separator);
  }
  ~ScopedDecimalSeparator() { SetDisplayDecimalSeparator(former_); }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char former_;
};

}  // namespace ortwal::testing
