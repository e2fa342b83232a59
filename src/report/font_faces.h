#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

#include "report/cairo_library.h"
#include "report/canvas.h"

namespace tvx::report {

struct FontFace {
  const char* family;
  cairo_font_weight_t weight;
};

// The one place a face (report/canvas.h) is turned into a family and a
// weight.
const FontFace& faceOf(Face face);

// The face of a font family, regular or bold, for the documents; found once
// a run and kept to its end. It is read straight from its file in the
// system's DejaVu folder (the fonts-dejavu-core package) with FreeType: the
// font configuration's set-up, which cairo's lookup by name goes through,
// costs more than a page. Null when the file or FreeType is not there; the
// caller then has cairo look the family up by name, which finds the same
// face wherever the font configuration knows it.
cairo_font_face_t* fontFace(const CairoLibrary& cairo, std::string_view family, bool bold);

// The file of a DejaVu family's face: the family's name without its blanks,
// "-Bold" for the bold one ("DejaVu Sans Mono", bold: DejaVuSansMono-Bold.ttf).
std::string fontFileName(std::string_view family, bool bold);

}  // namespace tvx::report
