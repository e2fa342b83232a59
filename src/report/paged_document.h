#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/report_sources.h"
#include "report/canvas.h"

namespace tvx::report {

// A4 portrait, in points.
inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 841.89;
inline constexpr double kMargin = 40;
// The body lies between the page's heading and its footer lines; it starts
// lower when the document's title takes more than one line.
inline constexpr double kBodyTop = 62;
inline constexpr double kBodyBottom = 785;
inline constexpr double kTitleLine = 10;

// Pages laid out first and drawn afterwards, so that every page can say
// "page n of m". Every page gets the program's name and version and the
// document's title at the top, whole on as many lines as it takes, and the
// source files with their SHA-256 at the bottom.
class PagedDocument {
 public:
  using Draw = std::function<void(Canvas&)>;

  explicit PagedDocument(std::string title) : title_(std::move(title)) {}
  // Laid out in the widths of `measuring`, not those of a PDF of its own.
  // REQUIRES: `measuring` outlives the document.
  PagedDocument(std::string title, Canvas& measuring)
      : title_(std::move(title)), measuring_(&measuring) {}

  // The title's lines in the page heading.
  const std::vector<std::string>& titleLines();
  // Where the body of every page starts, below the title.
  double bodyTop() { return kBodyTop + kTitleLine * static_cast<double>(titleLines().size() - 1); }
  // For measuring texts while laying out, in the fonts they are drawn in.
  Canvas& measure();

  void newPage();
  // The top of a block `height` high below the last one; on a new page when
  // it does not fit on this one.
  double place(double height);
  // The space below the last block on this page.
  double room() const { return kBodyBottom - y_; }
  void draw(Draw what);
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // Every page with its heading and footer, each page ended.
  void drawPages(Canvas& canvas, const formats::ReportSources& sources);
  // The pages as a PDF.
  std::string render(const formats::ReportSources& sources);

 private:
  std::string title_;
  std::vector<std::string> titleLines_;
  std::unique_ptr<Canvas> ownMeasuring_;
  Canvas* measuring_ = nullptr;
  std::vector<std::vector<Draw>> pages_;
  double y_ = kBodyBottom;
};

}  // namespace tvx::report
