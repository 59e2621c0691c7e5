// Material record text form: writing, and reading back by word position.
#include "forms/material_record.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "forms/gear_view.h"
#include "support/text.h"

namespace ortwal {
namespace {

constexpr std::size_t kMaxWords = 30;

bool isBlankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string textField(std::string_view s, std::string_view placeholder) {
  return isBlankText(s) ? std::string(placeholder) : ReplaceAll(s, "#", "№");
}

std::string realField(double x) { return FixedText(x, 0, 3); }

// A word of a material text, typed by its content.
struct Word {
  std::string text;
  std::optional<double> number;  // set for integer and real words
};

Word typeWord(std::string_view text) {
  Word w{std::string(text), std::nullopt};
  if (const auto i = ParseInteger(text))
    w.number = *i;
  else
    w.number = ParseReal(text);
  return w;
}

// The words of a material text: split at '#', a run of them one separator.
std::vector<std::string_view> materialWords(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t pos = 0; pos < text.size() && words.size() < kMaxWords;) {
    const std::size_t end = std::min(text.find('#', pos), text.size());
    if (end > pos) words.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return words;
}

}  // namespace

Material FillMaterial(std::string_view designation, int32_t hardness, int32_t code, double sigmaHd,
                      double sigmaFd, double sigmaHlim, double sigmaFlim, double sh, double sf, double mf) {
  Material m;
  m.Designation = std::string(designation);
  m.Hardness = hardness;
  m.CodeText = std::to_string(code);
  m.AllowableContact = sigmaHd;
  m.AllowableBending = sigmaFd;
  m.ContactLimit = sigmaHlim;
  m.BendingLimit = sigmaFlim;
  m.ContactSafety = sh;
  m.BendingSafety = sf;
  m.BendingExponent = mf;
  for (std::string* t : {&m.Designation, &m.Text2, &m.Text3, &m.Text4, &m.Text5, &m.Text6, &m.Text7, &m.Text8})
    if (isBlankText(*t)) *t = "_";
  if (isBlankText(m.CodeText)) m.CodeText = "0";
  return m;
}

std::string MaterialToText(const Material& m) {
  std::vector<std::string> fields;
  fields.reserve(29);
  fields.push_back(textField(m.Designation, "_"));
  fields.push_back(textField(m.Text2, "_"));
  fields.push_back(textField(m.Text3, "_"));
  fields.push_back(std::to_string(m.Hardness));
  for (double r : m.Reals2To7) fields.push_back(realField(r));
  fields.push_back(realField(m.BendingLimit));
  for (double r : m.Reals9To10) fields.push_back(realField(r));
  fields.push_back(realField(m.ContactLimit));
  fields.push_back(realField(m.Real12));
  fields.push_back(realField(m.AllowableBending));
  for (double r : m.Reals14To16) fields.push_back(realField(r));
  fields.push_back(realField(m.AllowableContact));
  fields.push_back(realField(m.ContactSafety));
  fields.push_back(realField(m.BendingSafety));
  fields.push_back(realField(m.BendingExponent));
  fields.push_back(textField(m.CodeText, "0"));
  fields.push_back(textField(m.Text5, "_"));
  fields.push_back(textField(m.Text4, "_"));
  fields.push_back(std::to_string(m.Integer));
  fields.push_back(textField(m.Text6, "_"));
  fields.push_back(textField(m.Text7, "_"));
  std::string text;
  for (const std::string& f : fields) text += f + "#";
  return text;
}

bool TextToMaterial(std::string_view text, Material& record, MaterialPick& pick) {
  std::vector<Word> words;
  for (const std::string_view w : materialWords(text))
    words.push_back(words.empty() ? Word{std::string(w), std::nullopt} : typeWord(w));
  // The value at a 1-based word position the module reads; a missing word is 0,
  // a word that is no number rejects the text.
  bool rejected = false;
  const auto numberAt = [&](std::size_t position) -> double {
    if (position > words.size()) return 0;
    const Word& w = words[position - 1];
    if (!w.number) rejected = true;
    return w.number.value_or(0);
  };
  const double hardness = numberAt(4);
  const double flim = numberAt(11), hlim = numberAt(14), fd = numberAt(16), hd = numberAt(20);
  const double sh = numberAt(21), sf = numberAt(22), mf = numberAt(23);
  const double roundedHardness = std::nearbyint(hardness);  // half to even
  if (rejected || std::fabs(roundedHardness) > std::numeric_limits<int32_t>::max()) return false;

  record.Designation = words.empty() ? std::string() : words.front().text;
  record.Hardness = static_cast<int32_t>(roundedHardness);
  record.BendingLimit = flim;
  record.ContactLimit = hlim;
  record.AllowableBending = fd;
  record.AllowableContact = hd;
  record.ContactSafety = sh;
  record.BendingSafety = sf;
  record.BendingExponent = mf;

  pick.Name = record.Designation;
  pick.Sigma_Hd = record.AllowableContact;
  pick.Sigma_Fd = record.AllowableBending;
  pick.Sigma_Hlim = record.ContactLimit;
  pick.Sigma_Flim = record.BendingLimit;
  pick.HRCHB = record.Hardness;
  pick.Sh = record.ContactSafety;
  pick.Sf = record.BendingSafety;
  pick.Mf = record.BendingExponent;
  return true;
}

std::string HostMaterialText(const GearPairData& d, int gear) {
  const auto g = Gear(d, gear);
  if (g.MaterialFromLibrary) return g.MaterialText;
  return MaterialToText(FillMaterial(g.Mater_Gears, g.HRCHB, 0, g.Sigma_Hd, g.Sigma_Fd, g.Sigma_Hlim, g.Sigma_Flim,
                                     g.Sh, g.Sf, g.Mf));
}

bool OffersDrivingGearsMaterial(std::string_view text) {
  const std::vector<std::string_view> words = materialWords(text);
  return words.size() >= 3 && words[2] == kDrivingGearsMaterialMark;
}

}  // namespace ortwal
