/*
 * Encodes the picture as a PNG, then cuts its base64 text into escape sequences gathered in one
 * string. If the PNG fails, nothing is written, so the terminal keeps what it shows.
 */
#include "platform/picture/kitty_encoder.h"

#include <string>

#include "platform/picture/base64.h"
#include "platform/picture/palette_png.h"

namespace tvx::platform {

bool KittyEncoder::show(const IndexedImage& picture) {
  std::string png;
  if (!encodePalettePng(picture, png)) return false;
  const std::string payload = base64(png);
  std::string bytes;
  // Each sequence adds 9 characters of framing, within the 12 allowed; the 64 cover the first
  // one's longer header.
  bytes.reserve(payload.size() + payload.size() / kChunkSize * 12 + 64);
  for (std::size_t at = 0; at < payload.size(); at += kChunkSize) {
    const bool more = at + kChunkSize < payload.size();
    bytes += "\x1b_G";
    if (at == 0)
      bytes += "a=T,f=100,i=" + std::to_string(imageId_) + ",p=" + std::to_string(kPlacementId) +
               ",C=1,q=2,";
    bytes += more ? "m=1;" : "m=0;";
    bytes.append(payload, at, kChunkSize);
    bytes += "\x1b\\";
  }
  // One write: the terminal gets the picture in as few pieces as it can.
  sink_.write(bytes);
  return true;
}

void KittyEncoder::remove() {
  sink_.write("\x1b_Ga=d,d=I,i=" + std::to_string(imageId_) + ",q=2\x1b\\");
}

}  // namespace tvx::platform
