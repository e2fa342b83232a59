// A stand-in for libcairo.so.2 that writes down every drawing call a program
// makes, then hands the call to the real library. With its folder first in
// LD_LIBRARY_PATH, the program's own dlopen("libcairo.so.2") finds it; the
// calls go to the file named by TVX_CAIRO_CALLS, one a line, in the form
// cairo_replay.h reads. Numbers are written in hexadecimal floating point,
// so the replay draws with exactly the values the program gave.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Loads the real library on the first call and keeps the handle for the life of the process.
// TVX_REAL_CAIRO has to lead to the real file: the plain library name could find this recorder
// again through LD_LIBRARY_PATH.
void* realLibrary() {
  static void* handle = [] {
    // RTLD_NOW resolves the library's functions here, so a broken library fails at once and not in
    // the middle of a drawing. RTLD_LOCAL keeps its symbols from serving later loaded libraries.
    void* h = ::dlopen(TVX_REAL_CAIRO, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      std::fprintf(stderr, "cairo call recorder: %s\n", ::dlerror());
      std::abort();
    }
    return h;
  }();
  return handle;
}

// The first parameter serves only to deduce the function's type; its value, the recorder's own
// function, is ignored. Looking the name up through the real library's handle is what keeps a call
// from coming back here.
template <typename F>
F real(F, const char* name) {
  void* found = ::dlsym(realLibrary(), name);
  if (!found) std::abort();
  return reinterpret_cast<F>(found);
}

// Opened at the first recorded call, replacing an earlier file of that name. It is never closed
// here, so the last buffered lines reach the disk at a normal exit. A missing variable or a file
// that cannot be opened aborts the program.
std::FILE* log() {
  static std::FILE* file = [] {
    const char* path = std::getenv("TVX_CAIRO_CALLS");
    std::FILE* f = path ? std::fopen(path, "w") : nullptr;
    if (!f) std::abort();
    return f;
  }();
  return file;
}

// Objects are named by the order they were made in, not by address.
int idOf(const void* object) {
  // The first object gets 0, the next 1. Surfaces, contexts and font faces share this one
  // numbering, and an object already known keeps its number because emplace leaves an existing
  // entry alone.
  static std::map<const void*, int> ids;
  return ids.emplace(object, static_cast<int>(ids.size())).first->second;
}

void number(double v) { std::fprintf(log(), " %a", v); }
// The length in bytes comes first, so text may hold spaces or line breaks: "Zone 1" is written as
// " 6:Zone 1". A null pointer is written like an empty string, " 0:".
void text(const char* utf8) {
  const std::string s = utf8 ? utf8 : "";
  std::fprintf(log(), " %zu:", s.size());
  std::fwrite(s.data(), 1, s.size(), log());
}
void end() { std::fputc('\n', log()); }

}  // namespace

// Declares a static inside the calling function, so each cairo function is looked up once, at its
// first call. The macro argument gives both the type and the name to look up.
#define FORWARD(name) static const auto forwarded = real(&::name, #name)

extern "C" {

// The real call has to come first here, as in the other functions that make an object, because the
// number is given to the pointer it returns. The write function and its closure are not recorded.
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                     double width, double height) {
  FORWARD(cairo_pdf_surface_create_for_stream);
  cairo_surface_t* made = forwarded(write, closure, width, height);
  std::fprintf(log(), "pdf_surface %d", idOf(made));
  number(width);
  number(height);
  end();
  return made;
}

void cairo_pdf_surface_set_metadata(cairo_surface_t* surface, cairo_pdf_metadata_t metadata,
                                    const char* utf8) {
  FORWARD(cairo_pdf_surface_set_metadata);
  std::fprintf(log(), "metadata %d %d", idOf(surface), static_cast<int>(metadata));
  text(utf8);
  end();
  forwarded(surface, metadata, utf8);
}

void cairo_surface_finish(cairo_surface_t* surface) {
  FORWARD(cairo_surface_finish);
  // Functions that make nothing are recorded before they are forwarded, so the log has the call
  // even if the real one does not return, as far as the buffer was flushed.
  std::fprintf(log(), "finish %d\n", idOf(surface));
  forwarded(surface);
}

// The status and destroy functions only pass the call on and leave no line in the log.
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  FORWARD(cairo_surface_status);
  return forwarded(surface);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
  FORWARD(cairo_surface_destroy);
  forwarded(surface);
}

cairo_t* cairo_create(cairo_surface_t* target) {
  FORWARD(cairo_create);
  cairo_t* made = forwarded(target);
  // A surface from cairo_pdf_surface_create_for_stream already has its number, so it does not
  // matter which of the two arguments is evaluated first.
  std::fprintf(log(), "create %d %d\n", idOf(made), idOf(target));
  return made;
}

void cairo_destroy(cairo_t* cr) {
  FORWARD(cairo_destroy);
  forwarded(cr);
}

cairo_status_t cairo_status(cairo_t* cr) {
  FORWARD(cairo_status);
  return forwarded(cr);
}

const char* cairo_status_to_string(cairo_status_t status) {
  FORWARD(cairo_status_to_string);
  return forwarded(status);
}

cairo_status_t cairo_font_face_status(cairo_font_face_t* face) {
  FORWARD(cairo_font_face_status);
  return forwarded(face);
}

