/*
 * Finds the functions of libsixel and libpng at run time through dlopen. One function per library
 * fills a table of pointers by symbol name, and openLibrary hands over the table whole or not at
 * all. The accessors load on first use and return the same pointer afterwards, null when loading
 * failed, so callers test it first as encodePalettePng does.
 */
#include "platform/picture/picture_libraries.h"

#include "platform/library_symbols.h"

namespace tvx::platform {

namespace {

void findSixelFunctions(LibrarySymbols& get, SixelLibrary& l) {
  get("sixel_output_new", l.output_new);
  get("sixel_output_unref", l.output_unref);
  get("sixel_dither_new", l.dither_new);
  get("sixel_dither_unref", l.dither_unref);
  get("sixel_dither_set_palette", l.dither_set_palette);
  get("sixel_dither_set_pixelformat", l.dither_set_pixelformat);
  get("sixel_encode", l.encode);
}

// A pointer without a line here is never looked up, and openLibrary cannot notice the gap.
void findPngFunctions(LibrarySymbols& get, PngLibrary& l) {
  get("png_create_write_struct", l.create_write_struct);
  get("png_create_info_struct", l.create_info_struct);
  get("png_destroy_write_struct", l.destroy_write_struct);
  get("png_set_longjmp_fn", l.set_longjmp_fn);
  get("png_set_write_fn", l.set_write_fn);
  get("png_get_io_ptr", l.get_io_ptr);
  get("png_set_IHDR", l.set_IHDR);
  get("png_set_filter", l.set_filter);
  get("png_set_PLTE", l.set_PLTE);
  get("png_write_info", l.write_info);
  get("png_set_packing", l.set_packing);
  get("png_write_row", l.write_row);
  get("png_write_end", l.write_end);
}

}  // namespace

std::unique_ptr<SixelLibrary> loadSixelLibrary(const char* soname) {
  // Dropping `missing` makes an absent library and one lacking a function look alike: both give
  // null.
  return openLibrary<SixelLibrary>(soname, findSixelFunctions).library;
}

std::unique_ptr<PngLibrary> loadPngLibrary(const char* soname) {
  return openLibrary<PngLibrary>(soname, findPngFunctions).library;
}

const SixelLibrary* sixelLibrary() {
  // A null result is kept too, so a failed load is not tried again.
  static const std::unique_ptr<SixelLibrary> library = loadSixelLibrary("libsixel.so.1");
  return library.get();
}

const PngLibrary* pngLibrary() {
  static const std::unique_ptr<PngLibrary> library = loadPngLibrary("libpng16.so.16");
  return library.get();
}

}  // namespace tvx::platform
