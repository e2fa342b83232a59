#pragma once
#include "platform/byte_sink.h"
#include "platform/indexed_image.h"

namespace tvx::platform {

// Writes a picture as one DEC sixel image (a DCS string with the palette as
// colour registers) at the terminal's cursor.
class SixelEncoder {
 public:
  explicit SixelEncoder(ByteSink& sink) : sink_(sink) {}
  // False when libsixel refuses the picture; nothing useful was written then.
  bool encode(const IndexedImage& picture);

 private:
  ByteSink& sink_;
};

}  // namespace tvx::platform
