// Number-to-text and text-to-number forms shared by the data file, the report
// variables, the material records and the numeric edit boxes. Locale-free:
// the decimal separator is always a full stop on output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ortwal {

/// x rounded to d decimals in fixed-point notation, full stop as separator,
/// minus for negatives, without blanks (the width w only pads and never shows).
/// Ties of the exact binary value round away from zero; a value that rounds to
/// zero is written without a minus.
std::string FixedText(double x, int w, int d);

/// x in fixed-point with d decimals, right-aligned with blanks in a field of w
/// characters (a longer number widens the field).
std::string PaddedFixedText(double x, int w, int d);

/// Removes at both ends every blank and every character whose Windows-1251 code
/// is below 32 or from 127 to 191.
std::string TrimText(std::string_view s);

/// Removes blanks and control characters (codes up to 32) at both ends.
std::string TrimBlanks(std::string_view s);

/// The text as a decimal number (the first comma read as a full stop; blanks
/// around it ignored); nothing when it is not a finite number.
std::optional<double> ParseReal(std::string_view s);
/// The reading rule of the real form: 0 when the text is not a number.
double TextToReal(std::string_view s);
/// As TextToReal; `ok` tells whether the text was a number.
double TextToReal(std::string_view s, bool& ok);

/// A decimal integer (optional sign, digits; blanks around it ignored) within
/// the 32-bit range; nothing otherwise.
std::optional<int32_t> ParseInteger(std::string_view s);
/// 0 when the text is not a decimal integer.
int32_t TextToInteger(std::string_view s);
int32_t TextToInteger(std::string_view s, bool& ok);

/// An angle in degrees as whole degrees right-aligned in three characters, °,
/// minutes in two digits, ', seconds in two digits, " (cut, not rounded).
std::string AngleText(double degrees);

/// A number text for captions: trailing zeros after the point removed, a
/// trailing point removed, the point made the display separator ("2.500" →
/// "2,5" under a decimal-comma locale, "2.000" → "2").
std::string CaptionNumber(std::string_view s);

/// Replaces every occurrence of `from` by `to`, left to right, without scanning
/// inserted text again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Shortest text that reads back as the same double (for JSON and logs).
std::string ShortestNumber(double x);

/// The decimal separator of the numbers a user reads (windows, pickers, grids,
/// reports, the batch summary): the environment locale's (LC_ALL, LC_NUMERIC,
/// LANG), a full stop when it names none or the system lacks it. Files, JSON
/// and the engine always write a full stop; input takes either.
char DisplayDecimalSeparator();
/// Sets the display separator (',' or '.'; anything else is '.').
void SetDisplayDecimalSeparator(char separator);
/// A number text written with a full stop, the display separator in its place.
std::string DisplayNumber(std::string_view text);

}  // namespace ortwal

namespace ortwal {

/// A number in the general form of messages and captions: up to 15 significant
/// digits, no trailing zeros, exponent form only for very large or small
/// values, the display separator ("12,5", "3", "1,5E-7" under a decimal-comma locale).
std::string GeneralNumberText(double x);

/// Replaces the first "%s" of a translated message by `value`, taken literally.
std::string ReplaceFirstPlaceholder(std::string_view message, std::string_view value);

/// Which of a Russian noun's three count forms follows the number `n`:
/// `one` after 1, 21, 31 …, `few` after 2–4, 22–24 …, `many` after the rest
/// and after 11–14 ("1 запись", "3 записи", "12 записей").
const char* RussianCountForm(std::size_t n, const char* one, const char* few, const char* many);

/// Replaces the "%s" of a translated message in turn by `values`, each taken
/// literally (a "%s" inside a value stays); a "%s" beyond them stays too.
std::string FillPlaceholders(std::string_view message, std::initializer_list<std::string_view> values);

}  // namespace ortwal
