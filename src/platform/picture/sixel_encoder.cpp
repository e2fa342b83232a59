#include "platform/picture/sixel_encoder.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/picture/picture_libraries.h"

namespace tvx::platform {

namespace {

int writeToSink(char* data, int size, void* priv) {
  static_cast<ByteSink*>(priv)->write(std::string_view(data, static_cast<std::size_t>(size)));
  return size;
}

struct OutputRelease {
  const SixelLibrary* sixel;
  void operator()(sixel_output_t* p) const { sixel->output_unref(p); }
};
struct DitherRelease {
  const SixelLibrary* sixel;
  void operator()(sixel_dither_t* p) const { sixel->dither_unref(p); }
};

}  // namespace

bool SixelEncoder::encode(const IndexedImage& picture) {
  const SixelLibrary* sixel = sixelLibrary();
  if (sixel == nullptr || picture.width <= 0 || picture.height <= 0) return false;
  // Only the colours the picture shows become colour registers, numbered
  // in palette order: each register costs bytes in every frame.
  // Four masks side by side, so the scan does not wait on itself.
  std::uint32_t used[4] = {};
  const std::uint8_t* from = picture.indices.data();
  const std::size_t count = picture.indices.size();
  std::size_t k = 0;
  for (; k + 4 <= count; k += 4)
    for (int lane = 0; lane < 4; ++lane) used[lane] |= 1u << (from[k + lane] & 15);
  for (; k < count; ++k) used[0] |= 1u << (from[k] & 15);
  const std::uint32_t shown = used[0] | used[1] | used[2] | used[3];
  std::array<std::uint8_t, 256> registerOf{};
  unsigned char palette[16 * 3];
  int registers = 0;
  for (int i = 0; i < 16; ++i) {
    if ((shown >> i & 1) == 0) continue;
    registerOf[i] = static_cast<std::uint8_t>(registers);
    palette[registers * 3] = picture.palette[i].r;
    palette[registers * 3 + 1] = picture.palette[i].g;
    palette[registers * 3 + 2] = picture.palette[i].b;
    ++registers;
  }
  std::vector<unsigned char> pixels(count);
  for (std::size_t p = 0; p < count; ++p) pixels[p] = registerOf[from[p]];

  sixel_output_t* rawOutput = nullptr;
  if (SIXEL_FAILED(sixel->output_new(&rawOutput, writeToSink, &sink_, nullptr))) return false;
  std::unique_ptr<sixel_output_t, OutputRelease> output(rawOutput, OutputRelease{sixel});
  sixel_dither_t* rawDither = nullptr;
  if (SIXEL_FAILED(sixel->dither_new(&rawDither, registers, nullptr))) return false;
  std::unique_ptr<sixel_dither_t, DitherRelease> dither(rawDither, DitherRelease{sixel});

  // The picture is already indexed: libsixel takes the indices as they are
  // and the palette as the colour registers, with no quantising.
  sixel->dither_set_palette(dither.get(), palette);
  sixel->dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
  return SIXEL_SUCCEEDED(
      sixel->encode(pixels.data(), picture.width, picture.height, 8, dither.get(), output.get()));
}

}  // namespace tvx::platform
