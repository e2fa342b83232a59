#include "platform/picture/palette_png.h"

#include <csetjmp>

#include "platform/picture/picture_libraries.h"

namespace tvx::platform {

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(pngLibrary()->get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

}  // namespace

bool encodePalettePng(const IndexedImage& image, std::string& out) {
  const PngLibrary* lib = pngLibrary();
  if (lib == nullptr || image.width <= 0 || image.height <= 0) return false;
  out.clear();
  png_structp png = lib->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = lib->create_info_struct(png);
  if (!info) {
    lib->destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp (png_jmpbuf() spelled out); nothing
  // with a destructor is made between here and the end of the writing.
  if (setjmp(*lib->set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    lib->destroy_write_struct(&png, &info);
    return false;
  }
  lib->set_write_fn(png, &out, appendToString, noFlush);
  lib->set_IHDR(png, info, image.width, image.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib->set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  lib->set_PLTE(png, info, colours, 16);
  lib->write_info(png, info);
  // One byte a pixel in memory, two pixels a byte in the file.
  lib->set_packing(png);
  for (int y = 0; y < image.height; ++y)
    lib->write_row(png, image.indices.data() + static_cast<std::size_t>(y) * image.width);
  lib->write_end(png, nullptr);
  lib->destroy_write_struct(&png, &info);
  return true;
}

}  // namespace tvx::platform
