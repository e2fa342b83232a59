/*
 * Writes the rows one by one, pausing on the screen whenever a band is full, and ends with a form
 * feed line or the plot. The page count lives in writeTestTable and is changed by PagePause.
 */
#include "tables/table_rows.h"

#include <string>

#include "formats/table_text.h"
#include "plot/plot_characteristic.h"

namespace tvx {

namespace {
constexpr char kPagePrompt[] = "<C>ontinue";
constexpr int kPagePromptColumn = 35;
}  // namespace

void PagePause(Session& session, int& pageCount, int freeLines) {
  ++pageCount;
  // With freeLines 3 the pause comes after rows 3, 6 and so on; with 0 it never comes.
  if (pageCount != freeLines) return;
  auto& screen = session.screen();
  const int row = screen.cursorRow();
  screen.showCursor(false);
  screen.locate(row, kPagePromptColumn);
  screen.write(kPagePrompt);
  while (!session.console().waitKey().upper().is('C')) {
  }
  screen.showCursor(true);
  screen.locate(row, kPagePromptColumn);
  screen.write(std::string(11, ' '));
  pageCount = 0;
  screen.locate(row, 1);
}

void writeTestTable(Session& session, formats::LineWriter& out, bool channelOutput, int freeLines) {
  TestTable table;
  int pageCount = 0;
  for (const TestRow& row : buildTableRows(session.settings)) {
    // Kept before the check below, so that the plot also gets the rows that are not written.
    table.rows.push_back(row);
    if (!row.written) continue;
    formats::writeRow(out, row, session.settings.angleReference);
    if (!channelOutput) PagePause(session, pageCount, freeLines);
  }
  if (channelOutput) {
    formats::writeTableEnd(out);
  } else {
    plotCharacteristic(session, table);
  }
}

}  // namespace tvx
