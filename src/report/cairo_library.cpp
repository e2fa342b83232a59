/*
 * Opens cairo at run time and fills the table of functions that the drawing code calls through.
 * loadCairoLibrary hands back either the table or the reason there is none, and cairoLibrary keeps
 * one such result for the whole run and turns a reason into a Failure.
 */
#include "report/cairo_library.h"

#include "core/failure.h"
#include "platform/library_symbols.h"

namespace tvx::report {

namespace {

// Each name is paired with the field of the same function. A field added to CairoLibrary needs its
// line here too, or nothing looks it up or notices that it is absent.
void findCairoFunctions(platform::LibrarySymbols& get, CairoLibrary& l) {
  get("cairo_pdf_surface_create_for_stream", l.pdf_surface_create_for_stream);
  get("cairo_pdf_surface_set_metadata", l.pdf_surface_set_metadata);
  get("cairo_surface_finish", l.surface_finish);
  get("cairo_surface_status", l.surface_status);
  get("cairo_surface_destroy", l.surface_destroy);
  get("cairo_create", l.create);
  get("cairo_destroy", l.destroy);
  get("cairo_status", l.status);
  get("cairo_status_to_string", l.status_to_string);
  get("cairo_show_page", l.show_page);
  get("cairo_save", l.save);
  get("cairo_restore", l.restore);
  get("cairo_clip", l.clip);
  get("cairo_set_source_rgb", l.set_source_rgb);
  get("cairo_set_line_width", l.set_line_width);
  get("cairo_set_line_cap", l.set_line_cap);
  get("cairo_set_dash", l.set_dash);
  get("cairo_set_fill_rule", l.set_fill_rule);
  get("cairo_move_to", l.move_to);
  get("cairo_line_to", l.line_to);
  get("cairo_arc", l.arc);
  get("cairo_arc_negative", l.arc_negative);
  get("cairo_rectangle", l.rectangle);
  get("cairo_new_sub_path", l.new_sub_path);
  get("cairo_close_path", l.close_path);
  get("cairo_stroke", l.stroke);
  get("cairo_fill", l.fill);
  get("cairo_fill_preserve", l.fill_preserve);
  get("cairo_select_font_face", l.select_font_face);
  get("cairo_set_font_size", l.set_font_size);
  get("cairo_show_text", l.show_text);
  get("cairo_text_extents", l.text_extents);
  get("cairo_set_font_face", l.set_font_face);
  get("cairo_ft_font_face_create_for_ft_face", l.ft_font_face_create_for_ft_face);
  get("cairo_font_face_status", l.font_face_status);
}

}  // namespace

CairoLoad loadCairoLibrary(const char* soname) {
  auto opened = platform::openLibrary<CairoLibrary>(soname, findCairoFunctions);
  if (opened.library) return {std::move(opened.library), {}};
  const std::string named = std::string("the drawing library ") + soname;
  // No library and no missing name means that the file itself could not be opened; otherwise
  // `missing` names a function that it lacks.
  if (!opened.missing) return {nullptr, named + " cannot be loaded (install libcairo2)"};
  return {nullptr, named + " has no " + opened.missing + " (install libcairo2 1.16 or later)"};
}

const CairoLibrary& cairoLibrary() {
  // The result is kept even when loading failed, because the throw stands outside the initialiser:
  // later calls throw the same problem without trying again.
  static const CairoLoad load = loadCairoLibrary("libcairo.so.2");
  if (!load.library)
    throw core::Failure{core::ExitStatus::Failed, "cannot make the PDF: " + load.problem};
  return *load.library;
}

}  // namespace tvx::report
