#include "platform/sixel_encoder.h"

#include <sixel.h>

#include <array>
#include <memory>
#include <vector>

namespace tvx::platform {

namespace {

int writeToSink(char* data, int size, void* priv) {
  static_cast<ByteSink*>(priv)->write(std::string_view(data, static_cast<std::size_t>(size)));
  return size;
}

struct OutputRelease {
  void operator()(sixel_output_t* p) const { sixel_output_unref(p); }
};
struct DitherRelease {
  void operator()(sixel_dither_t* p) const { sixel_dither_unref(p); }
};

}  // namespace

bool SixelEncoder::encode(const IndexedImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  // Only the colours the picture shows become colour registers, numbered
  // in palette order: each register costs bytes in every frame.
  std::array<bool, 16> used{};
  for (std::uint8_t i : picture.indices) used[i & 15] = true;
  std::array<std::uint8_t, 16> registerOf{};
  unsigned char palette[16 * 3];
  int registers = 0;
  for (int i = 0; i < 16; ++i) {
    if (!used[i]) continue;
    registerOf[i] = static_cast<std::uint8_t>(registers);
    palette[registers * 3] = picture.palette[i].r;
    palette[registers * 3 + 1] = picture.palette[i].g;
    palette[registers * 3 + 2] = picture.palette[i].b;
    ++registers;
  }
  std::vector<unsigned char> pixels(picture.indices.size());
  for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] = registerOf[picture.indices[k] & 15];

  sixel_output_t* rawOutput = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&rawOutput, writeToSink, &sink_, nullptr))) return false;
  std::unique_ptr<sixel_output_t, OutputRelease> output(rawOutput);
  sixel_dither_t* rawDither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&rawDither, registers, nullptr))) return false;
  std::unique_ptr<sixel_dither_t, DitherRelease> dither(rawDither);

  // The picture is already indexed: libsixel takes the indices as they are
  // and the palette as the colour registers, with no quantising.
  sixel_dither_set_palette(dither.get(), palette);
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
  return SIXEL_SUCCEEDED(
      sixel_encode(pixels.data(), picture.width, picture.height, 8, dither.get(), output.get()));
}

}  // namespace tvx::platform
