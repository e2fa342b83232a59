#pragma once
#include <functional>
#include <string_view>

#include "screen/line_entry.h"
#include "settings/session.h"

namespace tvx {

// The ways the settings dialog writes its questions and reads their answers.
// A refused number is never stored: the field is erased, a beep sounds and
// the same field of the same row is read again, with no message.

using EntryCheck = std::function<bool(float)>;

// Every prompt of the dialog starts at this column.
inline constexpr int kPromptColumn = 15;
// Written over an echoed field before it is read again or shown rounded;
// code 255 shows as a blank.
inline constexpr std::string_view fieldEraser = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

// Writes text at the prompt column of the cursor's row, without ending the
// line.
void writePrompt(Session& session, std::string_view text);
// Leaves the row under the cursor empty so that the next text goes on the
// row below it; a row the cursor stands inside is ended first.
void leaveEmptyRow(Session& session);

// Reads a number at fieldColumn of the cursor's row until check accepts it,
// stores roundToStep(number, step) and shows it again through mask, then
// ends the line.
float echoedEntry(Session& session, int fieldColumn, const EntryCheck& check, float step,
                  std::string_view mask);

// Reads a number at the cursor, which stands at fieldColumn right after the
// prompt, until check accepts it; a refusal blanks eraseWidth columns. The
// accepted number stays on the screen as typed and is returned unrounded.
float plainEntry(Session& session, int fieldColumn, int eraseWidth, AfterEntry after,
                 const EntryCheck& check);

}  // namespace tvx
