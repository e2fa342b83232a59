#include "tables/table_rows.h"

#include <string>

#include "plot/plot_characteristic.h"
#include "screen/number_format.h"
#include "tables/mho_rows.h"
#include "tables/offset_rows.h"

namespace tvx {

namespace {
constexpr char kAngleMask[] = "+###.#";
constexpr char kVoltsMask[] = "###.##";
constexpr char kPagePrompt[] = "<C>ontinue";
constexpr int kPagePromptColumn = 35;
}  // namespace

std::vector<TestRow> buildTableRows(const UnitSettings& settings) {
  if (settings.unitKind == MeasuringUnit::M4) return buildOffsetRows(settings);
  return buildMhoRows(settings);
}

void writeRow(LineWriter& out, const TestRow& row, AngleReference reference) {
  out.at(15, formatMask(row.shownAlpha, kAngleMask));
  out.at(28, formatMask(row.nominalVolts, kVoltsMask));
  out.at(41, formatMask(row.lowVolts, kVoltsMask));
  out.at(47, " - ");
  out.at(50, formatMask(row.highVolts, kVoltsMask));
  if (reference == AngleReference::PhaseToGround)
    out.at(60, formatMask(row.shownAlpha + 30.0f, kAngleMask));
  out.endLine();
}

void PagePause(Session& session, int& pageCount, int freeLines) {
  ++pageCount;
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

void writeTestTable(Session& session, LineWriter& out, bool channelOutput, int freeLines) {
  TestTable table;
  int pageCount = 0;
  for (const TestRow& row : buildTableRows(session.settings)) {
    table.rows.push_back(row);
    if (!row.written) continue;
    writeRow(out, row, session.settings.angleReference);
    if (!channelOutput) PagePause(session, pageCount, freeLines);
  }
  if (channelOutput) {
    out.line(1, "\f");
  } else {
    plotCharacteristic(session, table);
  }
}

}  // namespace tvx
