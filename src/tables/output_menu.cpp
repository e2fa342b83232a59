#include "tables/output_menu.h"

#include <memory>
#include <string>
#include <vector>

#include "screen/menu_selector.h"
#include "screen/screen_helpers.h"
#include "tables/channel_failure.h"
#include "tables/file_dialogue.h"
#include "tables/print_job_title.h"
#include "tables/table_heading.h"

namespace tvx {

namespace {

const std::vector<std::string> kOutputMenuLines = {
    " Select Output Menu ",        " A)  Output to File ", " B)  Output to Screen ",
    " C)  Output to LPT1: (PRN) ", " D)  Output to LPT2:", " E)  Return to Main Menu ",
};

enum OutputItem { kFile = 1, kScreen = 2, kPrinter1 = 3, kPrinter2 = 4 };

constexpr int kTitleColumn = 15;

// A failure of the file or printer ends the table and is reported; the
// incomplete output is given up, so no partial table looks complete.
void tableToChannel(Session& session, platform::OutputChannel& channel) {
  try {
    writeChannelTitleLine(session, channel);
    produceTable(session, &channel);
  } catch (const platform::DeviceError& error) {
    channel.abandon();
    session.screen().resetScrollBand();
    reportChannelFailure(session, error.number);
  }
}

void tableToScreen(Session& session) {
  auto& screen = session.screen();
  screen.clear();
  HeaderBar(session);
  screen.endLine();
  screen.endLine();
  screen.moveToColumn(kTitleColumn);
  screen.writeLine(session.settings.unitTitle);
  produceTable(session, nullptr);
}

void tableToFile(Session& session) {
  std::unique_ptr<platform::OutputChannel> file = FileDialogue(session);
  tableToChannel(session, *file);
}

void tableToPrinter(Session& session, int port) {
  auto& screen = session.screen();
  screen.clear();
  HeaderBar(session);
  screen.locate(12, 21);
  screen.showCursor(true);
  screen.writeLine("**  Check that the printer is ready !  **");
  ContinuePrompt(session);

  std::unique_ptr<platform::OutputChannel> printer;
  // Reaching a printer can take a while; the page just answered should not
  // stay up, inviting another C.
  session.console().present();
  try {
    printer = session.io.devices.openPrinter(
        port, printJobTitle(session.settings.unitTitle, session.io.system.date()));
  } catch (const platform::DeviceError& error) {
    reportChannelFailure(session, error.number);
    return;
  }
  screen.locate(12, 26);
  screen.showCursor(false);
  screen.writeLine("Printing Test Voltage Table");
  // A slow printer can keep the table going for a while without a key
  // being read; the screen says meanwhile what is going on.
  session.console().present();
  tableToChannel(session, *printer);
}

}  // namespace

void OutputMenu(Session& session) {
  for (;;) {
    session.screen().clear();
    const int item = MenuSelector(session, kOutputMenuLines, session.profile.panelForeground,
                                  DisplayProfile::panelBackground);
    switch (item) {
      case kFile:
        tableToFile(session);
        break;
      case kScreen:
        tableToScreen(session);
        break;
      case kPrinter1:
        tableToPrinter(session, 1);
        break;
      case kPrinter2:
        tableToPrinter(session, 2);
        break;
      default:
        return;
    }
    session.screen().clear();
  }
}

}  // namespace tvx
