#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx::formats {

// Where the lines of a table go. The heading and the rows write through this
// so that the screen, a file and a printer all receive the same text.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // Moves the write position to a column of the current line (from 1).
  virtual void toColumn(int column) = 0;
  virtual void write(std::string_view text) = 0;
  virtual void endLine() = 0;

  void at(int column, std::string_view text) {
    toColumn(column);
    write(text);
  }
  // The text from a column, then the line end.
  void line(int column, std::string_view text) {
    at(column, text);
    endLine();
  }
};

// A line being built reaches a column (from 1) with blanks.
void padToColumn(std::string& line, int column);

// Collects the lines as a file receives them: columns are reached with
// blanks, a line ends with CR LF.
class TextLineWriter : public LineWriter {
 public:
  void toColumn(int column) override { padToColumn(line_, column); }
  void write(std::string_view text) override { line_.append(text); }
  void endLine() override;

  const std::string& text() const { return text_; }

 private:
  std::string line_;
  std::string text_;
};

// The text of a table, written through a LineWriter and nothing else: no
// screen, no keyboard, no clock. The screen table interleaves its pauses
// between these parts; a file receives them back to back.

// The first line of a file or printed table: the unit title at column 15 and
// `date` at column 55.
void writeTitleLine(LineWriter& out, const UnitSettings& settings, const std::string& date);

// The settings summary and its cautions. `channelOutput` is false for the
// screen, which leaves out two empty lines to fit its rows.
void writeSettingsSummary(LineWriter& out, const UnitSettings& settings, bool channelOutput);

// The lines above the rows that name the columns.
void writeColumnHeadings(LineWriter& out, const UnitSettings& settings);

// Writes one row in its fixed columns (the diagram angle last, only when the
// readings are referred to V[phi-G]) and ends the line.
void writeRow(LineWriter& out, const TestRow& row, AngleReference reference);

// The line that ends a file or printed table: a form feed alone.
void writeTableEnd(LineWriter& out);

// The whole table of complete settings as a file receives it: the title
// line, the summary, the column headings, every written row and the end.
void writeTableText(LineWriter& out, const UnitSettings& settings, const std::string& date);

// The table of complete settings exactly as the interactive program writes
// it to a file: code page 437, CR LF line ends, the first line with the unit
// title and `today` ("mm-dd-yyyy"), the settings summary, the column
// headings, the rows and the closing form-feed line. It is written by the
// same table writer the interactive program uses, into memory.
std::string tableFileText(const UnitSettings& settings, const std::string& today);

}  // namespace tvx::formats
