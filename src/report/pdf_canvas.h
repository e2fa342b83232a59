#pragma once
#include <string>
#include <string_view>

#include "report/cairo_canvas.h"

namespace tvx::report {

// A PDF drawn into memory, page by page, in points (1/72 inch).
class PdfCanvas : public CairoCanvas {
 public:
  PdfCanvas(double width, double height, std::string_view title);
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  // The whole document. Throws core::Failure (Failed) when cairo could not make it.
  std::string finish();

 private:
  static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length);

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace tvx::report
