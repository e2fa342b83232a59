#pragma once

namespace tvx::platform {

// The graphics screen. Mode numbers: 12 (640 x 480, 16 colours), 11
// (640 x 480, 2 colours), 9 (640 x 350, 16 colours), 2 (640 x 200, 2 colours)
// and 0, the text screen.
class Graphics {
 public:
  virtual ~Graphics() = default;
  // Switches the display; false when the display cannot show that mode.
  // Mode 0 always succeeds and gives the text screen back.
  virtual bool setMode(int mode) = 0;
  virtual int mode() const = 0;
};

}  // namespace tvx::platform
