#pragma once
#include <optional>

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

// What the terminal said it can do with pixels, as learned before the text
// screen takes it over. Sizes are 0 when the terminal did not tell.
struct GraphicsSupport {
  bool sixel = false;
  bool kitty = false;
  int cellWidth = 0;
  int cellHeight = 0;
  int windowWidthPx = 0;
  int windowHeightPx = 0;
  // The largest picture the terminal says it shows (xterm's sixel limit),
  // 0 when it did not say.
  int pictureLimitWidth = 0;
  int pictureLimitHeight = 0;

  bool pixels() const { return sixel || kitty; }
};

// No picture is drawn larger than this on either side, whatever the
// terminal reports.
inline constexpr int kLargestPictureSide = 4096;

// Whether a text cell of this size in pixels is believable: anything from a
// tiny font to a large one on a dense display. A terminal that reports
// something else (0, 2000 x 2000) is taken not to have said.
bool plausibleCellSize(int width, int height);

// Whether the terminal names itself kitty (TERM=xterm-kitty, or KITTY_WINDOW_ID
// set): pictures then go out in kitty's form when the terminal was not asked.
bool namesKitty(const char* term, const char* kittyWindowId);

// The highest graphics mode the user allows, from the TVXTEST_GRAPHICS
// setting: 12, 11, 9 or 2, or 0 for none. Empty when unset or not one of
// those, so the terminal's answers decide.
std::optional<int> graphicsModeCap(const char* setting);

// Whether the display accepts graphics `mode` (0 is the text screen and is
// always accepted). Without a cap, every graphics mode is accepted when the
// terminal shows pixels and none otherwise. A cap accepts the modes up to
// it (9 accepts 9 and 2) even when the terminal's answers showed no pixels:
// the setting is there to force a mode that detection got wrong, and the
// picture then goes out as sixel.
bool graphicsModeAccepted(int mode, const GraphicsSupport& support, std::optional<int> cap);

}  // namespace tvx::platform
