// Accuracy designations: the parse of the typed text.
#include "geometry/accuracy.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ortwal {
namespace {

struct ParseCase {
  const char* label;
  const char* text;
  bool valid;
  uint16_t kinematic = 0, smoothness = 0, contact = 0;
  char fit = 0, backlash = 0;
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.label << " \"" << c.text << '"'; }

class ParseAccuracyTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAccuracyTest, GivesDegreesAndLetters) {
  const ParseCase& c = GetParam();
  const auto parsed = ParseAccuracy(c.text);
  ASSERT_EQ(parsed.has_value(), c.valid);
  if (!parsed) return;
  EXPECT_EQ(parsed->kinematic, c.kinematic);
  EXPECT_EQ(parsed->smoothness, c.smoothness);
  EXPECT_EQ(parsed->contact, c.contact);
  EXPECT_EQ(parsed->fit, c.fit);
  EXPECT_EQ(parsed->backlash, c.backlash);
}

INSTANTIATE_TEST_SUITE_P(
    Designations, ParseAccuracyTest,
    ::testing::Values(
        // One degree for all three; one letter is fit and type.
        ParseCase{"one_degree_one_letter", "7-C", true, 7, 7, 7, 'C', 'c'},
        ParseCase{"lower_case_letter", "7-c", true, 7, 7, 7, 'C', 'c'},
        ParseCase{"letter_ends_the_degree", "7c", true, 7, 7, 7, 'C', 'c'},
        ParseCase{"two_degrees_repeat_the_second", "8-7-C", true, 8, 7, 7, 'C', 'c'},
        ParseCase{"three_degrees_fit_and_type", "8-7-6-Ba", true, 8, 7, 6, 'B', 'a'},
        ParseCase{"type_other_than_fit", "7-Cx", true, 7, 7, 7, 'C', 'x'},
        ParseCase{"two_letters_recased", "7-cX", true, 7, 7, 7, 'C', 'x'},
        ParseCase{"range_ends", "12-3-H", true, 12, 3, 3, 'H', 'h'},
        ParseCase{"fit_e_with_type_h", "7-Eh", true, 7, 7, 7, 'E', 'h'},
        ParseCase{"blanks_and_double_dash_skipped", "  9 - 8--7 D  ", true, 9, 8, 7, 'D', 'd'},
        ParseCase{"leading_zero", "07-C", true, 7, 7, 7, 'C', 'c'},
        ParseCase{"digits_after_letter_never_converted", "8-C-7-", true, 8, 8, 8, 'C', 'c'},
        ParseCase{"fourth_degree_ignored", "8-7-6-99-Ba", true, 8, 7, 6, 'B', 'a'},
        ParseCase{"three_letters_as_typed", "7-Cxy", true, 7, 7, 7, 'C', 'x'},
        ParseCase{"four_letters_first_two_as_typed", "7-Bazz", true, 7, 7, 7, 'B', 'a'},
        // Invalid texts.
        ParseCase{"degree_below_3", "2-C", false},
        ParseCase{"degree_above_12", "13-C", false},
        ParseCase{"second_degree_out_of_range", "7-13-C", false},
        ParseCase{"no_letter", "7", false},
        ParseCase{"no_letter_after_dash", "7-", false},
        ParseCase{"unknown_fit", "7-Q", false},
        ParseCase{"lone_e_gives_type_e", "7-E", false},
        ParseCase{"unknown_type", "7-Cq", false},
        ParseCase{"three_letters_lower_fit", "7-cxy", false},
        ParseCase{"no_degree", "C", false},
        ParseCase{"empty", "   ", false},
        ParseCase{"cyrillic_letter_is_no_letter", "7-\xD0\xA1", false},
        ParseCase{"huge_degree", "99999999999999999999-C", false}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace ortwal
