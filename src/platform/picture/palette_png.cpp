#include "platform/picture/palette_png.h"

#include <png.h>

namespace tvx::platform {

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

}  // namespace

bool encodePalettePng(const IndexedImage& image, std::string& out) {
  if (image.width <= 0 || image.height <= 0) return false;
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; nothing with a destructor is made
  // between here and the end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendToString, noFlush);
  png_set_IHDR(png, info, image.width, image.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // One byte a pixel in memory, two pixels a byte in the file.
  png_set_packing(png);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.indices.data() + static_cast<std::size_t>(y) * image.width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace tvx::platform
