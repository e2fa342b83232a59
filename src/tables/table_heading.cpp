/*
 * Drives one table from summary to last row through a LineWriter, chosen once for channel or
 * screen, so both get their text from the same formatting calls. Only the pauses, the banner and
 * the closing differ.
 */
#include "tables/table_heading.h"

#include <memory>

#include "formats/table_text.h"
#include "screen/screen_helpers.h"
#include "tables/line_writer.h"
#include "tables/table_rows.h"

namespace tvx {

void writeChannelTitleLine(Session& session, platform::OutputChannel& channel) {
  ChannelLineWriter out(channel);
  formats::writeTitleLine(out, session.settings, session.io.system.date());
}

void produceTable(Session& session, platform::OutputChannel* channel) {
  const UnitSettings& s = session.settings;
  auto& screen = session.screen();
  const bool channelOutput = channel != nullptr;
  std::unique_ptr<formats::LineWriter> out;
  if (channelOutput)
    out = std::make_unique<ChannelLineWriter>(*channel);
  else
    out = std::make_unique<ScreenLineWriter>(screen);

  formats::writeSettingsSummary(*out, s, channelOutput);

  if (channelOutput) {
    out->endLine();
  } else {
    ContinuePrompt(session);
    HeaderBar(session);
    screen.endLine();
  }
  formats::writeColumnHeadings(*out, s);

  // Done for a file or printer too: the band then starts wherever the
  // screen's cursor happens to stand, and no pause ever comes.
  const int bandTop = screen.cursorRow();
  // The band must be set before the first row, so that the summary and headings above it stay put
  // while rows scroll.
  screen.setScrollBand(bandTop);
  writeTestTable(session, *out, channelOutput, platform::TextScreen::kBandBottom - bandTop);

  // If close throws, the scroll band is still set; tableToChannel in output_menu.cpp catches the
  // error and resets it.
  if (channelOutput) channel->close();
  screen.resetScrollBand();
  screen.clear();
}

}  // namespace tvx
