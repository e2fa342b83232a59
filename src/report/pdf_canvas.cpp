#include "report/pdf_canvas.h"

#include "core/failure.h"

// Fontconfig keeps the patterns of cairo's font lookups for the life of the
// process without a pointer the leak checker of a sanitizer build can see;
// that is no loss, and the checker is told so. (Only that checker asks for
// this function.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace tvx::report {

PdfCanvas::PdfCanvas(double width, double height, std::string_view title)
    : CairoCanvas(cairoLibrary(), nullptr) {
  surface_ = cairo_.pdf_surface_create_for_stream(&PdfCanvas::append, this, width, height);
  cairo_.pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                  wellFormedUtf8(title).c_str());
  cairo_.pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "tvxtest");
  cr_ = cairo_.create(surface_);
}

PdfCanvas::~PdfCanvas() {
  cairo_.destroy(cr_);
  cairo_.surface_destroy(surface_);
}

cairo_status_t PdfCanvas::append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<PdfCanvas*>(closure)->bytes_.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string PdfCanvas::finish() {
  cairo_.surface_finish(surface_);
  const cairo_status_t status = cairo_.surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS || cairo_.status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw core::Failure{core::ExitStatus::Failed,
                        std::string("cannot make the PDF: ") + cairo_.status_to_string(status)};
  }
  return std::move(bytes_);
}

}  // namespace tvx::report
