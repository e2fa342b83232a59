/*
 * Collects drawing closures page by page while y_ moves down the body, and replays them on a
 * canvas once the number of pages is known. place() reserves height and may open a page, and
 * draw() adds to the last page, so a caller places a block first and then draws it at the top it
 * got back. The title is wrapped once; its line count moves both the heading's rule and the start
 * of the body.
 */
#include "report/paged_document.h"

#include "report/pdf_canvas.h"
#include "report/wrapped_text.h"

namespace tvx::report {

namespace {

constexpr double kTitleLeft = kMargin + 70;
constexpr double kTitleFontSize = 8;
// Room for "page 999 of 999" right of the title.
constexpr double kPageNumberRoom = 80;

void drawFrame(Canvas& canvas, const std::vector<std::string>& title,
               const formats::ReportSources& sources, int page, int pages) {
  canvas.colour(kBlack);
  canvas.font(Face::SansBold, kTitleFontSize);
  canvas.text(kMargin, 40, sources.program + " " + sources.version);
  canvas.font(Face::Sans, kTitleFontSize);
  const std::string number = "page " + std::to_string(page) + " of " + std::to_string(pages);
  double baseline = 40;
  for (const std::string& line : title) {
    canvas.text(kTitleLeft, baseline, line);
    baseline += kTitleLine;
  }
  canvas.textRight(kPageWidth - kMargin, 40, number);
  // Moves down with the title as bodyTop() does: three title lines put the rule at 65 and the
  // body's start at 82.
  const double rule = 45 + kTitleLine * static_cast<double>(title.size() - 1);
  canvas.line(kMargin, rule, kPageWidth - kMargin, rule, 0.5);

  canvas.line(kMargin, kBodyBottom + 10, kPageWidth - kMargin, kBodyBottom + 10, 0.5);
  canvas.font(Face::Mono, 6.5);
  double y = kBodyBottom + 21;
  // The digest whole, and of a long file name its end, which names the file.
  auto source = [&](const char* what, const formats::SourceFile& f) {
    const std::string digest = std::string(what) + "SHA-256 " + f.sha256 + "  ";
    const double room = kPageWidth - 2 * kMargin - canvas.textWidth(digest);
    canvas.text(kMargin, y, digest + canvas.fitted(f.name, room, Canvas::Keep::End));
    y += 9;
  };
  source("Plan     ", sources.plan);
  if (sources.results) source("Results  ", *sources.results);
  if (sources.history) source("History  ", *sources.history);
}

}  // namespace

Canvas& PagedDocument::measure() {
  if (!measuring_) {
    ownMeasuring_ = std::make_unique<PdfCanvas>(kPageWidth, kPageHeight, "");
    measuring_ = ownMeasuring_.get();
  }
  return *measuring_;
}

const std::vector<std::string>& PagedDocument::titleLines() {
  if (titleLines_.empty()) {
    Canvas& c = measure();
    // Widths are those of the font set at the time, so the title is measured in the font
    // drawFrame() writes it in.
    c.font(Face::Sans, kTitleFontSize);
    titleLines_ = wrappedLines(c, title_, kPageWidth - kMargin - kPageNumberRoom - kTitleLeft);
  }
  return titleLines_;
}

void PagedDocument::newPage() {
  pages_.emplace_back();
  y_ = bodyTop();
}

double PagedDocument::place(double height) {
  // A block that ends exactly at kBodyBottom still fits: from 700, a height of 85 stays and 86
  // goes to a new page. Blocks are not split, so a caller keeps each lower than the body.
  if (pages_.empty() || y_ + height > kBodyBottom) newPage();
  const double top = y_;
  y_ += height;
  return top;
}

void PagedDocument::draw(Draw what) {
  if (pages_.empty()) newPage();
  pages_.back().push_back(std::move(what));
}

void PagedDocument::drawPages(Canvas& canvas, const formats::ReportSources& sources) {
  const int pages = pageCount();
  for (int i = 0; i < pages; ++i) {
    for (const Draw& what : pages_[i]) what(canvas);
    drawFrame(canvas, titleLines(), sources, i + 1, pages);
    canvas.endPage();
  }
}

std::string PagedDocument::render(const formats::ReportSources& sources) {
  PdfCanvas canvas(kPageWidth, kPageHeight, title_);
  drawPages(canvas, sources);
  return canvas.finish();
}

}  // namespace tvx::report
