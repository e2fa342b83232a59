#include "plan/csv_records.h"

#include "plan/one_line.h"
#include "plan/results_csv.h"

namespace tvx::plan {

void RecordReader::fail(int line, const std::string& message) const {
  throw ResultsError{oneLine(std::string(file_) + ":" + std::to_string(line) + ": " + message)};
}

Record RecordReader::next(char separator) {
  Record record{line_, {}};
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  while (at_ < text_.size()) {
    const char ch = text_[at_++];
    if (quoted) {
      if (ch == '"' && at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
      } else if (ch == '"') {
        quoted = false;
      } else {
        if (ch == '\n') ++line_;
        field += ch;
      }
    } else if (ch == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (ch == separator) {
      record.fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
    } else if (ch == '\n') {
      ++line_;
      break;
    } else if (ch != '\r') {
      if (wasQuoted) fail(record.line, "text after a closing quote");
      field += ch;
    }
  }
  if (quoted) fail(record.line, "a quote is not closed");
  record.fields.push_back(std::move(field));
  return record;
}

}  // namespace tvx::plan
