/*
 * Checks ParseRunTitle in two ways. Titles formatted exactly as the view formats them must give
 * back their label, level and milliseconds. Texts that differ from that format in any part must
 * give no value.
 */
#include "run_title.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The view's title, formatted as it formats it.
std::string Title(const char* label, int level, float ms) {
  char text[260] = {};
  // Writing at most sizeof text − 1 bytes keeps the zeroed last byte as a terminator.
  std::snprintf(text, sizeof text - 1, "Tested by %s, blur_level=%d, time: %f (ms)", label, level, double(ms));
  return text;
}

struct Reported {
  const char* label;
  int level;
  float ms;
};

void PrintTo(const Reported& r, std::ostream* os) { *os << r.label << " level " << r.level << ", " << r.ms << " ms"; }

class TitleReading : public testing::TestWithParam<Reported> {};

TEST_P(TitleReading, GivesBackWhatTheTitleShows) {
  const Reported& r = GetParam();
  const std::optional<RunTitle> title = ParseRunTitle(Title(r.label, r.level, r.ms));
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ(r.label, title->label);
  EXPECT_EQ(unsigned(r.level), title->level);
  // 5e-7 is half a unit in the sixth decimal place, the most that rounding to six places can move
  // a value.
  EXPECT_NEAR(double(r.ms), title->ms, 5e-7);  // %f keeps six decimals
}

INSTANTIATE_TEST_SUITE_P(Runs, TitleReading, testing::Values(
    Reported{"CPU", 1, 2.5f}, Reported{"GPU", 31, 0.0f}, Reported{"CPU", 16, 0.0123456f},
    Reported{"GPU", 4, 1234.5678f}));

class OtherText : public testing::TestWithParam<std::string> {};

TEST_P(OtherText, IsNoRunTitle) { EXPECT_FALSE(ParseRunTitle(GetParam()).has_value()); }

// Each of these breaks the format in one way: empty or short text, a trailing space, an unknown
// label, five or seven decimals, nan, and a negative or missing level.
INSTANTIATE_TEST_SUITE_P(Texts, OtherText, testing::Values(
    "", "Test", Title("CPU", 1, 2.5f) + " ", Title("TPU", 1, 2.5f), "Tested by CPU, blur_level=1, time: 2.5 (ms)",
    "Tested by CPU, blur_level=1, time: 1.0000000 (ms)", "Tested by CPU, blur_level=1, time: nan (ms)",
    "Tested by GPU, blur_level=-3, time: 1.000000 (ms)", "Tested by GPU, blur_level=, time: 1.000000 (ms)"));

}  // namespace
