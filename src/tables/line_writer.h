#pragma once
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/text_screen.h"

namespace tvx {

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

// Writes at the screen's cursor, which moves (and scrolls the band) as the
// console's PRINT does.
class ScreenLineWriter : public LineWriter {
 public:
  explicit ScreenLineWriter(platform::TextScreen& screen) : screen_(screen) {}
  void toColumn(int column) override { screen_.moveToColumn(column); }
  void write(std::string_view text) override { screen_.write(text); }
  void endLine() override { screen_.endLine(); }

 private:
  platform::TextScreen& screen_;
};

// Collects the lines as a file receives them: columns are reached with
// blanks, a line ends with CR LF.
class TextLineWriter : public LineWriter {
 public:
  void toColumn(int column) override;
  void write(std::string_view text) override { line_.append(text); }
  void endLine() override;

  const std::string& text() const { return text_; }

 private:
  std::string line_;
  std::string text_;
};

// Writes to a file or printer the same text, one line at a time as each
// ends. Throws DeviceError from the channel.
class ChannelLineWriter : public LineWriter {
 public:
  explicit ChannelLineWriter(platform::OutputChannel& channel) : channel_(channel) {}
  void toColumn(int column) override;
  void write(std::string_view text) override { line_.append(text); }
  void endLine() override;

 private:
  platform::OutputChannel& channel_;
  std::string line_;
};

}  // namespace tvx
