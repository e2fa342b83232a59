#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

struct MaskCase {
  float value;
  const char* mask;
  const char* text;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.value << " through \"" << c.mask << "\"";
}

class MaskTable : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskTable, WritesTheExpectedText) {
  EXPECT_EQ(formatMask(GetParam().value, GetParam().mask), GetParam().text);
}

// Values as the program meets them: settings shown again, range ends,
// pull-back percentages, table columns.
// clang-format off
INSTANTIATE_TEST_SUITE_P(ProgramMasks, MaskTable, testing::Values(
    MaskCase{7.126f, "##.##", " 7.13"},
    MaskCase{50.0f, "###.##", " 50.00"},
    MaskCase{120.0f, "###.##", "120.00"},
    MaskCase{12.94f, "##.##", "12.94"},
    MaskCase{47.22f, "##.##", "47.22"},
    MaskCase{0.98f, "##.##", " 0.98"},
    MaskCase{0.2f, "#.##", "0.20"},
    MaskCase{0.4f, "#.##", "0.40"},
    MaskCase{4.9f, "##.#", " 4.9"},
    MaskCase{10.0f, "##.#", "10.0"},
    MaskCase{18.375f, "##.#", "18.4"},
    MaskCase{27.5f, "##.#", "27.5"},
    MaskCase{1.5f, "#.#", "1.5"},
    MaskCase{7.0f, "#.#", "7.0"},
    MaskCase{45.0f, "###", " 45"},
    MaskCase{90.0f, "##", "90"},
    MaskCase{2.0f, "###.##", "  2.00"},
    MaskCase{165.0f, "+###.#", "+165.0"},
    MaskCase{-15.0f, "+###.#", " -15.0"},
    MaskCase{360.0f, "+###.#", "+360.0"},
    MaskCase{75.0f, "+###.#", " +75.0"},
    MaskCase{0.0f, "+###.#", "  +0.0"}));
// clang-format on

// Rounding works on the float's exact binary value; an exact tie goes to the
// even neighbour.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rounding, MaskTable, testing::Values(
    MaskCase{0.125f, "#.##", "0.12"},        // exact tie: to the even neighbour
    MaskCase{0.375f, "#.##", "0.38"},
    MaskCase{-0.125f, "###.##", " -0.12"},
    MaskCase{0.25f, "##.#", " 0.2"},
    MaskCase{10.75f, "##.#", "10.8"},
    MaskCase{2.5f, "##", " 2"},
    MaskCase{3.5f, "##", " 4"},
    MaskCase{0.5f, "#", "0"},
    MaskCase{0.500001f, "#", "1"},           // just above the tie
    MaskCase{0.145f, "#.##", "0.14"},        // stored as 0.14499999...
    MaskCase{1.005f, "#.##", "1.00"},        // stored as 1.00499999...
    MaskCase{2.675f, "###.##", "  2.67"},
    MaskCase{0.155f, "#.##", "0.16"},        // stored as 0.15500000...
    MaskCase{1e-45f, "#.##", "0.00"},
    MaskCase{45.4f, "###", " 45"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signs, MaskTable, testing::Values(
    MaskCase{-5.0f, "###", " -5"},
    MaskCase{-99.0f, "###", "-99"},
    MaskCase{-0.001f, "###.##", " -0.00"},   // rounds to zero, keeps its sign
    MaskCase{-0.0f, "###.##", "  0.00"},     // a float minus zero is zero
    MaskCase{-0.04f, "+###.#", "  -0.0"},
    MaskCase{-0.0f, "+###.#", "  +0.0"},
    MaskCase{-999.0f, "+###.#", "-999.0"},
    MaskCase{0.5f, "###.##", "  0.50"},
    MaskCase{0.5f, ".##", ".50"}));
// clang-format on

