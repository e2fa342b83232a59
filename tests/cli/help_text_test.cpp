/*
 * Runs wrappedHelp over a table of texts and compares each result byte for byte, so breaks,
 * indentation and trailing newlines all count.
 */
#include "cli/help_text.h"

#include <gtest/gtest.h>

namespace tvx::cli {
namespace {

TEST(HelpText, LongLinesAreBrokenBetweenWordsAtTheirOwnIndentation) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t width;
    const char* wrapped;
  };
  // In the --k0 case the first line ends at 29 columns, because adding "of" would make 32, past
  // 30; the lines after it are indented 16, under the description. In the example the space and
  // backslash count too: 17 + 2 columns fit in 22. A text of exactly the width is not broken.
  const Case cases[] = {
      {"short lines stay", "  --a X   one\nplain\n", 20, "  --a X   one\nplain\n"},
      {"option description goes on under itself",
       "  --k0 NUMBER   the factor K0 of the ground units", 30,
       "  --k0 NUMBER   the factor K0\n"
       "                of the ground\n"
       "                units"},
      {"a description on its own line", "      the encoding of the text format", 20,
       "      the encoding\n"
       "      of the text\n"
       "      format"},
      {"plain text", "Test voltages and plots for the units.", 16,
       "Test voltages\n"
       "and plots for\n"
       "the units."},
      {"an example goes on after a backslash", "  tvxtest plot M4 --rated 5 -o m4.png", 22,
       "  tvxtest plot M4 \\\n"
       "    --rated 5 -o \\\n"
       "    m4.png"},
      {"a word wider than the line stays whole", "ab averyveryverylongword cd", 10,
       "ab\naveryveryverylongword\ncd"},
      {"exactly the width", "1234567890", 10, "1234567890"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrappedHelp(c.text, c.width), c.wrapped) << c.name;
  }
}

}  // namespace
}  // namespace tvx::cli
