#pragma once
#include <optional>

#include "platform/graphics.h"
#include "platform/graphics_support.h"
#include "platform/terminal_console.h"

namespace tvx::platform {

// The graphics screen on a terminal that shows pixels (sixel or kitty).
// Which modes it accepts follows the terminal's answers and the
// TVXTEST_GRAPHICS cap (see graphicsModeAccepted). While a graphics mode is
// set the console leaves the terminal to the picture.
//
// REQUIRES: `console` outlives this object.
class TerminalGraphics : public Graphics {
 public:
  TerminalGraphics(TerminalConsole& console, GraphicsSupport support, std::optional<int> cap)
      : console_(console), support_(support), cap_(cap) {}

  bool setMode(int mode) override;
  int mode() const override { return mode_; }

  const GraphicsSupport& support() const { return support_; }
  // Where pictures go: raw bytes to the terminal and the picture's cell.
  TerminalConsole& console() { return console_; }

 private:
  TerminalConsole& console_;
  GraphicsSupport support_;
  std::optional<int> cap_;
  int mode_ = 0;
};

}  // namespace tvx::platform
