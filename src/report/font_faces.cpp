#include "report/font_faces.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>

#include "platform/library_symbols.h"

namespace tvx::report {

namespace {

constexpr FontFace kFaces[] = {
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_BOLD},
};

constexpr char kDejaVuFolder[] = "/usr/share/fonts/truetype/dejavu/";

// The functions of FreeType that reading a face takes; the library is the
// one cairo itself is linked with, so opening it costs nothing more.
struct FreeType {
  FT_Error (*init)(FT_Library*);
  FT_Error (*newFace)(FT_Library, const char*, FT_Long, FT_Face*);
  FT_Library library = nullptr;
};

const FreeType* freeType() {
  static const FreeType* const loaded = []() -> const FreeType* {
    void* handle = ::dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static FreeType ft;
    platform::LibrarySymbols get(handle);
    get("FT_Init_FreeType", ft.init);
    get("FT_New_Face", ft.newFace);
    if (get.missing() || ft.init(&ft.library) != 0) return nullptr;
    return &ft;
  }();
  return loaded;
}

cairo_font_face_t* readFace(const CairoLibrary& cairo, const std::string& path) {
  if (::access(path.c_str(), R_OK) != 0) return nullptr;
  const FreeType* ft = freeType();
  FT_Face face = nullptr;
  if (ft == nullptr || ft->newFace(ft->library, path.c_str(), 0, &face) != 0) return nullptr;
  // The FreeType face lives as long as the cairo face: to the end of the run.
  cairo_font_face_t* made = cairo.ft_font_face_create_for_ft_face(face, 0);
  return cairo.font_face_status(made) == CAIRO_STATUS_SUCCESS ? made : nullptr;
}

}  // namespace

const FontFace& faceOf(Face face) { return kFaces[static_cast<int>(face)]; }

std::string fontFileName(std::string_view family, bool bold) {
  std::string name;
  for (char c : family)
    if (c != ' ') name += c;
  return name + (bold ? "-Bold" : "") + ".ttf";
}

cairo_font_face_t* fontFace(const CairoLibrary& cairo, std::string_view family, bool bold) {
  static std::map<std::pair<std::string, bool>, cairo_font_face_t*> found;
  auto key = std::make_pair(std::string(family), bold);
  auto at = found.find(key);
  if (at == found.end())
    at = found.emplace(key, readFace(cairo, kDejaVuFolder + fontFileName(family, bold))).first;
  return at->second;
}

}  // namespace tvx::report
