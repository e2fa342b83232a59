/*
 * Checks how UTF-8 plan texts are turned into single code page 437 characters, and how texts are
 * cut or padded to a given width.
 */
#include "record/screen_text.h"

#include <gtest/gtest.h>

namespace tvx::record {
namespace {

// What has no place in the code page becomes one question mark per character, not per byte. The
// literal with \xFF is split because the b would be read as another hex digit.
TEST(ScreenText, PlanTextsBecomeCodePage437) {
  const struct {
    const char* utf8;
    const char* shown;
  } cases[] = {
      {"Lakeport 138 kV", "Lakeport 138 kV"},
      {"Z\xC3\xBCrich", "Z\x81rich"},      // u with diaeresis
      {"\xCE\xA9 \xCE\xB1", "\xEA \xE0"},  // Omega, alpha
      {"\xE2\x82\xAC 5", "? 5"},           // the euro sign is not there
      {"\xF0\x9F\x94\x8C", "?"},           // nor any four-byte character
      {"a\xFF"
       "b",
       "a?b"},                    // not UTF-8
      {"a\xC3", "a?"},            // cut short
      {"tab\there", "tab?here"},  // a control character
  };
  for (const auto& c : cases) EXPECT_EQ(screenText(c.utf8), c.shown) << c.utf8;
}

// The dots count towards the width: at 11, eight characters and three dots remain. Below 3 they
// have no room and the text is simply cut.
TEST(ScreenText, ShortenedKeepsWhatFitsAndShowsTheCut) {
  const struct {
    const char* text;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"Zone 1 phase", 12, "Zone 1 phase"},
      {"Zone 1 phase", 20, "Zone 1 phase"},
      {"Zone 1 phase", 11, "Zone 1 p..."},
      {"Zone 1 phase", 3, "..."},
      {"Zone 1 phase", 2, "Zo"},
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shortened(c.text, c.width), c.shown) << c.width;
}

// Unlike shortened(), the cut leaves no dots.
TEST(ScreenText, FittedCutsOrPads) {
  EXPECT_EQ(fitted("abc", 5), "abc  ");
  EXPECT_EQ(fitted("abcdef", 4), "abcd");
}

}  // namespace
}  // namespace tvx::record
