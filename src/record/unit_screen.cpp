#include "record/unit_screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/blanks.h"
#include "core/number_format.h"
#include "core/value_texts.h"
#include "platform/shown_name.h"
#include "record/record_diagram.h"
#include "record/screen_text.h"
#include "record/test_rows.h"
#include "screen/screen_helpers.h"

namespace tvx::record {

namespace {

using platform::Key;
namespace keys = platform::keys;
using core::Verdict;

// These six rows fill the space between row 1 and the table, which starts at row 8; one more line
// here means moving the table and what stands below it.
constexpr int kIdentityRow = 2;
constexpr int kUnitRow = 3;
constexpr int kSettingsRow = 4;
constexpr int kDerivedRow = 5;
constexpr int kStepRow = 6;
constexpr int kHeadingRow = 7;

constexpr char kKeysText[] =
    " \x18\x19 PgUp PgDn Home End: row  RETURN: store  Del: clear  F2: diagram  Esc: units";

std::string plain(float value) { return withoutBlanks(formatPlain(value), " "); }

// A text already wider than the column comes back whole, so a caller that must keep to a width
// shortens it first, as drawRow does with the measured value.
std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string settingsLine(const UnitSettings& s) {
  const MeasuringUnit unit = s.unitKind;
  std::string line = "Rated " + plain(s.ratedCurrent) + " A  Reach " +
                     core::shownMask(s.reach, "###.##") + " ohms";
  if (hasReachDirection(unit)) line += " " + s.directionText;
  if (unit == MeasuringUnit::M4)
    line += "  Offset " + core::shownMask(s.offsetFraction * s.reach, "###.##") + " ohms";
  line += "  \xE9Z1 " + plain(s.thetaZ1) + "\xF8";
  if (isGroundUnit(unit)) line += "  \xE9Z0 " + plain(s.thetaZ0) + "\xF8  K0 " + plain(s.k0);
  line += "  \xE7 " + plain(s.tau) + "\xF8";
  return line;
}

std::string derivedLine(const UnitSettings& s) {
  return "Effective reach " + core::shownMask(s.effectiveReach, "###.##") + " ohms  Test current " +
         plain(s.testCurrent) + " A  Pull-back " + core::shownMask(100.0f * s.pullBack, "##.##") +
         " %";
}

// A ground unit is always read against V[phi-G]; the diagram angle differs
// from alpha only where a phase unit is read that way.
// `brief` leaves out "read", where the line must hold more.
std::string stepLine(const UnitSettings& s, bool brief = false) {
  const bool beta = s.angleReference == AngleReference::PhaseToGround;
  const bool toGround = beta || isGroundUnit(s.unitKind);
  return "Step " + plain(s.alphaStep) + "\xF8  \xE0 " + (brief ? "against " : "read against ") +
         (toGround ? "V[\xEDG]" : "V[\xED\xED]") + (beta ? ", \xE1 = \xE0 + 30" : "");
}

std::string countsText(const core::Counts& c) {
  std::string text = ", " + std::to_string(c.passed) + " passed, " + std::to_string(c.failed) +
                     " failed, " + std::to_string(c.notTested) + " not tested";
  if (c.notTestable > 0) text += ", " + std::to_string(c.notTestable) + " not testable";
  return text;
}

// The unit's name, verdict and counts, then where they are saved: a long
// name is shortened, and the file name goes first, so the verdict and the
// counts are always whole.
std::string countsLine(const std::string& name, const std::string& verdict, const core::Counts& c,
                       const std::string& file) {
  constexpr std::size_t kWidth = 80;
  constexpr std::size_t kShortestFileText = 10;  // "   in " and a little of the name
  const std::string counts = ": " + verdict + countsText(c);
  const std::size_t room = kWidth > counts.size() ? kWidth - counts.size() : 0;
  const std::string line = shortened(name, room) + counts;
  const std::string where = "   in " + file;
  if (line.size() + where.size() <= kWidth) return line + where;
  if (line.size() + kShortestFileText > kWidth) return line;
  return line + shortened(where, kWidth - line.size());
}

// Up to two rows of 78 characters, broken at blanks.
std::vector<std::string> messageLines(const std::string& text) {
  constexpr std::size_t kWidth = 78;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < 2) {
    std::size_t end = std::min(text.size(), start + kWidth);
    if (end < text.size()) {
      // The search starts at the character just after a full row, so a word that ends exactly at
      // column 78 stays whole. A word longer than the row has no blank past the start and is cut
      // at 78.
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    }
    lines.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  return lines;
}

std::string deviationText(const core::RowResult& row) {
  if (!row.deviationPercent) return "";
  return formatMask(static_cast<float>(*row.deviationPercent), "+###.#") + " %";
}

std::string rangeText(const core::RowTexts& shown) {
  return rightAligned(shown.low, 6) + " - " + rightAligned(shown.high, 6);
}

// Black on green for a pass and white on red for a fail; in the monochrome
// profile a fail is in reverse video, a pass as the row around it.
std::pair<int, int> verdictColours(const DisplayProfile& profile, Verdict verdict,
                                   std::pair<int, int> row) {
  if (profile.monochrome()) {
    return verdict == Verdict::Fail ? std::pair{row.second, row.first} : row;
  }
  if (verdict == Verdict::Pass) return {0, 10};
  if (verdict == Verdict::Fail) return {15, 4};
  return row;
}

// A unit's verdict as a row's: an INCOMPLETE one white on brown (in the
// monochrome profile as the line around it).
std::pair<int, int> outcomeColours(const DisplayProfile& profile, core::Outcome outcome,
                                   std::pair<int, int> line) {
  switch (outcome) {
    case core::Outcome::Pass:
      return verdictColours(profile, Verdict::Pass, line);
    case core::Outcome::Fail:
      return verdictColours(profile, Verdict::Fail, line);
    case core::Outcome::Incomplete:
      break;
  }
  return profile.monochrome() ? line : std::pair{15, 6};
}

// The verdict column has 14 characters: a tested row the plan does not
// require shows its verdict and "not req.".
std::string shownVerdict(const core::RowResult& r) {
  const bool judged = r.verdict == Verdict::Pass || r.verdict == Verdict::Fail;
  if (judged && !r.sheet.required) return std::string(core::verdictWords(r.verdict));
  return core::rowVerdictText(r.sheet, r.verdict);
}

class UnitPage {
 public:
  UnitPage(Session& session, const core::TestPlan& plan, Recording& recording, int unit,
           const std::string& resultsName)
      : session_(session),
        plan_(plan),
        recording_(recording),
        unit_(unit),
        resultsName_(resultsName),
        loops_(pageLoops(*recording.unit(unit).unit)) {
    // The first loop with a row still to test.
    const int first = nextUntestedRow(rows(), -1);
    for (std::size_t i = 0; first >= 0 && i < loops_.size(); ++i)
      if (rows().rows[first].sheet.loop == loops_[i]) loop_ = static_cast<int>(i);
    showLoop();
    if (first >= 0) row_ = positionOf(first);
  }

