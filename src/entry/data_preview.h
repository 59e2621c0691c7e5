// The data file preview: a data file's input sections as rows of readable
// captions and values. The file is taken line by line; a key the key tables
// know shows its caption and unit, an enumeration value its words, and the
// key itself is kept; values are otherwise shown as written, so any text file
// previews without error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ortwal {

/// `TYPE` of a preview row.
inline constexpr int16_t kPreviewHeading = 0;  ///< a section line, "[...]"
inline constexpr int16_t kPreviewKeyLine = 1;  ///< any other line

/// Most characters `NAME` and `VALUE` hold; longer texts are cut.
inline constexpr std::size_t kPreviewFieldLength = 128;

/// One row of the preview grid.
struct PreviewRow {
  int16_t type = kPreviewKeyLine;
  std::string name;   ///< UTF-8: the key's caption, the section's, or the line's text
  std::string value;  ///< UTF-8: the value, an enumeration's in words
  std::string key = {};  ///< UTF-8: the key or section heading as the file has it
  bool operator==(const PreviewRow&) const = default;
};

/// The rows of the preview of a data file's bytes (Windows-1251), one per line:
/// the results section [CalcData] left out, a section heading by its caption,
/// a known key by its translated caption with its unit, an enumeration value
/// in words, a regime's values with the regime's number, the subject's lines
/// as they are.
std::vector<PreviewRow> PreviewRows(std::string_view fileBytes);

/// The row of one line (after the replacements): a line beginning with "[" is
/// a heading with the whole line as `NAME`; any other line gives its first two
/// "="-separated words, a run of "=" counting as one separator and leading "="
/// skipped, so a line without "=" is all `NAME` with an empty `VALUE`.
PreviewRow PreviewRowOf(std::string_view line);

/// The name a data-file dialog starts from: a bare file name (no '/') is taken
/// from the folder `folder`, which ends in '/'.
std::string PreviewStartName(const std::string& lastFileName, const std::string& folder);

}  // namespace ortwal
