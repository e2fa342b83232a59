/*
 * Obtains an open output file by looping over three steps: read a pathname, probe it, create the
 * file. A probe error or a failed creation shows a message and starts the loop again; an existing
 * file first needs the user's O. Each step draws on fixed rows of one screen that is cleared only
 * at the start, so a step that leads to another try must blank out its own text.
 */
#include "tables/file_dialogue.h"

#include <string>

#include "core/number_format.h"
#include "platform/devices/file_paths.h"
#include "screen/line_entry.h"
#include "screen/screen_helpers.h"

namespace tvx {

namespace {

constexpr int kQuestionRow = 11;
constexpr int kFieldRow = 13;
constexpr int kOverwriteRow = 15;
constexpr int kOverwriteColumn = 10;
constexpr int kMessageRow = 16;
constexpr float kMessageSeconds = 5;
constexpr char kOverwriteQuestion[] =
    " The specified file already exists.  <O>verwrite -or- <R>ename ";
// The question is 63 characters long, so this many blanks from the same column cover it and two
// cells more.
constexpr int kOverwriteBlanks = 65;

std::string askPathname(Session& session) {
  auto& screen = session.screen();
  screen.locate(kQuestionRow, 17);
  screen.writeLine("Enter a full DOS pathname for the test values file:");
  screen.locate(kFieldRow, 5);
  screen.write("[" + std::string(70, '.') + "]");
  // Back to the first dot, one column right of the bracket, so that typing starts inside the
  // field.
  screen.locate(kFieldRow, 6);
  const std::string typed = readPathname(session.console(), session.io.system, AfterEntry::NextRow);
  return platform::expandHome(typed, session.io.system.homeDirectory());
}

void showFileCheckMessage(Session& session, int errorNumber) {
  auto& screen = session.screen();
  const FileCheckMessage message = fileCheckMessage(errorNumber);
  session.panelColours();
  screen.showCursor(false);
  screen.locate(kMessageRow, message.column);
  screen.write(message.text);
  TimedPause(session, kMessageSeconds);
  // Normal colours must be back before the blanks are written, or they would leave a bar in the
  // panel colours.
  session.normalColours();
  screen.showCursor(true);
  screen.locate(kMessageRow, message.column);
  screen.write(std::string(static_cast<std::size_t>(message.blanks), ' '));
}

// True to overwrite, false to ask for another name (the question is gone).
bool overwriteChosen(Session& session) {
  // Neither answer erases the question or shows the cursor again here. FileDialogue calls
  // eraseOverwriteQuestion for that, after R or when creating the file fails after O.
  auto& screen = session.screen();
  session.panelColours();
  screen.locate(kOverwriteRow, kOverwriteColumn);
  screen.showCursor(false);
  screen.write(kOverwriteQuestion);
  const char choice = TwoKeyChoice(session, 'O', 'R');
  session.normalColours();
  return choice == 'O';
}

void eraseOverwriteQuestion(Session& session) {
  auto& screen = session.screen();
  screen.locate(kOverwriteRow, kOverwriteColumn);
  screen.showCursor(true);
  screen.writeLine(std::string(kOverwriteBlanks, ' '));
}

}  // namespace

// The blanks must be at least as many as the characters of the text, or its tail stays on the
// screen: " Path not found " has 16 and gets 16. In the default case 20 characters stand before
// the number, which leaves 20 for its digits.
FileCheckMessage fileCheckMessage(int errorNumber) {
  switch (errorNumber) {
    case platform::kPathNotFound:
      return {" Path not found ", 32, 16};
    case platform::kPathFileAccessError:
      return {" Incomplete pathname ", 30, 21};
    case platform::kBadFileName:
      return {" Bad file name ", 32, 15};
    case platform::kDiskNotReady:
      return {" The specified disk is not ready ", 23, 40};
    default:
      return {" The Error Code is: " + formatPlain(static_cast<float>(errorNumber)), 28, 40};
  }
}

std::unique_ptr<platform::OutputChannel> FileDialogue(Session& session) {
  auto& screen = session.screen();
  auto& devices = session.io.devices;
  screen.clear();
  HeaderBar(session);
  screen.locate(8, 10);
  screen.showCursor(true);
  for (;;) {
    const std::string path = askPathname(session);
    const int probe = devices.probeFile(path);
    // A missing file is the normal case of a new name, so it goes on to createFile without a
    // question.
    if (probe != 0 && probe != platform::kFileNotFound) {
      showFileCheckMessage(session, probe);
      continue;
    }
    // Also tells the catch block below whether the overwrite question is on the screen.
    const bool exists = probe == 0;
    if (exists && !overwriteChosen(session)) {
      eraseOverwriteQuestion(session);
      continue;
    }
    try {
      return devices.createFile(path);
    } catch (const platform::DeviceError& error) {
      // A name that passed the test can still fail here (a read-only
      // file or directory, the program's own terminal): report it like the
      // test and ask again, keeping the settings.
      if (exists) eraseOverwriteQuestion(session);
      showFileCheckMessage(session, error.number);
    }
  }
}

}  // namespace tvx
