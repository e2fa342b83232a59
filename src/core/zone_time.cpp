/*
 * Reads timer tolerances and trip times from typed text, and works out the band a trip time must
 * lie in. Both parsers take out the blanks first, then match suffixes and convert the number that
 * is left. Times are whole microseconds from there on, so comparisons with the band are exact.
 */
#include "core/zone_time.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"

namespace tvx {
inline namespace core {

namespace {

// The text with every blank taken out: "2 % + 10 ms" reads as "2%+10ms".
std::string squeezed(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ' && ch != '\t') out += ch;
  return out;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "2%" or "10ms"; false for anything else.
bool part(std::string_view text, TimeTolerance& out, bool& relative) {
  std::string_view number;
  if (endsWith(text, "%")) {
    number = text.substr(0, text.size() - 1);
    relative = true;
  } else if (endsWith(text, "ms")) {
    number = text.substr(0, text.size() - 2);
    relative = false;
  } else {
    return false;
  }
  // Refuses an explicit sign, a plus included, so "+5%" is no tolerance.
  if (number.empty() || number[0] == '-' || number[0] == '+') return false;
  const std::optional<double> value = decimalValue(number);
  if (!value || !std::isfinite(*value) || *value < 0) return false;
  (relative ? out.percent : out.milliseconds) = *value;
  return true;
}

}  // namespace

std::optional<TimeTolerance> parseTimeTolerance(std::string_view text) {
  std::string s = squeezed(text);
  TimeTolerance out;
  std::string first = s, second;
  // Written without blanks because it is matched against the squeezed text.
  constexpr std::string_view kLarger = ",thelarger";
  if (endsWith(s, kLarger)) {
    s.resize(s.size() - kLarger.size());
    const std::size_t orAt = s.find("or");
    if (orAt == std::string::npos) return std::nullopt;
    first = s.substr(0, orAt);
    second = s.substr(orAt + 2);
    out.larger = true;
  } else if (const std::size_t plus = s.find('+'); plus != std::string::npos) {
    first = s.substr(0, plus);
    second = s.substr(plus + 1);
  }
  bool firstRelative = false, secondRelative = false;
  if (!part(first, out, firstRelative)) return std::nullopt;
  // Refuses a dangling "2%+", while a part alone, such as "5%", passes with second empty.
  if (second.empty() && (out.larger || s.find('+') != std::string::npos)) return std::nullopt;
  if (!second.empty()) {
    if (!part(second, out, secondRelative)) return std::nullopt;
    // One relative and one absolute part.
    if (firstRelative == secondRelative) return std::nullopt;
  }
  return out;
}

TimeBand timeBand(long long timerMicros, const TimeTolerance& tolerance) {
  // The percentage becomes whole ten-thousandths so that the division is exact integer work, cut
  // downwards: 2 % of 300000 is 20000 * 300000 / 1000000 = 6000. The product must fit a long long.
  const long long relative =
      std::llround(tolerance.percent * 10000) * timerMicros / (100LL * 10000);
  const long long absolute = std::llround(tolerance.milliseconds * 1000);
  const long long width = tolerance.larger ? std::max(relative, absolute) : relative + absolute;
  // A tolerance wider than the setting stops at zero: 5 ms with 10 ms allowed gives 0 to 15 ms.
  return {std::max(0LL, timerMicros - width), timerMicros + width};
}

long long microsOf(double seconds) { return std::llround(seconds * 1e6); }

std::optional<long long> parseTripTime(std::string_view text) {
  std::string s = squeezed(text);
  if (s.rfind("t=", 0) == 0) s.erase(0, 2);
  double microsPerUnit = 1e6;
  // Tested before "s", because "312ms" ends in both and would otherwise leave "312m". A number
  // without a unit is in seconds.
  if (endsWith(s, "ms")) {
    s.resize(s.size() - 2);
    microsPerUnit = 1e3;
  } else if (endsWith(s, "s")) {
    s.resize(s.size() - 1);
  }
  if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
  const std::optional<double> value = decimalValue(s);
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return std::llround(*value * microsPerUnit);
}

// Expects a time of zero or more, as a negative remainder would print its own sign after the
// point. 312500 prints as "0.312500" and is trimmed to "0.3125"; 1000000 stops at "1.000".
std::string secondsText(long long micros) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%lld.%06lld", micros / 1000000, micros % 1000000);
  std::string out = buffer;
  while (out.size() > out.find('.') + 4 && out.back() == '0') out.pop_back();
  return out;
}

}  // namespace core
}  // namespace tvx
