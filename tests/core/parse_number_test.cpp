/*
 * Runs parseNumber over one table of texts with their exact float and one of texts it must refuse.
 * Blank text counts as zero, while a sign or exponent without digits is refused. A value too large
 * for a float is refused too, but one too small becomes a zero that keeps its sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/number_format.h"

namespace tvx::platform {
namespace {

struct Accepted {
  const char* text;
  float value;
};

// The test library calls this to describe a parameter; the quotes make blank and empty texts
// visible.
void PrintTo(const Accepted& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class AcceptedNumbers : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedNumbers, GiveTheirSinglePrecisionValue) {
  std::optional<float> number = parseNumber(GetParam().text);
  // Has to stop the test here, since the next lines dereference the optional.
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(*number, GetParam().value);
  // -0.0f == 0.0f holds, so the comparison above can't tell "-0" or "-1e-50" from plain zero; the
  // sign bit can.
  EXPECT_EQ(std::signbit(*number), std::signbit(GetParam().value));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AcceptedNumbers, testing::Values(
    Accepted{"", 0.0f},
    Accepted{"   ", 0.0f},
    Accepted{" \t ", 0.0f},
    Accepted{"5", 5.0f},
    Accepted{"  5 ", 5.0f},
    Accepted{"\t7.5\t", 7.5f},
    Accepted{"+3", 3.0f},
    Accepted{"-1.5e2", -150.0f},
    Accepted{"1E3", 1000.0f},
    Accepted{"1e+3", 1000.0f},
    Accepted{"2.5e-1", 0.25f},
    Accepted{".5", 0.5f},
    Accepted{"-.5", -0.5f},
    Accepted{"5.", 5.0f},
    Accepted{"007", 7.0f},
    Accepted{"-0", -0.0f},
    Accepted{"0.1", 0.1f},
    Accepted{"7.126", 7.126f},
    // Correctly rounded, not via a double: this is a hair above the midpoint
    // between 1 and the next float, which a double would round onto.
    Accepted{"1.00000005960464477539062500000001", 1.00000012f},
    Accepted{"16777217", 16777216.0f},  // midpoint: to even
    Accepted{"16777219", 16777220.0f},
    Accepted{"3.4028235e38", std::numeric_limits<float>::max()},
    Accepted{"3.40282356e38", std::numeric_limits<float>::max()},
    Accepted{"1e-40", 1e-40f},          // subnormal
    Accepted{"1e-50", 0.0f},            // underflows to zero
    Accepted{"-1e-50", -0.0f},
    Accepted{"0e999999999999", 0.0f}));
// clang-format on

class RefusedNumbers : public testing::TestWithParam<const char*> {};

// The result must be an empty optional rather than 0, because 0 is the valid answer for blank
// text.
TEST_P(RefusedNumbers, AreNotNumbers) { EXPECT_EQ(parseNumber(GetParam()), std::nullopt); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RefusedNumbers, testing::Values(
    ".", "-", "+", "+.", "e5", "1e", "1e+", "1E-", "--1", "+-1", "1-", "1,5", "1.5.2",
    "1 2", "5a", "a5", "1d3", "1e5.5", "$5", "5%", "\n5", "nan", "NaN", "inf", "-inf",
    "infinity", "0x10", "0x1p3", "1e39", "-1e39", "3.4028236e38", "1e999999999999"));
// clang-format on

}  // namespace
}  // namespace tvx::platform
