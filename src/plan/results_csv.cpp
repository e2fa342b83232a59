#include "plan/results_csv.h"

#include <algorithm>

#include "plan/decimal_text.h"
#include "plan/one_line.h"
#include "platform/shown_name.h"

namespace tvx::plan {

namespace {

// No unit name or number of a sheet comes near it.
constexpr std::size_t kMostFieldCharacters = 200;

struct Record {
  int line;
  std::vector<std::string> fields;
};

class RecordReader {
 public:
  RecordReader(std::string_view text, std::string_view fileName)
      : text_(text), file_(platform::shownName(fileName)) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  [[noreturn]] void fail(int line, const std::string& message) const {
    throw ResultsError{oneLine(file_ + ":" + std::to_string(line) + ": " + message)};
  }

  bool done() const { return at_ >= text_.size(); }

  // One record; a quoted field may hold separators and line ends.
  Record next(char separator) {
    Record record{line_, {}};
    std::string field;
    std::size_t characters = 0;
    auto add = [&](char ch) {
      field += ch;
      characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      if (characters > kMostFieldCharacters)
        fail(record.line, "a field is longer than " + std::to_string(kMostFieldCharacters) +
                              " characters, more than any value of the sheet");
    };
    bool quoted = false;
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

  // The header decides the separator.
  char separatorOfHeader() const {
    const std::string_view first = text_.substr(0, text_.find('\n'));
    return first.find(';') != std::string_view::npos ? ';' : ',';
  }

 private:
  std::string_view text_;
  std::string file_;
  std::size_t at_ = 0;
  int line_ = 1;
};

bool blank(const Record& r) {
  return std::all_of(r.fields.begin(), r.fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(" \t") == f.npos; });
}

std::string withPoint(std::string text, CsvStyle style) {
  if (style == CsvStyle::DecimalComma) std::replace(text.begin(), text.end(), ',', '.');
  return withoutBlanks(text);
}

}  // namespace

ResultsFile readResultsCsv(std::string_view text, std::string_view fileName) {
  RecordReader reader(text, fileName);
  ResultsFile out;
  const char separator = reader.separatorOfHeader();
  out.style = separator == ';' ? CsvStyle::DecimalComma : CsvStyle::Comma;

  std::string expected;
  for (std::string_view column : kSheetColumns) {
    if (!expected.empty()) expected += separator;
    expected += column;
  }
  if (reader.done()) reader.fail(1, "the file is empty: expected the header " + expected);
  Record header = reader.next(separator);
  while (header.fields.size() > kFirstColumns && withoutBlanks(header.fields.back()).empty())
    header.fields.pop_back();
  const std::size_t columns = header.fields.size();
  bool same = columns >= kFirstColumns && columns <= std::size(kSheetColumns);
  for (std::size_t i = 0; same && i < columns; ++i)
    same = withoutBlanks(header.fields[i]) == kSheetColumns[i];
  if (!same)
    reader.fail(header.line, "the header is not " + expected +
                                 " as the sheet has it (the columns after measured may be left "
                                 "out)");

  while (!reader.done()) {
    Record r = reader.next(separator);
    if (blank(r)) continue;
    // A spreadsheet may keep empty columns to the right, or drop empty ones.
    while (r.fields.size() > columns && withoutBlanks(r.fields.back()).empty()) r.fields.pop_back();
    if (r.fields.size() < kFirstColumns || r.fields.size() > columns)
      reader.fail(r.line, "has " + std::to_string(r.fields.size()) + " fields, not the " +
                              std::to_string(columns) + " of the header");
    r.fields.resize(std::size(kSheetColumns));
    const auto& f = r.fields;
    ResultsLine line;
    line.line = r.line;
    line.unit = withoutBlanks(f[0]);
    line.alpha = withPoint(f[1], out.style);
    line.beta = withPoint(f[2], out.style);
    line.nominal = withPoint(f[3], out.style);
    line.low = withPoint(f[4], out.style);
    line.high = withPoint(f[5], out.style);
    line.measured = withPoint(f[6], out.style);
    line.loop = withoutBlanks(f[7]);
    line.shot = withoutBlanks(f[8]);
    line.shotVolts = withoutBlanks(f[9]) == kNotPossible ? std::string(kNotPossible)
                                                         : withPoint(f[9], out.style);
    line.operated = withoutBlanks(f[10]);
    line.tripTime = withPoint(f[11], out.style);
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace tvx::plan
