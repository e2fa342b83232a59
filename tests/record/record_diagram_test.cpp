/*
 * Draws a unit's characteristic with its recorded values onto an in-memory canvas and checks
 * single pixels and the legend, then drives the RecordPlan screen with scripted keys into the
 * diagram and back. For the pixel tests a value is entered in the recording, the unit is drawn,
 * and the pixel at that voltage along the row's angle is read. The screen tests use the same plan
 * and recording, but run them in a session on a memory platform.
 */
#include "record/record_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/plot_plan.h"
#include "plot/plot_drawing.h"
#include "record/record_menu.h"
#include "record_plan.h"
#include "support/canvas_text.h"
#include "support/memory_platform.h"
#include "support/screen_text.h"
#include "tables/table_rows.h"

namespace tvx::record {
namespace {

using platform::Framebuffer;
using testing::rowOf;

constexpr float kDegreesPerRadian = 57.2958f;

struct DiagramTest : ::testing::Test {
  core::TestPlan plan = testing::benchPlan();
  testing::SavedFiles files;
  // plan and files stand above recording because members are built in order of declaration:
  // blankResults reads the plan, and the callbacks keep a pointer to files.
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      files.history()};

  // The unit's diagram in a mode, as the bench page shows it.
  Framebuffer drawn(int mode, int unit) {
    Framebuffer canvas;
    canvas.reset(mode);
    const UnitSettings& s = plan.units[unit].checked.settings;
    drawCharacteristic(canvas, planCharacteristic(s, TestTable{buildTableRows(s)}), s.tau);
    drawMeasurements(canvas, recording.unit(unit));
    return canvas;
  }
  // The palette index at volts along the row's diagram angle.
  static int indexAt(const Framebuffer& canvas, const core::RowResult& row, double volts) {
    // beta is in degrees. The voltage is the length of the arrow: 45 V at 90 degrees lies at about
    // (0, 45).
    const double radians = row.sheet.row.beta / kDegreesPerRadian;
    const auto pixel = canvas.toPixel(volts * std::cos(radians), volts * std::sin(radians));
    // A point without a pixel gives -1, which no test expects, so the comparison fails instead of
    // reading through an empty result.
    if (!pixel) return -1;
    return canvas.index(static_cast<int>(pixel->x), static_cast<int>(pixel->y));
  }
};

TEST_F(DiagramTest, MarksPassAndFailInTheirColoursOnTheBand) {
  const core::UnitResult& unit = recording.unit(0);
  const int pass = rowOf(unit, "+45.0");   // 40.89 - 45.20
  const int fail = rowOf(unit, "+120.0");  // 33.39 - 36.90
  ASSERT_EQ(recording.enter(0, pass, "43"), "");
  ASSERT_EQ(recording.enter(0, fail, "30"), "");
  for (int mode : {12, 9}) {
    SCOPED_TRACE(mode);
    const Framebuffer canvas = drawn(mode, 0);
    // 43 lies within 40.89 - 45.20 and 30 lies below 33.39, hence the two different indexes.
    EXPECT_EQ(indexAt(canvas, unit.rows[pass], 43), 10);
    EXPECT_EQ(indexAt(canvas, unit.rows[fail], 30), 12);
    // The band's ends at a row without a value, and nothing between them
    // where no line runs.
    const core::RowResult& open = unit.rows[rowOf(unit, "+90.0")];  // 45.61 - 50.41
    EXPECT_EQ(indexAt(canvas, open, 45.61), 11);
    EXPECT_EQ(indexAt(canvas, open, 50.41), 11);
    EXPECT_EQ(indexAt(canvas, unit.rows[rowOf(unit, "+30.0")], 20), 0);
  }
  const platform::IndexedImage picture = platform::IndexedImage::of(drawn(12, 0));
  EXPECT_EQ(testing::canvasText(picture, 16, 2, 5, 17), " = measured, PASS");
  EXPECT_EQ(testing::canvasText(picture, 16, 3, 5, 17), " = measured, FAIL");
}

TEST_F(DiagramTest, TwoColourModesMarkByShapeInTheForeground) {
  const core::UnitResult& unit = recording.unit(1);
  const int pass = rowOf(unit, "+35.1");  // 50.27 - 55.56
  const int fail = rowOf(unit, "+95.1");  // 61.67 - 68.16
  ASSERT_EQ(recording.enter(1, pass, "52"), "");
  ASSERT_EQ(recording.enter(1, fail, "60"), "");
  const Framebuffer canvas = drawn(11, 1);
  // 52 passes and 60 is below 61.67, yet both marks read 1: the colour cannot tell them apart
  // here.
  EXPECT_EQ(indexAt(canvas, unit.rows[pass], 52), 1);
  EXPECT_EQ(indexAt(canvas, unit.rows[fail], 60), 1);
  EXPECT_EQ(indexAt(canvas, unit.rows[fail], 40), 0);
}

TEST_F(DiagramTest, F2ShowsTheDiagramAndCBringsThePageBack) {
  platform::MemoryPlatform mp;
  Session session{mp.platform};
  ASSERT_EQ(recording.enter(0, rowOf(recording.unit(0), "+45.0"), "43"), "");
  mp.console.type("a");
  mp.console.press(platform::Key::scan(platform::keys::kF2));
  mp.console.type("xc");
  // RecordPlan does not return here: it ends when the scripted keys run out and the console
  // throws.
  EXPECT_THROW(RecordPlan(session, plan, recording, "r.csv"), platform::ScriptExhausted);
  // The count stays at one over both x and c, so neither key presents the picture again.
  EXPECT_EQ(mp.graphics.presentCount, 1);
  EXPECT_EQ(mp.graphics.presentedMode, 12);
  EXPECT_EQ(mp.graphics.mode(), 0);
  EXPECT_EQ(testing::trimmedRow(mp.screen(), 3), "Unit: Zone 1 phase   **  TVX M1 phase units  **");
}

TEST_F(DiagramTest, WithoutGraphicsF2SaysSo) {
  for (bool monochrome : {true, false}) {
    SCOPED_TRACE(monochrome);
    platform::MemoryPlatform mp;
    // With no mode supported, F2 has to end in the message and no picture, whichever profile the
    // session has.
    mp.graphics.supported = {};
    Session session{mp.platform};
    if (monochrome) session.profile.setMonochrome();
    mp.console.type("a");
    mp.console.press(platform::Key::scan(platform::keys::kF2));
    EXPECT_THROW(RecordPlan(session, plan, recording, "r.csv"), platform::ScriptExhausted);
    EXPECT_EQ(testing::trimmedRow(mp.screen(), 12),
              "       Graphics capability not available. Can't plot the characteristic.");
    EXPECT_EQ(mp.graphics.presentCount, 0);
  }
}

}  // namespace
}  // namespace tvx::record