// Too many integer digits: the whole number, as the mask would write it
// with room enough, after a "%".
// clang-format off
INSTANTIATE_TEST_SUITE_P(Overflow, MaskTable, testing::Values(
    MaskCase{120.0f, "##.##", "%120.00"},
    MaskCase{-15.0f, "##.#", "%-15.0"},
    MaskCase{-100.0f, "###", "%-100"},
    MaskCase{1000.0f, "+###.#", "%+1000.0"},
    MaskCase{-1000.0f, "+###.#", "%-1000.0"},
    MaskCase{-999.96f, "+###.#", "%-1000.0"},  // the carry makes the fourth digit
    MaskCase{9.996f, "#.##", "%10.00"},
    MaskCase{99.96f, "##.#", "%100.0"},
    MaskCase{99.5f, "##", "%100"},
    MaskCase{-0.5f, "#.##", "%-0.50"},     // the sign needs the zero's position
    MaskCase{1.5f, ".##", "%1.50"},
    MaskCase{std::numeric_limits<float>::max(), "##.##",
             "%340282346638528859811704183484516925440.00"}));
// clang-format on

// Against the C library's conversion, which rounds the exact binary value
// with halves to even too: floats of every binary exponent, from the
// smallest subnormal to the largest, each with a plain, an odd and an
// all-ones mantissa, and the exact halves of the kept digit.
TEST(MaskText, AgreesWithTheCLibraryAtEveryExponent) {
  std::vector<float> values;
  for (int exponent = -149; exponent <= 127; ++exponent) {
    for (float mantissa : {1.0f, 1.5f, 1.2345678f, 1.9999999f})
      values.push_back(std::ldexp(mantissa, exponent));
  }
  for (float tie : {0.5f, 2.5f, 0.125f, 0.375f, 1.0625f, 8388607.5f}) values.push_back(tie);
  for (float value : values) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
      const std::string mask = decimals == 0 ? "#" : "#." + std::string(decimals, '#');
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, static_cast<double>(value));
      std::string written = formatMask(value, mask);
      if (!written.empty() && written[0] == '%') written.erase(0, 1);
      EXPECT_EQ(written, expected) << value << " through \"" << mask << "\"";
    }
  }
}

TEST(MaskText, NonFiniteValuesAreMarkedAsOverflow) {
  EXPECT_EQ(formatMask(std::numeric_limits<float>::infinity(), "##.#"), "%INF");
  EXPECT_EQ(formatMask(-std::numeric_limits<float>::infinity(), "##.#"), "%-INF");
  EXPECT_EQ(formatMask(std::nanf(""), "##.#"), "%NAN");
}

struct PlainCase {
  float value;
  const char* text;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.value; }

class PlainTable : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainTable, WritesTheExpectedText) {
  EXPECT_EQ(formatPlain(GetParam().value), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(FixedForm, PlainTable, testing::Values(
    PlainCase{90.0f, " 90 "},
    PlainCase{70.0f, " 70 "},
    PlainCase{2.5f, " 2.5 "},
    PlainCase{-2.5f, "-2.5 "},
    PlainCase{0.75f, " .75 "},
    PlainCase{0.1f, " .1 "},
    PlainCase{-0.5f, "-.5 "},
    PlainCase{1.1f, " 1.1 "},
    PlainCase{0.0f, " 0 "},
    PlainCase{-0.0f, " 0 "},
    PlainCase{100.0f, " 100 "},
    PlainCase{3.14159265f, " 3.141593 "},
    PlainCase{1234567.0f, " 1234567 "},
    PlainCase{9999999.0f, " 9999999 "},
    PlainCase{0.01f, " .01 "},             // stored just below 0.01; rounds to it
    PlainCase{0.0123f, " .0123 "}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ExponentForm, PlainTable, testing::Values(
    PlainCase{10000000.0f, " 1E+07 "},
    PlainCase{12345678.0f, " 1.234568E+07 "},
    PlainCase{16777205.0f, " 1.67772E+07 "},   // tie after the seventh digit: to even
    PlainCase{16777215.0f, " 1.677722E+07 "},
    PlainCase{-25000000.0f, "-2.5E+07 "},
    PlainCase{0.0015f, " 1.5E-03 "},
    PlainCase{0.001f, " 1E-03 "},
    PlainCase{-0.00015f, "-1.5E-04 "},
    PlainCase{std::nextafter(0.01f, 0.0f), " 9.999999E-03 "},
    PlainCase{std::numeric_limits<float>::max(), " 3.402823E+38 "},
    PlainCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "}));
// clang-format on

}  // namespace
}  // namespace tvx
