#pragma once
#include <string>
#include <string_view>

namespace tvx {

// Writes a value through a number mask: "#" digit positions, an optional
// decimal point and an optional leading "+". The value is rounded to the
// mask's decimals and right-aligned in the mask's width; a minus sign takes a
// digit position unless the mask has the "+"; a value below 1 gets a 0 before
// the point when the mask has a digit position there; a value too wide for
// the mask is written in full after a "%".
//   formatMask(7.126f, "##.##") == " 7.13"   formatMask(120, "##.##") == "%120.00"
//   formatMask(75, "+###.#") == " +75.0"    formatMask(-0.001f, "###.##") == " -0.00"
std::string formatMask(float value, std::string_view mask);

// The plain number form: a blank (or "-"), the value with up to seven
// significant digits and no zero before the point, and a trailing blank.
//   formatPlain(90) == " 90 "   formatPlain(0.75f) == " .75 "   formatPlain(-2.5f) == "-2.5 "
std::string formatPlain(float value);

}  // namespace tvx
