#include "plan/as_found.h"

#include <Eigen/Dense>
#include <array>
#include <cmath>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include "core/characteristic_derivation.h"
#include "core/characteristic_voltages.h"
#include "core/derived_settings.h"
#include "core/number_format.h"
#include "core/test_current.h"
#include "core/value_texts.h"

namespace tvx::plan {

namespace {

// What is fitted, in the order of the parameter vector.
struct Unknowns {
  bool tau = false;
  bool offset = false;
  int count() const { return 2 + (tau ? 1 : 0) + (offset ? 1 : 0); }
};

Unknowns unknownsOf(const UnitSettings& s) {
  Unknowns u;
  u.tau = s.unitKind != MeasuringUnit::M1 && s.unitKind != MeasuringUnit::M1G;
  // With no offset set there is no reverse reach to find: the unit has no
  // readings on that side.
  u.offset = s.unitKind == MeasuringUnit::M4 && s.offsetReach > 0;
  return u;
}

bool lookingInReverse(const UnitSettings& s) {
  return s.unitKind == MeasuringUnit::M4G && s.reachDirection == ReachDirection::Reverse;
}

// The pulled-back voltage of a row at `beta` for the characteristic the
// candidate settings give, computed as the table computes it, in double.
class Model {
 public:
  Model(const UnitSettings& settings, Unknowns unknowns) : s_(settings), unknowns_(unknowns) {}

  CharacteristicSettingsOf<double> candidate(const Eigen::VectorXd& x) const {
    CharacteristicSettingsOf<double> c{s_.unitKind, s_.reachDirection, s_.reach, s_.offsetFraction,
                                       s_.thetaZ1,  s_.thetaZ0,        s_.k0,    s_.tau};
    int i = 0;
    c.reach = x(i++);
    c.thetaZ1 = x(i++);
    if (unknowns_.tau) c.tau = x(i++);
    if (unknowns_.offset) c.offsetFraction = x(i++) / c.reach;
    return c;
  }

  // As the meter reads it; `withPullBack` false gives the characteristic
  // itself, as the diagram draws the set one.
  double volts(const CharacteristicOf<double>& c, double beta, bool withPullBack = true) const {
    const double current = s_.testCurrent;
    double testVoltage = 0;
    double pullBack = 0;
    if (s_.unitKind == MeasuringUnit::M4) {
      const OffsetVoltages<double> v{c.replicaAngle, c.tau, c.forwardTestReach, c.reverseTestReach,
                                     current};
      // The halves and the sides of the pull-back as the table steps them
      // from the replica angle round. The pull-back jumps where the side
      // changes, and the table gives a row right there the forward reach's.
      // Rows lie whole steps (5 degrees at least) from the replica angle, so
      // a reading within a degree of the turn is that row, whose side must
      // not flip as the replica angle found moves about its own by a little.
      constexpr double kOnTheTurn = 1;
      double psi = std::fmod(beta - c.replicaAngle, 360.0);
      if (psi < 0) psi += 360;
      const bool firstHalf = psi < 180;
      const bool reverseSide = firstHalf ? psi > 90 + kOnTheTurn : psi < 270 - kOnTheTurn;
      testVoltage = firstHalf ? v.firstHalf(beta) : v.secondHalf(beta);
      const double sideReach = reverseSide ? c.reverseTestReach : c.forwardTestReach;
      if (current * sideReach != 0)
        pullBack = pullBackFraction(sideReach, current,
                                    static_cast<double>(pullBackVoltage(MeasuringUnit::M4)));
    } else {
      const MhoVoltages<double> v{c.replicaAngle, c.tau, c.effectiveReach, current};
      if (lookingInReverse(s_)) {
        testVoltage = beta <= c.replicaAngle + 180 ? -v.firstArc(beta) : -v.secondArc(beta);
      } else {
        testVoltage = beta <= c.replicaAngle ? v.firstArc(beta) : v.secondArc(beta);
      }
      pullBack = pullBackFraction(c.effectiveReach, current,
                                  static_cast<double>(pullBackVoltage(s_.unitKind)));
    }
    return pulledBack(referredVoltage(testVoltage, s_.angleReference),
                      withPullBack ? pullBack : 0.0);
  }

