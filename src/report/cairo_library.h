#pragma once
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <string>

namespace tvx::report {

// The functions of the drawing library that the PDF documents use, named as
// in the library without its "cairo_" prefix. The library is opened with
// dlopen the first time a PDF is drawn, so the commands that draw none never
// load it (nor the libraries it brings along), and a system without it still
// runs everything else.
struct CairoLibrary {
  decltype(&::cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream;
  decltype(&::cairo_pdf_surface_set_metadata) pdf_surface_set_metadata;
  decltype(&::cairo_surface_finish) surface_finish;
  decltype(&::cairo_surface_status) surface_status;
  decltype(&::cairo_surface_destroy) surface_destroy;
  decltype(&::cairo_create) create;
  decltype(&::cairo_destroy) destroy;
  decltype(&::cairo_status) status;
  decltype(&::cairo_status_to_string) status_to_string;
  decltype(&::cairo_show_page) show_page;
  decltype(&::cairo_save) save;
  decltype(&::cairo_restore) restore;
  decltype(&::cairo_clip) clip;
  decltype(&::cairo_set_source_rgb) set_source_rgb;
  decltype(&::cairo_set_line_width) set_line_width;
  decltype(&::cairo_set_line_cap) set_line_cap;
  decltype(&::cairo_set_dash) set_dash;
  decltype(&::cairo_set_fill_rule) set_fill_rule;
  decltype(&::cairo_move_to) move_to;
  decltype(&::cairo_line_to) line_to;
  decltype(&::cairo_arc) arc;
  decltype(&::cairo_arc_negative) arc_negative;
  decltype(&::cairo_rectangle) rectangle;
  decltype(&::cairo_new_sub_path) new_sub_path;
  decltype(&::cairo_close_path) close_path;
  decltype(&::cairo_stroke) stroke;
  decltype(&::cairo_fill) fill;
  decltype(&::cairo_fill_preserve) fill_preserve;
  decltype(&::cairo_select_font_face) select_font_face;
  decltype(&::cairo_set_font_size) set_font_size;
  decltype(&::cairo_show_text) show_text;
  decltype(&::cairo_text_extents) text_extents;
  decltype(&::cairo_set_font_face) set_font_face;
  decltype(&::cairo_ft_font_face_create_for_ft_face) ft_font_face_create_for_ft_face;
  decltype(&::cairo_font_face_status) font_face_status;
};

// A library opened by soname: either all of its functions, or the reason
// there are none, as the end of a sentence starting "cannot make the PDF: ".
struct CairoLoad {
  std::unique_ptr<CairoLibrary> library;
  std::string problem;
};

// Nothing is left loaded when the library cannot be opened or one of the
// functions is not in it.
CairoLoad loadCairoLibrary(const char* soname);

// The system's libcairo.so.2, loaded once and kept for the rest of the run.
// Throws core::Failure (Failed) saying what is missing when it cannot be used.
const CairoLibrary& cairoLibrary();

}  // namespace tvx::report
