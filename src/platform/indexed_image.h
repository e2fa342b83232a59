#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_modes.h"
#include "platform/framebuffer.h"

namespace tvx::platform {

// A picture to show or save: palette indices row by row and the colours
// they stand for.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  std::array<Rgb, 16> palette{};

  std::uint8_t at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
  Rgb colourAt(int x, int y) const { return palette[at(x, y)]; }

  // The framebuffer pixel for pixel, as it looks now.
  static IndexedImage of(const Framebuffer& canvas) {
    return IndexedImage{canvas.width(), canvas.height(), canvas.indices(), canvas.palette()};
  }
};

}  // namespace tvx::platform