  void run() {
    drawFixed();
    for (;;) {
      drawChanging();
      const Key key = session_.console().waitKey();
      if (key.extended) {
        if (key.code == keys::kF2) {
          ShowMeasuredDiagram(session_, rows());
          drawFixed();
        } else if (key.code == keys::kDelete) {
          clearRow();
        } else if (isMove(key.code)) {
          // Typed text is stored first, as a spreadsheet takes a cell left
          // with the arrows; refused, it stays with its message and the
          // cursor stays on its row.
          if (field_.empty()) {
            if (move(key.code)) message_.clear();
          } else if (storeTyped()) {
            move(key.code);
          }
        }
      } else if (key.code == keys::kEscape) {
        if (field_.empty()) break;
        field_.clear();
      } else if (key.code == keys::kReturn) {
        store();
      } else if (key.code == keys::kTab) {
        nextLoop();
      } else if (field_.empty() && current().sheet.test == core::RowTest::Shot &&
                 (key.upper().is('Y') || key.upper().is('N'))) {
        field_ = key.upper().is('Y') ? "yes" : "no";
        store();
      } else if (key.code == keys::kBackspace) {
        if (!field_.empty()) field_.pop_back();
      } else if (key.code >= 32 && key.code != 127 && key.code != 255) {
        if (field_.size() < entryLength(current().sheet, kEntryLength)) {
          field_ += static_cast<char>(key.code);
        } else {
          session_.io.system.beep();
        }
      }
    }
    session_.normalColours();
    session_.screen().showCursor(true);
    session_.screen().clear();
  }

