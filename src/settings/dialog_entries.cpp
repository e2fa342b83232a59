/*
 * Places dialog prompts and repeats a numeric field until the caller's check accepts the answer.
 * Text that is not a number is handled inside readNumber, so the checks see parsed values only.
 * Both entry loops note the row first and return to it after a refusal.
 */
#include "settings/dialog_entries.h"

#include <string>

#include "core/number_format.h"
#include "core/settings_rules.h"

namespace tvx {

namespace {

// The entries are typed by a person: the cursor shows where the text goes.
float readAt(Session& session, AfterEntry after) {
  session.screen().showCursor(true);
  return readNumber(session.console(), after);
}

}  // namespace

void writePrompt(Session& session, std::string_view text) {
  session.screen().moveToColumn(kPromptColumn);
  session.screen().write(text);
}

void leaveEmptyRow(Session& session) {
  auto& screen = session.screen();
  // From column 20 of row 5 the cursor ends on row 7, leaving row 6 empty; from column 1 it ends
  // on row 6.
  if (screen.cursorColumn() != 1) screen.endLine();
  screen.endLine();
}

float echoedEntry(Session& session, int fieldColumn, const EntryCheck& check, float step,
                  std::string_view mask) {
  auto& screen = session.screen();
  const int row = screen.cursorRow();
  for (;;) {
    screen.locate(row, fieldColumn);
    const float number = readAt(session, AfterEntry::StayOnLine);
    screen.locate(row, fieldColumn);
    screen.write(fieldEraser);
    screen.locate(row, fieldColumn);
    if (check(number)) {
      // The check has seen the number as typed; the caller gets the rounded one.
      const float stored = roundToStep(number, step);
      screen.writeLine(formatMask(stored, mask));
      return stored;
    }
    session.io.system.beep();
  }
}

float plainEntry(Session& session, int fieldColumn, int eraseWidth, AfterEntry after,
                 const EntryCheck& check) {
  auto& screen = session.screen();
  // Kept because NextRow moves the cursor off the field's row before the check runs.
  const int row = screen.cursorRow();
  for (;;) {
    const float number = readAt(session, after);
    if (check(number)) return number;
    screen.locate(row, fieldColumn);
    screen.writeLine(std::string(static_cast<std::size_t>(eraseWidth), ' '));
    session.io.system.beep();
    screen.locate(row, fieldColumn);
  }
}

}  // namespace tvx
