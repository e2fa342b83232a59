#pragma once
#include <string>
#include <string_view>

#include "platform/graphics.h"

namespace tvx::platform {

// The terminal's answers to the graphics query, picked out of whatever it
// sent back. The query asks, in this order, for a kitty graphics test
// ("\x1B_Gi=31;OK\x1B\\" when supported), the largest sixel picture
// ("\x1B[?2;0;W;HS"), the cell size in pixels ("\x1B[6;H;Wt"), the text
// area in pixels ("\x1B[4;H;Wt") and in cells ("\x1B[8;R;Ct"), and last the
// primary device attributes ("\x1B[?62;4;22c", where 4 means sixel). Every
// terminal answers the device attributes, so their arrival ends the wait.
//
// Only well-formed answers count. Every other byte, in order, is kept in
// `typed`: keys pressed while the terminal was being asked, for the keyboard
// to decode (which drops what is no key). Whatever follows the device
// attributes is typed too: nothing of the query can come after them. A cell
// size is believed only when plausible (plausibleCellSize), whether reported
// or worked out from the text area.
struct ProbeReplies {
  GraphicsSupport support;
  bool deviceAttributesSeen = false;
  std::string typed;
};

ProbeReplies parseProbeReplies(std::string_view bytes);

}  // namespace tvx::platform
