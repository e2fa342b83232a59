/*
 * Splits delimited text into records one byte at a time, and quotes single fields for output. A
 * reader keeps its byte offset and line number between calls, so each call to next resumes where
 * the last one stopped. Errors leave through fail, which throws with file and line in front.
 */
#include "formats/csv.h"

#include "formats/one_line.h"
#include "formats/results_csv.h"

namespace tvx::formats {

namespace {
// No unit name or number of a sheet comes near it.
constexpr std::size_t kMostFieldCharacters = 200;
}  // namespace

void RecordReader::fail(int line, const std::string& message) const {
  throw core::Failure{core::ExitStatus::Refused,
                      oneLine(file_ + ":" + std::to_string(line) + ": " + message)};
}

Record RecordReader::next(char separator) {
  Record record{line_, {}};
  std::string field;
  std::size_t characters = 0;
  // Length counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) adds nothing, so a
  // two-byte letter counts once.
  auto add = [&](char ch) {
    field += ch;
    characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (characters > kMostFieldCharacters)
      fail(record.line, "a field is longer than " + std::to_string(kMostFieldCharacters) +
                            " characters, more than any value of the sheet");
  };
  bool quoted = false;
  // Stays set from the opening quote to the next separator, so text between the closing quote and
  // that separator is refused.
  bool wasQuoted = false;
  while (at_ < text_.size()) {
    const char ch = text_[at_++];
    if (quoted) {
      if (ch == '"' && at_ < text_.size() && text_[at_] == '"') {
        add('"');
        ++at_;
      } else if (ch == '"') {
        quoted = false;
      } else {
        if (ch == '\n') ++line_;
        add(ch);
      }
    } else if (ch == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (ch == separator) {
      record.fields.push_back(std::move(field));
      field.clear();
      characters = 0;
      wasQuoted = false;
    } else if (ch == '\n') {
      ++line_;
      break;
    } else if (ch != '\r') {
      if (wasQuoted) fail(record.line, "text after a closing quote");
      add(ch);
    }
  }
  if (quoted) fail(record.line, "a quote is not closed");
  record.fields.push_back(std::move(field));
  return record;
}

std::string csvField(std::string_view text, char separator) {
  // The final zero ends the set, because find_first_of reads the array as a C string.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

}  // namespace tvx::formats
