#pragma once
#include <string>
#include <vector>

#include "screen/screen_context.h"

namespace tvx {

// Draws a boxed menu (lines[0] is the title, lines[1..] the items, each with
// its own label), lets the user move the bar with the arrow keys and choose
// with RETURN or an item's letter, then clears the screen to the normal
// colours and returns the chosen item, 1 to lines.size() - 1.
int MenuSelector(ScreenContext& session, const std::vector<std::string>& lines, int ink, int paper);

}  // namespace tvx
