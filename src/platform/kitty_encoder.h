#pragma once
#include <cstdint>

#include "platform/byte_sink.h"
#include "platform/indexed_image.h"

namespace tvx::platform {

// Sends pictures with the kitty graphics protocol: RGB, zlib-compressed,
// base64 in chunks of at most 4096 characters, shown at the cursor without
// moving it, and kept under one image id so the picture can be deleted
// again without a trace. Replies from the terminal are suppressed.
class KittyEncoder {
 public:
  static constexpr std::size_t kChunkSize = 4096;

  KittyEncoder(ByteSink& sink, std::uint32_t imageId) : sink_(sink), imageId_(imageId) {}

  // Transmits the picture under the image id and shows it at the cursor.
  bool show(const IndexedImage& picture);
  // Deletes the picture and its data from the terminal.
  void remove();

 private:
  ByteSink& sink_;
  std::uint32_t imageId_;
};

}  // namespace tvx::platform
