// The messages in English: with the shipped English dictionary every wording
// of a refusal, a finding, a verdict, a reading warning, a missing input and
// the data file's preview comes out without a Cyrillic letter, and no text
// they ask the dictionary for is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "entry/data_keys.h"
#include "entry/data_preview.h"
#include "forms/input_warnings.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "forms/resource_form.h"
#include "support/dictionary.h"
#include "support/language.h"

namespace ortwal {
namespace {

bool cyrillic(const std::string& text) {
  // U+0400..U+04FF are the two-byte sequences D0 80 .. D3 BF.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xD0 && lead <= 0xD3) return true;
  }
  return false;
}

class EnglishMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadLanguage(ORTWAL_DATA_DIR "/", Language::English));
    ModuleDictionary().setMissObserver([this](std::string_view key) {
      if (cyrillic(std::string(key))) misses.emplace(key);
    });
  }
  void TearDown() override {
    ModuleDictionary().setMissObserver({});
    std::string missing;
    for (const std::string& text : misses) missing += "\n  \"" + text + "\"";
    EXPECT_TRUE(misses.empty()) << "texts without an English entry in Axlonia.en.Dic:" << missing;
    LoadLanguage(ORTWAL_DATA_DIR "/", Language::Russian);
  }

  void expectEnglish(const std::string& text, const std::string& what) {
    EXPECT_FALSE(cyrillic(text)) << what << ": " << text;
    EXPECT_FALSE(text.empty()) << what;
  }

  std::set<std::string> misses;
};

TEST_F(EnglishMessages, EveryRefusalWording) {
  const Refusals all = RefusalsOfEveryWording();
  EXPECT_GT(all.size(), 100u);
  for (const Refusal& r : all) expectEnglish(RefusalText(r), std::string(RefusalCodeName(r.code)) + " " + r.field);
}

// The geometry page's line of what it lacks: each input of one gear, and of both in one sentence.
TEST_F(EnglishMessages, WhatTheFirstPageLacks) {
  const Refusals all = RefusalsOfEveryWording();
  for (bool balls : {false, true}) {
    for (const std::string& text : MissingInputTexts(all, balls)) expectEnglish(text, "missing inputs");
    for (const Refusal& r : all)
      for (const std::string& text : MissingInputTexts({r}, balls)) expectEnglish(text, r.field);
  }
}

// The data file's preview: every key's caption and unit, the regimes' keys,
// the sections (a foreign one too) and the values of a complete file in words.
TEST_F(EnglishMessages, TheDataFilePreview) {
  for (const DataKey& k : InputKeys()) {
    expectEnglish(KeyCaption(k), k.key);
    if (*k.unit) expectEnglish(Translate(k.unit), k.key);
  }
  for (const RegimeKey& k : RegimeKeys()) {
    expectEnglish(Translate(k.caption), k.prefix);
    if (*k.unit) expectEnglish(Translate(k.unit), k.prefix);
  }
  testing::TempDir dir;
  GearPairData d = testing::CompleteRecord();
  d.S = "Gearbox\n";
  d.Mater_Gears_1 = d.Mater_Gears_2 = "45";
  const std::string path = dir.file("complete.ortwal_dat");
  ASSERT_FALSE(WriteDataFile(d, path, kInputsAndResults));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes = std::string(std::istreambuf_iterator<char>(in), {}) + "[Other]\r\nKey=1\r\n";
  for (const PreviewRow& row : PreviewRows(bytes)) {
    expectEnglish(row.name, row.key);
    EXPECT_FALSE(cyrillic(row.value)) << row.key << ": " << row.value;
  }
}

TEST_F(EnglishMessages, EveryFindingOfEitherGearWithRollersOrBalls) {
  for (int code = 0; code <= static_cast<int>(FindingCode::pointedTip); ++code)
    for (int gear : {1, 2})
      for (double balls : {0.0, 1.0})
        for (double limit : {1.0, 1.2}) {
          const Finding f{static_cast<FindingCode>(code), gear, {balls, limit}};
          expectEnglish(FindingText(f), std::string(FindingCodeName(f.code)));
        }
}

TEST_F(EnglishMessages, EveryVerdict) {
  for (VerdictKind kind : {VerdictKind::contact, VerdictKind::bending})
    for (bool life : {false, true})
      for (bool holds : {false, true}) expectEnglish(VerdictText(kind, life, Verdict{1.0, holds}), "verdict");
}

TEST_F(EnglishMessages, EveryReadingWarningAndTheMissingTolerances) {
  for (int code = 0; code <= static_cast<int>(InputWarningCode::tablesMissing); ++code)
    for (const char* hint : {"", "Mn"}) {
      const InputWarning w{static_cast<InputWarningCode>(code), "IniData", "Z1", "abc", "0", hint};
      expectEnglish(InputWarningText(w), InputWarningCodeName(w.code));
    }
  GearPairData d;
  ResetToDefaults(d);
  for (const char* name : {"Fr", "Fvw", "Fi_", "fpt", "ff", "fi__", "Fb", "EaLow", "EWms", "EWmsII", "TWm"})
    d.MissingTolerances.push_back(name + std::string("1"));
  d.MissingTolerances.insert(d.MissingTolerances.end(), {"Fr2", "TWm2"});
  expectEnglish(MissingTolerancesNote(d), "missing tolerances");
  expectEnglish(NoDataText(), "no data");
}

// The life's unit is shown in the language of the window and kept in the file
// as the Russian word, so that a file written in English reads in Russian.
TEST_F(EnglishMessages, TheLifeUnitIsShownInEnglishAndStoredInRussian) {
  GearPairData d = testing::CompleteRecord();
  d.Measur_Res = "час";
  const MaterialTable materials;
  ResourceForm form(d, materials);
  form.show();
  EXPECT_EQ(form.cbMeasur_Res, "h");
  form.cbMeasur_Res = Translate("цикл");
  form.ApplyInput();
  EXPECT_EQ(d.Measur_Res, "цикл");
  form.cbMeasur_Res = "лет";  // a unit of the user's own is kept as typed
  form.ApplyInput();
  EXPECT_EQ(d.Measur_Res, "лет");
}

}  // namespace
}  // namespace ortwal
