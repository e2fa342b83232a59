#include "platform/sixel_encoder.h"

#include <sixel.h>

#include <memory>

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
  sixel_output_t* rawOutput = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&rawOutput, writeToSink, &sink_, nullptr))) return false;
  std::unique_ptr<sixel_output_t, OutputRelease> output(rawOutput);
  sixel_dither_t* rawDither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&rawDither, 16, nullptr))) return false;
  std::unique_ptr<sixel_dither_t, DitherRelease> dither(rawDither);

  // The picture is already indexed: libsixel takes the indices as they are
  // and the palette as the colour registers, with no quantising.
  unsigned char palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[i * 3] = picture.palette[i].r;
    palette[i * 3 + 1] = picture.palette[i].g;
    palette[i * 3 + 2] = picture.palette[i].b;
  }
  sixel_dither_set_palette(dither.get(), palette);
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
  // sixel_encode takes a mutable buffer; it does not write to it.
  auto* pixels = const_cast<unsigned char*>(picture.indices.data());
  return SIXEL_SUCCEEDED(
      sixel_encode(pixels, picture.width, picture.height, 8, dither.get(), output.get()));
}

}  // namespace tvx::platform
