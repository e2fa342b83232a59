/*
 * Checks that the three ways of stating a line's ground compensation lead to the same K0 and
 * zero-sequence angle. The constants derive each form from one pair of known impedances. The first
 * test hands them straight to the conversions; the second writes them into a plan as text, reads
 * it back and compares the resulting settings, so rounding is covered too.
 */
#include "core/ground_compensation.h"

#include <gtest/gtest.h>

#include <charconv>
#include <complex>

#include "core/derived_settings.h"
#include "core/settings_rules.h"
#include "formats/plan_reading.h"
#include "plan_text.h"

namespace tvx::plan {
namespace {

using C = std::complex<double>;

// std::polar and std::arg work in radians, so both helpers convert at this boundary and the tests
// speak in degrees.
C polarDegrees(double magnitude, double degrees) {
  return std::polar(magnitude, degrees / static_cast<double>(kDegreesPerRadian));
}
double degrees(C z) { return std::arg(z) * static_cast<double>(kDegreesPerRadian); }

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, so a number loses nothing on its way through the plan. It adds no terminator, hence the
// string is built up to the returned end pointer.
std::string exact(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A line whose impedances are known: Z1 = 0.42 ohm/km at 80 degrees,
// Z0 = 1.386 ohm/km at 73.6 degrees, so K0 = 3.3 and thetaZ0 = 73.6.
const C kZ1 = polarDegrees(0.42, 80);
// The constants below are computed from kZ1 and kZ0 at start-up in the order of definition, so
// these two must stay first.
const C kZ0 = polarDegrees(1.386, 73.6);

// The line's compensation the ways setting sheets write it.
const C kKe = (kZ0 - kZ1) / (3.0 * kZ1);
// Resistance and reactance are compared separately, which gives two real ratios, about 1.455 and
// 0.738, in place of the one complex kKe.
const double kReRl = (kZ0.real() / kZ1.real() - 1) / 3;
const double kXeXl = (kZ0.imag() / kZ1.imag() - 1) / 3;

TEST(GroundCompensation, EveryFormGivesTheLinesK0AndAngle) {
  const K0Setting fromKe = fromKeFactor(80, std::abs(kKe), degrees(kKe));
  const K0Setting fromParts = fromResistanceReactanceRatios(80, kReRl, kXeXl);
  for (const K0Setting& k : {fromKe, fromParts}) {
    EXPECT_NEAR(k.k0, 3.3, 1e-9);
    EXPECT_NEAR(k.thetaZ0, 73.6, 1e-9);
  }
  // A kE of zero is a line with Z0 = Z1; equal ratios turn Z0 with Z1.
  EXPECT_NEAR(fromKeFactor(75, 0, 0).k0, 1, 1e-12);
  EXPECT_NEAR(fromKeFactor(75, 0, 0).thetaZ0, 75, 1e-12);
  // Equal ratios of 1 make Z0 = (1 + 3 x 1) Z1, so K0 is 4 and the angle stays that of Z1.
  EXPECT_NEAR(fromResistanceReactanceRatios(75, 1, 1).k0, 4, 1e-12);
  EXPECT_NEAR(fromResistanceReactanceRatios(75, 1, 1).thetaZ0, 75, 1e-9);
}

TEST(GroundCompensation, APlanInEachFormGivesTheSameRoundedSettings) {
  // The units differ in name and compensation alone. Their theta-z1 of 80 must match the angle of
  // kZ1, since the conversions start from it.
  auto unit = [](const std::string& name, const std::string& compensation) {
    return "\n[[unit]]\nname = \"" + name +
           "\"\ntype = \"M1G\"\nrated = 5\nreach = 4.2\ntheta-z1 = 80\nstep = 10\n" + compensation;
  };
  const TestPlan plan = formats::readPlan(
      testing::kPlanHead + unit("k0", "k0 = 3.3\ntheta-z0 = 73.6\n") +
          unit("ke", "ke-magnitude = " + exact(std::abs(kKe)) +
                         "\nke-angle = " + exact(degrees(kKe)) + "\n") +
          unit("parts", "re-rl = " + exact(kReRl) + "\nxe-xl = " + exact(kXeXl) + "\n"),
      "plan.toml", "2026-12-24");
  ASSERT_EQ(plan.units.size(), 3u);
  const GroundForm forms[] = {GroundForm::K0, GroundForm::KeFactor,
                              GroundForm::ResistanceReactanceRatios};
  for (std::size_t i = 0; i < 3; ++i) {
    const PlanUnit& u = plan.units[i];
    SCOPED_TRACE(u.name);
    ASSERT_TRUE(u.ground);
    EXPECT_EQ(u.ground->form, forms[i]);
    // The ground record keeps the values before rounding, so 73.6 is still visible here while the
    // setting below is 74.
    EXPECT_NEAR(u.ground->k0, 3.3, 1e-6);
    EXPECT_NEAR(u.ground->thetaZ0, 73.6, 1e-6);
    // Exact comparison works because rounding to the setting's step removes the tiny differences
    // the conversions leave between the forms.
    EXPECT_EQ(u.checked.settings.k0, roundToStep(3.3f, kK0Step));
    EXPECT_EQ(u.checked.settings.thetaZ0, 74.0f);
    // The computed settings are held against the first unit's, which was given K0 directly, so
    // they must follow from the rounded values and not from the form.
    EXPECT_EQ(u.checked.settings.effectiveReach, plan.units[0].checked.settings.effectiveReach);
    EXPECT_EQ(u.checked.settings.replicaAngle, plan.units[0].checked.settings.replicaAngle);
  }
}

}  // namespace
}  // namespace tvx::plan