 private:
  const UnitSettings& s_;
  Unknowns unknowns_;
};

// The readings' residuals as Eigen's Levenberg-Marquardt asks for them, in
// percent of each reading: a test set's voltage is as good as a fraction of
// what it reads, so a reading a tenth of the reach voltage weighs as much
// as one at the reach. Below a twentieth of the reach voltage a reading
// weighs no more than one there, lest the rows next to the range limits,
// read to hundredths of a volt, steer the fit.
struct Residuals {
  using Scalar = double;
  enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
  using InputType = Eigen::VectorXd;
  using ValueType = Eigen::VectorXd;
  using JacobianType = Eigen::MatrixXd;

  const Model* model;
  const std::vector<Reading>* readings;
  int unknowns;
  double reachVolts;

  int inputs() const { return unknowns; }
  int values() const { return static_cast<int>(readings->size()); }

  // Off the characteristic, in volts.
  double off(const CharacteristicOf<double>& c, const Reading& r) const {
    return r.volts - model->volts(c, r.beta);
  }
  double scale(const Reading& r) const { return std::max(r.volts, kFloor * reachVolts); }

  int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& out) const {
    const CharacteristicOf<double> c = characteristicOf(model->candidate(x));
    for (int i = 0; i < values(); ++i) {
      const Reading& r = (*readings)[static_cast<size_t>(i)];
      const double residual = off(c, r) / scale(r) * 100;
      // A step into settings that give no characteristic (a negative
      // offset reach) is refused by the solver as far worse than any.
      out(i) = std::isfinite(residual) ? residual : 1e6;
    }
    return 0;
  }

  // In percent of the set reach: what the readings are judged by.
  Eigen::VectorXd ofReach(const Eigen::VectorXd& x) const {
    const CharacteristicOf<double> c = characteristicOf(model->candidate(x));
    Eigen::VectorXd out(values());
    for (int i = 0; i < values(); ++i)
      out(i) = off(c, (*readings)[static_cast<size_t>(i)]) / reachVolts * 100;
    return out;
  }

