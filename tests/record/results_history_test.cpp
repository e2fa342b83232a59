// The history of the values taken at the bench: every change appended with
// its time before the results file holds it, read back for the report's
// appendix, and the last change completed after a run that ended between
// the two files.
#include "formats/results_history.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/history_changes.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"
#include "record/record_start.h"
#include "record/recording.h"
#include "record_plan.h"
#include "report/report_json.h"
#include "report/report_pdf.h"
#include "support/command_output.h"
#include "support/memory_platform.h"
#include "support/temp_dir.h"

namespace tvx::record {
namespace {

using testing::rowOf;

std::string run(const std::string& command) { return testing::commandOutput(command); }

// A bench session on the virtual clock: the history as the file would hold
// it, every results file written.
struct Bench {
  platform::MemoryPlatform mp;
  core::TestPlan plan = testing::benchPlan();
  std::string history = formats::historyHeader();
  bool historyFailing = false;
  testing::SavedFiles files;
  // The members that the callbacks use stand above recording and so are built first. The callbacks
  // hold this, so a Bench has to stay where it was made: a copy's recording would go on writing to
  // the first one's history.
  Recording recording{core::blankResults(plan), formats::CsvStyle::Comma, files.saver(),
                      HistoryLog{[this] { return mp.system.localDateTime(); },
                                 [this](const core::HistoryLine& change) {
                                   // Throws before the text grows, so a failed append leaves the
                                   // history as it was.
                                   if (historyFailing)
                                     throw core::Failure{
                                         core::ExitStatus::Failed,
                                         "cannot write r.history.csv: Disk quota exceeded"};
                                   history += formats::historyLineText(change);
                                 }}};

  // Month first: the history shows this day as 2027-01-02.
  Bench() { mp.system.today = "01-02-2027"; }
  // The clock counts seconds from midnight: 9:31 is 34260 and comes out as 09:31:00.
  void at(int hour, int minute) { mp.clock.now = hour * 3600.0 + minute * 60.0; }

