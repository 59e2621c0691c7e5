// Conversion between UTF-8 (all text inside the program) and the single-byte
// code pages met at the boundary: Windows-1251 (data files, dictionary,
// material records) and DOS 866 (text columns of the materials table).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ortwal {

/// Windows-1251 bytes to UTF-8. Every byte maps; the unassigned 0x98 maps to U+0098.
std::string Cp1251ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1251. A character the code page lacks, or a malformed
/// UTF-8 sequence, becomes `replacement`.
std::string Utf8ToCp1251(std::string_view text, char replacement = '?');

/// DOS code page 866 bytes to UTF-8. Every byte maps.
std::string Cp866ToUtf8(std::string_view bytes);

/// UTF-8 to DOS code page 866. A character the code page lacks, or a malformed
/// UTF-8 sequence, becomes `replacement`.
std::string Utf8ToCp866(std::string_view text, char replacement = '?');

/// The Windows-1251 code of one Unicode character, if the code page has it.
std::optional<unsigned char> Cp1251Code(char32_t c);

/// The DOS 866 code of one Unicode character, if the code page has it.
std::optional<unsigned char> Cp866Code(char32_t c);

/// Decodes the UTF-8 character at `pos` and advances `pos` past it; a malformed
/// sequence yields U+FFFD and advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of `c` to `out`.
void AppendUtf8(std::string& out, char32_t c);

/// Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or
/// code points past U+10FFFF).
bool IsUtf8(std::string_view bytes);

/// `bytes` without a leading UTF-8 byte order mark.
std::string_view WithoutUtf8ByteOrderMark(std::string_view bytes);

/// Lower case by the Windows-1251 case rules (Latin and Cyrillic letters);
/// other characters are unchanged. Used for case-insensitive lookups.
std::string FoldCase1251(std::string_view text);

/// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// Whether `bytes` are UTF-8 written by an editor rather than Windows-1251: they
/// start with the byte-order mark, or they are valid UTF-8 holding at least one
/// multi-byte sequence. Russian text in Windows-1251 never passes: its small
/// letters (0xE0..0xFF) would each need two or three continuation bytes after
/// them, and most of them (0xF5..0xFF) start no UTF-8 sequence at all.
bool IsUtf8Text(std::string_view bytes);

}  // namespace ortwal
