#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
inline namespace core {

// A typed number: a decimal with optional sign, point and exponent, blanks
// around it allowed. An empty (or all-blank) text is 0. Anything else, and
// values outside the single-precision range, NaN and infinities, is refused.
//   "  -1.5e2 " -> -150    ".5" -> 0.5    "5." -> 5    "" -> 0
//   "1e" "." "--1" "1,5" "0x10" "inf" "1e39" -> refused
// Blanks are spaces and tabs. The value is the correctly rounded float of
// the decimal, whatever the process locale; a value too small for a float
// gives its underflowed result (a subnormal or a signed zero).
std::optional<float> parseNumber(std::string_view text);

// The exact value of a decimal as printed or typed (blanks around it
// allowed), in double precision, so that "47.2" and "47.20" compare equal and
// nothing is lost to single precision. The text must be a number the dialog
// takes; an empty text is none.
std::optional<double> decimalValue(std::string_view text);

// Writes a value through a number mask: "#" digit positions, an optional
// decimal point and an optional leading "+". The value is rounded to the
// mask's decimals and right-aligned in the mask's width; a minus sign takes a
// digit position unless the mask has the "+"; a value below 1 gets a 0 before
// the point when the mask has a digit position there; a value too wide for
// the mask is written in full after a "%".
//   formatMask(7.126f, "##.##") == " 7.13"   formatMask(120, "##.##") == "%120.00"
//   formatMask(75, "+###.#") == " +75.0"    formatMask(-0.001f, "###.##") == " -0.00"
// Rounding is of the float's exact binary value, an exact half to the even
// neighbour (0.125f gives "0.12", 0.375f "0.38"; 0.145f, stored as
// 0.14499..., gives "0.14"). With the
// "+" the sign, + or -, stands right before the first digit. A float minus
// zero is zero; any other negative value keeps its minus sign even when it
// rounds to zero. Overflow writes "%" and then the number exactly as the mask
// would with room enough, sign included: formatMask(-15, "##.#") == "%-15.0",
// formatMask(1000, "+###.#") == "%+1000.0", formatMask(-0.5f, "#.##") ==
// "%-0.50" (the 0 is kept and the sign needs its position). A value that is
// not finite gives "%INF", "%-INF" or "%NAN".
std::string formatMask(float value, std::string_view mask);

// A value through a number mask without the alignment blanks, as a table or
// the dialog shows it: shownMask(7.126f, "##.##") == "7.13".
std::string shownMask(float value, std::string_view mask);

// The plain number form: a blank (or "-"), the value with up to seven
// significant digits and no zero before the point, and a trailing blank.
//   formatPlain(90) == " 90 "   formatPlain(0.75f) == " .75 "   formatPlain(-2.5f) == "-2.5 "
// The exact value is rounded to 7 significant digits, halves to even;
// trailing zeros and a trailing point go. A result from 0.01 up to 9999999
// is written with a point; others (but zero, " 0 ") in exponent form with
// two exponent digits: formatPlain(1e7f) == " 1E+07 ",
// formatPlain(0.0015f) == " 1.5E-03 ". The bounds apply after rounding, so
// 0.01f (stored just below 0.01) gives " .01 ". Not finite: " INF ", "-INF ",
// " NAN ".
std::string formatPlain(float value);

}  // namespace core
}  // namespace tvx
