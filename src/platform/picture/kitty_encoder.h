#pragma once
#include <cstdint>

#include "platform/byte_sink.h"
#include "platform/indexed_image.h"

namespace tvx::platform {

// Sends pictures with the kitty graphics protocol: palette PNG, base64 in
// chunks of at most 4096 characters, shown at the cursor without moving it.
// Every picture goes under the same image id and placement id, so the
// terminal swaps it for the one shown before in one step, without a blank
// frame between; remove() takes it away without a trace. Replies from the
// terminal are suppressed.
class KittyEncoder {
 public:
  static constexpr std::size_t kChunkSize = 4096;
  static constexpr std::uint32_t kPlacementId = 1;

  KittyEncoder(ByteSink& sink, std::uint32_t imageId) : sink_(sink), imageId_(imageId) {}

  // Transmits the picture under the image id and shows it at the cursor,
  // in place of the picture shown there before.
  bool show(const IndexedImage& picture);
  // Deletes the picture and its data from the terminal.
  void remove();

 private:
  ByteSink& sink_;
  std::uint32_t imageId_;
};

}  // namespace tvx::platform
