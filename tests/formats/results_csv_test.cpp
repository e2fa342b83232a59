/*
 * Hands short CSV texts straight to readResultsCsv and pins down what comes back. Accepted sheets
 * are checked through the ResultsFile: its style, the file line of a row and the text of its
 * fields. Refused sheets go through refusal(), which turns the thrown Failure into its message so
 * that a list of cases can be compared with expected beginnings. No file is opened; "results.csv"
 * is just the name the messages start with.
 */
#include "formats/results_csv.h"

#include <gtest/gtest.h>

namespace tvx::formats {
namespace {

// Gives the message of the refusal, or "(accepted)" when nothing is thrown. That text matches no
// expected message, so a sheet taken by mistake fails its case instead of passing unnoticed.
std::string refusal(const std::string& text) {
  try {
    readResultsCsv(text, "results.csv");
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    return e.message;
  }
  return "(accepted)";
}

TEST(ResultsCsv, ReadsTheSheetAsASpreadsheetSavesIt) {
  const ResultsFile plain = readResultsCsv(
      "unit,alpha,beta,nominal,low,high,measured\n"
      "Zone 1 phase,+75.0,,50.00,47.22,52.19,49.9\n"
      "\n"
      "\"Zone 1, \"\"main\"\"\",+90.0,,48.30,45.61,50.41,\n",
      "results.csv");
  EXPECT_EQ(plain.style, CsvStyle::Comma);
  ASSERT_EQ(plain.lines.size(), 2u);
  EXPECT_EQ(plain.lines[0].line, 2);
  EXPECT_EQ(plain.lines[0].unit, "Zone 1 phase");
  EXPECT_EQ(plain.lines[0].alpha, "+75.0");
  EXPECT_EQ(plain.lines[0].beta, "");
  EXPECT_EQ(plain.lines[0].high, "52.19");
  EXPECT_EQ(plain.lines[0].measured, "49.9");
  EXPECT_EQ(plain.lines[1].line, 4);
  // Inside quotes a comma belongs to the field and a doubled quote stands for one.
  EXPECT_EQ(plain.lines[1].unit, "Zone 1, \"main\"");
  EXPECT_EQ(plain.lines[1].measured, "");

  const ResultsFile comma = readResultsCsv(
      "\xEF\xBB\xBFunit;alpha;beta;nominal;low;high;measured;;\r\n"
      "Zone 1 phase;+45,0;+75,0;28,87;27,26;30,13; 28,5 ;;\r\n",
      "results.csv");
  // Semicolons choose this style, in spite of the byte order mark before the header and the two
  // empty cells a spreadsheet left at each line's end. Values come out with a point whatever the
  // style, so " 28,5 " reads as "28.5", its blanks gone.
  EXPECT_EQ(comma.style, CsvStyle::DecimalComma);
  ASSERT_EQ(comma.lines.size(), 1u);
  EXPECT_EQ(comma.lines[0].alpha, "+45.0");
  EXPECT_EQ(comma.lines[0].beta, "+75.0");
  EXPECT_EQ(comma.lines[0].low, "27.26");
  EXPECT_EQ(comma.lines[0].measured, "28.5");
}

TEST(ResultsCsv, ReadsTheReadingsTimesWhereTheFileHasThem) {
  const ResultsFile timed = readResultsCsv(
      "unit,alpha,beta,nominal,low,high,measured,measured-at\r\n"
      "Zone 1 phase,+75.0,,50.00,47.22,52.19,49.9,2027-01-02T09:14:05+01:00\r\n"
      "Zone 1 phase,+90.0,,48.30,45.61,50.41,,\r\n"
      // A spreadsheet that dropped the empty last cell.
      "Zone 1 phase,+105.0,,43.30,40.89,45.20,\r\n",
      "results.csv");
  // The third row has seven fields under a header of eight, and its missing time reads as an empty
  // one.
  ASSERT_EQ(timed.lines.size(), 3u);
  EXPECT_EQ(timed.lines[0].measured, "49.9");
  EXPECT_EQ(timed.lines[0].measuredAt, "2027-01-02T09:14:05+01:00");
  EXPECT_EQ(timed.lines[1].measuredAt, "");
  EXPECT_EQ(timed.lines[2].measuredAt, "");
  // A decimal-comma file keeps the time as written.
  const ResultsFile comma = readResultsCsv(
      "unit;alpha;beta;nominal;low;high;measured;measured-at\r\n"
      "Zone 1 phase;+75,0;;50,00;47,22;52,19;49,9; 2027-01-02 09:14 \r\n",
      "results.csv");
  EXPECT_EQ(comma.lines[0].measured, "49.9");
  EXPECT_EQ(comma.lines[0].measuredAt, "2027-01-02 09:14");
}

TEST(ResultsCsv, RefusesWhatIsNotTheSheetWithItsLine) {
  const std::string header = "unit,alpha,beta,nominal,low,high,measured\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "results.csv:1: the file is empty"},
      {"unit,alpha,nominal,low,high,measured\n", "results.csv:1: the header is not unit,alpha,"},
      {header + "Z,+75.0,,50.00,47.22,52.19\n", "results.csv:2: has 6 fields, not the 7"},
      {header + "Z,+75.0,,50.00,47.22,52.19,1\n\"Z,+90.0,,1,1,1,1\n",
       "results.csv:3: a quote is not closed"},
      {header + "\"Z\"x,+75.0,,50.00,47.22,52.19,1\n", "results.csv:2: text after a closing quote"},
      // Longer than any value of the sheet, quoted across lines or not.
      {header + "Z,+75.0,,50.00,47.22,52.19,1\n" + std::string(201, 'Z') + ",+90.0,,1,1,1,1\n",
       "results.csv:3: a field is longer than 200 characters"},
      {header + "\"" + std::string(150, 'Z') + "\n" + std::string(50, 'Z') + "\",+90.0,,1,1,1,1\n",
       "results.csv:2: a field is longer than 200 characters"},
      {"unit,alpha,beta,nominal,low,high,measured,measured-at,remark\n",
       "results.csv:1: the header is not unit,alpha,beta,nominal,low,high,measured,measured-at "
       "as the sheet has it (measured-at may be left out)"},
      {"unit,alpha,beta,nominal,low,high,measured,measured-at\nZ,+75.0,,50.00,47.22,52.19,1,x,y\n",
       "results.csv:2: has 9 fields, not the 8"},
  };
  for (const auto& c : cases) {
    const std::string message = refusal(c.text);
    // Only the beginning is compared, so a case may stop before the message does; the full message
    // is printed when they differ.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

}  // namespace
}  // namespace tvx::formats
