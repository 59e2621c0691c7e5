// A small streaming JSON writer for the batch tool's output.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

/// How a document is laid out: indented by two blanks per level, or on one
/// line (a JSON Lines record) with a blank after each comma and colon.
enum class JsonLayout { Indented, OneLine };

class JsonWriter {
 public:
  explicit JsonWriter(JsonLayout layout = JsonLayout::Indented) : layout_(layout) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);  ///< non-finite numbers are written as null
  JsonWriter& value(long long number);
  JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
  JsonWriter& value(unsigned number) { return value(static_cast<long long>(number)); }
  JsonWriter& value(bool flag);
  JsonWriter& null();
  /// A short array of numbers on one line, "[1.5, -2]" (a point's coordinates).
  JsonWriter& numbers(std::initializer_list<double> values);

  /// The document as laid out.
  const std::string& str() const { return out_; }

 private:
  void beforeValue();
  void newline(bool closing);

  JsonLayout layout_;

  std::string out_;
  struct Level {
    bool isObject;
    bool empty;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

/// `text` as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view text);

}  // namespace ortwal
