/*
 * Expands a palette picture to 24-bit RGB, compresses it, and sends it as base64 in a run of
 * escape sequences, one sink write per chunk. Only the first sequence carries size, id and display
 * settings; the later ones continue it, so nothing else may be written in between. remove() names
 * the same id and so reaches the picture show() sent.
 */
#include "platform/kitty_encoder.h"

#include <zlib.h>

#include <string>

#include "platform/base64.h"

namespace tvx::platform {

namespace {

std::string rgbBytes(const IndexedImage& picture) {
  std::string rgb;
  rgb.reserve(picture.indices.size() * 3);
  for (std::uint8_t i : picture.indices) {
    const Rgb& c = picture.palette[i];
    rgb += static_cast<char>(c.r);
    rgb += static_cast<char>(c.g);
    rgb += static_cast<char>(c.b);
  }
  return rgb;
}

bool deflate(const std::string& data, std::string& out) {
  // The worst-case size goes in; compress2 puts the real length in its place, and out is then cut
  // to it.
  uLongf size = compressBound(data.size());
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(), Z_BEST_SPEED) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

}  // namespace

bool KittyEncoder::show(const IndexedImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  std::string compressed;
  if (!deflate(rgbBytes(picture), compressed)) return false;
  const std::string payload = base64(compressed);
  const std::string id = std::to_string(imageId_);
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunkSize) {
    // For 5000 characters the first pass sends 4096 with m=1, the second the remaining 904 with
    // m=0.
    const bool more = at + kChunkSize < payload.size();
    std::string chunk = "\x1b_G";
    if (at == 0)
      chunk += "a=T,f=24,o=z,s=" + std::to_string(picture.width) +
               ",v=" + std::to_string(picture.height) + ",i=" + id + ",C=1,q=2,";
    chunk += more ? "m=1;" : "m=0;";
    chunk.append(payload, at, kChunkSize);
    chunk += "\x1b\\";
    sink_.write(chunk);
  }
  return true;
}

void KittyEncoder::remove() {
  sink_.write("\x1b_Ga=d,d=I,i=" + std::to_string(imageId_) + ",q=2\x1b\\");
}

}  // namespace tvx::platform
