#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
inline namespace core {

// The tolerance of a zone timer: a part relative to the setting and an
// absolute part, summed ("2 % + 10 ms") or the larger of them taken
// ("2 % or 10 ms, the larger"); either part may stand alone ("5 %", "20 ms").
struct TimeTolerance {
  double percent = 0;
  double milliseconds = 0;
  bool larger = false;  // false: the parts are summed
};

// Absent for a text of any other form, or with a negative part.
std::optional<TimeTolerance> parseTimeTolerance(std::string_view text);

// The forms parseTimeTolerance takes, for a refusal.
inline constexpr const char* kToleranceForms =
    "give it as \"2 % + 10 ms\" (the sum), \"2 % or 10 ms, the larger\", \"2 %\" or \"10 ms\"";

// The times a trip may take, in microseconds, both ends allowed: the setting
// less and plus the tolerance, never below 0. The relative part is taken to
// the microsecond below, so that rounding never widens the band.
//   0.300 s, "2 % + 10 ms": 0.284 to 0.316 s; "2 % or 10 ms, the larger":
//   0.290 to 0.310 s.
struct TimeBand {
  long long lowMicros = 0;
  long long highMicros = 0;
};
TimeBand timeBand(long long timerMicros, const TimeTolerance& tolerance);

constexpr bool withinBand(long long micros, const TimeBand& band) {
  return band.lowMicros <= micros && micros <= band.highMicros;
}

// Seconds to the microsecond: the exact microseconds of a decimal.
long long microsOf(double seconds);

// A measured trip time as the technician types it: "0.312", "t = 0.312",
// "0.312 s", "312 ms", "t=312ms". Absent for anything else, a negative time
// included.
std::optional<long long> parseTripTime(std::string_view text);

// The forms parseTripTime takes, for a refusal.
inline constexpr const char* kTripTimeForms =
    "give the trip time in seconds or milliseconds, as \"t = 0.312\" or \"312 ms\"";

// Seconds as a results file and a report write them, to the microsecond
// with at least three decimals: "0.312", "0.3125", "1.000".
std::string secondsText(long long micros);

}  // namespace core
}  // namespace tvx