 private:
  const core::UnitResult& rows() const { return recording_.unit(unit_); }
  // The page shows one loop's rows; row_ counts among them.
  int rowCount() const { return static_cast<int>(visible_.size()); }
  int indexOf(int position) const { return visible_[position]; }
  const core::RowResult& current() const { return rows().rows[indexOf(row_)]; }
  int positionOf(int index) const {
    const auto at = std::find(visible_.begin(), visible_.end(), index);
    return at == visible_.end() ? 0 : static_cast<int>(at - visible_.begin());
  }
  static bool toTest(const core::RowResult& r) {
    return r.verdict == Verdict::NotTested && r.sheet.required;
  }
  void showLoop() {
    visible_ = loopRows(rows(), loops_[loop_]);
    row_ = 0;
    top_ = 0;
    for (int i = 0; i < rowCount(); ++i) {
      if (toTest(rows().rows[indexOf(i)])) {
        row_ = i;
        break;
      }
    }
  }
  void nextLoop() {
    if (loops_.size() < 2) return;
    loop_ = (loop_ + 1) % static_cast<int>(loops_.size());
    showLoop();
    field_.clear();
    message_ = "loop " + loops_[loop_];
    warning_ = false;
  }
  // The next required row of the loop still to test after the current one, looking
  // on to the end and then from the top; the current one when none is.
  int nextUntestedPosition() const {
    for (int step = 1; step <= rowCount(); ++step) {
      const int at = (row_ + step) % rowCount();
      if (toTest(rows().rows[indexOf(at)])) return at;
    }
    return row_;
  }
  // Where a unit has loops: which one the page shows, and the unit's own
  // counts beside the step (the counts line gives the loop's).
  std::string loopLine() const {
    const UnitSettings& s = rows().unit->checked.settings;
    return "Unit: " + screenText(rows().unit->name) + "   Loop " + loops_[loop_] +
           " (Tab: next loop)   " + std::string(unitTitle(s.unitKind));
  }
  // The unit's counts stay whole: where the step's words leave them too
  // little of the row, the step is told in fewer.
  std::string unitCountsLine() const {
    const core::Counts& c = rows().counts;
    const std::string counts = "   unit " + std::string(core::outcomeWords(rows().verdict)) + ": " +
                               std::to_string(c.passed) + " passed, " + std::to_string(c.failed) +
                               " failed, " + std::to_string(c.notTested) + " not tested";
    const UnitSettings& s = rows().unit->checked.settings;
    const std::string step = stepLine(s);
    return (step.size() + counts.size() <= 80 ? step : stepLine(s, true)) + counts;
  }
  std::pair<int, int> normal() const {
    return {session_.profile.foreground, session_.profile.background};
  }
  std::pair<int, int> panel() const {
    return {session_.profile.panelForeground, DisplayProfile::panelBackground};
  }

  void put(int row, int column, const std::string& text, std::pair<int, int> colours) {
    auto& screen = session_.screen();
    screen.setColors(colours.first, colours.second);
    screen.locate(row, column);
    screen.write(text);
  }
  void putLine(int row, const std::string& text, std::pair<int, int> colours) {
    put(row, 1, fitted(text, 80), colours);
  }

  void drawFixed() {
    auto& screen = session_.screen();
    session_.normalColours();
    screen.clear();
    HeaderBar(session_);
    const core::RelayIdentity& relay = plan_.relay;
    const UnitSettings& s = rows().unit->checked.settings;
    putLine(kIdentityRow,
            screenText(relay.station + ", " + relay.bay + "   " + relay.model + " " + relay.serial +
                       ", setting group " + relay.settingGroup),
            normal());
    putLine(kUnitRow,
            "Unit: " + screenText(rows().unit->name) + "   " + std::string(unitTitle(s.unitKind)),
            normal());
    putLine(kSettingsRow, settingsLine(s), normal());
    putLine(kDerivedRow, derivedLine(s), normal());
    putLine(kStepRow, stepLine(s), normal());
    std::string heading = fitted("", 80);
    auto place = [&](int column, std::string_view text) {
      // Over the blanks already there, so the heading keeps its width.
      for (std::size_t i = 0; i < text.size(); ++i)
        heading.at(static_cast<std::size_t>(column - 1) + i) = text[i];
    };
    place(kAlphaColumn + 5, "\xE0");
    if (s.angleReference == AngleReference::PhaseToGround) place(kBetaColumn + 5, "\xE1");
    place(kNominalColumn - 1, "nominal");
    place(kRangeColumn + 4, "range (V)");
    place(kMeasuredColumn, "measured");
    place(kDeviationColumn, "deviation");
    place(kVerdictColumn, "verdict");
    putLine(kHeadingRow, heading, normal());
    put(kKeysRow, 1, fitted(kKeysText, 80), panel());
  }

