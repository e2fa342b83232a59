// The file dialogue: the pathname question, every message of a pathname that
// cannot be used, overwriting and renaming, and failures while the file is
// created or written.
#include "tables/file_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"
#include "tables/table_run.h"

namespace tvx {
namespace {

using testing::coloursAre;
using testing::linesOf;
using testing::TableCase;
using testing::TableRun;
using testing::textAt;
using testing::trimmedRow;

// 72 columns wide: drawn from column 5, its brackets stand in columns 5 and 76, and typing starts
// in column 6.
const std::string kField = "[" + std::string(70, '.') + "]";
constexpr char kQuestion[] = "Enter a full DOS pathname for the test values file:";
constexpr char kOverwrite[] = " The specified file already exists.  <O>verwrite -or- <R>ename ";
constexpr double kStart = 10 * 3600.0;  // the virtual clock at the start of a run

// Checks the question with nothing typed yet. After a failure or a rename it also proves that the
// former pathname was cleared from the field, since all 70 dots must be back and the cursor must
// stand on the first of them.
void expectQuestionAsked(const TableRun& run) {
  EXPECT_EQ(textAt(run.screen(), 11, 17, 51), kQuestion);
  EXPECT_EQ(textAt(run.screen(), 13, 5, 72), kField);
  EXPECT_EQ(run.screen().cursorRow(), 13);
  EXPECT_EQ(run.screen().cursorColumn(), 6);
  EXPECT_TRUE(run.screen().cursorVisible());
}

TEST(FileDialogue, AsksForThePathnameInItsField) {
  TableRun run{TableCase{}};
  // The keys run out at the pathname field, so the run ends unfinished and leaves the question on
  // the screen to be examined.
  EXPECT_FALSE(run.run("A"));
  EXPECT_EQ(textAt(run.screen(), 1, 17, 47), "QV Protective Relay Systems -- TVX Test Program");
  expectQuestionAsked(run);
  TableRun typing{TableCase{}};
  EXPECT_FALSE(
      typing.run("A"
                 "t.t"));
  // Typed characters take the place of the dots from the left. The first dot here is the typed
  // one; the last two are still filler.
  EXPECT_EQ(textAt(typing.screen(), 13, 5, 6), "[t.t..");
}

TEST(FileDialogue, NewFileIsCreatedWithoutAQuestion) {
  TableRun run{TableCase{}};
  EXPECT_TRUE(
      run.run("A"
              "t.txt\r"
              "E"));
  // at() throws when no such file was made, so a missing file fails the test here instead of
  // passing as an empty one.
  const auto lines = linesOf(run.mp.devices.files.at("t.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), std::string(14, ' ') + "**  TVX M1 phase units  **" +
                               std::string(14, ' ') + "12-22-2026");
  // The form feed ends the table, so finding it last shows that the writing got to the end.
  EXPECT_EQ(lines.back(), "\f");
}

// What fileCheckMessage must give for one error number. For the first three cases blanks equals
// the length of the text, and for the others it is 40: the disk message has 33 characters but 40
// blanks.
struct MessageCase {
  int error;
  std::string message;
  int column;
  int blanks;
};

// 70 and 57 stand for the numbers without a text of their own, which are shown by number.
const MessageCase kMessages[] = {
    {76, " Path not found ", 32, 16},         {75, " Incomplete pathname ", 30, 21},
    {64, " Bad file name ", 32, 15},          {71, " The specified disk is not ready ", 23, 40},
    {70, " The Error Code is:  70 ", 28, 40}, {57, " The Error Code is:  57 ", 28, 40},
};

TEST(FileDialogue, MessageTexts) {
  for (const MessageCase& c : kMessages) {
    const FileCheckMessage m = fileCheckMessage(c.error);
    EXPECT_EQ(m.text, c.message);
    EXPECT_EQ(m.column, c.column) << c.error;
    EXPECT_EQ(m.blanks, c.blanks) << c.error;
  }
}

TEST(FileDialogue, UnusablePathnameIsReportedOnRow16ForFiveSeconds) {
  for (const MessageCase& c : kMessages) {
    SCOPED_TRACE(c.error);
    TableRun shown{TableCase{}};
    shown.mp.devices.probeErrors["bad"] = c.error;
    // F1 comes a tenth of a second before the five seconds are up, which freezes the screen with
    // the message still on it and shows that it is not taken away early.
    EXPECT_TRUE(
        shown.runUntilF1At("A"
                           "bad\r",
                           kStart + 4.9));
    EXPECT_EQ(textAt(shown.screen(), 16, c.column, static_cast<int>(c.message.size())), c.message);
    // The last column is inclusive: 16 characters from column 32 end in column 47.
    EXPECT_TRUE(coloursAre(shown.screen(), 16, c.column,
                           c.column + static_cast<int>(c.message.size()) - 1, 1, 7));
    EXPECT_FALSE(shown.screen().cursorVisible());

    // Then the message is wiped and the empty field asked again.
    TableRun after{TableCase{}};
    after.mp.devices.probeErrors["bad"] = c.error;
    EXPECT_FALSE(
        after.run("A"
                  "bad\r"));
    // Nothing interrupts this run, so the virtual clock must have moved on by the whole wait
    // before the question came back.
    EXPECT_GE(after.mp.clock.now, kStart + 5);
    EXPECT_EQ(trimmedRow(after.screen(), 16), "");
    expectQuestionAsked(after);
    EXPECT_TRUE(after.mp.devices.files.empty());
  }
}

TEST(FileDialogue, RepeatedFailuresKeepTheirRows) {
  TableRun run{TableCase{}};
  run.mp.devices.probeErrors["a"] = 76;
  run.mp.devices.probeErrors["b"] = 64;
  // The first message stands from 0 to 5 seconds and the second from 5 to 10, so F1 at 7 seconds
  // catches the second one. Its row, and those of the question and the field, must be the same as
  // after a single failure.
  EXPECT_TRUE(
      run.runUntilF1At("A"
                       "a\r"
                       "b\r",
                       kStart + 7));
  EXPECT_EQ(textAt(run.screen(), 16, 32, 15), " Bad file name ");
  EXPECT_EQ(textAt(run.screen(), 11, 17, 51), kQuestion);
  // One letter and 69 dots fill the 70 places: nothing of the first pathname is left in the field.
  EXPECT_EQ(textAt(run.screen(), 13, 5, 72), "[b" + std::string(69, '.') + "]");

  TableRun recovered{TableCase{}};
  recovered.mp.devices.probeErrors["a"] = 76;
  recovered.mp.devices.probeErrors["b"] = 64;
  EXPECT_TRUE(
      recovered.run("A"
                    "a\r"
                    "b\r"
                    "t.txt\r"
                    "E"));
  EXPECT_EQ(linesOf(recovered.mp.devices.files.at("t.txt")).back(), "\f");
}

TEST(FileDialogue, ExistingFileAsksToOverwriteOrRename) {
  TableRun asked{TableCase{}};
  asked.mp.devices.files["old.txt"] = "kept";
  EXPECT_FALSE(
      asked.run("A"
                "old.txt\r"
                "x\r"));  // other keys do nothing
  // The text is 63 characters wide, so it covers columns 10 to 72, the same span whose colours are
  // checked next.
  EXPECT_EQ(textAt(asked.screen(), 15, 10, 63), kOverwrite);
  EXPECT_TRUE(coloursAre(asked.screen(), 15, 10, 72, 1, 7));
  EXPECT_EQ(asked.mp.devices.files.at("old.txt"), "kept");

  for (const char* key : {"o", "O"}) {
    TableRun overwritten{TableCase{}};
    overwritten.mp.devices.files["old.txt"] = "kept";
    // The answer is a single key without Enter; the E after it already belongs to what follows the
    // writing.
    EXPECT_TRUE(overwritten.run(std::string("A"
                                            "old.txt\r") +
                                key + "E"));
    // A complete table with the default settings has 29 lines, so the count tells it from the one
    // line of old text and from a table cut short.
    EXPECT_EQ(linesOf(overwritten.mp.devices.files.at("old.txt")).size(), 29u);
  }

  for (const char* key : {"r", "R"}) {
    TableRun asking{TableCase{}};
    asking.mp.devices.files["old.txt"] = "kept";
    // The script stops right after the answer to show the screen in between: the overwrite
    // question is wiped and the pathname is asked for from an empty field, without the old name.
    EXPECT_FALSE(asking.run(std::string("A"
                                        "old.txt\r") +
                            key));
    EXPECT_EQ(trimmedRow(asking.screen(), 15), "");
    expectQuestionAsked(asking);

    TableRun renamed{TableCase{}};
    renamed.mp.devices.files["old.txt"] = "kept";
    EXPECT_TRUE(renamed.run(std::string("A"
                                        "old.txt\r") +
                            key +
                            "new.txt\r"
                            "E"));
    EXPECT_EQ(renamed.mp.devices.files.at("old.txt"), "kept");
    EXPECT_EQ(linesOf(renamed.mp.devices.files.at("new.txt")).size(), 29u);
  }
}

TEST(FileDialogue, FailureToCreateIsReportedAndAskedAgain) {
  TableRun shown{TableCase{}};
  // Only the creation is set to fail, with no probe error, so the pathname gets past the first
  // check. The failure is still reported in the same place and words as an unusable pathname.
  shown.mp.devices.createErrors["ro/t.txt"] = 70;
  EXPECT_TRUE(
      shown.runUntilF1At("A"
                         "ro/t.txt\r",
                         kStart + 4.9));
  EXPECT_EQ(textAt(shown.screen(), 16, 28, 24), " The Error Code is:  70 ");

  TableRun recovered{TableCase{}};
  recovered.mp.devices.createErrors["ro/t.txt"] = 70;
  // The message needs no key: the next pathname is taken once its time has run out.
  EXPECT_TRUE(
      recovered.run("A"
                    "ro/t.txt\r"
                    "t.txt\r"
                    "E"));
  EXPECT_EQ(recovered.mp.devices.files.count("ro/t.txt"), 0u);
  EXPECT_EQ(linesOf(recovered.mp.devices.files.at("t.txt")).size(), 29u);
}

TEST(FileDialogue, FailureToOverwriteClearsTheQuestion) {
  TableRun run{TableCase{}};
  run.mp.devices.files["old.txt"] = "kept";
  run.mp.devices.createErrors["old.txt"] = 70;
  // One second is well within the time of the message, so the emptied row 15 shows that the
  // question goes before the message comes, not together with it.
  EXPECT_TRUE(
      run.runUntilF1At("A"
                       "old.txt\r"
                       "O",
                       kStart + 1));
  EXPECT_EQ(trimmedRow(run.screen(), 15), "");
  EXPECT_EQ(textAt(run.screen(), 16, 28, 24), " The Error Code is:  70 ");
}

TEST(FileDialogue, FailureWhileWritingRemovesTheFileAndKeepsTheSettings) {
  TableRun run{TableCase{}};
  // The creation succeeds and the writing breaks off after 300 bytes, part of the way through the
  // table.
  run.mp.devices.failAfterBytes = 300;
  run.mp.devices.writeErrorNumber = 61;
  EXPECT_FALSE(
      run.run("A"
              "t.txt\r"));
  // The entry ended on row 14: the message stands two rows below.
  const std::string message = " The error code is:  61 ";
  // The small letters of "error code" tell this message from the one for a pathname or a creation,
  // which has "Error Code". It also waits for C instead of passing by itself, so this run ends for
  // want of a key.
  EXPECT_EQ(textAt(run.screen(), 16, 28, 24), message);
  EXPECT_TRUE(coloursAre(run.screen(), 16, 28, 51, 1, 7));
  EXPECT_EQ(textAt(run.screen(), 25, 34, 12), " <C>ontinue ");
  // The partial file must not be left under its name, and the platform must have been told to give
  // it up.
  EXPECT_EQ(run.mp.devices.files.count("t.txt"), 0u);
  EXPECT_EQ(run.mp.devices.abandonedFiles.count("t.txt"), 1u);

  // C brings the output menu back, and the same settings go on to the screen.
  TableRun again{TableCase{}};
  again.mp.devices.failAfterBytes = 300;
  // A run stops where its keys end, so each later stage is reached by a new run with the same
  // failure and a longer script.
  EXPECT_FALSE(
      again.run("A"
                "t.txt\r"
                "C"));
  EXPECT_EQ(textAt(again.screen(), 9, 32, 20), " Select Output Menu ");
  EXPECT_EQ(again.session.screen().scrollBandTop(), 1);
  TableRun screen{TableCase{}};
  screen.mp.devices.failAfterBytes = 300;
  EXPECT_FALSE(
      screen.run("A"
                 "t.txt\r"
                 "C"
                 "B"));
  // The reach of 5 ohms comes from the settings of the case, so seeing it here shows that they
  // outlived the failed file.
  EXPECT_EQ(textAt(screen.screen(), 8, 15, 19), "ZR1 (ohms) =   5.00");
  EXPECT_EQ(textAt(screen.screen(), 25, 34, 12), " <C>ontinue ");
}

// One step of saving a file that is made to fail, with the number that the message must then show.
struct FaultCase {
  const char* what;
  platform::FileStep step;
  int number;
};

// The steps run from the first write to the final rename, so a failure at the very last moment is
// covered too.
const FaultCase kFaults[] = {
    {"write", platform::FileStep::Write, 61},
    {"sync", platform::FileStep::Sync, 57},
    {"close", platform::FileStep::Close, 61},
    {"rename", platform::FileStep::Rename, 70},
};

TEST(FileDialogue, OverwriteReplacesTheOldFileOnlyWithACompleteTable) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.what);
    TableRun run{TableCase{}};
    run.mp.devices.files["old.txt"] = "kept";
    // The old file must survive a fault at each of these steps, which holds only if the new table
    // is built apart from it and takes its name at the end.
    run.mp.devices.fileFaults[c.step] = c.number;
    EXPECT_FALSE(
        run.run("A"
                "old.txt\r"
                "O"));
    // The question stood on row 15: the message comes two rows below it.
    EXPECT_EQ(textAt(run.screen(), 17, 28, 24),
              " The error code is:  " + std::to_string(c.number) + " ");
    EXPECT_EQ(run.mp.devices.files.at("old.txt"), "kept");
    EXPECT_EQ(run.mp.devices.abandonedFiles.count("old.txt"), 1u);

