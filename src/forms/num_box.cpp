// Numeric edit box behaviour: clamping, written form, reading back, key filter.
#include "forms/num_box.h"

#include <cmath>

#include "support/text.h"

namespace ortwal {

NumBox::NumBox(TNumEditValueType type, double minValue, double maxValue) : min_(minValue), max_(maxValue) {
  setValueType(type);
}

double NumBox::clamp(double x) const {
  if (max_ == min_) return x;
  if (x < min_) return min_;
  if (x <= max_) return x;
  return max_;
}

std::string NumBox::writtenForm() const { return TrimText(CaptionNumber(FixedText(value_, 20, decimals_))); }

std::string NumBox::roundedWholeText() const { return FixedText(std::nearbyint(value_), 0, 0); }

double NumBox::value() {
  value_ = TextToReal(text_);
  return value_;
}

void NumBox::setValue(double x) {
  const double clamped = clamp(x);
  if (clamped == value_) return;
  value_ = clamped;
  setText(writtenForm());
}

void NumBox::setMinValue(double limit) {
  if (limit == min_) return;
  min_ = limit;
  setValue(value_);
}

void NumBox::setMaxValue(double limit) {
  if (limit == max_) return;
  max_ = limit;
  setValue(value_);
}

void NumBox::setDecimals(int decimals) {
  if (decimals == decimals_) return;
  decimals_ = decimals;
  if (type_ == vtNmFloat) setText(writtenForm());
}

void NumBox::setValueType(TNumEditValueType type) {
  if (type == type_) return;
  type_ = type;
  setText(type_ == vtNmInteger ? roundedWholeText() : writtenForm());
}

void NumBox::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  const double typed = TextToReal(text_);
  inRange_ = clamp(typed) == typed;
  if (onShownChange) onShownChange();
  if (onChange) onChange();
}

void NumBox::enter() {
  if (blankAllowed_ && blank()) return setText("");
  setText(type_ == vtNmInteger ? roundedWholeText() : writtenForm());
}

bool NumBox::blank() const { return text_.find_first_not_of(" \t") == std::string::npos; }

std::optional<double> NumBox::optionalValue() {
  if (blankAllowed_ && blank()) return std::nullopt;
  return value();
}

void NumBox::setOptionalValue(std::optional<double> x) {
  if (!x) return setText("");
  value_ = clamp(*x);
  setText(writtenForm());
}

std::optional<char> NumBox::filterKey(char typed) const {
  constexpr char kBackspace = '\b';
  if (typed == kBackspace || (typed >= '0' && typed <= '9')) return typed;
  if (typed == '-') return text_.find('-') == std::string::npos ? std::optional<char>('-') : std::nullopt;
  // Either separator types the one the box shows (the locale's), and only once.
  if (type_ == vtNmFloat && (typed == '.' || typed == ',')) {
    if (text_.find_first_of(".,") != std::string::npos) return std::nullopt;
    return DisplayDecimalSeparator();
  }
  return std::nullopt;
}

}  // namespace ortwal
