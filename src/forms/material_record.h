// The material record of 29 '#'-terminated fields exchanged with the materials
// library and handed to the shaft-design host.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/gear_pair_data.h"

namespace ortwal {

/// The materials library's record; this module fills the designation, the
/// hardness, the stresses and three factors and leaves the rest empty or zero.
/// The comments give each member's position in the text form.
struct Material {
  std::string Designation;            // 1
  std::string Text2, Text3;           // 2, 3
  int32_t Hardness = 0;               // 4: HRC or HB
  std::array<double, 6> Reals2To7{};  // 5..10
  double BendingLimit = 0;            // 11: Sigma_Flim
  std::array<double, 2> Reals9To10{}; // 12, 13
  double ContactLimit = 0;            // 14: Sigma_Hlim
  double Real12 = 0;                  // 15
  double AllowableBending = 0;        // 16: Sigma_Fd
  std::array<double, 3> Reals14To16{};// 17..19
  double AllowableContact = 0;        // 20: Sigma_Hd
  std::string Text4, Text5;           // 26, 25
  double ContactSafety = 0;           // 21: Sh
  double BendingSafety = 0;           // 22: Sf
  double BendingExponent = 0;         // 23: Mf
  std::string CodeText;               // 24
  int32_t Integer = 0;                // 27
  std::string Text6, Text7;           // 28, 29
  std::string Text8;                  // not written
};

/// A cleared record filled from the arguments; blank texts become "_" and a
/// blank code text "0".
Material FillMaterial(std::string_view designation, int32_t hardness, int32_t code, double sigmaHd,
                      double sigmaFd, double sigmaHlim, double sigmaFlim, double sh, double sf, double mf);

/// The record as text: 29 fields in position order, each followed by '#';
/// reals with three decimals. A '#' inside a text field is written as '№', so
/// it cannot shift the fields that follow.
std::string MaterialToText(const Material& record);

/// Reads a material text into the record (designation, hardness and the seven
/// reals this module uses) and copies them into the pick. Rejects the whole
/// text, changing nothing, when a position the module reads holds a word that
/// is neither an integer nor a real; returns whether it was taken.
bool TextToMaterial(std::string_view text, Material& record, MaterialPick& pick);

/// The mark in the third text of an offered record: the driven gear has no
/// material, and the one offered is the driving gear's, as a start for the choice.
inline constexpr std::string_view kDrivingGearsMaterialMark = "DrivingGearsMaterial";
/// Whether an offered material text carries that mark.
bool OffersDrivingGearsMaterial(std::string_view text);

/// The material text handed to the host for gear 1 or 2: the library's text when
/// the gear's material came from the library in this call, else one built from
/// the gear's fields.
std::string HostMaterialText(const GearPairData& data, int gear);

}  // namespace ortwal
