#pragma once
#include "platform/framebuffer.h"

namespace tvx::platform {

// The graphics screen. Mode numbers: 12 (640 x 480, 16 colours), 11
// (640 x 480, 2 colours), 9 (640 x 350, 16 colours), 2 (640 x 200, 2 colours)
// and 0, the text screen.
//
// The program draws into canvas(); present() shows it. Waiting for keys does
// not show the canvas by itself, so a screen presents before it waits.
class Graphics {
 public:
  virtual ~Graphics() = default;
  // Switches the display; false when the display cannot show that mode.
  // Mode 0 always succeeds and gives the text screen back. A successful
  // switch clears the canvas to the new mode (implementations call
  // switchCanvas).
  virtual bool setMode(int mode) = 0;
  virtual int mode() const = 0;

  // The picture of the current graphics mode (empty in text mode).
  virtual Framebuffer& canvas() { return canvas_; }
  // Shows the canvas on the display now; nothing in text mode.
  virtual void present() {}

 protected:
  void switchCanvas(int mode) { canvas_.reset(mode); }

 private:
  Framebuffer canvas_;
};

}  // namespace tvx::platform