  void drawRow(int screenRow, int index) {
    if (index >= rowCount()) {
      putLine(screenRow, "", normal());
      return;
    }
    const core::RowResult& r = rows().rows[indexOf(index)];
    const core::RowTexts& shown = r.sheet.shown;
    const bool current = index == row_;
    const std::pair<int, int> base = current ? panel() : normal();
    std::string line = fitted("", 80);
    auto place = [&](int column, const std::string& text) {
      // Over the blanks there; what runs past the end lengthens the line.
      const auto at = static_cast<std::size_t>(column - 1);
      const std::size_t fits = std::min(text.size(), line.size() - at);
      std::copy_n(text.begin(), fits, line.begin() + static_cast<std::ptrdiff_t>(at));
      line.append(text, fits);
    };
    if (current) place(kMarkerColumn, "\x10");
    place(kAlphaColumn, rightAligned(shown.alpha, 6));
    if (shown.beta) place(kBetaColumn, rightAligned(*shown.beta, 6));
    if (r.sheet.test == core::RowTest::Reading) {
      place(kNominalColumn, rightAligned(shown.nominal, 6));
      place(kRangeColumn, rangeText(shown));
    } else {
      const ShotColumns shot = shotColumns(r.sheet);
      place(kNominalColumn - 3, rightAligned(shot.nominal, 9));
      place(kRangeColumn, shot.range);
    }
    // A value from a file edited by hand may be longer than can be typed.
    place(kMeasuredColumn, rightAligned(shortened(r.measured.text, kEntryLength), kEntryLength));
    place(kDeviationColumn, deviationText(r));
    put(screenRow, 1, line.substr(0, kVerdictColumn - 1), base);
    const std::string words = shownVerdict(r);
    const bool judged = r.verdict == Verdict::Pass || r.verdict == Verdict::Fail;
    const std::string after = judged && !r.sheet.required ? " not req." : "";
    put(screenRow, kVerdictColumn, words, verdictColours(session_.profile, r.verdict, base));
    put(screenRow, kVerdictColumn + static_cast<int>(words.size()),
        fitted(after, 80 - kVerdictColumn + 1 - words.size()), base);
  }

  void drawChanging() {
    top_ = std::clamp(top_, std::max(0, row_ - kTableRows + 1), row_);
    for (int i = 0; i < kTableRows; ++i) drawRow(kFirstTableRow + i, top_ + i);
    const std::vector<std::string> message = messageLines(message_);
    for (int i = 0; i < 2; ++i) {
      putLine(kMessageRow + i, "", normal());
      if (i < static_cast<int>(message.size()))
        put(kMessageRow + i, 1, " " + message[i] + " ", warning_ ? panel() : normal());
    }
    const std::string prompt = entryPrompt(current());
    putLine(kEntryRow, prompt + field_, normal());
    // A unit with loops: the loop's verdict and counts on the counts line,
    // the unit's beside the step.
    const bool loops = loops_.size() > 1;
    if (loops) {
      putLine(kUnitRow, loopLine(), normal());
      putLine(kStepRow, unitCountsLine(), normal());
    }
    const core::Counts shownCounts = loops ? rowCounts(rows(), visible_) : rows().counts;
    const core::Outcome outcome = loops ? core::outcomeOf(shownCounts) : rows().verdict;
    const std::string name =
        screenText(rows().unit->name) + (loops ? " " + loops_[loop_] : std::string());
    const std::string verdict(core::outcomeWords(outcome));
    const std::string counts =
        countsLine(name, verdict, shownCounts, screenText(platform::shownName(resultsName_)));
    putLine(kCountsRow, counts, normal());
    // The verdict stands after the name, which may have been shortened.
    const std::size_t at = counts.find(": " + verdict + ", ");
    if (at != std::string::npos)
      put(kCountsRow, static_cast<int>(at) + 3, verdict,
          outcomeColours(session_.profile, outcome, normal()));
    session_.normalColours();
    auto& screen = session_.screen();
    screen.locate(kEntryRow, static_cast<int>(prompt.size() + field_.size()) + 1);
    screen.showCursor(true);
  }

