/*
 * Compares the table command with the interactive program, which serves as the reference. Scripted
 * keys drive the dialog and the output menu on a memory platform, and the file they write must
 * equal the command's output byte for byte, in a file and on standard output. Other tests look for
 * known lines of the worked example and fix when the text comes in code page 437 or in UTF-8.
 * sameTables() holds each set of answers twice, as options and as keys, and the two must be
 * changed together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "cli/setting_refusals.h"
#include "cli_run.h"
#include "core/measuring_unit.h"
#include "core/setting_checks.h"
#include "platform/cp437.h"
#include "settings/session.h"
#include "settings/settings_dialog.h"
#include "support/memory_platform.h"
#include "support/temp_dir.h"
#include "tables/output_menu.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::runCli;
using U = MeasuringUnit;
using Args = std::vector<std::string>;

// The file the interactive program writes: the settings typed into the
// dialog, then the output menu's file item with a new path, then its return
// item.
std::string interactiveTableFile(U unit, const std::string& dialogKeys) {
  platform::MemoryPlatform mp;
  // The table's heading carries the date, so this run needs the same one as the command's output.
  mp.system.today = testing::kCliToday;
  Session session(mp.platform);
  session.settings.unitKind = unit;
  session.settings.unitTitle = std::string(unitTitle(unit));
  // The keys for both screens are queued at once. The dialog must use up exactly its own answers,
  // or the menu would start with the wrong key, so the two calls below must keep this order.
  mp.console.type(dialogKeys + "A" + "table.txt\r" + "E");
  SettingsDialog(session);
  OutputMenu(session);
  // Keys left over would mean that the screens asked for less than the script answers.
  EXPECT_TRUE(mp.console.scriptDone());
  return mp.devices.files.at("table.txt");
}

std::string readFile(const fs::path& path) {
  // Binary mode keeps the CR LF pairs and the form feed as they are, for the byte comparisons.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A float typed so that it reads back as the very same value.
std::string typed(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float. It
  // adds no terminator, so the string is ended at ptr.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

struct SameTable {
  U unit;
  Args settings;           // the options after the unit
  std::string dialogKeys;  // the same answers in the dialog; "@" stands for
                           // the recommended current
};

// The settings run in pairs of option and value, because dialogKeys() steps through them by two
// and a trace message reads elements 1 and 3. Later tests take rows 0 and 1 by index, so a new row
// belongs after those.
std::vector<SameTable> sameTables() {
  return {
      // The worked M1 example, in both references.
      {U::M1,
       {"--rated", "5", "--reach", "5", "--theta-z1", "75", "--current", "5", "--step", "15"},
       "5\r5\r75\r5\r15\r2"},
      {U::M1,
       {"--rated", "5", "--reach", "5", "--theta-z1", "75", "--current", "5", "--step", "15",
        "--reference", "phase-ground"},
       "5\r5\r75\r5\r15\r1"},
      // A test current above 10 A brings the caution lines.
      {U::M1,
       {"--rated", "5", "--reach", "0.2", "--theta-z1", "85", "--step", "5"},
       "5\r0.2\r85\r@\r5\r2"},
      {U::MT_M3,
       {"--rated", "5", "--reach", "5", "--theta-z1", "75", "--tau", "105", "--current", "5",
        "--step", "10"},
       "5\r5\r75\r105\r5\r10\r2"},
      {U::M4,
       {"--rated", "5", "--direction", "forward", "--reach", "5", "--offset", "0.2", "--theta-z1",
        "75", "--tau", "90", "--current", "5", "--step", "15"},
       "5\rF5\r0.2\r75\r90\r5\r15\r2"},
      // Rows under 0.1 V are left out of an M4 table without offset.
      {U::M4,
       {"--rated", "1", "--direction", "reverse", "--reach", "12.5", "--offset", "0", "--theta-z1",
        "80", "--tau", "80", "--step", "5", "--reference", "phase-ground"},
       "1\rR12.5\r0\r80\r80\r@\r5\r1"},
      {U::MOB,
       {"--rated", "5", "--reach", "2", "--theta-z1", "60", "--tau", "45.4", "--current", "8",
        "--step", "15"},
       "5\r2\r60\r45.4\r8\r15\r2"},
      {U::M1G,
       {"--rated", "1", "--reach", "2", "--theta-z1", "75", "--theta-z0", "70", "--k0", "3.2",
        "--step", "10"},
       "1\r2\r75\r70\r3.2\r@\r10\r"},
      {U::MTG_M3G,
       {"--rated", "5", "--reach", "4", "--theta-z1", "80", "--theta-z0", "70", "--k0", "3.44",
        "--tau", "120", "--step", "5"},
       "5\r4\r80\r70\r3.44\r120\r@\r5\r"},
      {U::M4G,
       {"--rated", "5", "--direction", "reverse", "--reach", "4", "--theta-z1", "75", "--theta-z0",
        "60", "--k0", "2", "--tau", "95", "--current", "3", "--step", "15"},
       "5\rR4\r75\r60\r2\r95\r3\r15\r"},
  };
}

// The dialog keys with the recommended current filled in.
std::string dialogKeys(const SameTable& c) {
  std::string keys = c.dialogKeys;
  const auto at = keys.find('@');
  // Rows without the mark type their current themselves and are used as they stand.
  if (at == std::string::npos) return keys;
  core::SettingTexts texts;
  // The step and the reference are passed over, since Range does without them. The current needs
  // no branch because the rows with "@" leave --current out, which is also why the command falls
  // back to the recommended one.
  for (std::size_t i = 0; i + 1 < c.settings.size(); i += 2) {
    const std::string& o = c.settings[i];
    const std::string& v = c.settings[i + 1];
    if (o == "--rated") texts.rated = v;
    if (o == "--direction") texts.direction = v;
    if (o == "--reach") texts.reach = v;
    if (o == "--offset") texts.offset = v;
    if (o == "--theta-z1") texts.thetaZ1 = v;
    if (o == "--theta-z0") texts.thetaZ0 = v;
    if (o == "--k0") texts.k0 = v;
    if (o == "--tau") texts.tau = v;
  }
  const auto checked = cli::settingsFromOptions(c.unit, texts, core::Command::Range);
  // The unrounded value is typed, so the dialog works with the same float that the command fills
  // in for the missing --current.
  return keys.replace(at, 1, typed(checked.recommended.value().amps));
}

class TableCommand : public ::testing::Test {
 protected:
  Args tableArgs(const SameTable& c, const Args& extra) const {
    Args args{"table", std::string(core::menuName(c.unit))};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // Has to stay above dir_, which is bound to its path: members are initialized in the order they
  // are declared.
  const tvx::testing::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

TEST_F(TableCommand, TextIsByteForByteTheFileTheInteractiveProgramWrites) {
  for (const SameTable& c : sameTables()) {
    SCOPED_TRACE(std::string(core::menuName(c.unit)) + " " + c.settings[1] + " " + c.settings[3]);
    const std::string interactive = interactiveTableFile(c.unit, dialogKeys(c));
    // Makes sure that the dialog and the menu produced a real table before it is used as the
    // standard.
    ASSERT_GT(interactive.size(), 500u);

    const fs::path target = dir_ / "m.txt";
    const auto toFile = runCli(tableArgs(c, {"-o", target.string()}));
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(target), interactive);

    const auto toStandardOutput = runCli(tableArgs(c, {}));
    EXPECT_EQ(toStandardOutput.status, 0);
    EXPECT_EQ(toStandardOutput.out, interactive);
  }
}

TEST_F(TableCommand, TheTextsOfTheTableShowTheWorkedExample) {
  const auto result = runCli(tableArgs(sameTables()[0], {}));
  ASSERT_EQ(result.status, 0);
  const std::string& text = result.out;
  // The first line has 66 characters: 14 spaces, 26 of title, 14 spaces, 10 of date and the CR LF.
  EXPECT_EQ(text.substr(0, 66), std::string(14, ' ') + "**  TVX M1 phase units  **" +
                                    std::string(14, ' ') + "12-22-2026\r\n");
  EXPECT_NE(
      text.find("\r\n" + std::string(15, ' ') + "+75.0        50.00        47.22 -  52.19\r\n"),
      std::string::npos);
  // The text ends with a form feed followed by a last CR LF.
  EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
}

TEST_F(TableCommand, Utf8EncodingGivesTheSameTextInUnicode) {
  const SameTable c = sameTables()[1];  // phase-ground: alpha, beta, phi in the headings
  const auto cp437 = runCli(tableArgs(c, {}));
  const auto utf8 = runCli(tableArgs(c, {"--encoding", "utf-8"}));
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(utf8.out, platform::printTextToUtf8(cp437.out));
  // These strings are spelled out so that the converter is not checked against itself alone. Beta
  // is expected as U+00DF, the sharp s, because code page 437 has one character for both letters.
  for (const char* letter : {"\u03B1 = phase angle meter reading [+ = V[\u03C6G] leads I]",
                             "\u00DF = R-X diagram angle = \u03B1 + 30\u00B0", "\u2500\u2500"}) {
    EXPECT_NE(utf8.out.find(letter), std::string::npos) << letter;
  }
  // The form feed must come through the conversion unchanged, on a line of its own.
  EXPECT_NE(utf8.out.find("\r\n\f\r\n"), std::string::npos);
  // Naming cp437 gives the same bytes as leaving the option out, when the output is not a UTF-8
  // terminal.
  EXPECT_EQ(runCli(tableArgs(c, {"--encoding", "cp437"})).out, cp437.out);
}

TEST_F(TableCommand, AUtf8TerminalGetsUtf8UnlessTheEncodingOrAFileSaysOtherwise) {
  const SameTable c = sameTables()[1];
  const std::string cp437 = runCli(tableArgs(c, {})).out;
  const std::string utf8 = platform::printTextToUtf8(cp437);
  // If the two texts were alike, the cases below could not tell which encoding was used.
  ASSERT_NE(cp437, utf8);
  const fs::path file = dir_ / "t.txt";
  struct Case {
    Args extra;
    bool utf8Terminal;
    bool toFile;
    // Refers to one of the two strings above, which outlive the table.
    const std::string& expected;
  };
  // On a UTF-8 terminal "-o -" counts as the terminal, while a named file still gets code page 437
  // unless --encoding asks for UTF-8.
  const Case cases[] = {
      {{}, true, false, utf8},
      {{"-o", "-"}, true, false, utf8},
      {{"--encoding", "cp437"}, true, false, cp437},
      {{"-o", file.string()}, true, true, cp437},
      {{"-o", file.string(), "--encoding", "utf-8"}, true, true, utf8},
      {{}, false, false, cp437},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.extra) +
                 (k.utf8Terminal ? " on a UTF-8 terminal" : ""));
    // Without this, the second case that writes the file could read what the first one left there.
    fs::remove(file);
    const auto result = runCli(tableArgs(c, k.extra), k.utf8Terminal);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(k.toFile ? readFile(file) : result.out, k.expected);
  }
}

}  // namespace
}  // namespace tvx