    // The same fault with no old file: no question is asked, so the message stands one row higher,
    // and nothing may appear under the new name.
    TableRun fresh{TableCase{}};
    fresh.mp.devices.fileFaults[c.step] = c.number;
    EXPECT_FALSE(
        fresh.run("A"
                  "t.txt\r"));
    EXPECT_EQ(textAt(fresh.screen(), 16, 28, 24),
              " The error code is:  " + std::to_string(c.number) + " ");
    EXPECT_EQ(fresh.mp.devices.files.count("t.txt"), 0u);
  }
}

TEST(FileDialogue, AFullDiskKeepsTheOldTableWholeAndTheSettings) {
  TableRun run{TableCase{}};
  run.mp.devices.files["old.txt"] = "an older table";
  run.mp.devices.diskSpace = 1000;  // less than the table
  EXPECT_FALSE(
      run.run("A"
              "old.txt\r"
              "O"
              "C"));
  EXPECT_EQ(run.mp.devices.files.at("old.txt"), "an older table");
  EXPECT_EQ(textAt(run.screen(), 9, 32, 20), " Select Output Menu ");

  // Room for the table: the old one is replaced by it, whole.
  TableRun roomy{TableCase{}};
  roomy.mp.devices.files["old.txt"] = "an older table";
  // The two limits lie on either side of the table's size: it does not fit in 1000 but does in
  // 2000.
  roomy.mp.devices.diskSpace = 2000;
  EXPECT_TRUE(
      roomy.run("A"
                "old.txt\r"
                "O"
                "E"));
  EXPECT_EQ(linesOf(roomy.mp.devices.files.at("old.txt")).size(), 29u);
}

