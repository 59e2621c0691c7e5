// Calls the materials library by its full path in the module directory.
#include "forms/material_library.h"

#include <dlfcn.h>

#include <cstring>

#include "forms/gear_view.h"
#include "forms/material_record.h"
#include "support/codepage.h"

namespace ortwal {
namespace {

// Longest answer read from the library: a material text is a few hundred bytes;
// a missing terminator must not make us read on through its memory.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  MaterialEntry entry() const {
    return handle_ ? reinterpret_cast<MaterialEntry>(::dlsym(handle_, "EXP_material")) : nullptr;
  }

 private:
  void* handle_;
};

std::size_t nonBlankCount(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += c != ' ';
  return n;
}

}  // namespace

int PickMaterialFromLibrary(GearPairData& d, int gear, MaterialOffer offer) {
  const MaterialPick& p = d.Pick;
  Material offeredRecord =
      FillMaterial(p.Name, p.HRCHB, p.Code, p.Sigma_Hd, p.Sigma_Fd, p.Sigma_Hlim, p.Sigma_Flim, p.Sh, p.Sf, p.Mf);
  if (offer == MaterialOffer::drivingGears) offeredRecord.Text3 = kDrivingGearsMaterialMark;
  const std::string offered = Utf8ToCp1251(MaterialToText(offeredRecord));

  std::string answer;
  unsigned char chosen = 0;
  {
    const LoadedLibrary library(d.ModuleDir + kMaterialsLibraryFile);
    const MaterialEntry entry = library.entry();
    if (!entry) return 0;
    const char* text = entry(0, 0, 1, offered.c_str(), &chosen);
    if (text) answer.assign(text, ::strnlen(text, kMaxAnswerBytes));  // copied before the library goes
  }
  if (chosen != 1 || nonBlankCount(answer) <= 15) return 0;

  const std::string utf8 = Cp1251ToUtf8(answer);
  Material record;
  MaterialPick pick = d.Pick;
  if (!TextToMaterial(utf8, record, pick)) return 0;
  d.Pick = pick;
  Gear(d, gear).MaterialText = utf8;
  return 1;
}

}  // namespace ortwal