  static constexpr double kFloor = 0.05;
};

std::string countWords(int n) {
  static constexpr std::array<std::string_view, 6> kWords = {"no",    "one",  "two",
                                                             "three", "four", "five"};
  const std::string number =
      n < static_cast<int>(kWords.size()) ? std::string(kWords[n]) : std::to_string(n);
  return number + " more reading" + (n == 1 ? "" : "s");
}

// An angle as the phase angle meter reads it, on its sheet's scale.
std::string meterAngle(const UnitSettings& s, double beta) {
  double alpha = s.angleReference == AngleReference::PhaseToGround ? beta - 30 : beta;
  alpha = std::fmod(alpha, 360.0);
  if (alpha < 0) alpha += 360;
  return core::trimmedDecimals(alpha, 1) + "°";
}

// What readings are missing for the angles to be found at all: some on each
// side of the reach direction, and for M4 some within 90 degrees of each
// reach it has. `where` says where, each part beginning "one "; empty when
// none is missing.
struct Missing {
  int readings = 0;
  int parts = 0;
  std::string where;
};

Missing missingSides(const UnitSettings& s, const std::vector<Reading>& readings, bool offset) {
  constexpr double kApart = 1e-3;
  const double theta = s.replicaAngle;
  Missing m;
  if (s.unitKind != MeasuringUnit::M4) {
    const double reach = lookingInReverse(s) ? theta + 180 : theta;
    bool below = false, above = false;
    for (const Reading& r : readings) {
      below = below || r.beta < reach - kApart;
      above = above || r.beta > reach + kApart;
    }
    const std::string at = meterAngle(s, reach);
    if (!below && !above)
      m = {2, 1, "one on each side of " + at};
    else if (!below)
      m = {1, 1, "one below " + at};
    else if (!above)
      m = {1, 1, "one above " + at};
    return m;
  }
  bool sideA = false, sideB = false, forward = false, reverse = false;
  for (const Reading& r : readings) {
    double psi = std::fmod(r.beta - theta, 360.0);
    if (psi < 0) psi += 360;
    sideA = sideA || (psi > kApart && psi < 180 - kApart);
    sideB = sideB || (psi > 180 + kApart && psi < 360 - kApart);
    forward = forward || psi < 90 || psi > 270;
    reverse = reverse || (psi > 90 && psi < 270);
  }
  std::vector<std::string> needs;
  const int sides = (sideA ? 0 : 1) + (sideB ? 0 : 1);
  if (sides == 2)
    needs.push_back("one on each side of the line through " + meterAngle(s, theta) + " and " +
                    meterAngle(s, theta + 180));
  else if (sides == 1)
    needs.push_back("one between " + meterAngle(s, sideA ? theta + 180 : theta) + " and " +
                    meterAngle(s, sideA ? theta : theta + 180));
  int reaches = 0;
  if (!forward) {
    ++reaches;
    needs.push_back("one within 90° of " + meterAngle(s, theta));
  }
  if (offset && !reverse) {
    ++reaches;
    needs.push_back("one within 90° of " + meterAngle(s, theta + 180));
  }
  // A reading can be on one side and near one reach at once.
  m.readings = std::max(sides, reaches);
  m.parts = static_cast<int>(needs.size());
  for (size_t i = 0; i < needs.size(); ++i)
    m.where += (i == 0 ? "" : i + 1 == needs.size() ? " and " : ", ") + needs[i];
  return m;
}

Eigen::VectorXd parameters(Unknowns unknowns, double reach, double thetaZ1, double tau,
                           double offsetReach) {
  Eigen::VectorXd x(unknowns.count());
  int i = 0;
  x(i++) = reach;
  x(i++) = thetaZ1;
  if (unknowns.tau) x(i++) = tau;
  if (unknowns.offset) x(i++) = offsetReach;
  return x;
}

AsFoundResult notEnough(const std::string& what) {
  return {std::nullopt, std::string(kNotEnoughReadings) + ": " + what};
}

// The readings still wanted, as "two more readings, one on each side of
// 75°", "one more reading, below 75°" or "three more readings, among them
// one below 75°".
std::string moreReadingsWanted(int more, const Missing& missing) {
  std::string what = countWords(more);
  if (more == 1 && missing.parts == 1)
    what += ", " + missing.where.substr(std::string_view("one ").size());
  else if (more == missing.readings)
    what += ", " + missing.where;
  else if (!missing.where.empty())
    what += ", among them " + missing.where;
  return what;
}

// The parameters that fit the readings best, from the set ones, with the
// residuals and the Jacobian there.
struct Fit {
  Eigen::VectorXd x;
  Eigen::VectorXd residuals;
  Eigen::MatrixXd jacobian;
};

Fit fitted(const UnitSettings& settings, const Residuals& residuals, Unknowns unknowns) {
  Fit fit;
  fit.x =
      parameters(unknowns, settings.reach, settings.thetaZ1, settings.tau, settings.offsetReach);
  Eigen::NumericalDiff<Residuals, Eigen::Central> differences(residuals);
  Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Residuals, Eigen::Central>> solver(differences);
  solver.parameters.ftol = 1e-15;
  solver.parameters.xtol = 1e-15;
  solver.parameters.maxfev = 4000;
  solver.minimize(fit.x);

  fit.residuals.resize(residuals.values());
  residuals(fit.x, fit.residuals);
  fit.jacobian.resize(residuals.values(), residuals.inputs());
  differences.df(fit.x, fit.jacobian);
  return fit;
}

// Readings that leave a parameter free show as a Jacobian of lower rank;
// its columns are scaled alike so that ohms and degrees compare. A fit
// that ran off into no characteristic finds nothing either.
bool findsNothing(const Fit& fit) {
  Eigen::MatrixXd scaled = fit.jacobian;
  for (int j = 0; j < scaled.cols(); ++j) {
    const double norm = scaled.col(j).norm();
    if (norm > 0) scaled.col(j) /= norm;
  }
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(scaled);
  const Eigen::VectorXd singular = svd.singularValues();
  return singular(scaled.cols() - 1) < 1e-6 * singular(0) || !fit.residuals.allFinite() ||
         fit.residuals.cwiseAbs().maxCoeff() >= 1e6;
}

// The unit as the fit finds it: each parameter with its standard
// deviation, and how far the readings lie off the found characteristic.
AsFound foundUnit(const UnitSettings& settings, Unknowns unknowns, const Model& model,
                  const Residuals& residuals, const Fit& fit,
                  const std::vector<Reading>& readings) {
  const Eigen::VectorXd& x = fit.x;
  const int n = residuals.values();
  const int p = residuals.inputs();
  const Eigen::MatrixXd covariance =
      (fit.jacobian.transpose() * fit.jacobian).inverse() * (fit.residuals.squaredNorm() / (n - p));
  auto fittedValue = [&](int i) {
    return FittedValue{x(i), std::sqrt(std::max(0.0, covariance(i, i)))};
  };

  AsFound found;
  int i = 0;
  found.reach = fittedValue(i++);
  found.thetaZ1 = fittedValue(i++);
  if (unknowns.tau) found.tau = fittedValue(i++);
  if (unknowns.offset) found.offsetReach = fittedValue(i++);
  if (isGroundUnit(settings.unitKind)) {
    // Through the set compensation; its deviation by the slope there.
    auto replica = [&](double thetaZ1) {
      Eigen::VectorXd at = x;
      at(1) = thetaZ1;
      return characteristicOf(model.candidate(at)).replicaAngle;
    };
    constexpr double kStep = 1e-4;
    const double slope = (replica(x(1) + kStep) - replica(x(1) - kStep)) / (2 * kStep);
    found.replicaAngle = FittedValue{replica(x(1)), std::abs(slope) * found.thetaZ1.sigma};
  }
  found.points = n;
  const Eigen::VectorXd offReach = residuals.ofReach(x);
  found.rmsPercent = std::sqrt(offReach.squaredNorm() / n);
  Eigen::Index worst = 0;
  offReach.cwiseAbs().maxCoeff(&worst);
  found.worstAlpha = readings[static_cast<size_t>(worst)].alpha;
  found.worstPercent = offReach(worst);
  found.oneCharacteristic = found.rmsPercent <= kLargestRmsPercent;
  return found;
}

}  // namespace

