// Input layout: with at least five bytes, byte 0 picks a number mask, bytes
// 1-4 are a float's bits and the rest is a typed line; shorter inputs are a
// typed line only.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "fuzz_invariants.h"
#include "screen/line_entry.h"

using tvx::fuzzing::check;

namespace {

using tvx::formatMask;
using tvx::formatPlain;
using tvx::core::parseNumber;

// The characters a typed number may consist of; blanks and tabs count because they may surround
// it.
bool isNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
         c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Holds parseNumber to two rules. What it accepts has only number characters and is finite; what
// std::from_chars takes as a whole must be accepted too, with exactly the same value. A text that
// only parseNumber accepts is no error.
void checkParse(std::string_view text) {
  std::optional<float> number = parseNumber(text);
  bool plainCharacters = true;
  for (char c : text) plainCharacters = plainCharacters && isNumberCharacter(c);
  if (number) {
    check(plainCharacters, "accepted a text with a foreign character", text);
    check(std::isfinite(*number), "accepted value is not finite", text);
  }
  // Cross-check against the standard library's correctly rounded parser
  // wherever it takes the whole text (it has no leading "+").
  std::string_view body = trimmed(text);
  // Foreign characters are left out because from_chars also reads words such as "inf" and "nan",
  // which are not typed numbers.
  if (!plainCharacters || body.empty() || body.front() == '+') return;
  float reference = 0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), reference);
  // A number out of a float's range sets the error and is not compared.
  if (error == std::errc() && end == body.data() + body.size()) {
    check(number.has_value(), "refused a number the standard parser takes", text);
    check(*number == reference, "value differs from the standard parser", text);
  }
}

// A mask with at least one digit position: optional "+", 0-7 integer
// positions, optional point with 0-7 decimals.
std::string maskFrom(std::uint8_t b) {
  // Example: 0x57 has bit 0 set for "+", 3 in bits 1 to 3, the point bit 0x10, and 2 in the top
  // three bits, which gives "+###.##".
  int integers = (b >> 1) & 7;
  int decimals = (b & 0x10) ? (b >> 5) & 7 : 0;
  if (integers + decimals == 0) integers = 1;
  std::string mask = (b & 1) ? "+" : "";
  mask.append(integers, '#');
  if (b & 0x10) mask += "." + std::string(decimals, '#');
  return mask;
}

int decimalsOf(const std::string& mask) {
  auto point = mask.find('.');
  // In "+###.##" the point is at 4 of 7 characters, so 7 - 4 - 1 = 2 decimals.
  return point == std::string::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

void checkMask(float value, const std::string& mask) {
  std::string text = formatMask(value, mask);
  const std::string where = text + " from " + mask;
  check(text.size() >= mask.size(), "masked text narrower than its mask", where);
  check(text.find_first_not_of("0123456789+-. %") == std::string::npos,
        "masked text has a foreign character", where);
  bool overflow = !text.empty() && text.front() == '%';
  // A value too wide for its mask is written in full behind a "%", so the text is longer than the
  // mask exactly when it has that mark.
  check(overflow == (text.size() > mask.size()), "overflow mark and width disagree", where);
  check(text.find('%', 1) == std::string::npos, "percent sign inside the text", where);
  // The sign follows the value, not the digits shown: a small negative number that rounds to zero
  // keeps its minus, while negative zero has none.
  check((text.find('-') != std::string::npos) == (value < 0), "minus sign wrong", where);
  if (mask.starts_with("+"))
    check((text.find('+') != std::string::npos) == !(value < 0), "plus sign wrong", where);

  std::optional<float> back = parseNumber(overflow ? std::string_view(text).substr(1) : text);
  check(back.has_value(), "masked text does not read back", where);
  double error = std::fabs(static_cast<double>(*back) - value);
  // Half a unit of the last decimal, plus an allowance for float precision that grows with the
  // value. For 100 with two decimals this is 0.005 + 101 * 1.2e-7, about 0.005012.
  double bound = 0.5 * std::pow(10.0, -decimalsOf(mask)) + (std::fabs(value) + 1) * 1.2e-7;
  check(error <= bound, "masked text is not the rounded value", where);
}

void checkPlain(float value) {
  std::string text = formatPlain(value);
  // The shortest text is a sign place, one digit and the trailing blank.
  check(text.size() >= 3 && text.size() <= 14, "plain text of odd length", text);
  check(text.front() == (value < 0 ? '-' : ' '), "plain text sign wrong", text);
  check(text.back() == ' ', "plain text has no trailing blank", text);
  // A fraction starts with its point, as in " .5 "; only zero itself may begin with 0.
  check(value == 0 || text[1] != '0', "plain text has a leading zero", text);
  std::optional<float> back = parseNumber(text);
  check(back.has_value(), "plain text does not read back", text);
  double error = std::fabs(static_cast<double>(*back) - value);
  check(error <= 6e-7 * std::fabs(value) + 1e-45, "plain text beyond 7 significant digits", text);
}

void checkValue(float value, const std::string& mask) {
  // Four arbitrary bytes can also be an infinity or a NaN, which the checks on digits and rounding
  // cannot judge.
  if (!std::isfinite(value)) return;
  checkMask(value, mask);
  checkPlain(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size < 5) {
    checkParse(input);
    return 0;
  }
  std::string mask = maskFrom(data[0]);
  float bits;
  // Copied bytewise because data + 1 need not be aligned for a float.
  std::memcpy(&bits, data + 1, sizeof bits);
  checkValue(bits, mask);
  std::string_view text = input.substr(5);
  checkParse(text);
  // The typed value goes through the same mask, so the formatters also see numbers that come from
  // text.
  if (std::optional<float> typed = parseNumber(text)) checkValue(*typed, mask);
  return 0;
}
