/*
 * Types answers into the settings dialog and checks how each entry is refused, accepted, shown and
 * stored. A case first gives the answers that lead to its question, then the entry under test.
 * DialogRun.run returns false when the keys run out, so the dialog is left at the waiting
 * question, where the tests read the screen, the cursor, the beeps and the stored field. Two kinds
 * of entry are told apart: echoed ones, which are rounded, shown again and erased with 0xFF cells,
 * and plain ones, which stay as typed and are erased with blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_run.h"
#include "support/screen_text.h"

namespace tvx {
namespace {

using testing::DialogRun;
using testing::textAt;
using U = MeasuringUnit;

// Where the cursor waits when the keys have run out.
struct Waiting {
  int row;
  int column;
};

Waiting cursorOf(const DialogRun& d) { return {d.screen().cursorRow(), d.screen().cursorColumn()}; }

// Compares character codes only, not colours, so an 0xFF eraser cell and a blank count as
// different although they may look alike.
bool cellsAre(const DialogRun& d, int row, int column, int count, std::uint8_t ch) {
  for (int c = column; c < column + count; ++c) {
    if (d.screen().cell(row, c).ch != ch) return false;
  }
  return true;
}

struct Refusal {
  const char* name;
  U unit;
  // RETURN ends a typed entry, while the direction letters F and R are single keys without one. In
  // "5\rF5\r" the answers are rated current 5, direction F and reach 5.
  const char* before;  // answers up to the question
  const char* refused;
  int row;
  int column;
  // A pointer to member lets one loop check a different setting in each case.
  float UnitSettings::*field;
};

// Lies outside the accepted values of the fields tested, so finding it after a refusal proves that
// nothing was stored.
constexpr float kUnset = -1;

TEST(SettingsDialogEntries, RefusedEchoedEntryIsErasedWithAFieldEraser) {
  // The reach limit depends on the rated current: 60 is too much on 5 A, while 250 is still
  // accepted on 1 A. Several entries would pass if they were rounded first, such as 0.0099 to
  // 0.01, 44.6 to 45 and 90.4 to 90, so the range has to be checked on the typed value.
  const Refusal cases[] = {
      {"reach above 50 on 5 A", U::M1, "5\r", "60", 7, 23, &UnitSettings::reach},
      {"empty reach is 0", U::M1, "5\r", "", 7, 23, &UnitSettings::reach},
      {"negative reach", U::M1, "1\r", "-5", 7, 23, &UnitSettings::reach},
      {"huge reach", U::M1, "1\r", "1e30", 7, 23, &UnitSettings::reach},
      {"reach below 0.01", U::M1G, "1\r", "0.0099", 7, 23, &UnitSettings::reach},
      {"reverse reach", U::M4, "5\rR", "50.01", 8, 44, &UnitSettings::reach},
      {"forward reach", U::M4G, "1\rF", "250.01", 9, 45, &UnitSettings::reach},
      {"offset", U::M4, "5\rF5\r", "0.41", 10, 62, &UnitSettings::offsetFraction},
      {"thetaZ1 checked before rounding", U::M1, "5\r1.5\r", "44.6", 9, 63, &UnitSettings::thetaZ1},
      {"thetaZ0", U::M1G, "5\r2\r45\r", "90.4", 10, 59, &UnitSettings::thetaZ0},
      {"k0", U::M1G, "5\r2\r45\r45\r", "7.01", 12, 44, &UnitSettings::k0},
      {"MOB tau", U::MOB, "5\r1.5\r85\r", "29.4", 11, 52, &UnitSettings::tau},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    d.session.settings.*c.field = kUnset;
    // False is the expected result: after the refusal the question waits again and the script has
    // no more keys.
    EXPECT_FALSE(d.run(std::string(c.before) + c.refused + "\r")) << c.name;
    EXPECT_EQ(d.beeps(), 1) << c.name;
    EXPECT_TRUE(cellsAre(d, c.row, c.column, 9, 0xFF)) << c.name;
    // The blanks on both sides show that the eraser covers exactly nine cells.
    EXPECT_EQ(d.screen().cell(c.row, c.column - 1).ch, ' ') << c.name;
    EXPECT_EQ(d.screen().cell(c.row, c.column + 9).ch, ' ') << c.name;
    const Waiting w = cursorOf(d);
    EXPECT_EQ(w.row, c.row) << c.name;
    EXPECT_EQ(w.column, c.column) << c.name;
    EXPECT_EQ(d.session.settings.*c.field, kUnset) << c.name;
  }
}

struct PlainRefusal {
  const char* name;
  U unit;
  const char* before;
  const char* refused;
  int row;
  int column;
  // Cells blanked after a refusal; unlike the nine of echoed entries, the number differs between
  // questions.
  int width;
  float UnitSettings::*field;
};

TEST(SettingsDialogEntries, RefusedPlainEntryIsBlankedOverItsEraseWidth) {
  // The angle step needs six answers before it, so a new or reordered question in the dialog would
  // make this case test a different entry. The same holds for the other key strings here.
  const PlainRefusal cases[] = {
      {"rated current", U::M1, "", "2", 5, 54, 3, &UnitSettings::ratedCurrent},
      {"MT/M3 tau", U::MT_M3, "5\r1.5\r85\r", "100", 11, 52, 5, &UnitSettings::tau},
      {"MTG/M3G tau", U::MTG_M3G, "5\r2\r45\r45\r1\r", "95", 14, 52, 5, &UnitSettings::tau},
      {"M4 tau", U::M4, "5\rR5\r0.2\r85\r", "85", 13, 52, 5, &UnitSettings::tau},
      {"test current below", U::M1, "5\r1.5\r85\r", "4.8", 15, 37, 7, &UnitSettings::testCurrent},
      {"test current above", U::M1, "5\r1.5\r85\r", "10.2", 15, 37, 7, &UnitSettings::testCurrent},
      {"angle step", U::M1G, "5\r2\r45\r45\r1\r10\r", "7", 21, 58, 4, &UnitSettings::alphaStep},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    d.session.settings.*c.field = kUnset;
    EXPECT_FALSE(d.run(std::string(c.before) + c.refused + "\r")) << c.name;
    EXPECT_EQ(d.beeps(), 1) << c.name;
    EXPECT_TRUE(cellsAre(d, c.row, c.column, c.width, ' ')) << c.name;
    const Waiting w = cursorOf(d);
    EXPECT_EQ(w.row, c.row) << c.name;
    EXPECT_EQ(w.column, c.column) << c.name;
    EXPECT_EQ(d.session.settings.*c.field, kUnset) << c.name;
  }
}

TEST(SettingsDialogEntries, RefusedTextLongerThanTheEraseWidthStaysBeyondIt) {
  DialogRun d(U::M1);
  EXPECT_FALSE(d.run("1000\r"));
  // The text fills columns 54 to 57 and only three cells are blanked, so the last 0 remains in
  // column 57.
  EXPECT_EQ(textAt(d.screen(), 5, 54, 4), "   0");
  EXPECT_EQ(d.beeps(), 1);
}

TEST(SettingsDialogEntries, TextThatIsNoNumberIsReadAgainWithoutABeep) {
  DialogRun d(U::M1);
  EXPECT_FALSE(d.run("5\rabc\r"));
  EXPECT_EQ(d.beeps(), 0);
  // The message goes to the row below the question, and the cursor returns to the start of the
  // entry on row 7.
  EXPECT_EQ(testing::trimmedRow(d.screen(), 8), "Redo from start");
  EXPECT_EQ(d.screen().cursorRow(), 7);
  EXPECT_EQ(d.screen().cursorColumn(), 23);

  DialogRun answered(U::M1);
  EXPECT_FALSE(answered.run("5\rabc\r1.5\r"));
  EXPECT_EQ(answered.beeps(), 0);
  EXPECT_EQ(textAt(answered.screen(), 7, 23, 5), " 1.50");
  EXPECT_FLOAT_EQ(answered.session.settings.reach, 1.5f);
  // An accepted answer also removes the message, so the row between the two questions is empty
  // again.
  EXPECT_EQ(testing::trimmedRow(answered.screen(), 8), "");
  EXPECT_EQ(answered.rowOf("Positive Sequence Reach Angle"), 9);
}

TEST(SettingsDialogEntries, EntryAfterARefusalIsReadOnTheSameRow) {
  DialogRun d(U::M1);
  EXPECT_FALSE(d.run("2\r5\r60\r7.126\r"));
  // One beep for the rated current 2 and one for the reach 60; the answers 5 and 7.126 are
  // accepted silently.
  EXPECT_EQ(d.beeps(), 2);
  EXPECT_EQ(textAt(d.screen(), 5, 54, 3), "5  ");
  EXPECT_EQ(textAt(d.screen(), 7, 15, 13), "Reach =  7.13");
  EXPECT_EQ(d.session.settings.ratedCurrent, 5.0f);
  // The stored value is the rounded one that is shown, not the 7.126 typed.
  EXPECT_NEAR(d.session.settings.reach, 7.13f, 1e-6f);
  EXPECT_EQ(d.rowOf("Positive Sequence Reach Angle"), 9);
}

struct Echo {
  const char* name;
  U unit;
  const char* before;
  const char* typed;
  int row;
  int column;
  const char* shown;
  float UnitSettings::*field;
  float stored;
};

TEST(SettingsDialogEntries, AcceptedEchoedEntryIsShownAgainRounded) {
  // A value too wide for its mask is accepted all the same: 120 appears as %120.00 for M1 but as
  // 120.00 for M4, whose reach has room for three digits. 249.996 rounds up to the limit and is
  // stored as 250.
  const Echo cases[] = {
      {"reach", U::M1, "5\r", "7.126", 7, 23, " 7.13", &UnitSettings::reach, 7.13f},
      {"small reach", U::M1, "5\r", "0.0149", 7, 23, " 0.01", &UnitSettings::reach, 0.01f},
      {"M1 reach too wide for its mask", U::M1, "1\r", "120", 7, 23, "%120.00",
       &UnitSettings::reach, 120},
      {"largest reach", U::M1, "1\r", "249.996", 7, 23, "%250.00", &UnitSettings::reach, 250},
      {"M4 reach", U::M4, "1\rF", "120", 9, 45, "120.00", &UnitSettings::reach, 120},
      {"offset", U::M4, "5\rR5\r", "0", 9, 62, "0.00", &UnitSettings::offsetFraction, 0},
      {"thetaZ1", U::M1, "5\r1.5\r", "89.6", 9, 63, "90", &UnitSettings::thetaZ1, 90},
      {"thetaZ0", U::M4G, "5\rR2\r45\r", "45.4", 11, 59, "45", &UnitSettings::thetaZ0, 45},
      {"k0", U::MTG_M3G, "5\r2\r45\r45\r", "3.44", 12, 44, "3.4", &UnitSettings::k0, 3.4f},
      {"MOB tau", U::MOB, "5\r1.5\r85\r", "45.4", 11, 52, " 45", &UnitSettings::tau, 45},
  };
  for (const auto& c : cases) {
    DialogRun d(c.unit);
    EXPECT_FALSE(d.run(std::string(c.before) + c.typed + "\r")) << c.name;
    EXPECT_EQ(d.beeps(), 0) << c.name;
    const std::string shown = c.shown;
    EXPECT_EQ(textAt(d.screen(), c.row, c.column, static_cast<int>(shown.size())), shown) << c.name;
    // What the typed text left beyond the shown value is erased.
    const int rest = 9 - static_cast<int>(shown.size());
    // With " 7.13" five of the nine cells are used and four must hold 0xFF. The test on rest
    // covers a shown text that fills the whole field.
    EXPECT_TRUE(rest <= 0 ||
                cellsAre(d, c.row, c.column + static_cast<int>(shown.size()), rest, 0xFF))
        << c.name;
    EXPECT_NEAR(d.session.settings.*c.field, c.stored, 1e-5f) << c.name;
    // The next question is asked below.
    EXPECT_GT(d.screen().cursorRow(), c.row) << c.name;
  }
}

TEST(SettingsDialogEntries, AcceptedPlainEntryStaysAsTyped) {
  DialogRun d(U::MTG_M3G);
  EXPECT_FALSE(d.run("5\r2\r45\r45\r1\r100\r120\r"));
  // The beep belongs to 100, which is refused; 120 is then typed over the blanked cells and leaves
  // two of the five empty.
  EXPECT_EQ(d.beeps(), 1);
  EXPECT_EQ(textAt(d.screen(), 14, 52, 5), "120  ");
  EXPECT_EQ(d.session.settings.tau, 120.0f);

  // The test current is stored unrounded, within one percent of the ends.
  for (const char* it : {"4.87", "10.05"}) {
    DialogRun m1(U::M1);
    EXPECT_FALSE(m1.run(std::string("5\r1.5\r85\r") + it + "\r"));
    EXPECT_EQ(m1.beeps(), 0) << it;
    EXPECT_EQ(textAt(m1.screen(), 15, 37, static_cast<int>(std::string(it).size())), it);
    // An exact comparison works because the entry is stored without rounding; 10.05 cut to one
    // decimal would fail here.
    EXPECT_EQ(m1.session.settings.testCurrent, std::stof(it)) << it;
    EXPECT_EQ(m1.rowOf("Reach pull-back = "), 16) << it;
  }
}

TEST(SettingsDialogEntries, KeyChoicesIgnoreOtherKeys) {
  DialogRun m4(U::M4);
  m4.mp.console.type("5\r");
  // A scan code cannot be written in the key string, so it is queued here, between the rated
  // current and the keys that run() adds.
  m4.mp.console.press(platform::Key::scan(72));
  EXPECT_FALSE(m4.run("x\r"));
  EXPECT_EQ(m4.rowOf("Reach in"), 0);
  EXPECT_EQ(m4.beeps(), 0);

  DialogRun m1(U::M1);
  // Ends at the last question with x and RETURN ignored. The second run below types the same keys
  // plus a 1, which answers it and lets the dialog finish.
  EXPECT_FALSE(m1.run("5\r1.5\r85\r10\r5\r0x\r"));
  EXPECT_EQ(m1.beeps(), 0);
  EXPECT_FALSE(m1.screen().cursorVisible());

  DialogRun m1Answered(U::M1);
  EXPECT_TRUE(m1Answered.run("5\r1.5\r85\r10\r5\r0x\r1"));
  EXPECT_EQ(m1Answered.session.settings.angleReference, AngleReference::PhaseToGround);
}

}  // namespace
}  // namespace tvx
