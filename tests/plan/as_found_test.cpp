/*
 * Checks findAsFound, which works back from voltage readings to the settings a unit really has.
 * Each test builds settings with settingsFor, takes readings from the table of those settings
 * through tableReadings, and may then alter them by noise, rounding or a foreign voltage. The
 * readings go to findAsFound together with the settings the unit is supposed to have. kinds and
 * changes supply the combinations, and forEveryDrift walks through them. The later tests fix the
 * answers given when readings are too few, lie on one side or do not belong together.
 */
#include "plan/as_found.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>

#include "core/test_rows.h"
#include "core/value_texts.h"
#include "tables/table_settings.h"

namespace tvx::plan {
namespace {

using testing::settingsFor;
using testing::TableCase;

// A unit as a dialog would set it, at a test current fit for its rated
// current: at 5 A a 5 ohm reach, at 1 A a 25 ohm reach, about 50 V at the
// reach either way.
struct Kind {
  const char* name;
  TableCase settings;
};

// Builds the list anew for the rated current given. Any value other than exactly 5 gets the reach
// and step of the 1 A units.
std::vector<Kind> kinds(float rated) {
  const float reach = rated == 5 ? 5 : 25;
  const float step = rated == 5 ? 15 : 10;
  TableCase base;
  base.ratedCurrent = rated;
  base.reach = reach;
  base.testCurrent = rated;
  base.step = step;
  base.thetaZ1 = 75;
  base.thetaZ0 = 70;
  base.k0 = 2.5f;
  // Each kind starts from its own copy of base, so what one changes does not reach the next. The
  // extra change is optional, and an empty std::function must not be called, hence the test before
  // it.
  auto with = [&](MeasuringUnit unit, float tau, std::function<void(TableCase&)> more = {}) {
    TableCase c = base;
    c.unit = unit;
    c.tau = tau;
    if (more) more(c);
    return c;
  };
  const auto reverse = [](TableCase& c) { c.direction = ReachDirection::Reverse; };
  return {
      {"M1", with(MeasuringUnit::M1, 90)},
      {"M1 V[phi-G]", with(MeasuringUnit::M1, 90,
                           [](TableCase& c) { c.reference = AngleReference::PhaseToGround; })},
      {"MT/M3", with(MeasuringUnit::MT_M3, 105)},
      {"MOB", with(MeasuringUnit::MOB, 80)},
      {"MOB tau 60", with(MeasuringUnit::MOB, 60)},
      {"M4", with(MeasuringUnit::M4, 90, [](TableCase& c) { c.offsetFraction = 0.4f; })},
      {"M4 tau 110 reverse", with(MeasuringUnit::M4, 110,
                                  [&](TableCase& c) {
                                    c.offsetFraction = 0.3f;
                                    reverse(c);
                                  })},
      {"M1G", with(MeasuringUnit::M1G, 90)},
      {"MTG/M3G", with(MeasuringUnit::MTG_M3G, 105)},
      {"M4G", with(MeasuringUnit::M4G, 95)},
      {"M4G reverse", with(MeasuringUnit::M4G, 100, reverse)},
  };
}

// M1 and M1G have no tau to fit. kinds still passes 90 for them, and the results must then leave
// tau empty.
bool hasTau(MeasuringUnit u) { return u != MeasuringUnit::M1 && u != MeasuringUnit::M1G; }

// The readings a unit set to `actual` gives: its own table's pulled-back
// voltages at the rows a technician can test.
std::vector<Reading> tableReadings(const UnitSettings& actual) {
  std::vector<Reading> out;
  for (const TestRow& row : buildTableRows(actual)) {
    const core::RowTexts shown = core::rowTexts(row, actual.angleReference);
    // Goes by the printed text, not the number: a row whose nominal voltage rounds to 0.00 is left
    // out even if it is not quite zero. The reading keeps beta for the angle and the shown alpha
    // as its label, which differ when the reference is phase to ground.
    if (row.written && shown.nominal != "0.00")
      out.push_back({row.beta, row.pulledBackVolts, shown.alpha});
  }
  return out;
}

// The changes a unit can have drifted by.
struct Change {
  const char* name;
  std::function<void(TableCase&)> apply;
  // These two flags keep a change away from units without that setting, where set and actual would
  // not differ in anything the fit can find.
  bool needsTau = false;
  bool needsOffset = false;
};

const std::vector<Change>& changes() {
  // Built on the first call and kept, so the reference returned stays valid.
  static const std::vector<Change> all = {
      {"reach +3 %", [](TableCase& c) { c.reach *= 1.03f; }},
      {"thetaZ1 +2", [](TableCase& c) { c.thetaZ1 += 2; }},
      {"tau +5", [](TableCase& c) { c.tau += 5; }, true},
      {"offset +10 %", [](TableCase& c) { c.offsetFraction *= 1.1f; }, false, true},
      {"all at once",
       [](TableCase& c) {
         c.reach *= 1.03f;
         c.thetaZ1 += 2;
         // This change carries no flags and runs for each kind, so it has to ask for itself
         // whether the unit has a tau.
         if (hasTau(c.unit)) c.tau += 5;
         c.offsetFraction *= 1.1f;
       }},
  };
  return all;
}

// Calls `check` with the set and the actual settings of every unit kind at
// both rated currents for every change that applies to it; with a step
// given, the tables are stepped by it.
void forEveryDrift(const std::function<void(const UnitSettings&, const UnitSettings&)>& check,
                   float step = 0) {
  for (float rated : {1.0f, 5.0f}) {
    // Taken by value, since the step may be overwritten on the next line.
    for (Kind kind : kinds(rated)) {
      if (step != 0) kind.settings.step = step;
      for (const Change& change : changes()) {
        if (change.needsTau && !hasTau(kind.settings.unit)) continue;
        if (change.needsOffset && kind.settings.unit != MeasuringUnit::M4) continue;
        // Names the combination in any failure below, which would otherwise show only the numbers.
        SCOPED_TRACE(std::string(kind.name) + " rated " + std::to_string(int(rated)) + " A, " +
                     change.name);
        // The actual settings begin as a copy of the set ones, so the two differ by this change
        // alone. A reach of 5 drifts to 5.15, for example.
        TableCase actual = kind.settings;
        change.apply(actual);
        // An ASSERT that fails inside the check leaves only the check itself, and the loops go on
        // with the next combination.
        check(settingsFor(kind.settings), settingsFor(actual));
      }
    }
  }
}

TEST(AsFound, ReadingsOfAnotherSettingsTableFitBackToThoseSettings) {
  forEveryDrift([](const UnitSettings& set, const UnitSettings& actual) {
    const AsFoundResult result = findAsFound(set, tableReadings(actual));
    ASSERT_TRUE(result.found) << result.reason;
    const AsFound& f = *result.found;
    // The tolerance is far smaller than the drift. With 5 set and 5.15 actual it is about 0.005,
    // so a fit that merely returned the set reach would be 0.15 off and fail.
    EXPECT_NEAR(f.reach.value, actual.reach, 0.001 * actual.reach);
    EXPECT_NEAR(f.thetaZ1.value, actual.thetaZ1, 0.1);
    if (hasTau(set.unitKind)) {
      ASSERT_TRUE(f.tau);
      EXPECT_NEAR(f.tau->value, actual.tau, 0.1);
    } else {
      EXPECT_FALSE(f.tau);
    }
    if (set.unitKind == MeasuringUnit::M4) {
      ASSERT_TRUE(f.offsetReach);
      EXPECT_NEAR(f.offsetReach->value, actual.offsetReach, 0.001 * actual.offsetReach);
    } else {
      EXPECT_FALSE(f.offsetReach);
    }
    // The replica angle belongs to the ground units alone; for the others it must be absent, not
    // zero.
    EXPECT_EQ(f.replicaAngle.has_value(), isGroundUnit(set.unitKind));
    if (f.replicaAngle) {
      EXPECT_NEAR(f.replicaAngle->value, actual.replicaAngle, 0.1);
    }
    EXPECT_TRUE(f.oneCharacteristic);
    // The readings come from one exact table, so next to nothing may be left over after the fit.
    EXPECT_LT(f.rmsPercent, 0.01);
  });
}

// Uniform in [-0.3 %, +0.3 %] of each reading, from a seeded generator so
// that every run sees the same trials.
std::vector<Reading> withNoise(std::vector<Reading> readings, std::mt19937& random) {
  for (Reading& r : readings) {
    // The generator gives whole numbers from 0 to 4294967295, so u runs from 0 up to but not
    // including 1. The standard fixes this sequence, whereas the results of its distribution
    // classes may differ between libraries.
    const double u = static_cast<double>(random()) / 4294967296.0;
    // u = 0 lowers the reading by 0.3 % and u = 0.5 leaves it alone; a reading of 50 V moves by
    // 0.15 V at most.
    r.volts *= 1 + 0.003 * (2 * u - 1);
  }
  return readings;
}

bool withinThreeSigma(const FittedValue& f, double truth) {
  return std::abs(f.value - truth) <= 3 * f.sigma;
}

// The deviations are stated from the readings' own scatter; with the few
// readings of a coarse step that estimate is itself loose (Student's t), so
// the trials take the readings of a 5-degree step.
TEST(AsFound, NoisyReadingsFitWithinThreeStatedDeviationsInNearlyEveryTrial) {
  // One generator runs through all combinations. Adding or reordering a kind or a change therefore
  // gives those after it different noise, and a count close to the limit may shift.
  std::mt19937 random(20270102);
  forEveryDrift(
      [&](const UnitSettings& set, const UnitSettings& actual) {
        const std::vector<Reading> exact = tableReadings(actual);
        // Of every value found, how often it lies within 3 sigma of the truth.
        std::map<std::string, int> within;
        for (int trial = 0; trial < 100; ++trial) {
          // withNoise takes its list by value, so every trial starts from the exact readings and
          // noise does not pile up.
          const AsFoundResult result = findAsFound(set, withNoise(exact, random));
          ASSERT_TRUE(result.found) << result.reason;
          const AsFound& f = *result.found;
          EXPECT_GT(f.reach.sigma, 0);
          // A hit adds 1 and a miss 0; a name seen for the first time starts at 0.
          within["reach"] += withinThreeSigma(f.reach, actual.reach);
          within["thetaZ1"] += withinThreeSigma(f.thetaZ1, actual.thetaZ1);
          if (f.tau) within["tau"] += withinThreeSigma(*f.tau, actual.tau);
          if (f.offsetReach)
            within["offset"] += withinThreeSigma(*f.offsetReach, actual.offsetReach);
        }
        // At most five of the 100 trials may miss. Values that a unit does not have never enter
        // the map and are not asked for.
        for (const auto& [name, count] : within) EXPECT_GE(count, 95) << name;
      },
      5);
}

TEST(AsFound, ReadingsAtThePrintedPulledBackVoltagesGiveTheSettingsAsPrinted) {
  auto printed = [](double v, int decimals) { return core::trimmedDecimals(v, decimals); };
  for (float rated : {1.0f, 5.0f}) {
    for (const Kind& kind : kinds(rated)) {
      SCOPED_TRACE(std::string(kind.name) + " rated " + std::to_string(int(rated)) + " A");
      const UnitSettings set = settingsFor(kind.settings);
      std::vector<Reading> readings = tableReadings(set);
      // Rounds to hundredths of a volt, as the sheet prints them: 47.2249 becomes 47.22. That
      // moves a reading by up to 0.005 V.
      for (Reading& r : readings) r.volts = std::round(r.volts * 100) / 100;
      const AsFoundResult result = findAsFound(set, readings);
      ASSERT_TRUE(result.found) << result.reason;
      const AsFound& f = *result.found;
      // Compared as printed texts, two decimals for a reach and one for an angle, since the
      // rounded readings cannot give back the last digits of the settings.
      EXPECT_EQ(printed(f.reach.value, 2), printed(set.reach, 2));
      EXPECT_EQ(printed(f.thetaZ1.value, 1), printed(set.thetaZ1, 1));
      if (f.tau) {
        EXPECT_EQ(printed(f.tau->value, 1), printed(set.tau, 1));
      }
      if (f.offsetReach) {
        EXPECT_EQ(printed(f.offsetReach->value, 2), printed(set.offsetReach, 2));
      }
      // Unrounded, they are the settings to the last digits a float holds.
      const AsFound exact = *findAsFound(set, tableReadings(set)).found;
      EXPECT_NEAR(exact.reach.value, set.reach, 1e-5 * set.reach);
      EXPECT_NEAR(exact.thetaZ1.value, set.thetaZ1, 1e-4);
      if (exact.tau) {
        EXPECT_NEAR(exact.tau->value, set.tau, 1e-4);
      }
      // Each reading handed over must have been used in the fit. Rounding changed the voltages but
      // not their number, so the rounded list gives the count.
      EXPECT_EQ(exact.points, static_cast<int>(readings.size()));
    }
  }
}

// The readings of `unit`'s table at the given meter readings.
std::vector<Reading> readingsAt(const UnitSettings& s, const std::vector<std::string>& alphas) {
  std::vector<Reading> out;
  // The result follows the table's order, not that of alphas. Angles are matched as text, so "+45"
  // would not find "+45.0", and an angle the table lacks is simply left out.
  for (const Reading& r : tableReadings(s))
    for (const std::string& a : alphas)
      if (r.alpha == a) out.push_back(r);
  return out;
}

TEST(AsFound, TooFewReadingsOrAllOnOneSideSayWhatIsNeeded) {
  TableCase m1;
  TableCase mt;
  mt.unit = MeasuringUnit::MT_M3;
  mt.tau = 105;
  mt.step = 10;
  TableCase toGround = m1;
  toGround.reference = AngleReference::PhaseToGround;
  TableCase m4;
  m4.unit = MeasuringUnit::M4;
  m4.offsetFraction = 0.4f;
  m4.step = 15;
  TableCase m4NoOffset = m4;
  m4NoOffset.offsetFraction = 0;
  const std::string no = std::string(kNotEnoughReadings) + ": ";
  // The cases show how many readings are needed: three for M1, four for MT/M3 and five for M4 with
  // an offset, one more than the values to be found. M1 with two readings thus asks for one more,
  // and MT/M3 with one asks for three.
  const struct {
    const char* name;
    TableCase unit;
    // Enough readings may still lie badly. A reading at the reach angle itself counts for neither
    // side, so +75.0, +90.0 and +105.0 still need one below 75°. For M4 the sides are those of the
    // line from 75° to 255°: +90.0 to +210.0 all lie on one.
    std::vector<std::string> alphas;
    // With an offset, M4 also needs a reading near the opposite direction. Within 90° of 255°
    // means from 165° to 345°, and +360.0, +15.0, +45.0, +105.0 and +135.0 all miss it although
    // they lie on both sides of the line. With a phase to ground reference the angles named move
    // by 30°, from 75° to 45°.
    std::string reason;
  } cases[] = {
      {"M1 none", m1, {}, no + "three more readings, among them one on each side of 75°"},
      {"M1 two, both sides", m1, {"+60.0", "+90.0"}, no + "one more reading"},
      {"M1 three below", m1, {"+30.0", "+45.0", "+60.0"}, no + "one more reading, above 75°"},
      {"M1 at the reach and above",
       m1,
       {"+75.0", "+90.0", "+105.0"},
       no + "one more reading, below 75°"},
      {"MT one below", mt, {"+45.0"}, no + "three more readings, among them one above 75°"},
      {"MT four above",
       mt,
       {"+85.0", "+95.0", "+105.0", "+115.0"},
       no + "one more reading, below 75°"},
      {"M1 V[phi-G] none",
       toGround,
       {},
       no + "three more readings, among them one on each side of 45°"},
      {"M1 V[phi-G] two below", toGround, {"+15.0", "+30.0"}, no + "one more reading, above 45°"},
      {"M4 one side",
       m4,
       {"+90.0", "+120.0", "+150.0", "+180.0", "+210.0"},
       no + "one more reading, between 255° and 75°"},
      {"M4 forward only",
       m4,
       {"+15.0", "+45.0", "+105.0", "+135.0", "+360.0"},
       no + "one more reading, within 90° of 255°"},
      {"M4 none",
       m4,
       {},
       no + "five more readings, among them one on each side of the line through 75° and 255°, "
            "one within 90° of 75° and one within 90° of 255°"},
      {"M4 without offset, one side",
       m4NoOffset,
       {"+90.0", "+120.0", "+150.0", "+105.0"},
       no + "one more reading, between 255° and 75°"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitSettings s = settingsFor(c.unit);
    const std::vector<Reading> readings = readingsAt(s, c.alphas);
    // Makes sure that each angle listed is a row of the table. Otherwise a mistyped angle would
    // quietly mean one reading fewer and a different reason.
    ASSERT_EQ(readings.size(), c.alphas.size());
    const AsFoundResult result = findAsFound(s, readings);
    EXPECT_FALSE(result.found);
    // The reason is compared as a whole, since it tells the technician which reading to take next.
    EXPECT_EQ(result.reason, c.reason);
  }
}

TEST(AsFound, AReadingFromAnotherUnitsTableIsNamedAsOffTheCharacteristic) {
  for (const MeasuringUnit unit : {MeasuringUnit::M1, MeasuringUnit::MT_M3, MeasuringUnit::M4}) {
    SCOPED_TRACE(std::string(unitTitle(unit)));
    TableCase c;
    c.unit = unit;
    c.tau = unit == MeasuringUnit::MT_M3 ? 105 : 90;
    c.offsetFraction = 0.4f;
    const UnitSettings s = settingsFor(c);
    // The reading at +45.0 taken from a 3-ohm M1's table.
    TableCase other;
    other.reach = 3;
    std::vector<Reading> readings = tableReadings(s);
    const std::vector<Reading> strange = readingsAt(settingsFor(other), {"+45.0"});
    // Exactly one row must match, because strange[0] is read just below.
    ASSERT_EQ(strange.size(), 1u);
    for (Reading& r : readings)
      if (r.alpha == "+45.0") r.volts = strange[0].volts;
    const AsFoundResult result = findAsFound(s, readings);
    // A reading that does not belong does not stop the fit. Settings are still found, and the
    // doubt is stated by the fields checked next.
    ASSERT_TRUE(result.found) << result.reason;
    EXPECT_FALSE(result.found->oneCharacteristic);
    EXPECT_GT(result.found->rmsPercent, kLargestRmsPercent);
    // The label given with the reading comes back here, so the message can name the angle to test
    // again.
    EXPECT_EQ(result.found->worstAlpha, "+45.0");
    // The sign counts as well: the voltage taken from the 3 ohm table has to show up as too low.
    EXPECT_LT(result.found->worstPercent, 0);
  }
}

}  // namespace
}  // namespace tvx::plan
