// Enumerations of the gear-pair record with their data-file names and list texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ortwal {

/// Which quantities of the pair are given.
enum TVariantCalc : uint8_t { vcAw, vcX, vcDa };
/// Generating tool of a gear; a hob is a rack-type tool.
enum TKindOfProcess : uint8_t { kpRack, kpGearShaperCutter, kpFrez };
/// Hand of the teeth of the driving gear.
enum TDirectionSpiral : uint8_t { dsRight, dsLeft, dsCentr };
/// Kind of stage of the endurance calculation.
enum TIrn : uint8_t { irSimple, irPlanetar };
/// Role of the driving gear in a planetary stage.
enum TFunVedGear : uint8_t { fvgSun, fvgSatellite };
/// Spur or helical pair of the design calculation.
enum TBentGear : uint8_t { bgNone, bgBent };
/// Whether the design calculation considers the peak torque.
enum TCalcTpic : uint8_t { ctpYes, ctpNo };

/// Names of an enumeration's values: as the data file writes them, as the
/// windows list them (untranslated), and what they mean in English for the
/// file's reference. Indexed by value.
template <class E>
struct EnumTexts;

template <>
struct EnumTexts<TVariantCalc> {
  static constexpr std::array<std::string_view, 3> dataNames{"vcAw", "vcX", "vcDa"};
  static constexpr std::array<std::string_view, 3> listTexts{
      "По межосевому расстоянию", "По коэффициентам смещения", "По диаметрам вершин колес"};
  static constexpr std::array<std::string_view, 3> english{
      "the centre distance is given", "the shift coefficients are given", "the tip diameters are given"};
};
template <>
struct EnumTexts<TKindOfProcess> {
  static constexpr std::array<std::string_view, 3> dataNames{"kpRack", "kpGearShaperCutter", "kpFrez"};
  static constexpr std::array<std::string_view, 3> listTexts{"рейка", "долбяк", "червячная фреза"};
  static constexpr std::array<std::string_view, 3> english{"rack", "shaper cutter", "hob"};
};
template <>
struct EnumTexts<TDirectionSpiral> {
  static constexpr std::array<std::string_view, 3> dataNames{"dsRight", "dsLeft", "dsCentr"};
  static constexpr std::array<std::string_view, 3> listTexts{"правое", "левое", "прямое"};
  static constexpr std::array<std::string_view, 3> english{"right hand", "left hand", "straight teeth (spur)"};
};
template <>
struct EnumTexts<TIrn> {
  static constexpr std::array<std::string_view, 2> dataNames{"irSimple", "irPlanetar"};
  static constexpr std::array<std::string_view, 2> listTexts{"Обычная", "Планетарная"};
  static constexpr std::array<std::string_view, 2> english{"simple pair", "planetary stage"};
};
template <>
struct EnumTexts<TFunVedGear> {
  static constexpr std::array<std::string_view, 2> dataNames{"fvgSun", "fvgSatellite"};
  static constexpr std::array<std::string_view, 2> listTexts{"Солнечная шестерня", "Сателлит"};
  static constexpr std::array<std::string_view, 2> english{"the driving gear is the sun gear",
                                                           "the driving gear is a satellite"};
};
template <>
struct EnumTexts<TBentGear> {
  static constexpr std::array<std::string_view, 2> dataNames{"bgNone", "bgBent"};
  static constexpr std::array<std::string_view, 2> listTexts{"Прямозубая", "Косозубая"};
  static constexpr std::array<std::string_view, 2> english{"spur", "helical"};
};
template <>
struct EnumTexts<TCalcTpic> {
  static constexpr std::array<std::string_view, 2> dataNames{"ctpYes", "ctpNo"};
  static constexpr std::array<std::string_view, 2> listTexts{"Учитывать", "Не учитывать"};
  static constexpr std::array<std::string_view, 2> english{"the peak torque is considered",
                                                           "the peak torque is not considered"};
};

/// The data-file name of a value ("vcX", "kpRack", ...); empty for a value out of range.
template <class E>
constexpr std::string_view DataFileName(E value) {
  const auto& names = EnumTexts<E>::dataNames;
  return value < names.size() ? names[value] : std::string_view();
}

/// The value whose data-file name is exactly `name` (letter case included).
template <class E>
constexpr std::optional<E> FromDataFileName(std::string_view name) {
  const auto& names = EnumTexts<E>::dataNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

/// The untranslated list text the windows show for a value.
template <class E>
constexpr std::string_view ListText(E value) {
  const auto& texts = EnumTexts<E>::listTexts;
  return value < texts.size() ? texts[value] : std::string_view();
}

}  // namespace ortwal
