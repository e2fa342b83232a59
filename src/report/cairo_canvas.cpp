/*
 * Carries out the canvas calls on a cairo context, through the table of functions loaded at run
 * time. The current font, path and line settings live in the context, not in this class, so a font
 * has to be set before text is measured or drawn, and a path built before it is stroked. Drawing
 * and measuring repair the text in the same way, so a width matches what appears.
 */
#include "report/cairo_canvas.h"

#include "report/font_faces.h"

namespace tvx::report {

void CairoCanvas::colour(Rgb c) { cairo_.set_source_rgb(cr_, c.r, c.g, c.b); }

void CairoCanvas::font(Face face, double size) {
  const FontFace& f = faceOf(face);
  // The face read from a font file comes first; without one, cairo looks the family up by name.
  // The size is set after either.
  if (cairo_font_face_t* found = fontFace(cairo_, f.family, f.weight == CAIRO_FONT_WEIGHT_BOLD)) {
    cairo_.set_font_face(cr_, found);
  } else {
    cairo_.select_font_face(cr_, f.family, CAIRO_FONT_SLANT_NORMAL, f.weight);
  }
  cairo_.set_font_size(cr_, size);
}

void CairoCanvas::text(double x, double y, std::string_view utf8) {
  cairo_.move_to(cr_, x, y);
  cairo_.show_text(cr_, wellFormedUtf8(utf8).c_str());
}

double CairoCanvas::textWidth(std::string_view utf8) {
  cairo_text_extents_t extents;
  cairo_.text_extents(cr_, wellFormedUtf8(utf8).c_str(), &extents);
  // The advance, unlike the width of the ink, counts blanks at the ends, as placing text against a
  // right edge needs.
  return extents.x_advance;
}

void CairoCanvas::lineWidth(double width) { cairo_.set_line_width(cr_, width); }

void CairoCanvas::lineCap(LineCap cap) {
  cairo_.set_line_cap(cr_, cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
}

void CairoCanvas::dash(std::span<const double> lengths) {
  // With no lengths cairo turns dashing off; the offset 0 starts a line with a whole dash.
  cairo_.set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), 0);
}

void CairoCanvas::fillRule(FillRule rule) {
  cairo_.set_fill_rule(
      cr_, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void CairoCanvas::moveTo(double x, double y) { cairo_.move_to(cr_, x, y); }
void CairoCanvas::lineTo(double x, double y) { cairo_.line_to(cr_, x, y); }

void CairoCanvas::arc(double x, double y, double radius, double from, double to) {
  cairo_.arc(cr_, x, y, radius, from, to);
}

void CairoCanvas::arcNegative(double x, double y, double radius, double from, double to) {
  cairo_.arc_negative(cr_, x, y, radius, from, to);
}

void CairoCanvas::rectangle(double x, double y, double width, double height) {
  cairo_.rectangle(cr_, x, y, width, height);
}

// Lets an arc start without a line joining it to the current point.
void CairoCanvas::newSubPath() { cairo_.new_sub_path(cr_); }
void CairoCanvas::closePath() { cairo_.close_path(cr_); }
// In cairo, stroke, fill and clip empty the path; fill_preserve leaves it for another use.
void CairoCanvas::stroke() { cairo_.stroke(cr_); }
void CairoCanvas::fill() { cairo_.fill(cr_); }
void CairoCanvas::fillPreserve() { cairo_.fill_preserve(cr_); }
void CairoCanvas::clip() { cairo_.clip(cr_); }
void CairoCanvas::save() { cairo_.save(cr_); }
void CairoCanvas::restore() { cairo_.restore(cr_); }
void CairoCanvas::endPage() { cairo_.show_page(cr_); }

}  // namespace tvx::report
