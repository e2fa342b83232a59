#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/shown_name.h"

namespace tvx::formats {

// One CSV field as a spreadsheet reads it back: quoted, with its quotes
// doubled, when it holds the separator, a quote or a line end.
std::string csvField(std::string_view text, char separator = ',');

// One record of a CSV file as a spreadsheet writes it: its line (counted
// from 1) and its fields.
struct Record {
  int line;
  std::vector<std::string> fields;
};

// Reads a CSV file record by record. Quoted fields (which may hold
// separators and line ends), CR LF line ends and a leading byte-order mark
// are taken as a spreadsheet writes them. Throws core::Failure (Refused),
// "FILE:LINE: what is wrong", also for a field longer than any of a sheet.
class RecordReader {
 public:
  RecordReader(std::string_view text, std::string_view fileName)
      : text_(text), file_(platform::shownName(fileName)) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }

  [[noreturn]] void fail(int line, const std::string& message) const;

  bool done() const { return at_ >= text_.size(); }
  // Bytes read so far, from the start of the text.
  std::size_t position() const { return at_; }

  // One record; a quoted field may hold separators and line ends.
  Record next(char separator);

  // The header decides the separator.
  char separatorOfHeader() const {
    const std::string_view first = text_.substr(at_, text_.find('\n', at_) - at_);
    return first.find(';') != std::string_view::npos ? ';' : ',';
  }

 private:
  std::string_view text_;
  std::string file_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace tvx::formats
