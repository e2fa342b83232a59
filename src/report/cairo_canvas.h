#pragma once
#include <string>
#include <string_view>

#include "report/cairo_library.h"
#include "report/font_faces.h"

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
// The PC's brown, as the recorder shows an INCOMPLETE unit.
inline constexpr Rgb kIncomplete{0.67, 0.33, 0.0};
inline constexpr Rgb kQuiet{0.40, 0.40, 0.40};

// Drawing on any cairo surface (a PDF page, or an image for a screen), in
// the surface's units with y pointing down from the top left corner. Texts
// are UTF-8 in the DejaVu fonts; a malformed sequence is drawn as "?".
class CairoCanvas {
 public:
  // REQUIRES: `cairo` and `context` outlive the canvas.
  CairoCanvas(const CairoLibrary& cairo, cairo_t* context) : cairo_(cairo), cr_(context) {}

  // For drawing beyond what the canvas offers, e.g. `c.move_to(cr, x, y)`.
  const CairoLibrary& cairo() const { return cairo_; }
  cairo_t* context() { return cr_; }

  void colour(Rgb c);
  void font(Face face, double size);
  // Text with its baseline starting at (x, y).
  void text(double x, double y, std::string_view utf8);
  void textRight(double right, double y, std::string_view utf8);
  double textWidth(std::string_view utf8);
  // The text in the current font, shortened with "…" to at most `width`
  // wide: keeping its start, or its end (a file name's end names it).
  enum class Keep { Start, End };
  std::string fitted(std::string_view utf8, double width, Keep keep = Keep::Start);
  void line(double x1, double y1, double x2, double y2, double width);

 protected:
  const CairoLibrary& cairo_;
  cairo_t* cr_;
};

// Text cairo takes: each byte of a malformed UTF-8 sequence becomes "?".
std::string wellFormedUtf8(std::string_view text);

}  // namespace tvx::report
