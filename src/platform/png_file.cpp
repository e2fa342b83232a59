/*
 * Writes an indexed picture row by row to a file through libpng, with eight bits a pixel and
 * sixteen palette entries. The file handle closes itself on every return, but the libpng structs
 * must be destroyed by hand on each path that leaves after their creation.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tvx::platform {

bool writePng(const std::string& path, const IndexedImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; nothing with a destructor lives
  // between here and the end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  // Writes the header and palette, so both must be set before this call.
  png_write_info(png, info);
  // Rows lie one after another without padding, one byte a pixel.
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.indices.data() + static_cast<std::size_t>(y) * image.width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace tvx::platform
