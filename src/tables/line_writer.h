#pragma once
#include <string>
#include <string_view>

#include "formats/table_text.h"
#include "platform/devices.h"
#include "platform/text_screen.h"

namespace tvx {

// Writes at the screen's cursor, which moves (and scrolls the band) as the
// console's PRINT does.
class ScreenLineWriter : public formats::LineWriter {
 public:
  explicit ScreenLineWriter(platform::TextScreen& screen) : screen_(screen) {}
  void toColumn(int column) override { screen_.moveToColumn(column); }
  void write(std::string_view text) override { screen_.write(text); }
  void endLine() override { screen_.endLine(); }

 private:
  platform::TextScreen& screen_;
};

// Writes to a file or printer the same text, one line at a time as each
// ends. Throws DeviceError from the channel.
class ChannelLineWriter : public formats::LineWriter {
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
