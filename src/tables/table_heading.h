#pragma once
#include "platform/devices.h"
#include "settings/session.h"

namespace tvx {

// Writes one whole table of session.settings: the settings summary with its
// cautions and column headings, the rows and the end of the table; then
// closes the channel, gives scrolling back to the whole screen and clears it.
// `channel` is the open file or printer, whose first line has been written;
// null for the screen, where the banner is on row 1, the unit title on row 3
// and the cursor at row 4, column 1.
// Throws DeviceError from the channel (the caller abandons it).
void produceTable(Session& session, platform::OutputChannel* channel);

// The first line of a file or printed table: the unit title at column 15 and
// today's date at column 55. Throws DeviceError from the channel.
void writeChannelTitleLine(Session& session, platform::OutputChannel& channel);

}  // namespace tvx