  // The results and the history as the report reads them.
  core::PlanResult reported() const {
    // Takes the last file saved, so a value has to be stored before this is called.
    core::PlanResult result =
        formats::assessResults(plan, formats::readResultsCsv(files.last(), "r.csv"), "r.csv");
    // madeChanges leaves out a change that was undone at once, so there can be fewer changes than
    // lines in the history.
    result.changes = core::madeChanges(formats::readHistoryCsv(history, "r.history.csv").lines);
    return result;
  }
};

TEST(ResultsHistory, StoreCorrectAndClearAreAppendedWithTheirTimes) {
  Bench b;
  const int r30 = rowOf(b.recording.unit(0), "+30.0");  // 33.39 - 36.90
  const int r45 = rowOf(b.recording.unit(0), "+45.0");  // 40.89 - 45.20
  b.at(9, 31);
  // 39.0 is above 36.90 and fails, and 35.2 then corrects it to a pass. At +45.0 the 41 passes and
  // is cleared, so one row ends with a value and the other without.
  ASSERT_EQ(b.recording.enter(0, r30, "39.0"), "");
  b.at(9, 40);
  ASSERT_EQ(b.recording.enter(0, r30, "35.2"), "");
  b.at(9, 52);
  ASSERT_EQ(b.recording.enter(0, r45, "41"), "");
  b.at(10, 5);
  ASSERT_EQ(b.recording.clear(0, r45), "");
  // A first value has an empty old field and a clear an empty new one. Values stand as they were
  // typed, 39.0 with its zero.
  EXPECT_EQ(b.history,
            "at,unit,alpha,old,new\r\n"
            "2027-01-02T09:31:00+01:00,Zone 1 phase,+30.0,,39.0\r\n"
            "2027-01-02T09:40:00+01:00,Zone 1 phase,+30.0,39.0,35.2\r\n"
            "2027-01-02T09:52:00+01:00,Zone 1 phase,+45.0,,41\r\n"
            "2027-01-02T10:05:00+01:00,Zone 1 phase,+45.0,41,\r\n");
  // The results file has the value standing and when it was read.
  EXPECT_NE(b.files.last().find(
                "Zone 1 phase,+30.0,,35.36,33.39,36.90,35.2,2027-01-02T09:40:00+01:00\r\n"),
            std::string::npos);
  // The clear has emptied the time along with the value.
  EXPECT_NE(b.files.last().find("Zone 1 phase,+45.0,,43.30,40.89,45.20,,\r\n"), std::string::npos);

  const core::PlanResult result = b.reported();
  const std::vector<core::SupersededRow> superseded = core::supersededValues(result);
  ASSERT_EQ(superseded.size(), 2u);
  // The verdict of an earlier value is worked out again from the row's range, as the history holds
  // none. The date stands once, and the later step of the same day gives just its time.
  EXPECT_EQ(core::stepsText(superseded[0]),
            "as found 39.0 V FAIL 2027-01-02 09:31, corrected 35.2 V PASS 09:40");
  EXPECT_EQ(core::stepsText(superseded[1]), "as found 41 V PASS 2027-01-02 09:52, cleared 10:05");

  formats::ReportSources sources;
  sources.version = TVX_VERSION;
  // Made-up digests of 64 characters, the length of a SHA-256 in hex, with a different letter for
  // each file so that a mix-up would show.
  sources.plan = {"plan.toml", std::string(64, 'a')};
  sources.results = formats::SourceFile{"r.csv", std::string(64, 'b')};
  sources.history = formats::SourceFile{"r.history.csv", std::string(64, 'c')};
  const nlohmann::json json = nlohmann::json::parse(report::reportJson(b.plan, result, sources));
  // First and last are the same because one value is left standing: the 39.0 was replaced and the
  // 41 cleared, and neither of their times counts.
  EXPECT_EQ(json["summary"]["readingTimes"]["first"], "2027-01-02T09:40:00+01:00");
  EXPECT_EQ(json["summary"]["readingTimes"]["last"], "2027-01-02T09:40:00+01:00");
  // The plan's own date, kept apart from the day on which the readings were taken.
  EXPECT_EQ(json["test"]["plannedDate"], "2026-12-23");
  EXPECT_EQ(json["files"]["history"]["sha256"], std::string(64, 'c'));
  EXPECT_EQ(json["units"][0]["rows"][r30]["measuredAt"], "2027-01-02T09:40:00+01:00");
  EXPECT_TRUE(json["units"][0]["rows"][r45]["measuredAt"].is_null());
  const nlohmann::json& first = json["superseded"][0];
  EXPECT_EQ(first["alpha"], "+30.0");
  EXPECT_EQ(first["steps"][0]["kind"], "as found");
  EXPECT_EQ(first["steps"][0]["value"], "39.0");
  EXPECT_EQ(first["steps"][0]["verdict"], "FAIL");
  EXPECT_EQ(first["steps"][0]["at"], "2027-01-02T09:31:00+01:00");
  EXPECT_EQ(first["steps"][1]["kind"], "corrected");
  EXPECT_EQ(json["superseded"][1]["steps"][1]["kind"], "cleared");

  testing::TempDir dir;
  testing::writeFile(dir / "report.pdf", report::reportPdf(b.plan, result, sources));
  // The / binds before the +, so the path is joined first and then put in quotes. -layout keeps
  // the words of a printed line together, which the searches below need, and the final - sends the
  // text to standard output.
  const std::string text = run("pdftotext -layout '" + dir / "report.pdf" + "' -");
  for (const char* expected :
       {"Superseded values", "as found 39.0 V FAIL 2027-01-02 09:31, corrected 35.2 V PASS 09:40",
        "as found 41 V PASS 2027-01-02 09:52, cleared 10:05", "Planned date",
        "measured 2027-01-02 09:40", "2027-01-02 09:40",
        "SHA-256 cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
        "r.history.csv"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
}

TEST(ResultsHistory, AChangeTheFilesCannotTakeIsNotMadeAndLeavesNoTrace) {
  Bench b;
  const int r = rowOf(b.recording.unit(0), "+30.0");
  b.at(9, 0);
  ASSERT_EQ(b.recording.enter(0, r, "35"), "");
  const std::string before = b.history;
  // No history, no value: nothing is written.
  b.historyFailing = true;
  b.at(9, 1);
  EXPECT_NE(b.recording.enter(0, r, "36").find("Disk quota exceeded; the value is not stored"),
            std::string::npos);
  EXPECT_EQ(b.history, before);
  // The count is still that of the first entry: the history is asked first, and its failure keeps
  // the results file from being touched.
  EXPECT_EQ(b.files.writes.size(), 1u);
  EXPECT_EQ(b.recording.unit(0).rows[r].measured.text, "35");
  // The history took the change but the results file did not: the change
  // is undone in the history at once, and the pair is no change at all.
  b.historyFailing = false;
  b.files.failing = true;
  b.at(9, 2);
  EXPECT_NE(b.recording.enter(0, r, "37").find("No space left on device"), std::string::npos);
  // The second line is the first with old and new exchanged. Both have the same time because the
  // virtual clock stands still between them.
  EXPECT_EQ(b.history, before +
                           "2027-01-02T09:02:00+01:00,Zone 1 phase,+30.0,35,37\r\n"
                           "2027-01-02T09:02:00+01:00,Zone 1 phase,+30.0,37,35\r\n");
  EXPECT_EQ(b.recording.unit(0).rows[r].measured.text, "35");
  b.files.failing = false;
  const core::PlanResult result = b.reported();
  // Of the three lines in the history the 37 and its undoing cancel out. What remains is the 35, a
  // first value that nothing has replaced, so no row is superseded.
  EXPECT_EQ(result.changes.size(), 1u);
  EXPECT_TRUE(core::supersededValues(result).empty());
}

TEST(ResultsHistory, TheLastChangeIsCompletedOnceWhenTheResultsFileDidNotGetIt) {
  Bench b;
  const int r = rowOf(b.recording.unit(0), "+30.0");
  b.at(9, 0);
  ASSERT_EQ(b.recording.enter(0, r, "35"), "");
  // The file as it was before the second entry. Together with the full history it is what a run
  // leaves behind when it ends after the append and before the save.
  const std::string resultsBefore = b.files.last();
  b.at(9, 5);
  ASSERT_EQ(b.recording.enter(0, r, "36"), "");
  const std::string resultsAfter = b.files.last();
  const std::string history = b.history;

  const struct {
    const char* what;
    std::string results;
    bool completed;
    std::string value;
  } cases[] = {
      {"the results file was written", resultsAfter, false, "36"},
      {"the run ended before the results file", resultsBefore, true, "36"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The last line of the history goes from 35 to 36. A file that still has the 35 gets the 36
    // with the time of that line, 09:05, and not the time of the restart; a file that has the 36
    // already is left alone.
    ResumedResults resumed = resumeResults(b.plan, c.results, "r.csv", history, "r.history.csv");
    EXPECT_EQ(resumed.completed, c.completed);
    const core::RowResult& row = resumed.result.units[0].rows[r];
    EXPECT_EQ(row.measured.text, c.value);
    EXPECT_EQ(row.measuredAt, "2027-01-02T09:05:00+01:00");
    EXPECT_EQ(row.verdict, core::Verdict::Pass);
    // Written back, the file is the one the session would have written.
    EXPECT_EQ(formats::resultsCsv(resumed.result, resumed.style), resultsAfter);
  }
  // A value changed by hand since is left as it is.
  std::string byHand = resultsBefore;
  // 34.9 is neither the 35 that the last line started from nor the 36 it led to, so that line no
  // longer fits the file and must not overwrite it.
  byHand.replace(byHand.find(",35,"), 4, ",34.9,");
  const ResumedResults kept = resumeResults(b.plan, byHand, "r.csv", history, "r.history.csv");
  EXPECT_FALSE(kept.completed);
  EXPECT_EQ(kept.result.units[0].rows[r].measured.text, "34.9");
  // A last line cut short is no change, and the next append replaces it.
  const std::string torn = history + "2027-01-02T09:07:00+01:00,Zone 1 ph";
  const formats::ResultsHistory read = formats::readHistoryCsv(torn, "r.history.csv");
  EXPECT_EQ(read.lines.size(), 2u);
  // The count ends after the last whole line, which is where the torn piece begins.
  EXPECT_EQ(read.completeBytes, history.size());
}

TEST(ResultsHistory, AFileThatIsNoHistoryIsRefusedWithItsLine) {
  const struct {
    std::string text;
    std::string refusal;
  } cases[] = {
      {"unit,alpha,beta,nominal,low,high,measured\r\n",
       "h.csv:1: the header is not at,unit,alpha,old,new: not a history of results"},
      {"at,unit,alpha,old,new\r\n2027-01-02T09:00:00+01:00,Zone 1 phase,+0.0,13\r\n",
       "h.csv:2: has 4 fields, not the 5 of the header"},
      {"at,unit,alpha,old,new\r\nyesterday,Zone 1 phase,+0.0,,13\r\n",
       "h.csv:2: \"yesterday\" is not a date and time"},
  };
  for (const auto& c : cases) {
    // Stays as it is when nothing is thrown, so a text that was wrongly accepted shows up as such
    // in the comparison.
    std::string refusal = "(accepted)";
    try {
      formats::readHistoryCsv(c.text, "h.csv");
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      refusal = e.message;
    }
    EXPECT_EQ(refusal, c.refusal);
  }
  // An ending of .csv gives way to .history.csv, while another ending is kept and added to. The
  // .csv of a folder does not count, as the last path shows.
  EXPECT_EQ(formats::historyPathFor("/bench/RESULTS.csv"), "/bench/RESULTS.history.csv");
  EXPECT_EQ(formats::historyPathFor("bay4.results"), "bay4.results.history.csv");
  EXPECT_EQ(formats::historyPathFor("/a.csv/results"), "/a.csv/results.history.csv");
}

}  // namespace
}  // namespace tvx::record
