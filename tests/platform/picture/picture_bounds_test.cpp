// However large a window or its cells claim to be, a picture stays within
// 4096 x 4096 pixels and within the limit the terminal states.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/picture/graphics_presenter.h"

namespace tvx::platform {
namespace {

TEST(PictureBounds, NoPictureLargerThan4096OnASide) {
  const TerminalGeometry kHuge[] = {
      {400, 120, 256, 512},
      {1000, 1000, 256, 512},
      {30000, 20, 256, 512},
      {20, 30000, 256, 512},
  };
  for (const TerminalGeometry& t : kHuge) {
    for (PictureSize largest : {PictureSize{1 << 16, 1 << 16}, PictureSize{1 << 30, 1 << 30}}) {
      const PicturePlacement p = placePicture(t, largest);
      EXPECT_LE(p.size.width, kLargestPictureSide) << t.columns << " x " << t.rows;
      EXPECT_LE(p.size.height, kLargestPictureSide) << t.columns << " x " << t.rows;
      EXPECT_GT(p.size.width, 0);
      EXPECT_GE(p.column, 1);
    }
  }
  // Large enough for 4096 across: exactly 4096 x 3072.
  EXPECT_EQ(placePicture({400, 120, 256, 512}, {1 << 16, 1 << 16}).size, (PictureSize{4096, 3072}));
}

// The raster size a sixel picture announces ("1;1;W;H).
PictureSize sixelRaster(const std::string& bytes) {
  PictureSize size;
  const std::size_t at = bytes.find("\"1;1;");
  if (at == std::string::npos) return size;
  std::sscanf(bytes.c_str() + at, "\"1;1;%d;%d", &size.width, &size.height);
  return size;
}

TEST(PictureBounds, TheTerminalsStatedLimitReplacesTheAssumedOne) {
  Framebuffer canvas;
  canvas.reset(12);
  const struct {
    PictureSize stated;
    PictureSize expected;
  } kCases[] = {
      {{300, 200}, {266, 199}},      // smaller than the window allows
      {{2000, 2000}, {1920, 1440}},  // larger than xterm's default 1000
      {{0, 0}, {1000, 750}},         // not stated: xterm's default
      {{9000, 9000}, {1920, 1440}},  // the window decides before 4096 does
  };
  for (const auto& c : kCases) {
    StringSink sink;
    GraphicsPresenter presenter(sink, PixelProtocol::Sixel);
    presenter.setStatedLimit(c.stated);
    presenter.show(canvas, {200, 73, 10, 20});
    EXPECT_EQ(sixelRaster(sink.bytes), c.expected) << c.stated.width << " x " << c.stated.height;
  }
}

}  // namespace
}  // namespace tvx::platform
