#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>

#include "platform/picture/graphics_presenter.h"
#include "platform/picture/kitty_encoder.h"
#include "platform/picture/picture_scaling.h"
#include "shell/program_texts.h"
#include "shell/title_emblem.h"
#include "shell/title_pages.h"
#include "support/canvas_text.h"
#include "support/kitty_stream.h"
#include "support/memory_platform.h"

namespace tvx {
namespace {

using platform::Framebuffer;
using platform::IndexedImage;
using platform::Rgb;

constexpr Rgb kBlue{0, 0, 170};
constexpr Rgb kLightGrey{170, 170, 170};

int count(const IndexedImage& image, int index) {
  int n = 0;
  for (auto v : image.indices) n += v == index;
  return n;
}

class TitleRun : public ::testing::Test {
 protected:
  TitleRun() {
    io.graphics.onPresent = [this](const Framebuffer& canvas) {
      frames.push_back(IndexedImage::of(canvas));
    };
  }
  void TearDown() override {
    if (HasFailure() && io.graphics.presentCount > 0) io.graphics.writePng("graphics_title.png");
  }

  platform::MemoryPlatform io;
  ScreenContext session{io.platform};
  std::vector<IndexedImage> frames;
};

TEST_F(TitleRun, AnimatesThirtyOneFramesThenFillsAndRecolours) {
  io.clock.now = 0;  // where the single-precision clock is finest
  GraphicsTitle(session);
  EXPECT_EQ(io.graphics.switches, (std::vector<int>{9}));
  // 31 frames of 0.02 s, then the pauses of 2 and 4 seconds.
  EXPECT_NEAR(io.clock.now, 31 * 0.02 + 2 + 4, 1e-3);

  int animationFrames = 0;
  for (const auto& f : frames) animationFrames += count(f, 7) == 0;
  EXPECT_EQ(animationFrames, 31);
  ASSERT_EQ(frames.size(), 33u);
  for (int k = 1; k < 31; ++k) EXPECT_FALSE(frames[k].indices == frames[k - 1].indices) << k;
  // The last circle, radius 4.48 units about the screen's centre: 104 pixels
  // up and down from row 174.5, through P at its bottom.
  int top = -1, bottom = -1;
  for (int y = 0; y < 350; ++y)
    if (frames[30].at(320, y) == 15) {
      if (top < 0) top = y;
      bottom = y;
    }
  EXPECT_NEAR(top, 70, 1);
  EXPECT_NEAR(bottom, 279, 1);

  // Before the colour change the surround is light grey, after it blue.
  EXPECT_EQ(frames[31].colourAt(5, 100), kLightGrey);
  const IndexedImage& last = frames[32];
  EXPECT_EQ(last.at(5, 100), 0);
  EXPECT_EQ(last.colourAt(5, 100), kBlue);
  EXPECT_EQ(last.colourAt(630, 340), kBlue);
  EXPECT_EQ(last.colourAt(100, 300), kBlue);  // inside the viewport
}

TEST_F(TitleRun, TextsInPlaceAndColour) {
  GraphicsTitle(session);
  const IndexedImage& last = frames.back();
  struct Text {
    int row, column;
    std::string_view text;
    int colour;
  };
  const Text texts[] = {
      {1, 39, "QV", 4},
      {2, 30, "PROTECTION & CONTROL", 4},
      {25, 22, program_texts::kMakerAddress, 4},
      {20, 60, "R", 14},
      {4, 39, "X", 14},
      {5, 18, "TEST", 14},
      {5, 59, "SOFTWARE", 14},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(testing::canvasText(last, 14, t.row, t.column, static_cast<int>(t.text.size())),
              t.text);
    int ink = 0;
    for (int y = (t.row - 1) * 14; y < t.row * 14; ++y)
      for (int x = (t.column - 1) * 8; x < (t.column - 1 + static_cast<int>(t.text.size())) * 8;
           ++x)
        if (last.at(x, y) != 0) {
          ++ink;
          EXPECT_EQ(last.at(x, y), t.colour);
        }
    EXPECT_GT(ink, 0);
  }
}

// The emblem in pixels, worked out from the window rule.
struct EmblemPixels {
  double r = 3.5, x0 = std::cos(1.4) * r, y0 = std::sin(1.4) * r;
  static double column(double x) { return (x + 10) * 639 / 20; }
  static double row(double y) { return (5.8 - y) * 349 / 11.6; }
  double px = column(-x0), py = row(-y0);  // P
  // The last circle: centre at the screen's middle, radius 4.48 units.
  double rx = 1.28 * 3.5 * 31.95, ry = rx * 4 / 3 * 350 / 640;
  double lx = column(0.98 * x0) - px, ly = row(0.98 * y0) - py;  // along the line

