#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

namespace tvx::report {

struct Rgb {
  double r, g, b;
};

// The colours of the printed documents; each verdict also has its own
// words and mark, so a black-and-white print reads the same.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrid{0.82, 0.82, 0.82};
inline constexpr Rgb kBand{1.0, 0.82, 0.45};
inline constexpr Rgb kBandEdge{0.80, 0.50, 0.05};
inline constexpr Rgb kPass{0.0, 0.55, 0.0};
inline constexpr Rgb kFail{0.85, 0.0, 0.0};
inline constexpr Rgb kQuiet{0.40, 0.40, 0.40};

enum class Face { Sans, SansBold, Mono };

// A PDF drawn into memory, page by page, in points (1/72 inch) with y
// pointing down from the top left corner of the page.
class PdfCanvas {
 public:
  PdfCanvas(double width, double height, std::string_view title);
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  cairo_t* context() { return cr_; }
  void endPage();
  // The whole document. Throws OutputFailure when cairo could not make it.
  std::string finish();

  void colour(Rgb c);
  void font(Face face, double size);
  // Text with its baseline starting at (x, y).
  void text(double x, double y, std::string_view utf8);
  void textRight(double right, double y, std::string_view utf8);
  double textWidth(std::string_view utf8);
  void line(double x1, double y1, double x2, double y2, double width);

 private:
  static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length);

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace tvx::report