TEST(FileDialogue, ADeviceIsWrittenDirectlyAndNeverRemoved) {
  TableRun run{TableCase{}};
  // Devices are kept apart from ordinary files, so the test can tell writing to the device from
  // putting a file in its place. A device counts as existing, which is why the script answers the
  // overwrite question with O.
  run.mp.devices.deviceFiles["lp"] = "";
  EXPECT_TRUE(
      run.run("A"
              "lp\r"
              "O"
              "E"));
  EXPECT_EQ(linesOf(run.mp.devices.deviceFiles.at("lp")).size(), 29u);
  EXPECT_EQ(run.mp.devices.files.count("lp"), 0u);

  // Cut short, it keeps what it was sent: nothing can take that back.
  TableRun cut{TableCase{}};
  cut.mp.devices.deviceFiles["lp"] = "";
  cut.mp.devices.failAfterBytes = 300;
  EXPECT_FALSE(
      cut.run("A"
              "lp\r"
              "O"));
  // Exactly the bytes sent before the failure. The empty list below shows that no clean-up of the
  // device was tried, unlike an ordinary file, which is given up.
  EXPECT_EQ(cut.mp.devices.deviceFiles.at("lp").size(), 300u);
  EXPECT_TRUE(cut.mp.devices.abandonedFiles.empty());
}

TEST(FileDialogue, ADirectoryIsAnIncompletePathname) {
  TableRun run{TableCase{}};
  // No probe error is set: being a directory is enough to get the text and column of error 75.
  run.mp.devices.directories.insert("tables");
  EXPECT_TRUE(
      run.runUntilF1At("A"
                       "tables\r",
                       kStart + 4.9));
  EXPECT_EQ(textAt(run.screen(), 16, 30, 21), " Incomplete pathname ");
  EXPECT_TRUE(run.mp.devices.files.empty());
}

}  // namespace
}  // namespace tvx
