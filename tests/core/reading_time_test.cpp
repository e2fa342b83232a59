/*
 * Checks how single texts become reading times and how a list of them becomes a span. A reading
 * time holds both an instant in seconds, used for ordering, and the clock time as written, used
 * for display. Texts that can't be read give an empty optional.
 */
#include "core/reading_time.h"

#include <gtest/gtest.h>

namespace tvx::plan {
namespace {

// The first three cases are one instant under three offsets: 09:14:05 at +01:00 and 03:14:05 at
// -0500 are both 08:14:05 UTC, yet each is shown with its own clock. A text with no offset is
// counted as UTC.
TEST(ReadingTime, ReadsIso8601AndTheFormsASpreadsheetSaves) {
  const struct {
    const char* text;
    const char* shown;  // nullptr: not a date and time
    long long seconds;
  } cases[] = {
      {"2027-01-02T09:14:05+01:00", "2027-01-02 09:14", 1798877645},
      {"2027-01-02T08:14:05Z", "2027-01-02 08:14", 1798877645},
      {"2027-01-02T03:14:05-0500", "2027-01-02 03:14", 1798877645},
      {"2027-01-02 08:14", "2027-01-02 08:14", 1798877640},
      {"2024-02-29T00:00:00Z", "2024-02-29 00:00", 1709164800},
      {"2027-02-29T09:14:05+01:00", nullptr, 0},
      {"2027-01-02T24:00:00Z", nullptr, 0},
      {"2027-01-02T09:14:05+1:00", nullptr, 0},
      {"2027-01-02T09:14:05 +01:00", nullptr, 0},
      {"02.01.2027 09:14", nullptr, 0},
      {"2027-01-02", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ReadingTime> t = parseReadingTime(c.text);
    ASSERT_EQ(t.has_value(), c.shown != nullptr);
    if (!t) continue;
    EXPECT_EQ(shownTime(*t), c.shown);
    EXPECT_EQ(t->seconds, c.seconds);
  }
}

// Unreadable and empty entries are skipped. The second date appears only when the day differs, and
// two times within one minute are shown once. In the second case 09:30+01:00 is 08:30 UTC and
// comes before 09:00-01:00, which is 10:00 UTC.
TEST(ReadingTime, TheSpanRunsFromTheEarliestToTheLatestInstant) {
  const struct {
    std::vector<std::string> times;
    const char* span;  // nullptr: none
  } cases[] = {
      {{"2027-01-02T11:02:00+01:00", "", "2027-01-02T09:14:00+01:00", "not a time"},
       "2027-01-02 09:14 \u2013 11:02"},
      // Put in order by the instant, shown as written.
      {{"2027-01-02T09:30:00+01:00", "2027-01-02T09:00:00-01:00"}, "2027-01-02 09:30 \u2013 09:00"},
      {{"2027-01-02T23:50:00+01:00", "2027-01-03T00:10:00+01:00"},
       "2027-01-02 23:50 \u2013 2027-01-03 00:10"},
      {{"2027-01-02T09:14:05+01:00", "2027-01-02T09:14:59+01:00"}, "2027-01-02 09:14"},
      {{"", "yesterday"}, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<ReadingSpan> span = readingSpan(c.times);
    ASSERT_EQ(span.has_value(), c.span != nullptr);
    if (span) {
      EXPECT_EQ(spanText(*span), c.span);
    }
  }
}

}  // namespace
}  // namespace tvx::plan