  double circleDistance(int x, int y) const {
    const double u = (x - 319.5) / rx, v = (y - 174.5) / ry;
    return std::sqrt(u * u + v * v);
  }
  // Every light-grey pixel lies between the X axis and the characteristic
  // line, inside the circle; returns how many there are.
  int checkGreyInWedge(const IndexedImage& image, double circleLimit = 1.01) const {
    int grey = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (image.at(x, y) != 7) continue;
        ++grey;
        const double dx = x - px, dy = y - py;
        EXPECT_GE(dx, -0.5) << x << "," << y;
        EXPECT_LE((lx * dy - ly * dx) / std::hypot(lx, ly), 1.5) << x << "," << y;
        EXPECT_LE(circleDistance(x, y), circleLimit) << x << "," << y;
        if (::testing::Test::HasFailure()) return grey;
      }
    return grey;
  }
  int at(const IndexedImage& image, double x, double y) const {
    return image.at(static_cast<int>(std::lround(column(x))),
                    static_cast<int>(std::lround(row(y))));
  }
};

// Only the wedge between the X axis and the characteristic line, inside the
// last circle, is light grey; the rest of the viewport stays blue.
TEST_F(TitleRun, FillStaysInsideTheWedge) {
  GraphicsTitle(session);
  const IndexedImage& last = frames.back();
  const EmblemPixels e;
  EXPECT_EQ(e.at(last, 0, 0.95 * e.r), 7);
  EXPECT_EQ(e.at(last, -0.3, 2), 7);
  EXPECT_EQ(e.at(last, 1.5, 0), 1);
  EXPECT_EQ(e.at(last, -1.5, 1), 1);
  EXPECT_GT(e.checkGreyInWedge(last), 3000);
}

// However the circle rounds, the wedge is closed before it is filled: here
// the top of the last circle is drawn 3 percent larger, leaving gaps of
// three pixels above the ends of both lines.
TEST_F(TitleRun, WedgeIsClosedEvenWhereTheLinesStopShortOfTheCircle) {
  Framebuffer canvas;
  canvas.reset(9);
  canvas.setForeground(4);
  EmblemCircle circle;
  for (float a = -1.5f; a <= 0; a += 0.05f) circle = drawEmblemFrame(canvas, a);
  constexpr double kPi = 3.14159265358979;
  canvas.arc(circle.x, circle.y, circle.radius, 0, kPi, 1);
  EmblemCircle larger = circle;
  larger.radius *= 1.03f;
  canvas.arc(larger.x, larger.y, larger.radius, 0, kPi, 15);
  fillEmblemWedge(canvas, larger);
  const EmblemPixels e;
  EXPECT_GT(e.checkGreyInWedge(IndexedImage::of(canvas), 1.035), 3000);
}

// In kitty every frame of the title is one picture under the same image
// and placement ids, never deleted between frames, and each decodes to
// exactly the framebuffer as it was presented.
TEST_F(TitleRun, KittyFramesReplaceOnePictureInPlace) {
  platform::StringSink sink;
  platform::GraphicsPresenter presenter(sink, platform::PixelProtocol::Kitty);
  const platform::TerminalGeometry terminal{80, 25, 8, 20};  // 640 x 480 pixels
  io.graphics.onPresent = [&](const Framebuffer& canvas) {
    frames.push_back(IndexedImage::of(canvas));
    presenter.show(canvas, terminal);
  };
  GraphicsTitle(session);
  const auto commands = testing::kittyCommands(sink.bytes);
  for (const auto& c : commands) EXPECT_NE(c.keys.count("a") ? c.keys.at("a") : "", "d");
  const auto pictures = testing::kittyPictures(commands);
  ASSERT_EQ(frames.size(), 33u);
  ASSERT_EQ(pictures.size(), frames.size());
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pictures[k].keys.at("a"), "T");
    EXPECT_EQ(pictures[k].keys.at("i"), std::to_string(platform::GraphicsPresenter::kImageId));
    EXPECT_EQ(pictures[k].keys.at("p"), std::to_string(platform::KittyEncoder::kPlacementId));
    const IndexedImage shown = platform::scalePicture(frames[k], platform::PictureSize{640, 480});
    EXPECT_EQ(testing::wrongPixels(testing::decodePng(pictures[k].png), shown), 0);
  }
}

