#include "plot/plot_characteristic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "plot/plot_tables.h"
#include "support/canvas_text.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using platform::IndexedImage;
using platform::MemoryPlatform;
using platform::Rgb;
using testing::canvasText;

struct World {
  double left, right, bottom, top;
};

// The world window of the worked example (forward layout, S = 50).
constexpr World kWorkedWindow{-55, 65, -25, 65};

// Where a world point must land, worked out here from the window rule
// rather than taken from the framebuffer.
struct Spot {
  int x, y;
};
Spot spotOf(const IndexedImage& image, const World& w, double x, double y) {
  return Spot{
      static_cast<int>(std::nearbyint((x - w.left) * (image.width - 1) / (w.right - w.left))),
      static_cast<int>(std::nearbyint((w.top - y) * (image.height - 1) / (w.top - w.bottom)))};
}

// Whether anything is drawn at the spot or right next to it.
bool inkNear(const IndexedImage& image, Spot s, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = s.x + dx, y = s.y + dy;
      if (x >= 0 && y >= 0 && x < image.width && y < image.height && image.at(x, y) != 0)
        return true;
    }
  return false;
}

class PlotRun : public ::testing::Test {
 protected:
  PlotRun() {
    session.profile.foreground = 14;
    session.profile.background = 1;
    session.profile.panelForeground = 1;
  }

  // Asks for the plot, then presses the keys at the diagram.
  void plot(const UnitSettings& settings, const TestTable& table,
            std::string_view keysAtPlot = "C") {
    session.settings = settings;
    io.console.type("P");
    io.console.type(keysAtPlot);
    plotCharacteristic(session, table);
  }
  const IndexedImage& picture() const { return io.graphics.presented; }
  int cellHeight() const {
    return io.graphics.presentedMode == 9 ? 14 : io.graphics.presentedMode == 2 ? 8 : 16;
  }
  std::string text(int row, int column, int count) const {
    return canvasText(picture(), cellHeight(), row, column, count);
  }
  // Keeps the picture for a person to look at when the test fails.
  void TearDown() override {
    if (HasFailure() && io.graphics.presentCount > 0) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      io.graphics.writePng(std::string(info->name()) + ".png");
    }
  }

  MemoryPlatform io;
  Session session{io.platform};
};

