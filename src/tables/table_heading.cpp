#include "tables/table_heading.h"

#include <memory>

#include "screen/screen_helpers.h"
#include "tables/line_writer.h"
#include "tables/table_rows.h"
#include "tables/table_writer.h"

namespace tvx {

void writeChannelTitleLine(Session& session, platform::OutputChannel& channel) {
  ChannelLineWriter out(channel);
  writeTitleLine(out, session.settings, session.io.system.date());
}

void produceTable(Session& session, platform::OutputChannel* channel) {
  const UnitSettings& s = session.settings;
  auto& screen = session.screen();
  const bool channelOutput = channel != nullptr;
  std::unique_ptr<LineWriter> out;
  if (channelOutput)
    out = std::make_unique<ChannelLineWriter>(*channel);
  else
    out = std::make_unique<ScreenLineWriter>(screen);

  writeSettingsSummary(*out, s, channelOutput);

  if (channelOutput) {
    out->endLine();
  } else {
    ContinuePrompt(session);
    HeaderBar(session);
    screen.endLine();
  }
  writeColumnHeadings(*out, s);

  // Done for a file or printer too: the band then starts wherever the
  // screen's cursor happens to stand, and no pause ever comes.
  const int bandTop = screen.cursorRow();
  screen.setScrollBand(bandTop);
  writeTestTable(session, *out, channelOutput, platform::TextScreen::kBandBottom - bandTop);

  if (channelOutput) channel->close();
  screen.resetScrollBand();
  screen.clear();
}

}  // namespace tvx
