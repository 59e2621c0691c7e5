// The data file preview on arbitrary bytes: any text previews, every cell
// within its length, headings only from section lines (the line kept as the
// row's key, its caption as the name).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entry/data_preview.h"
#include "support/codepage.h"

namespace {

std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) ortwal::DecodeUtf8(text, pos);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  for (const PreviewRow& row : PreviewRows(input)) {
    if (characters(row.name) > kPreviewFieldLength || characters(row.value) > kPreviewFieldLength ||
        characters(row.key) > kPreviewFieldLength)
      __builtin_trap();
    if (row.type == kPreviewHeading &&
        (row.name.empty() || row.key.empty() || row.key.front() != '[' || !row.value.empty()))
      __builtin_trap();
  }
  const PreviewRow line = PreviewRowOf(input);
  if (characters(line.name) > kPreviewFieldLength) __builtin_trap();
  return 0;
}
