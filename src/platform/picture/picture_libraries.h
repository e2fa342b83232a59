#pragma once
#include <png.h>
#include <sixel.h>

#include <memory>

namespace tvx::platform {

// The functions of the sixel library that the sixel pictures use.
struct SixelLibrary {
  decltype(&::sixel_output_new) output_new;
  decltype(&::sixel_output_unref) output_unref;
  decltype(&::sixel_dither_new) dither_new;
  decltype(&::sixel_dither_unref) dither_unref;
  decltype(&::sixel_dither_set_palette) dither_set_palette;
  decltype(&::sixel_dither_set_pixelformat) dither_set_pixelformat;
  decltype(&::sixel_encode) encode;
};

// The functions of libpng that the palette PNGs use (png_jmpbuf() stands
// for set_longjmp_fn).
struct PngLibrary {
  decltype(&::png_create_write_struct) create_write_struct;
  decltype(&::png_create_info_struct) create_info_struct;
  decltype(&::png_destroy_write_struct) destroy_write_struct;
  decltype(&::png_set_longjmp_fn) set_longjmp_fn;
  decltype(&::png_set_write_fn) set_write_fn;
  decltype(&::png_get_io_ptr) get_io_ptr;
  decltype(&::png_set_IHDR) set_IHDR;
  decltype(&::png_set_filter) set_filter;
  decltype(&::png_set_PLTE) set_PLTE;
  decltype(&::png_write_info) write_info;
  decltype(&::png_set_packing) set_packing;
  decltype(&::png_write_row) write_row;
  decltype(&::png_write_end) write_end;
};

// The libraries are opened with dlopen the first time a picture is made, so
// a run that makes none (the command line's tables, the program before its
// first picture) never loads them, nor zlib behind libpng. Each is loaded
// once and kept for the rest of the run; nullptr when it is missing or lacks
// one of the functions, and then no picture of that kind can be made.
const SixelLibrary* sixelLibrary();
const PngLibrary* pngLibrary();

// Loads the library by `soname`; nullptr (and nothing left loaded) when it
// cannot be opened or one of the functions is not in it.
std::unique_ptr<SixelLibrary> loadSixelLibrary(const char* soname);
std::unique_ptr<PngLibrary> loadPngLibrary(const char* soname);

}  // namespace tvx::platform
