#include "tables/mho_rows.h"

#include <cmath>

#include "settings/derived_settings.h"
#include "settings/test_current.h"
#include "tables/characteristic_voltages.h"
#include "tables/row_values.h"

namespace tvx {

namespace {

// Every angle below is a float that is rounded after each addition and
// compared with a limit that was itself rounded to a float: the row count
// at the ends of the range depends on exactly that.
struct MhoTerms {
  float theta;
  float tau;
  float step;
  float pullBack;
  MhoVoltages<float> voltages;
  const UnitSettings& settings;

  TestRow row(float beta, float testVoltage) const {
    return rowFromVoltage(beta, testVoltage, settings.angleReference, pullBack, 0.95f);
  }
};

void addForwardRows(const MhoTerms& t, std::vector<TestRow>& rows) {
  const float span = std::nearbyint(t.theta - (t.theta + t.tau - 180.0f));
  const int q = static_cast<int>(span) / static_cast<int>(t.step);
  const float first = t.theta - static_cast<float>(q) * t.step;

  // 1.05 theta lies between theta and theta + step for every allowed theta,
  // so the first arc ends on the replica angle itself.
  const float firstLimit = 1.05f * t.theta;
  for (float beta = first; beta <= firstLimit; beta += t.step)
    rows.push_back(t.row(beta, t.voltages.firstArc(beta)));

  const float secondLimit = t.theta - t.tau + 180.0f;
  for (float beta = t.theta + t.step; beta <= secondLimit; beta += t.step)
    rows.push_back(t.row(beta, t.voltages.secondArc(beta)));
}

void addReverseRows(const MhoTerms& t, std::vector<TestRow>& rows) {
  const float firstLimit = t.theta + 180.0f;
  for (float beta = t.theta + t.tau; beta <= firstLimit; beta += t.step)
    rows.push_back(t.row(beta, -t.voltages.firstArc(beta)));

  const float secondLimit = t.theta + 360.0f - t.tau;
  for (float beta = t.theta + 180.0f + t.step; beta <= secondLimit; beta += t.step) {
    TestRow row = t.row(beta, -t.voltages.secondArc(beta));
    if (row.alpha > 360.0f) row.shownAlpha = row.alpha - 360.0f;
    rows.push_back(row);
  }
}

MhoTerms termsOf(const UnitSettings& settings) {
  return MhoTerms{
      settings.replicaAngle,
      settings.tau,
      settings.alphaStep,
      reachPullBack(settings.effectiveReach, settings.testCurrent,
                    pullBackVoltage(settings.unitKind)),
      {settings.replicaAngle, settings.tau, settings.effectiveReach, settings.testCurrent},
      settings,
  };
}

}  // namespace

std::vector<TestRow> buildMhoRows(const UnitSettings& settings) {
  const MhoTerms terms = termsOf(settings);
  std::vector<TestRow> rows;
  if (settings.unitKind == MeasuringUnit::M4G && settings.reachDirection == ReachDirection::Reverse)
    addReverseRows(terms, rows);
  else
    addForwardRows(terms, rows);
  return rows;
}

TestRow mhoReachRow(const UnitSettings& settings) {
  const MhoTerms t = termsOf(settings);
  if (settings.unitKind == MeasuringUnit::M4G &&
      settings.reachDirection == ReachDirection::Reverse) {
    const float beta = t.theta + 180.0f;
    return t.row(beta, -t.voltages.firstArc(beta));
  }
  return t.row(t.theta, t.voltages.firstArc(t.theta));
}

}  // namespace tvx
