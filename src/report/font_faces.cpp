#include "report/font_faces.h"

namespace tvx::report {

namespace {
constexpr FontFace kFaces[] = {
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_BOLD},
};
}  // namespace

const FontFace& fontFace(Face face) { return kFaces[static_cast<int>(face)]; }

}  // namespace tvx::report
