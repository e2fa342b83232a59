#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
inline namespace core {

// The local date and time of a reading, as the results and the history
// hold it: ISO 8601 with the UTC offset ("2027-01-02T09:14:05+01:00"). A
// spreadsheet's own forms are read too: a blank for the T, no seconds, the
// offset as +0100 or Z, or none.
struct ReadingTime {
  std::string text;   // as written
  std::string date;   // "2027-01-02"
  std::string clock;  // "09:14", local
  // For putting readings in order: seconds since 1970 in UTC (local time
  // taken as UTC when the text gives no offset).
  long long seconds = 0;
};

std::optional<ReadingTime> parseReadingTime(std::string_view text);

// "2027-01-02 09:14", as a report shows a reading's time.
std::string shownTime(const ReadingTime& time);

// The first and the last of some readings' times.
struct ReadingSpan {
  ReadingTime first, last;
};
// Times that are not a date and time are left out; none at all: nothing.
std::optional<ReadingSpan> readingSpan(const std::vector<std::string>& times);

// "2027-01-02 09:14 – 11:02"; the last with its date when it is another
// day; one time alone when both are the same minute.
std::string spanText(const ReadingSpan& span);

}  // namespace core
}  // namespace tvx
