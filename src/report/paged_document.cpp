#include "report/paged_document.h"

namespace tvx::report {

namespace {

void drawFrame(CairoCanvas& canvas, const std::string& title, const ReportSources& sources,
               int page, int pages) {
  canvas.colour(kBlack);
  canvas.font(Face::SansBold, 8);
  canvas.text(kMargin, 40, sources.program + " " + sources.version);
  canvas.font(Face::Sans, 8);
  const std::string number = "page " + std::to_string(page) + " of " + std::to_string(pages);
  constexpr double kTitleLeft = kMargin + 70;
  canvas.text(
      kTitleLeft, 40,
      canvas.fitted(title, kPageWidth - kMargin - canvas.textWidth(number) - 12 - kTitleLeft));
  canvas.textRight(kPageWidth - kMargin, 40, number);
  canvas.line(kMargin, 45, kPageWidth - kMargin, 45, 0.5);

  canvas.line(kMargin, kBodyBottom + 10, kPageWidth - kMargin, kBodyBottom + 10, 0.5);
  canvas.font(Face::Mono, 6.5);
  double y = kBodyBottom + 21;
  // The digest whole, and of a long file name its end, which names the file.
  auto source = [&](const char* what, const SourceFile& f) {
    const std::string digest = std::string(what) + "SHA-256 " + f.sha256 + "  ";
    const double room = kPageWidth - 2 * kMargin - canvas.textWidth(digest);
    canvas.text(kMargin, y, digest + canvas.fitted(f.name, room, CairoCanvas::Keep::End));
    y += 9;
  };
  source("Plan     ", sources.plan);
  if (sources.results) source("Results  ", *sources.results);
  if (sources.history) source("History  ", *sources.history);
}

}  // namespace

void PagedDocument::newPage() {
  pages_.emplace_back();
  y_ = kBodyTop;
}

double PagedDocument::place(double height) {
  if (pages_.empty() || y_ + height > kBodyBottom) newPage();
  const double top = y_;
  y_ += height;
  return top;
}

void PagedDocument::draw(Draw what) {
  if (pages_.empty()) newPage();
  pages_.back().push_back(std::move(what));
}

std::string PagedDocument::render(const ReportSources& sources) {
  PdfCanvas canvas(kPageWidth, kPageHeight, title_);
  const int pages = pageCount();
  for (int i = 0; i < pages; ++i) {
    for (const Draw& what : pages_[i]) what(canvas);
    drawFrame(canvas, title_, sources, i + 1, pages);
    canvas.endPage();
  }
  return canvas.finish();
}

}  // namespace tvx::report
