// The data file preview: a data file's input sections as rows of readable
// captions and values. The file is taken as plain text and its keys and
// enumeration values are rewritten by a fixed series of text replacements;
// values are never interpreted, so any text file previews without error.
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
  std::string name;   ///< UTF-8
  std::string value;  ///< UTF-8
  bool operator==(const PreviewRow&) const = default;
};

/// The rows of the preview of a data file's bytes (Windows-1251): the results
/// section [CalcData] left out, keys and enumeration values replaced by their
/// translated captions, then one row per line.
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