// A face made from a font file is written down by its family and style: the
// replay opens the same file once.
cairo_font_face_t* cairo_ft_font_face_create_for_ft_face(FT_Face face, int load_flags) {
  FORWARD(cairo_ft_font_face_create_for_ft_face);
  cairo_font_face_t* made = forwarded(face, load_flags);
  std::fprintf(log(), "ft_face %d %d", idOf(made), load_flags);
  // FreeType may give a null family or style name; text then writes it as empty.
  text(face->family_name);
  text(face->style_name);
  end();
  return made;
}

void cairo_set_font_face(cairo_t* cr, cairo_font_face_t* face) {
  FORWARD(cairo_set_font_face);
  std::fprintf(log(), "set_font_face %d %d\n", idOf(cr), idOf(face));
  forwarded(cr, face);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  FORWARD(cairo_select_font_face);
  std::fprintf(log(), "select_font_face %d %d %d", idOf(cr), static_cast<int>(slant),
               static_cast<int>(weight));
  text(family);
  end();
  forwarded(cr, family, slant, weight);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
  FORWARD(cairo_show_text);
  std::fprintf(log(), "show_text %d", idOf(cr));
  text(utf8);
  end();
  forwarded(cr, utf8);
}

// The call and its text are recorded, but not the extents that the real function fills in.
void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
  FORWARD(cairo_text_extents);
  std::fprintf(log(), "text_extents %d", idOf(cr));
  text(utf8);
  end();
  forwarded(cr, utf8, extents);
}

void cairo_set_dash(cairo_t* cr, const double* dashes, int count, double offset) {
  FORWARD(cairo_set_dash);
  std::fprintf(log(), "set_dash %d %d", idOf(cr), count);
  // The count written before them tells a reader where the dashes end and the offset begins:
  // dashes 4 and 2 with offset 0 on context 1 give "set_dash 1 2 0x1p+2 0x1p+1 0x0p+0". With count
  // 0 only the offset follows.
  for (int i = 0; i < count; ++i) number(dashes[i]);
  number(offset);
  end();
  forwarded(cr, dashes, count, offset);
}

// Defines a whole forwarding function from the name without its cairo_ prefix, which is also how
// the log names it: cairo_stroke on context 1 is written as "stroke 1".
#define CONTEXT_ONLY(name)                        \
  void cairo_##name(cairo_t* cr) {                \
    FORWARD(cairo_##name);                        \
    std::fprintf(log(), #name " %d\n", idOf(cr)); \
    forwarded(cr);                                \
  }
// Only functions that take just the context and return nothing fit this list. Those with one enum
// or with doubles use the two macros below; for doubles, a NUMBER_PARAMETERS_ list must declare
// the same names, in the same order, as the call passes on.
CONTEXT_ONLY(show_page)
CONTEXT_ONLY(save)
CONTEXT_ONLY(restore)
CONTEXT_ONLY(clip)
CONTEXT_ONLY(new_sub_path)
CONTEXT_ONLY(close_path)
CONTEXT_ONLY(stroke)
CONTEXT_ONLY(fill)
CONTEXT_ONLY(fill_preserve)

#define CONTEXT_AND_ENUM(name, type)                                          \
  void cairo_##name(cairo_t* cr, type value) {                                \
    FORWARD(cairo_##name);                                                    \
    std::fprintf(log(), #name " %d %d\n", idOf(cr), static_cast<int>(value)); \
    forwarded(cr, value);                                                     \
  }
CONTEXT_AND_ENUM(set_line_cap, cairo_line_cap_t)
CONTEXT_AND_ENUM(set_fill_rule, cairo_fill_rule_t)

#define CONTEXT_AND_NUMBERS(name, ...)                       \
  void cairo_##name(cairo_t* cr, NUMBER_PARAMETERS_##name) { \
    FORWARD(cairo_##name);                                   \
    std::fprintf(log(), #name " %d", idOf(cr));              \
    for (double v : {__VA_ARGS__}) number(v);                \
    end();                                                   \
    forwarded(cr, __VA_ARGS__);                              \
  }
#define NUMBER_PARAMETERS_set_source_rgb double r, double g, double b
#define NUMBER_PARAMETERS_set_line_width double w
#define NUMBER_PARAMETERS_set_font_size double s
#define NUMBER_PARAMETERS_move_to double x, double y
#define NUMBER_PARAMETERS_line_to double x, double y
#define NUMBER_PARAMETERS_rectangle double x, double y, double w, double h
#define NUMBER_PARAMETERS_arc double x, double y, double r, double a1, double a2
#define NUMBER_PARAMETERS_arc_negative double x, double y, double r, double a1, double a2
CONTEXT_AND_NUMBERS(set_source_rgb, r, g, b)
CONTEXT_AND_NUMBERS(set_line_width, w)
CONTEXT_AND_NUMBERS(set_font_size, s)
CONTEXT_AND_NUMBERS(move_to, x, y)
CONTEXT_AND_NUMBERS(line_to, x, y)
CONTEXT_AND_NUMBERS(rectangle, x, y, w, h)
CONTEXT_AND_NUMBERS(arc, x, y, r, a1, a2)
CONTEXT_AND_NUMBERS(arc_negative, x, y, r, a1, a2)

}  // extern "C"
