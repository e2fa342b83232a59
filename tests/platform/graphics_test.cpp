/*
 * Table tests for turning a setting string into an optional mode cap, and for accepting a mode
 * from the terminal's pixel support and such a cap.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

TEST(GraphicsSupport, CapSettingNamesAModeOrNothing) {
  struct Case {
    const char* setting;
    std::optional<int> cap;
  };
  // A cap of 0 is a real value, distinct from the empty optional that unset, empty and unknown
  // settings give. The whole string must match, so "12x" does not yield 12.
  const Case cases[] = {
      {"12", 12},
      {"11", 11},
      {"9", 9},
      {"2", 2},
      {"0", 0},
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"7", std::nullopt},
      {"12x", std::nullopt},
      {" 9", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphicsModeCap(c.setting), c.cap) << (c.setting ? c.setting : "(unset)");
  }
}

TEST(GraphicsSupport, ModesAcceptedByPixelsAndCap) {
  GraphicsSupport none;
  GraphicsSupport sixel;
  sixel.sixel = true;
  GraphicsSupport kitty;
  kitty.kitty = true;
  struct Case {
    int mode;
    // Points at one of the locals above, which must outlive the table.
    const GraphicsSupport* support;
    std::optional<int> cap;
    bool accepted;
  };
  // Uncapped, mode 0 passes without pixel support, while 2 and 12 need it. A cap is an upper
  // bound: under 9, modes 2 and 9 pass but 11 and 12 fail.
  const Case cases[] = {
      {0, &none, std::nullopt, true},
      {12, &none, std::nullopt, false},
      {2, &none, std::nullopt, false},
      {12, &sixel, std::nullopt, true},
      {11, &kitty, std::nullopt, true},
      {2, &sixel, std::nullopt, true},
      {12, &sixel, 9, false},
      {11, &sixel, 9, false},
      {9, &sixel, 9, true},
      {2, &sixel, 9, true},
      {11, &sixel, 11, true},
      {12, &sixel, 0, false},
      {0, &sixel, 0, true},
      {2, &sixel, 0, false},
      // A cap forces its modes even where the terminal showed no pixels.
      {9, &none, 9, true},
      {12, &none, 12, true},
      {12, &none, 9, false},
      // Not a mode the program knows.
      {5, &sixel, std::nullopt, false},
      {13, &sixel, 12, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphicsModeAccepted(c.mode, *c.support, c.cap), c.accepted)
        << "mode " << c.mode << " sixel " << c.support->sixel << " kitty " << c.support->kitty
        << " cap " << (c.cap ? std::to_string(*c.cap) : "none");
  }
}

}  // namespace
}  // namespace tvx::platform