// The title in kitty costs at most two fifths of the same frames sent as
// RGB deflated at zlib's fastest level (base64 counted alike), in a small
// window and in a large one.
TEST_F(TitleRun, KittyTitleCostsAtMostTwoFifthsOfDeflatedRgb) {
  for (const int cell : {1, 2}) {
    SCOPED_TRACE(cell);
    platform::MemoryPlatform local;
    ScreenContext s(local.platform);
    platform::StringSink sink;
    platform::GraphicsPresenter presenter(sink, platform::PixelProtocol::Kitty);
    const platform::TerminalGeometry terminal{80, 25, 8 * cell, 20 * cell};
    const platform::PictureSize size{640 * cell, 480 * cell};
    std::size_t rgbBytes = 0;
    local.graphics.onPresent = [&](const Framebuffer& canvas) {
      presenter.show(canvas, terminal);
      const IndexedImage shown = platform::scalePicture(IndexedImage::of(canvas), size);
      std::string rgb;
      for (std::uint8_t i : shown.indices)
        rgb += {static_cast<char>(shown.palette[i].r), static_cast<char>(shown.palette[i].g),
                static_cast<char>(shown.palette[i].b)};
      uLongf deflated = compressBound(rgb.size());
      std::string out(deflated, '\0');
      ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &deflated,
                          reinterpret_cast<const Bytef*>(rgb.data()), rgb.size(), Z_BEST_SPEED),
                Z_OK);
      rgbBytes += (deflated + 2) / 3 * 4;
    };
    GraphicsTitle(s);
    EXPECT_GT(sink.bytes.size(), 0u);
    EXPECT_LE(sink.bytes.size() * 5, rgbBytes * 2)
        << sink.bytes.size() << " bytes against " << rgbBytes;
  }
}

// However long a frame takes to encode and send (less than its pause), the
// animation lasts its 31 pauses of 0.02 s and the whole title 6.62 s: each
// pause runs to a deadline counted from the first frame.
TEST_F(TitleRun, SendingTimeIsInsideEachPause) {
  struct Case {
    const char* what;
    double firstFrameSeconds, frameSeconds, resolution;
  };
  const double tick = 1 / 18.2;
  const Case cases[] = {
      {"instant", 0, 0, 0},
      {"a quick protocol", 0.004, 0.004, 0},
      {"a large window", 0.017, 0.017, 0},
      {"a slow first frame, caught up", 0.1, 0.01, 0},
      {"a coarse clock", 0.015, 0.015, tick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemoryPlatform local;
    ScreenContext s(local.platform);
    local.clock.now = 1000;
    local.clock.resolution = c.resolution;
    std::vector<double> shownAt;
    local.graphics.onPresent = [&](const Framebuffer&) {
      shownAt.push_back(local.clock.now);
      local.clock.now += shownAt.size() == 1 ? c.firstFrameSeconds : c.frameSeconds;
    };
    GraphicsTitle(s);
    ASSERT_EQ(shownAt.size(), 33u);
    const double frame = 0.02 + c.resolution;
    EXPECT_NEAR(shownAt[31] - shownAt[0], 31 * 0.02, frame) << "the animation";
    EXPECT_NEAR(local.clock.now - 1000, 31 * 0.02 + 2 + 4, frame) << "the whole title";
    EXPECT_NEAR(shownAt[32] - shownAt[31], 2, frame);
  }
}

TEST_F(TitleRun, TrapKeyAbandonsTheAnimation) {
  io.console.armTrap(platform::TrapKey::F1, true);
  io.console.pressAt(io.clock.now + 0.1, platform::Key::scan(platform::keys::kF1));
  EXPECT_THROW(GraphicsTitle(session), platform::TrapFired);
  EXPECT_LT(frames.size(), 31u);
}

}  // namespace
}  // namespace tvx
