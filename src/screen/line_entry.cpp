#include "screen/line_entry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/number_format.h"
#include "platform/utf8.h"

namespace tvx {
namespace {

// Where an entry's text goes: it starts at row, column and holds at most
// `room` characters.
struct Field {
  int row;
  int column;
  std::size_t room;
};

Field fieldAtCursor(platform::TextScreen& screen, std::size_t maxLength) {
  if (screen.cursorColumn() > screen.columns()) screen.moveToColumn(1);
  auto rest = static_cast<std::size_t>(screen.columns() - screen.cursorColumn() + 1);
  return Field{screen.cursorRow(), screen.cursorColumn(), std::min(maxLength, rest)};
}

// Judged by the character typed, not its cell: a no-break space shares its
// code-page byte with nothing else and belongs in a name like any letter.
bool isTypable(char32_t character) {
  return character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0);
}

// What an entry took: the code-page-437 text its cells show, and the
// characters as typed, in UTF-8.
struct Entered {
  std::string cells;
  std::string typed;
  std::vector<std::size_t> typedLengths;  // bytes of `typed` per character
};

// Leaves the cursor behind the text, as typing it did. `full` is called for
// each character that finds the field full.
Entered readField(platform::Console& console, const Field& field,
                  const std::function<void()>& full = {}) {
  platform::TextScreen& screen = console.screen();
  Entered entry;
  for (;;) {
    platform::Key key = console.waitTextKey();
    if (key.extended) continue;
    if (key.code == platform::keys::kReturn) return entry;
    if (key.code == platform::keys::kBackspace && !entry.cells.empty()) {
      entry.cells.pop_back();
      entry.typed.resize(entry.typed.size() - entry.typedLengths.back());
      entry.typedLengths.pop_back();
      int column = field.column + static_cast<int>(entry.cells.size());
      screen.locate(field.row, column);
      screen.write(" ");
      screen.locate(field.row, column);
    } else if (isTypable(key.character)) {
      if (entry.cells.size() == field.room) {
        if (full) full();
        continue;
      }
      entry.cells.push_back(static_cast<char>(key.code));
      const std::size_t before = entry.typed.size();
      platform::appendUtf8(entry.typed, key.character);
      entry.typedLengths.push_back(entry.typed.size() - before);
      screen.write(entry.cells.substr(entry.cells.size() - 1));
    }
  }
}

// Puts the cursor back behind a text already on screen. The last character
// is written again so that a text ending in the last column leaves the cursor
// waiting to wrap, exactly as typing it did.
void placeAfter(platform::TextScreen& screen, const Field& field, const std::string& text) {
  if (text.empty()) {
    screen.locate(field.row, field.column);
    return;
  }
  screen.locate(field.row, field.column + static_cast<int>(text.size()) - 1);
  screen.write(text.substr(text.size() - 1));
}

void finishEntry(platform::TextScreen& screen, AfterEntry after) {
  if (after == AfterEntry::NextRow) screen.endLine();
}

int messageRow(const Field& field) {
  return field.row < platform::TextScreen::kRows ? field.row + 1 : field.row - 1;
}

// Writes text from column 1 and blanks the rest of the row.
void writeWholeRow(platform::TextScreen& screen, int row, std::string_view text) {
  std::string line(text);
  line.resize(static_cast<std::size_t>(screen.columns()), ' ');
  screen.locate(row, 1);
  screen.write(line);
}

}  // namespace

std::string readText(platform::Console& console, AfterEntry after, std::size_t maxLength) {
  platform::TextScreen& screen = console.screen();
  std::string text = readField(console, fieldAtCursor(screen, maxLength)).cells;
  finishEntry(screen, after);
  return text;
}

std::string readPathname(platform::Console& console, platform::System& system, AfterEntry after) {
  platform::TextScreen& screen = console.screen();
  std::string path =
      readField(console, fieldAtCursor(screen, kMaxEntryLength), [&] { system.beep(); }).typed;
  finishEntry(screen, after);
  return path;
}

float readNumber(platform::Console& console, AfterEntry after) {
  platform::TextScreen& screen = console.screen();
  const Field field = fieldAtCursor(screen, kMaxEntryLength);
  bool messageShown = false;
  for (;;) {
    std::string text = readField(console, field).cells;
    if (auto number = parseNumber(text)) {
      if (messageShown) {
        writeWholeRow(screen, messageRow(field), "");
        placeAfter(screen, field, text);
      }
      finishEntry(screen, after);
      return *number;
    }
    writeWholeRow(screen, messageRow(field), kRedoMessage);
    screen.locate(field.row, field.column);
    screen.write(std::string(text.size(), ' '));
    screen.locate(field.row, field.column);
    messageShown = true;
  }
}

}  // namespace tvx
