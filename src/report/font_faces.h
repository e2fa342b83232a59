#pragma once
#include <cairo.h>

namespace tvx::report {

// The faces the documents are set in: DejaVu Sans for words, labels and the
// settings (its Θ and 0 are plainly different), DejaVu Sans Mono for the
// table's columns of figures; each in a regular and a bold weight.
enum class Face { Sans, SansBold, Mono, MonoBold };

struct FontFace {
  const char* family;
  cairo_font_weight_t weight;
};

// The one place a face is turned into a font: whoever keeps fonts once
// looked up keeps them by this.
const FontFace& fontFace(Face face);

}  // namespace tvx::report
