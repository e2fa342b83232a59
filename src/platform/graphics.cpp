/*
 * Decides which graphics modes a program may use from the terminal's reported abilities and an
 * optional cap, which callers read with graphicsModeCap and pass to graphicsModeAccepted.
 */
#include "platform/graphics.h"

#include <string>
#include <string_view>

namespace tvx::platform {
namespace {

bool isGraphicsMode(int mode) { return mode == 12 || mode == 11 || mode == 9 || mode == 2; }

constexpr int kSmallestCellWidth = 2;
constexpr int kSmallestCellHeight = 4;
constexpr int kLargestCellWidth = 256;
constexpr int kLargestCellHeight = 512;

}  // namespace

bool plausibleCellSize(int width, int height) {
  return width >= kSmallestCellWidth && width <= kLargestCellWidth &&
         height >= kSmallestCellHeight && height <= kLargestCellHeight;
}

bool namesKitty(const char* term, const char* kittyWindowId) {
  // A non-empty window id is enough, whatever the terminal name says.
  if (kittyWindowId != nullptr && *kittyWindowId != '\0') return true;
  return term != nullptr && std::string_view(term) == "xterm-kitty";
}

std::optional<int> graphicsModeCap(const char* setting) {
  if (setting == nullptr) return std::nullopt;
  std::string_view text(setting);
  for (int mode : {12, 11, 9, 2, 0}) {
    // Only the exact spelling counts: "012" or "10" gives no cap, while "0" is a cap that refuses
    // every graphics mode.
    if (text == std::to_string(mode)) return mode;
  }
  return std::nullopt;
}

bool graphicsModeAccepted(int mode, const GraphicsSupport& support, std::optional<int> cap) {
  if (mode == 0) return true;
  if (!isGraphicsMode(mode)) return false;
  // A cap replaces the check of the terminal: 11 allows 11, 9 and 2 even without pixel support.
  if (cap) return mode <= *cap;
  return support.pixels();
}

}  // namespace tvx::platform
