/*
 * Words a printer or table file error for the user and shows it in panel colours until the
 * continue prompt is answered. Normal colours return only after that.
 */
#include "tables/channel_failure.h"

#include <algorithm>

#include "core/number_format.h"
#include "platform/devices.h"
#include "screen/screen_helpers.h"

namespace tvx {

namespace {

// (80 - length) / 2, a half going to the even column.
int centredColumn(std::size_t length) {
  const int spare = 80 - static_cast<int>(length);
  int column = spare / 2;
  // A 27-character message leaves 53, and 26.5 becomes column 26; a 21-character one leaves 59,
  // and 29.5 becomes column 30.
  if (spare % 2 != 0 && column % 2 != 0) ++column;
  return column;
}

}  // namespace

std::string channelFailureMessage(int errorNumber) {
  switch (errorNumber) {
    case platform::kDeviceFault:
      return " The printer is not ready! ";
    case platform::kDeviceUnavailable:
      return " Device unavailable! ";
    default:
      return " The error code is: " + formatPlain(static_cast<float>(errorNumber));
  }
}

void reportChannelFailure(ScreenContext& session, int errorNumber) {
  auto& screen = session.screen();
  const std::string message = channelFailureMessage(errorNumber);
  screen.endLine();
  session.panelColours();
  // Near the bottom of the screen the message settles for the last row instead of running off it.
  const int row = std::min(screen.cursorRow() + 1, platform::TextScreen::kRows);
  screen.locate(row, centredColumn(message.size()));
  screen.showCursor(false);
  screen.write(message);
  ContinuePrompt(session);
  session.normalColours();
}

}  // namespace tvx
