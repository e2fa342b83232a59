/*
 * Encodes the whole picture in memory before opening the output, so a refused picture leaves the
 * file untouched; a DeviceError while writing becomes false.
 */
#include "platform/picture/png_file.h"

#include "platform/devices/file_access.h"
#include "platform/picture/palette_png.h"

namespace tvx::platform {

bool writePng(const std::string& path, const IndexedImage& image) {
  std::string bytes;
  if (!encodePalettePng(image, bytes)) return false;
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