  // Whether the cursor moved.
  bool move(std::uint8_t code) {
    const int last = rowCount() - 1;
    int next = row_;
    switch (code) {
      case keys::kUp:
        next = row_ - 1;
        break;
      case keys::kDown:
        next = row_ + 1;
        break;
      case keys::kPageUp:
        next = row_ - kTableRows;
        break;
      case keys::kPageDown:
        next = row_ + kTableRows;
        break;
      case keys::kHome:
        next = 0;
        break;
      case keys::kEnd:
        next = last;
        break;
      default:
        return false;
    }
    next = std::clamp(next, 0, last);
    if (next == row_) return false;
    row_ = next;
    return true;
  }

  void refuse(std::string message) {
    session_.io.system.beep();
    message_ = std::move(message);
    warning_ = true;
  }

  static bool isMove(std::uint8_t code) {
    return code == keys::kUp || code == keys::kDown || code == keys::kPageUp ||
           code == keys::kPageDown || code == keys::kHome || code == keys::kEnd;
  }

  // RETURN: the value stored, the cursor on to the next row still to test;
  // a refused value is dropped with its message.
  void store() {
    const std::string typed = std::exchange(field_, "");
    if (stored(typed)) row_ = nextUntestedPosition();
  }

  // A move with text typed: stored, or kept with its message.
  bool storeTyped() {
    if (stored(field_)) {
      field_.clear();
      return true;
    }
    return false;
  }

  // Stores the typed value on the cursor's row and says so; false, with the
  // refusal shown, when it was not stored.
  bool stored(const std::string& typed) {
    const core::SheetRow sheet = current().sheet;
    const std::string alpha = sheet.shown.alpha;
    const std::string failure = recording_.enter(unit_, indexOf(row_), typed);
    if (!failure.empty()) {
      refuse(failure);
      return false;
    }
    const core::RowResult& r = current();
    const std::string what =
        sheet.test == core::RowTest::Reading ? "" : std::string(core::shotColumnText(sheet)) + " ";
    const std::string unitText = sheet.test == core::RowTest::Reading  ? " V"
                                 : sheet.test == core::RowTest::Timing ? " s"
                                                                       : "";
    message_ = what + "\xE0 " + alpha + ": " + r.measured.text + unitText + " stored, " +
               std::string(core::verdictWords(r.verdict));
    if (r.deviationPercent) {
      message_ += " (" + withoutLeadingBlanks(deviationText(r), " ") + ")";
    }
    warning_ = false;
    return true;
  }

  void clearRow() {
    const core::RowResult& r = current();
    if (r.measured.text.empty()) return;
    const std::string alpha = r.sheet.shown.alpha;
    const std::string failure = recording_.clear(unit_, indexOf(row_));
    field_.clear();
    if (!failure.empty()) {
      refuse(failure);
      return;
    }
    message_ = "\xE0 " + alpha + ": cleared, not tested";
    warning_ = false;
  }

  Session& session_;
  const core::TestPlan& plan_;
  Recording& recording_;
  int unit_;
  const std::string& resultsName_;
  int row_ = 0;
  int top_ = 0;
  std::string field_;
  std::string message_;
  bool warning_ = false;
  std::vector<std::string> loops_;
  int loop_ = 0;
  std::vector<int> visible_;  // the current loop's rows
};

}  // namespace

void RecordUnit(Session& session, const core::TestPlan& plan, Recording& recording, int unit,
                const std::string& resultsName) {
  UnitPage(session, plan, recording, unit, resultsName).run();
}

}  // namespace tvx::record
