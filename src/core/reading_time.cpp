/*
 * Reads the times of readings into local texts and UTC seconds, and reduces a list of them to its
 * first and last. parseReadingTime works by fixed character positions and gives nothing for a text
 * that departs from them; readingSpan skips such texts and orders the rest by `seconds`. spanText
 * then prints the pair from the local date and clock, not from the seconds.
 */
#include "core/reading_time.h"

#include <charconv>

namespace tvx {
inline namespace core {

namespace {

bool number(std::string_view text, std::size_t at, std::size_t length, int& out) {
  if (at + length > text.size()) return false;
  const char* first = text.data() + at;
  // from_chars alone would take a minus sign and would stop at a stray character without an error,
  // so "-5" and "5x" are refused here.
  for (std::size_t i = 0; i < length; ++i)
    if (first[i] < '0' || first[i] > '9') return false;
  return std::from_chars(first, first + length, out).ec == std::errc();
}

// Days from 1970-01-01 to the date (the proleptic Gregorian calendar).
long long daysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // counted year.
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // Months count from March as 0, and the fraction yields the days before each: for May, (153 * 2
  // + 2) / 5 = 61, which is 31 + 30.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and the day of the era 135080; 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool validDay(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return day <= days[month - 1];
}

}  // namespace

std::optional<ReadingTime> parseReadingTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test has to stand before the first indexing, since a short text would otherwise be
  // read past its end.
  if (!number(text, 0, 4, year) || text.size() < 16 || text[4] != '-' || text[7] != '-' ||
      !number(text, 5, 2, month) || !number(text, 8, 2, day) ||
      (text[10] != 'T' && text[10] != ' ') || !number(text, 11, 2, hour) || text[13] != ':' ||
      !number(text, 14, 2, minute))
    return std::nullopt;
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!number(text, at + 1, 2, second)) return std::nullopt;
    at += 3;
  }
  // Second 60 admits a leap second; it counts as the first second of the next minute.
  if (!validDay(year, month, day) || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  long long offsetSeconds = 0;
  const std::string_view zone = text.substr(at);
  if (zone == "Z") {
    // UTC
  } else if (!zone.empty()) {
    int h = 0, m = 0;
    // "+01:00" has its minutes at position 4, "+0100" at position 3.
    const bool colon = zone.size() == 6 && zone[3] == ':';
    if ((zone[0] != '+' && zone[0] != '-') || (zone.size() != 5 && !colon) ||
        !number(zone, 1, 2, h) || !number(zone, colon ? 4 : 3, 2, m) || h > 23 || m > 59)
      return std::nullopt;
    // The sign covers the minutes too: "-03:30" is -12600. The offset is subtracted below, so
    // 09:14:05+01:00 counts as 08:14:05 UTC.
    offsetSeconds = (zone[0] == '-' ? -1 : 1) * (h * 3600LL + m * 60LL);
  }
  ReadingTime out;
  out.text = std::string(text);
  out.date = std::string(text.substr(0, 10));
  out.clock = std::string(text.substr(11, 5));
  out.seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second -
                offsetSeconds;
  return out;
}

std::string shownTime(const ReadingTime& time) { return time.date + " " + time.clock; }

std::optional<ReadingSpan> readingSpan(const std::vector<std::string>& times) {
  std::optional<ReadingSpan> out;
  for (const std::string& text : times) {
    const std::optional<ReadingTime> time = parseReadingTime(text);
    if (!time) continue;
    if (!out) {
      out = ReadingSpan{*time, *time};
    } else {
      // Strict comparisons: of times with equal seconds, the one listed first stays.
      if (time->seconds < out->first.seconds) out->first = *time;
      if (time->seconds > out->last.seconds) out->last = *time;
    }
  }
  return out;
}

std::string spanText(const ReadingSpan& span) {
  const std::string first = shownTime(span.first);
  const std::string last =
      span.last.date == span.first.date ? span.last.clock : shownTime(span.last);
  // Two readings within 09:14 of one day differ in seconds only, so one time is printed.
  if (last == span.first.clock || last == first) return first;
  return first + " \u2013 " + last;
}

}  // namespace core
}  // namespace tvx
