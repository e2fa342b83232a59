#include "platform/picture/png_file.h"

#include <png.h>

#include "platform/devices/file_access.h"

namespace tvx::platform {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

}  // namespace

std::string encodePng(const IndexedImage& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  // Made before the jump point, so it is still whole after a longjmp.
  std::string bytes;
  // libpng reports errors by longjmp; nothing with a destructor is made
  // between here and the end of the encoding.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    bytes.clear();
    return bytes;
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.indices.data() + static_cast<std::size_t>(y) * image.width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool writePng(const std::string& path, const IndexedImage& image) {
  const std::string bytes = encodePng(image);
  if (bytes.empty()) return false;
  try {
    auto file = openOutputFile(path);
    file->write(bytes);
    file->close();
    return true;
  } catch (const DeviceError&) {
    return false;
  }
}

}  // namespace tvx::platform
