#pragma once
#include <string>
#include <string_view>

#include "platform/graphics_support.h"

namespace tvx::platform {

// The terminal's answers to the graphics query, picked out of whatever it
// sent back. The query asks, in this order, for a kitty graphics test
// ("\x1B_Gi=31;OK\x1B\\" when supported), the cell size in pixels
// ("\x1B[6;H;Wt"), the text area in pixels ("\x1B[4;H;Wt") and in cells
// ("\x1B[8;R;Ct"), and last the primary device attributes
// ("\x1B[?62;4;22c", where 4 means sixel). Every terminal answers the device
// attributes, so their arrival ends the wait.
//
// Keys typed meanwhile arrive mixed with the answers; they are kept in
// order in `typed` so the keyboard still gets them.
struct ProbeReplies {
  GraphicsSupport support;
  bool deviceAttributesSeen = false;
  std::string typed;
};

ProbeReplies parseProbeReplies(std::string_view bytes);

}  // namespace tvx::platform
