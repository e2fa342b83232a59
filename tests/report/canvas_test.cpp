#include "report/canvas.h"

#include <gtest/gtest.h>

#include "report/wrapped_text.h"
#include "support/memory_canvas.h"

namespace tvx::report {
namespace {

using testing::MemoryCanvas;

// Every line holds whole characters, the text's own or "?" for a byte that
// starts none.
bool wellFormed(const std::string& line) { return wellFormedUtf8(line) == line; }

TEST(Canvas, AFittedTextIsAtMostItsWidthAndKeepsItsStartOrItsEnd) {
  const struct {
    std::string_view text;
    double width;
    Canvas::Keep keep;
    std::string_view fitted;
  } cases[] = {
      {"Station North", 20, Canvas::Keep::Start, "Station North"},
      {"Station North", 13, Canvas::Keep::Start, "Station North"},
      {"Station North", 9, Canvas::Keep::Start, "Station…"},
      // No blank is left before the ellipsis, nor after it.
      {"ab cd", 4, Canvas::Keep::Start, "ab…"},
      {"/plans/station north/plan.toml", 11, Canvas::Keep::End, "…plan.toml"},
      {"ab cd", 4, Canvas::Keep::End, "…cd"},
      // A character of two bytes is kept or left out whole, though half of
      // it, drawn as "?", would fit.
      {"ΘΘΘΘΘΘ", 7, Canvas::Keep::Start, "ΘΘ…"},
      {"ΩΩΩΩΩΩ", 7, Canvas::Keep::End, "…ΩΩ"},
      {"plan\xff.toml", 7, Canvas::Keep::Start, "plan?…"},
  };
  MemoryCanvas canvas;
  for (const auto& c : cases) {
    const std::string fitted = canvas.fitted(c.text, c.width, c.keep);
    EXPECT_EQ(fitted, c.fitted) << c.text << " in " << c.width;
    EXPECT_LE(MemoryCanvas::widthOf(fitted), c.width) << c.text;
    EXPECT_TRUE(wellFormed(fitted)) << c.text;
  }
}

TEST(Canvas, ATextSetRightEndsAtItsEdge) {
  MemoryCanvas canvas;
  canvas.textRight(100, 20, "Θ = 75");
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_DOUBLE_EQ(canvas.texts[0].x, 93);
  EXPECT_DOUBLE_EQ(canvas.texts[0].y, 20);
}

TEST(WrappedText, LinesBreakAtBlanksAndAWordWiderThanALineAtACharacter) {
  const struct {
    std::string_view text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"alpha beta gamma", 10, {"alpha beta", "gamma"}},
      {"alpha beta gamma", 16, {"alpha beta gamma"}},
      {"alpha  beta", 20, {"alpha beta"}},
      {"substation", 4, {"subs", "tati", "on"}},
      {"aΘb cd", 4, {"aΘb", "cd"}},
      // Broken at a whole character, though half of one, drawn as "?",
      // would fit beside it.
      {"ΘΘΘΘΘ Ω", 3, {"Θ", "Θ", "Θ", "Θ", "Θ", "Ω"}},
      {"bay\xff", 3, {"bay", "?"}},
      {"", 5, {""}},
      // A line takes one character however narrow it is.
      {"ab", 0.5, {"a", "b"}},
  };
  MemoryCanvas canvas;
  for (const auto& c : cases) {
    const std::vector<std::string> lines = wrappedLines(canvas, c.text, c.width);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    for (const std::string& line : lines) EXPECT_TRUE(wellFormed(line)) << c.text;
  }
}

}  // namespace
}  // namespace tvx::report