TEST_F(PlotRun, DrawsInTheBestModeAndComesBackToAClearedTextScreen) {
  UnitSettings s = testing::workedExampleM1();
  plot(s, testing::mhoShapedTable(s, 50), "xp\r C");
  EXPECT_TRUE(io.console.scriptDone());  // every key up to the C was read
  EXPECT_EQ(io.graphics.presentedMode, 12);
  EXPECT_EQ(io.graphics.switches, (std::vector<int>{12, 12, 0}));
  EXPECT_EQ(io.graphics.mode(), 0);
  EXPECT_TRUE(io.screen().cursorVisible());
  EXPECT_EQ(io.screen().foreground(), 14);
  EXPECT_EQ(io.screen().background(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(testing::trimmedRow(io.screen(), row), "");
}

TEST_F(PlotRun, MonochromeDisplayReportsWithoutSwitchingModes) {
  session.profile.setMonochrome();
  UnitSettings s = testing::workedExampleM1();
  io.console.type("PC");
  session.settings = s;
  plotCharacteristic(session, testing::mhoShapedTable(s, 50));
  EXPECT_TRUE(io.graphics.switches.empty());
  EXPECT_EQ(io.graphics.presentCount, 0);
}

TEST_F(PlotRun, NoGraphicsModeReportsAfterTheProbe) {
  io.graphics.supported.clear();
  UnitSettings s = testing::workedExampleM1();
  session.settings = s;
  io.console.type("P");
  EXPECT_THROW(plotCharacteristic(session, testing::mhoShapedTable(s, 50)),
               platform::ScriptExhausted);
  EXPECT_EQ(testing::textAt(io.screen(), 12, 8, 65),
            "Graphics capability not available. Can't plot the characteristic.");
  EXPECT_EQ(io.graphics.presentCount, 0);
}

struct ModeColours {
  int mode;
  Rgb background, ink;
};

TEST_F(PlotRun, ColoursOfEachMode) {
  const ModeColours cases[] = {
      {12, {0, 121, 162}, {255, 255, 85}},
      {11, {0, 121, 162}, {243, 243, 0}},
      {9, {0, 0, 170}, {255, 255, 85}},
      {2, {0, 0, 0}, {255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    io.graphics.supported = {c.mode};
    UnitSettings s = testing::workedExampleM1();
    plot(s, testing::mhoShapedTable(s, 50));
    ASSERT_EQ(io.graphics.presentedMode, c.mode);
    const IndexedImage& image = picture();
    // One background and one ink colour only.
    for (std::uint8_t i : image.indices) {
      const Rgb shown = image.palette[i];
      ASSERT_TRUE(shown == c.background || shown == c.ink);
    }
    EXPECT_EQ(image.colourAt(639, image.height / 2), c.background);
    EXPECT_EQ(text(1, 5, 27), "Characteristic Angle =  90 ");
  }
}

// The worked example in a 480-line and a 350-line mode: both arcs lie on the
// circle of centre (6.47, 24.15) and radius 25.
TEST_F(PlotRun, WorkedExampleCircleIsDrawnAndNothingElseNearIt) {
  for (int mode : {12, 9}) {
    SCOPED_TRACE(mode);
    io.graphics.supported = {mode};
    UnitSettings s = testing::workedExampleM1();
    plot(s, testing::mhoShapedTable(s, 50));
    const IndexedImage& image = picture();
    ASSERT_EQ(image.height, mode == 12 ? 480 : 350);
    const double cx = 6.47, cy = 24.15, r = 25;
    for (int degrees = 0; degrees < 360; degrees += 5) {
      const double a = degrees * M_PI / 180;
      EXPECT_TRUE(
          inkNear(image, spotOf(image, kWorkedWindow, cx + r * std::cos(a), cy + r * std::sin(a))))
          << "on the circle at " << degrees;
      // Well inside and well outside, away from the axis line (the circle's
      // diameter at 75 degrees), the two axes and the text rows at the top.
      for (double f : {0.6, 1.3}) {
        const double x = cx + f * r * std::cos(a), y = cy + f * r * std::sin(a);
        const double fromAxisLine =
            std::abs(x * std::sin(75 * M_PI / 180) - y * std::cos(75 * M_PI / 180));
        if (fromAxisLine < 3 || std::abs(x) < 3 || std::abs(y) < 3 || y > 55) continue;
        EXPECT_FALSE(inkNear(image, spotOf(image, kWorkedWindow, x, y)))
            << (f < 1 ? "inside" : "outside") << " at " << degrees;
      }
    }
    // The dots: every balance point is a filled disc.
    for (int beta = -15; beta <= 165; beta += 15) {
      const double v = 50 * std::cos((beta - 75) * M_PI / 180);
      if (v < 1) continue;  // the two rows on the range limits sit at the origin
      Spot spot = spotOf(image, kWorkedWindow, v * std::cos(beta * M_PI / 180),
                         v * std::sin(beta * M_PI / 180));
      EXPECT_NE(image.at(spot.x, spot.y), 0) << beta;
    }
  }
}

TEST_F(PlotRun, ForwardLayoutLabelsAndLegend) {
  UnitSettings s = testing::workedExampleM1();
  plot(s, testing::mhoShapedTable(s, 50));
  EXPECT_EQ(text(1, 42, 28), " = theoretical balance point");
  EXPECT_EQ(text(2, 42, 38), " = balance point affected by pull-back");
  EXPECT_EQ(text(30, 60, 12), " <C>ontinue ");
  EXPECT_EQ(text(22, 71, 2), "+R");
  // The filled legend dot left of its text, the open circle's middle empty.
  const IndexedImage& image = picture();
  Spot dot = spotOf(image, kWorkedWindow, 0.1 * 50, 1.275 * 50);
  Spot ring = spotOf(image, kWorkedWindow, 0.1 * 50, 1.215 * 50);
  EXPECT_NE(image.at(dot.x, dot.y), 0);
  EXPECT_EQ(image.at(ring.x, ring.y), 0);
  EXPECT_TRUE(inkNear(image, ring, 3));
}

struct ReverseLegendCase {
  int mode;
  int dotRow, circleRow, promptRow, plusRRow;
};

TEST_F(PlotRun, ReverseLayoutLegendRowsFollowTheTextRowsOfTheMode) {
  const ReverseLegendCase cases[] = {
      {12, 28, 29, 30, 9},
      {11, 28, 29, 30, 9},
      {9, 24, 25, 25, 7},
      {2, 24, 25, 25, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    io.graphics.supported = {c.mode};
    UnitSettings s = testing::workedExampleM1();
    s.unitKind = MeasuringUnit::M4G;
    s.reachDirection = ReachDirection::Reverse;
    plot(s, testing::mhoShapedTable(s, 50));
    ASSERT_EQ(io.graphics.presentedMode, c.mode);
    EXPECT_EQ(text(c.dotRow, 5, 28), " = theoretical balance point");
    EXPECT_EQ(text(c.circleRow, 5, 38), " = balance point affected by pull-back");
    EXPECT_EQ(text(c.promptRow, 60, 12), " <C>ontinue ");
    EXPECT_EQ(text(c.plusRRow, 75, 2), "+R");
    EXPECT_EQ(text(1, 44, 2), "+X");
    EXPECT_EQ(text(1, 5, 27), "Characteristic Angle =  90 ");
  }
}

// MOB with tau 30 and theta 45: arc B starts at 345 degrees (computed as -15)
// and runs counterclockwise to 285, leaving the 60 degrees between open.
TEST_F(PlotRun, MobArcBStartsAt345Degrees) {
  UnitSettings s = testing::workedExampleM1();
  s.unitKind = MeasuringUnit::MOB;
  s.replicaAngle = 45;
  s.tau = 30;
  s.alphaStep = 10;
  plot(s, testing::mhoShapedTable(s, 50));
  const IndexedImage& image = picture();
  // Chord from the origin to 50 V at 45 degrees, seen under 30 degrees from
  // arc B: radius 50, the centre 50 from both ends on the counterclockwise
  // side of the chord, at (-12.94, 48.30).
  const double ex = 50 * std::cos(45 * M_PI / 180), ey = 50 * std::sin(45 * M_PI / 180);
  const double h = std::sqrt(50.0 * 50 - 25.0 * 25);
  const double cx = ex / 2 + h * std::cos(135 * M_PI / 180),
               cy = ey / 2 + h * std::sin(135 * M_PI / 180);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double a = degrees * M_PI / 180;
    Spot spot = spotOf(image, kWorkedWindow, cx + 50 * std::cos(a), cy + 50 * std::sin(a));
    if (spot.x < 0 || spot.y < 0 || spot.x >= image.width || spot.y >= image.height) continue;
    const bool onArc = degrees >= 345 || degrees <= 285;
    if (onArc) {
      EXPECT_TRUE(inkNear(image, spot)) << degrees;
    } else if (degrees > 290 && degrees < 340) {
      EXPECT_FALSE(inkNear(image, spot)) << degrees;
    }
  }
}

// A replica angle of 90: the axis line is vertical up to rounding, and the
// arcs still lie on the circle over it (centre (0, 25), radius 25).
TEST_F(PlotRun, ReplicaAngle90DrawsTheCircleOverTheVerticalAxisLine) {
  UnitSettings s = testing::workedExampleM1();
  s.replicaAngle = 90;
  plot(s, testing::mhoShapedTable(s, 50));
  const IndexedImage& image = picture();
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double a = degrees * M_PI / 180;
    EXPECT_TRUE(
        inkNear(image, spotOf(image, kWorkedWindow, 25 * std::cos(a), 25 + 25 * std::sin(a))))
        << degrees;
    const double x = 15 * std::cos(a), y = 25 + 15 * std::sin(a);
    if (std::abs(x) > 3) {
      EXPECT_FALSE(inkNear(image, spotOf(image, kWorkedWindow, x, y))) << degrees;
    }
  }
}

// M4 forward with no offset: the reverse reach is the origin, the rows away
// from the reach (not written in the table) are dots at the origin.
TEST_F(PlotRun, M4ForwardWithoutOffset) {
  UnitSettings s = testing::workedExampleM1();
  s.unitKind = MeasuringUnit::M4;
  s.reachDirection = ReachDirection::Forward;
  s.forwardTestReach = 10;
  s.reverseTestReach = 0;
  plot(s, testing::m4NoOffsetTable(s));
  const IndexedImage& image = picture();
  Spot origin = spotOf(image, kWorkedWindow, 0, 0);
  // A filled dot about the origin, wider than the axes crossing there.
  EXPECT_NE(image.at(origin.x + 2, origin.y + 2), 0);
  EXPECT_NE(image.at(origin.x - 2, origin.y - 2), 0);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double a = degrees * M_PI / 180;
    EXPECT_TRUE(inkNear(
        image, spotOf(image, kWorkedWindow, 6.47 + 25 * std::cos(a), 24.15 + 25 * std::sin(a))))
        << degrees;
  }
  // The axis line from the origin to the forward reach.
  for (double t : {0.2, 0.5, 0.8})
    EXPECT_TRUE(inkNear(image, spotOf(image, kWorkedWindow, t * 12.94, t * 48.30)));
  EXPECT_FALSE(inkNear(image, spotOf(image, kWorkedWindow, -0.3 * 12.94, -0.3 * 48.30), 1));
}

}  // namespace
}  // namespace tvx
