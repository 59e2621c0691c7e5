// The behaviour of the numeric edit box of the input windows, kept in core so
// that the windows and the batch tool read numbers back exactly alike: a value
// clamped to optional limits, written with a fixed number of decimals, read
// back from its text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ortwal {

enum TNumEditValueType : uint8_t { vtNmFloat, vtNmInteger };

class NumBox {
 public:
  /// A new box shows "0.00", holds 0, is a real box with 3 decimals.
  NumBox() = default;
  NumBox(TNumEditValueType type, double minValue = 0, double maxValue = 0);

  /// The text read as a number (a comma counts as a point, no number gives 0);
  /// the result becomes the stored value.
  double value();
  /// Stores x clamped to the limits and rewrites the text in its written form,
  /// unless the clamped x equals the stored value (then the text stays).
  void setValue(double x);

  double minValue() const { return min_; }
  double maxValue() const { return max_; }
  /// A changed limit is stored and the stored value set again, which clamps it.
  void setMinValue(double limit);
  void setMaxValue(double limit);

  int decimals() const { return decimals_; }
  void setDecimals(int decimals);
  TNumEditValueType valueType() const { return type_; }
  void setValueType(TNumEditValueType type);

  const std::string& text() const { return text_; }
  /// Replaces the text (typing, or a window putting text in); a changed text
  /// updates the in-range mark and runs the change handler.
  void setText(const std::string& text);
  /// The typed value lies within the limits (as last set by a change of the text).
  bool inRange() const { return inRange_; }
  /// Focus entering: the text is rewritten from the stored value (an empty
  /// text of a box that may be left empty stays empty).
  void enter();

  /// A box that may be left empty, meaning "not given" (off by default).
  bool blankAllowed() const { return blankAllowed_; }
  void setBlankAllowed(bool allowed) { blankAllowed_ = allowed; }
  /// The text read as value() reads it; nothing when the box may be left empty
  /// and its text is empty or blanks.
  std::optional<double> optionalValue();
  /// Shows x as setValue does (whatever the value stored before), or an empty
  /// text for nothing.
  void setOptionalValue(std::optional<double> x);

  /// x clamped to the limits; no limits when they are equal.
  double clamp(double x) const;
  /// The stored value as the box writes it: fixed with `decimals`, trailing
  /// zeros and a trailing point removed ("2.5", "2", "0.25").
  std::string writtenForm() const;
  /// The character a typed key puts into the box, or nothing when refused
  /// (a comma becomes a point; one point, one minus; digits; backspace passes).
  std::optional<char> filterKey(char typed) const;

  /// The window's change handler; empty means detached.
  std::function<void()> onChange;
  /// The observer of the widget that shows the box: runs after every change of
  /// the text (typed or set by the box itself), before `onChange`, so that the
  /// widget follows `setValue`, the limits and `enter`. Left alone by
  /// `DetachedHandler`; the widget sets and clears it.
  std::function<void()> onShownChange;

 private:
  std::string roundedWholeText() const;
  bool blank() const;

  double value_ = 0;
  double min_ = 0;
  double max_ = 0;
  int decimals_ = 3;
  TNumEditValueType type_ = vtNmFloat;
  std::string text_ = "0.00";
  bool inRange_ = true;
  bool blankAllowed_ = false;
};

/// Detaches a box's change handler while it lives and attaches it again.
class DetachedHandler {
 public:
  explicit DetachedHandler(NumBox& box) : box_(box), handler_(std::move(box.onChange)) { box_.onChange = nullptr; }
  ~DetachedHandler() { box_.onChange = std::move(handler_); }
  DetachedHandler(const DetachedHandler&) = delete;
  DetachedHandler& operator=(const DetachedHandler&) = delete;

 private:
  NumBox& box_;
  std::function<void()> handler_;
};

}  // namespace ortwal
