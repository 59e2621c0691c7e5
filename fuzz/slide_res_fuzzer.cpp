// The .RES slide reader on arbitrary bytes: the first byte gives the length of
// the slide name that follows, the rest is the file. A slide found lies inside
// the file, starts with the slide signature and holds no zero byte, and it
// draws. The name also serves as a file mask over a directory of a few files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/slide.h"

namespace {

namespace fs = std::filesystem;

struct MaskDir {
  std::string path;
  MaskDir() {
    std::string pattern = (fs::temp_directory_path() / "ortwal_res_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    path = pattern;
    for (const char* name : {"ORTWAL.RES", "gears.res", "a.b.RES", "noext", ".RES"})
      std::ofstream(fs::path(path) / name) << "x";
  }
  ~MaskDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
} g_maskDir;

const std::string& maskDir() { return g_maskDir.path; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace ortwal;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t nameLength = std::min<std::size_t>(bytes[0] % 16, size - 1);
  const std::string_view name = input.substr(1, nameLength);
  const std::string_view file = input.substr(1 + nameLength);

  if (const auto slide = FindSlideInRes(file, name)) {
    if (slide->size() > file.size() || slide->rfind("{VEKSLD,", 0) != 0 || slide->find('\0') != std::string::npos)
      __builtin_trap();
    RunSlide(TokenizeSlide(*slide), SlideControl{});
  }

  std::string mask(name);
  std::erase(mask, '/');
  std::erase(mask, '\0');
  IsAcceptedResFileName(mask);
  for (const std::string& path : ResFilesMatching(maskDir() + "/" + mask))
    if (fs::path(path).parent_path() != fs::path(maskDir())) __builtin_trap();
  return 0;
}
