#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "core/blanks.h"

namespace tvx {
inline namespace core {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits], nothing else.
bool isDecimal(std::string_view s) {
  std::size_t i = 0;
  auto sign = [&] {
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  };
  auto digits = [&] {
    std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i - start;
  };
  sign();
  std::size_t mantissaDigits = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissaDigits += digits();
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    sign();
    if (digits() == 0) return false;
  }
  return i == s.size();
}

// strtof alone follows the process locale, which the terminal set-up changes.
float decimalToFloat(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtof_l(text.c_str(), nullptr, cLocale);
}

// The magnitude of a finite float as decimal digits with the point after
// `pointAt` of them. The digits are exact: a float needs at most 39 integer
// and 149 fractional digits, so rounding below works on the true binary value
// and never on an earlier, already rounded conversion.
struct Decimal {
  std::string digits;
  int pointAt = 0;
};

constexpr int kExactFractionDigits = 149;

// A float's lowest bit is worth 2^(exponent - 24), whose decimal expansion
// has 24 - exponent fractional digits; every digit past those is a zero. The
// conversion costs by the digit, and the table's numbers need some 20, so
// only those are converted and the zeros appended.
int significantFractionDigits(float magnitude) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  return std::clamp(24 - exponent, 0, kExactFractionDigits);
}

Decimal exactDecimal(float magnitude) {
  char buffer[8 + 39 + kExactFractionDigits];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                              std::chars_format::fixed, significantFractionDigits(magnitude));
  std::string text(buffer, result.ptr);
  Decimal d;
  d.pointAt = static_cast<int>(text.find('.'));
  if (d.pointAt == static_cast<int>(std::string::npos)) {
    d.pointAt = static_cast<int>(text.size());
  } else {
    text.erase(d.pointAt, 1);
  }
  text.append(d.pointAt + kExactFractionDigits - text.size(), '0');
  d.digits = std::move(text);
  return d;
}

// Keeps the first `keep` digits, rounding to the nearest and an exact half
// to the even neighbour, the program's one rule for halves (and what printf
// does). A carry out of the first digit adds a digit in front.
Decimal roundToDigits(Decimal d, int keep) {
  const int size = static_cast<int>(d.digits.size());
  bool up = false;
  if (keep < size && d.digits[keep] >= '5') {
    bool exactHalf =
        d.digits[keep] == '5' && d.digits.find_first_not_of('0', keep + 1) == std::string::npos;
    bool keptOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    up = !exactHalf || keptOdd;
  }
  d.digits.resize(keep, '0');
  for (int i = keep - 1; up && i >= 0; --i) {
    up = d.digits[i] == '9';
    d.digits[i] = up ? '0' : static_cast<char>(d.digits[i] + 1);
  }
  if (up) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointAt;
  }
  return d;
}

std::string withoutLeadingZeros(const std::string& s) {
  auto first = s.find_first_not_of('0');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string nonFiniteText(float value) {
  if (std::isnan(value)) return "NAN";
  return std::signbit(value) ? "-INF" : "INF";
}

struct Mask {
  bool plus = false;
  bool point = false;
  int integerPositions = 0;
  int decimals = 0;
};

Mask parseMask(std::string_view mask) {
  Mask m;
  m.plus = !mask.empty() && mask.front() == '+';
  for (char c : mask) {
    if (c == '.') m.point = true;
    if (c == '#') ++(m.point ? m.decimals : m.integerPositions);
  }
  return m;
}

// 7 significant digits, the point placed as in the fixed form from 0.01 up
// to 9999999 (judged after rounding, so 0.0099999999 still prints ".01").
std::string plainMagnitude(float magnitude) {
  Decimal d = exactDecimal(magnitude);
  auto first = static_cast<int>(d.digits.find_first_not_of('0'));
  d = roundToDigits(d, first + 7);
  first = static_cast<int>(d.digits.find_first_not_of('0'));
  int exponent = d.pointAt - first - 1;
  if (exponent >= 7 || exponent < -2) {
    std::string mantissa = d.digits.substr(first, 7);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    std::string text(mantissa, 0, 1);
    if (mantissa.size() > 1) {
      text += '.';
      text.append(mantissa, 1);
    }
    const int shown = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    text += static_cast<char>('0' + shown / 10);
    text += static_cast<char>('0' + shown % 10);
    return text;
  }
  std::string whole = withoutLeadingZeros(d.digits.substr(0, d.pointAt));
  std::string fraction = d.digits.substr(d.pointAt);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

std::string formatMask(float value, std::string_view mask) {
  if (!std::isfinite(value)) {
    std::string text(1, '%');
    text += nonFiniteText(value);
    return text;
  }
  const Mask m = parseMask(mask);
  const bool negative = value < 0;
  Decimal d = exactDecimal(std::fabs(value));
  d = roundToDigits(d, d.pointAt + m.decimals);

  std::string whole = withoutLeadingZeros(d.digits.substr(0, d.pointAt));
  if (whole.empty() && m.integerPositions > 0) whole.push_back('0');
  std::string text = negative ? "-" : m.plus ? "+" : "";
  text += whole;
  if (m.point) {
    text += '.';
    text.append(d.digits, d.pointAt);
  }

  int needed = static_cast<int>(whole.size()) + (negative && !m.plus ? 1 : 0);
  if (needed > m.integerPositions) {
    std::string marked(1, '%');
    marked += text;
    return marked;
  }
  return std::string(mask.size() - text.size(), ' ') + text;
}

std::optional<double> decimalValue(std::string_view text) {
  std::string t = withoutBlanks(text);
  if (t.empty() || !parseNumber(t)) return std::nullopt;
  if (t.front() == '+') t.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

std::string shownMask(float value, std::string_view mask) {
  return withoutLeadingBlanks(formatMask(value, mask), " ");
}

std::string formatPlain(float value) {
  if (!std::isfinite(value)) {
    std::string text = nonFiniteText(value);
    return (text.front() == '-' ? "" : " ") + text + " ";
  }
  if (value == 0) return " 0 ";
  std::string text(1, value < 0 ? '-' : ' ');
  text += plainMagnitude(std::fabs(value));
  text += ' ';
  return text;
}

std::optional<float> parseNumber(std::string_view text) {
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  if (first >= last) return 0.0f;
  std::string number(first, last);
  if (!isDecimal(number)) return std::nullopt;
  float value = decimalToFloat(number);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace core
}  // namespace tvx
