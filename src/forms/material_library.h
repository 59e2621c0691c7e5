// The materials library beside the module: a separate shared library with one
// entry, EXP_material, that runs its own material choice and answers with a
// material text. Loaded for each use and released after it.
#pragma once

#include <string>

#include "forms/gear_pair_data.h"

namespace ortwal {

inline constexpr const char* kMaterialsLibraryFile = "libLomtex.so";

/// The library's entry: (0, 0, 1, the current material's text in Windows-1251,
/// the byte it sets to 1 when a material was chosen) → the chosen material's text.
using MaterialEntry = const char* (*)(int32_t, int32_t, unsigned char, const char*, unsigned char*);

/// Whose material the pick holds when the library is offered it: the gear's
/// own, or the driving gear's for a driven gear without one (marked as such,
/// so that the library does not call it the driven gear's).
enum class MaterialOffer { gearsOwn, drivingGears };

/// Offers the library the material in `data.Pick` (Code 0) and takes its answer
/// for gear 1 or 2: when a material was chosen and the answer, blanks left out,
/// is longer than 15 characters and reads as a material text, it becomes the
/// gear's `MaterialText` and fills the pick, and the result is 1. Otherwise —
/// no library, no entry, a cancelled choice, a short or unreadable answer —
/// the result is 0 and nothing changes.
int PickMaterialFromLibrary(GearPairData& data, int gear, MaterialOffer offer = MaterialOffer::gearsOwn);

}  // namespace ortwal