AsFoundResult findAsFound(const UnitSettings& settings, const std::vector<Reading>& readings) {
  const Unknowns unknowns = unknownsOf(settings);
  const int p = unknowns.count();
  const int n = static_cast<int>(readings.size());
  const Missing missing = missingSides(settings, readings, unknowns.offset);
  const int more = std::max(p + 1 - n, missing.readings);
  if (more > 0) return notEnough(moreReadingsWanted(more, missing));

  const Model model(settings, unknowns);
  const double reachVolts = referredVoltage(
      static_cast<double>(settings.effectiveReach) * settings.testCurrent, settings.angleReference);
  const Residuals residuals{&model, &readings, p, reachVolts};
  const Fit fit = fitted(settings, residuals, unknowns);
  if (findsNothing(fit))
    return notEnough("readings at more angles, on both sides of " +
                     meterAngle(settings, lookingInReverse(settings)
                                              ? settings.replicaAngle + 180.0
                                              : static_cast<double>(settings.replicaAngle)));
  return {foundUnit(settings, unknowns, model, residuals, fit, readings), ""};
}

std::vector<CurvePoint> foundCharacteristic(const UnitSettings& settings, const AsFound& found) {
  const Unknowns unknowns = unknownsOf(settings);
  const Model model(settings, unknowns);
  const CharacteristicOf<double> c = characteristicOf(model.candidate(parameters(
      unknowns, found.reach.value, found.thetaZ1.value, found.tau ? found.tau->value : settings.tau,
      found.offsetReach ? found.offsetReach->value : 0.0)));
  double from = c.replicaAngle + c.tau - 180;
  double to = c.replicaAngle - c.tau + 180;
  if (settings.unitKind == MeasuringUnit::M4) {
    from = c.replicaAngle;
    to = c.replicaAngle + 360;
  } else if (lookingInReverse(settings)) {
    from = c.replicaAngle + c.tau;
    to = c.replicaAngle + 360 - c.tau;
  }
  std::vector<CurvePoint> out;
  for (double beta = from; beta < to; beta += 1) out.push_back({beta, model.volts(c, beta, false)});
  out.push_back({to, model.volts(c, to, false)});
  return out;
}

std::vector<Reading> readingsOf(const UnitResult& unit) {
  std::vector<Reading> out;
  for (const RowResult& row : unit.rows) {
    if (row.measured.volts && row.verdict != Verdict::NotTestable)
      out.push_back({row.sheet.row.beta, *row.measured.volts, row.sheet.shown.alpha});
  }
  return out;
}

std::vector<Reading> readingsOf(const UnitResult& unit, std::string_view loop) {
  UnitResult ofLoop;
  ofLoop.unit = unit.unit;
  for (const RowResult& row : unit.rows)
    if (row.sheet.loop == loop) ofLoop.rows.push_back(row);
  return readingsOf(ofLoop);
}

}  // namespace tvx::plan
