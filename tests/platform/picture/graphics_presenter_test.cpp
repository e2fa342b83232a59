#include "platform/picture/graphics_presenter.h"

#include <gtest/gtest.h>

#include "support/kitty_stream.h"

namespace tvx::platform {
namespace {

struct PlacementCase {
  TerminalGeometry terminal;
  PicturePlacement expected;
  PictureSize largest = {4000, 4000};
};

TEST(PicturePlacement, LargestFourByThreeAboveTheLastRow) {
  const PlacementCase cases[] = {
      // 80 x 25 cells of 10 x 20: 800 x 480 free, 640 x 480 centred.
      {{80, 25, 10, 20}, {{640, 480}, 9}},
      // A wide window: height decides.
      {{200, 50, 9, 18}, {{1176, 882}, 35}},
      // A narrow one: width decides, from the first column.
      {{80, 60, 8, 16}, {{640, 480}, 1}},
      // Cell size unknown: small 6 x 12 cells assumed, 480 x 288 free.
      {{80, 25, 0, 0}, {{384, 288}, 9}},
      {{0, 0, 0, 0}, {{0, 0}, 1}},
      // A sixel picture stays within what xterm shows: 1000 x 750, centred.
      {{200, 60, 10, 20}, {{1000, 750}, 51}, kLargestSixelPicture},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal.columns);
    EXPECT_EQ(placePicture(c.terminal, c.largest), c.expected);
  }
}

TEST(GraphicsPresenter, SixelPictureAtItsCellAndClearedAway) {
  Framebuffer canvas;
  canvas.reset(12);
  StringSink sink;
  GraphicsPresenter presenter(sink, PixelProtocol::Sixel);
  presenter.show(canvas, {80, 25, 10, 20});
  EXPECT_TRUE(presenter.showing());
  EXPECT_EQ(sink.bytes.rfind("\x1b[1;9H\x1bP", 0), 0u);
  EXPECT_NE(sink.bytes.find("\"1;1;640;480"), std::string::npos);  // raster size
  sink.bytes.clear();
  presenter.show(canvas, {80, 25, 10, 20});  // the next frame: drawn over
  EXPECT_EQ(sink.bytes.rfind("\x1b[1;9H\x1bP", 0), 0u);
  sink.bytes.clear();
  presenter.show(canvas, {80, 30, 10, 20});  // the window grew: cleared first
  EXPECT_EQ(sink.bytes.rfind("\x1b[H\x1b[2J\x1b[1;", 0), 0u);
  sink.bytes.clear();
  presenter.remove();
  EXPECT_EQ(sink.bytes, "\x1b[H\x1b[2J");
  EXPECT_FALSE(presenter.showing());
  sink.bytes.clear();
  presenter.remove();
  EXPECT_EQ(sink.bytes, "");
}

TEST(GraphicsPresenter, KittyPictureReplacedInPlaceUnderItsIds) {
  Framebuffer canvas;
  canvas.reset(9);
  StringSink sink;
  GraphicsPresenter presenter(sink, PixelProtocol::Kitty);
  presenter.show(canvas, {80, 25, 10, 20});
  EXPECT_EQ(sink.bytes.rfind("\x1b[1;9H\x1b_Ga=T,f=100,i=4711,p=1,", 0), 0u);
  EXPECT_TRUE(presenter.showing());
  canvas.line(0, 0, 639, 349, 15);
  sink.bytes.clear();
  presenter.show(canvas, {80, 25, 10, 20});  // the next frame
  EXPECT_EQ(sink.bytes.rfind("\x1b[1;9H\x1b_Ga=T,f=100,i=4711,p=1,", 0), 0u);
  EXPECT_EQ(sink.bytes.find("a=d"), std::string::npos) << "no blank frame between";
  sink.bytes.clear();
  presenter.show(canvas, {100, 40, 10, 20});  // the window grew: moved and resized
  EXPECT_EQ(sink.bytes.rfind("\x1b[1;1H\x1b_Ga=T,f=100,i=4711,p=1,", 0), 0u);
  EXPECT_EQ(sink.bytes.find("a=d"), std::string::npos);
  const auto pictures = testing::kittyPictures(testing::kittyCommands(sink.bytes));
  ASSERT_EQ(pictures.size(), 1u);
  const testing::DecodedPng png = testing::decodePng(pictures[0].png);
  EXPECT_EQ(png.width, 1000);
  EXPECT_EQ(png.height, 750);
  sink.bytes.clear();
  presenter.show(canvas, {80, 1, 10, 20});  // no room at all: taken away
  EXPECT_EQ(sink.bytes, "\x1b_Ga=d,d=I,i=4711,q=2\x1b\\");
  EXPECT_FALSE(presenter.showing());
  presenter.show(canvas, {80, 25, 10, 20});
  sink.bytes.clear();
  presenter.remove();
  EXPECT_EQ(sink.bytes, "\x1b_Ga=d,d=I,i=4711,q=2\x1b\\");
  EXPECT_FALSE(presenter.showing());
}

}  // namespace
}  // namespace tvx::platform
