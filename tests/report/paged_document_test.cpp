/*
 * Places blocks in a document, draws it onto a canvas that records its texts, and checks pages,
 * positions and title from that record. Each test uses two canvases: one the document measures
 * against, and a fresh one for drawPages, so that the record holds just the finished drawing. A
 * block's top comes from place, the function that draws it is handed to draw, and drawPages runs
 * these functions afterwards.
 */
#include "report/paged_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/memory_canvas.h"

namespace tvx::report {
namespace {

using testing::MemoryCanvas;

formats::ReportSources someSources() {
  formats::ReportSources sources;
  sources.version = "1.06";
  sources.plan = {"plan.toml", std::string(64, 'a')};
  return sources;
}

// Finds a text by its whole content, not a part of it, and returns the first such or null. The
// pointer is into the canvas's own list, so use it before more is drawn there.
const MemoryCanvas::Text* drawn(const MemoryCanvas& canvas, const std::string& text) {
  auto at = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                         [&](const MemoryCanvas::Text& t) { return t.utf8 == text; });
  return at == canvas.texts.end() ? nullptr : &*at;
}

TEST(PagedDocument, ABlockThatDoesNotFitStartsTheNextPageAndEveryPageSaysWhichOfHowMany) {
  MemoryCanvas measuring;
  PagedDocument doc("Test sheet", measuring);
  constexpr double kHeight = 50;
  constexpr int kBlocks = 30;
  for (int k = 0; k < kBlocks; ++k) {
    const double top = doc.place(kHeight);
    // The top and the number are captured by value because the function runs in drawPages, when
    // this turn of the loop is long over.
    doc.draw([top, k](Canvas& c) { c.text(kMargin, top + kHeight, "block " + std::to_string(k)); });
  }
  const int perPage = static_cast<int>((kBodyBottom - doc.bodyTop()) / kHeight);
  // Rounds up: were 13 blocks to fit a page, (30 + 12) / 13 gives 3 pages, holding 13, 13 and 4.
  const int pages = (kBlocks + perPage - 1) / perPage;
  ASSERT_GE(pages, 3);

  MemoryCanvas canvas;
  doc.drawPages(canvas, someSources());
  EXPECT_EQ(doc.pageCount(), pages);
  EXPECT_EQ(canvas.pagesEnded, pages);
  for (int k = 0; k < kBlocks; ++k) {
    const MemoryCanvas::Text* block = drawn(canvas, "block " + std::to_string(k));
    ASSERT_NE(block, nullptr) << k;
    EXPECT_EQ(block->page, k / perPage) << k;
    EXPECT_GE(block->y - kHeight, doc.bodyTop()) << k;
    EXPECT_LE(block->y, kBodyBottom) << k;
  }
  for (int page = 1; page <= pages; ++page) {
    const std::string number = "page " + std::to_string(page) + " of " + std::to_string(pages);
    const MemoryCanvas::Text* said = drawn(canvas, number);
    ASSERT_NE(said, nullptr) << number;
    EXPECT_EQ(said->page, page - 1);
    // Set right, ending at the right margin.
    EXPECT_DOUBLE_EQ(said->x + MemoryCanvas::widthOf(number), kPageWidth - kMargin);
  }
}

TEST(PagedDocument, ALongTitleIsWholeOnItsLinesAndTheBodyStartsBelowThem) {
  std::string title = "Test report:";
  for (int k = 0; k < 100; ++k) title += " bay" + std::to_string(k);
  MemoryCanvas measuring;
  PagedDocument doc(title, measuring);
  const double top = doc.place(20);
  doc.draw([top](Canvas& c) { c.text(kMargin, top + 10, "first block"); });
  MemoryCanvas canvas;
  doc.drawPages(canvas, someSources());

  const std::vector<std::string>& lines = doc.titleLines();
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  double lowest = 0;
  for (const std::string& line : lines) {
    joined += (joined.empty() ? "" : " ") + line;
    const MemoryCanvas::Text* said = drawn(canvas, line);
    ASSERT_NE(said, nullptr) << line;
    lowest = std::max(lowest, said->y);
  }
  EXPECT_EQ(joined, title);
  EXPECT_GT(top, lowest);
  EXPECT_EQ(top, doc.bodyTop());
}

}  // namespace
}  // namespace tvx::report
