#include "report/pdf_canvas.h"

#include <cairo-pdf.h>

#include "cli/usage_error.h"

namespace tvx::report {

PdfCanvas::PdfCanvas(double width, double height, std::string_view title) {
  surface_ = cairo_pdf_surface_create_for_stream(&PdfCanvas::append, this, width, height);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "tvxtest");
  cr_ = cairo_create(surface_);
}

PdfCanvas::~PdfCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

cairo_status_t PdfCanvas::append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<PdfCanvas*>(closure)->bytes_.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void PdfCanvas::endPage() { cairo_show_page(cr_); }

std::string PdfCanvas::finish() {
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS || cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw cli::OutputFailure{std::string("cannot make the PDF: ") +
                             cairo_status_to_string(status)};
  }
  return std::move(bytes_);
}

void PdfCanvas::colour(Rgb c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

void PdfCanvas::font(Face face, double size) {
  const char* family = face == Face::Mono ? "DejaVu Sans Mono" : "DejaVu Sans";
  cairo_select_font_face(cr_, family, CAIRO_FONT_SLANT_NORMAL,
                         face == Face::SansBold ? CAIRO_FONT_WEIGHT_BOLD
                                                : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
}

void PdfCanvas::text(double x, double y, std::string_view utf8) {
  cairo_move_to(cr_, x, y);
  cairo_show_text(cr_, std::string(utf8).c_str());
}

double PdfCanvas::textWidth(std::string_view utf8) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, std::string(utf8).c_str(), &extents);
  return extents.x_advance;
}

void PdfCanvas::textRight(double right, double y, std::string_view utf8) {
  text(right - textWidth(utf8), y, utf8);
}

void PdfCanvas::line(double x1, double y1, double x2, double y2, double width) {
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
}

}  // namespace tvx::report
