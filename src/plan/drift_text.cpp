#include "plan/drift_text.h"

#include <cmath>
#include <cstdio>

namespace tvx::plan {

namespace {

constexpr int kReadingsPerLine = 6;

std::string fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// With its sign; a change that rounds to nothing is "+0.0", never "-0.0".
std::string change(double value, int decimals) {
  const double unit = std::pow(10.0, decimals);
  char text[48];
  std::snprintf(text, sizeof text, "%+.*f", decimals, std::round(value * unit) == 0 ? 0.0 : value);
  return text;
}

std::string foundThen(const formats::PreviousUnit& u) {
  std::string out = "reach " + fixed(*u.reach, 2) + " Ω";
  if (u.offsetReach) out += ", offset reach " + fixed(*u.offsetReach, 2) + " Ω";
  if (u.thetaZ1) out += ", ΘZ1 " + fixed(*u.thetaZ1, 1) + "°";
  if (u.tau) out += ", τ " + fixed(*u.tau, 1) + "°";
  return out;
}

std::string since(const formats::PreviousUnit& then, const AsFound& now) {
  std::string out = "reach " + change(now.reach.value - *then.reach, 2) + " Ω (" +
                    change((now.reach.value - *then.reach) / *then.reach * 100, 1) + " %)";
  if (then.offsetReach && now.offsetReach)
    out += ", offset reach " + change(now.offsetReach->value - *then.offsetReach, 2) + " Ω";
  if (then.thetaZ1) out += ", ΘZ1 " + change(now.thetaZ1.value - *then.thetaZ1, 1) + "°";
  if (then.tau && now.tau) out += ", τ " + change(now.tau->value - *then.tau, 1) + "°";
  return out;
}

std::string column(const std::optional<double>& value, int decimals) {
  const std::string text = value ? fixed(*value, decimals) : "-";
  return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
}

std::string trendLine(const std::string& date, std::optional<double> reach,
                      std::optional<double> theta, std::optional<double> tau) {
  return date + column(reach, 2) + column(theta, 1) + column(tau, 1);
}

}  // namespace

std::vector<std::string> driftLines(const PlanUnit& unit, const AsFoundResult& now,
                                    const std::vector<formats::PreviousVisit>& visits) {
  std::vector<std::string> lines;
  if (visits.empty()) return lines;
  const formats::PreviousVisit& last = visits.back();
  const auto found = last.units.find(unit.name);
  const std::string visit = "previous visit " + last.date + " (" + last.file + ")";
  if (found == last.units.end()) {
    lines.push_back(visit + ": this unit was not tested");
  } else {
    const formats::PreviousUnit& then = found->second;
    const std::string line = visit + ": unit " + then.verdict;
    if (then.reach) {
      lines.push_back(line + "; as found " + foundThen(then));
      if (now.found) lines.push_back("since then: " + since(then, *now.found));
    } else {
      lines.push_back(line + "; the unit as found was not found then");
    }
    const std::vector<std::string> changed = formats::changedSettings(unit, last);
    if (!changed.empty()) {
      std::string text = "settings changed since " + last.date + ": ";
      for (std::size_t i = 0; i < changed.size(); ++i) text += (i ? ", " : "") + changed[i];
      lines.push_back(text);
    }
    std::string readings;
    int onLine = 0;
    for (const auto& [alpha, measured] : then.measured) {
      readings += (onLine ? ", " : "") + alpha + " " + measured;
      if (++onLine == kReadingsPerLine) {
        lines.push_back("readings then (α V): " + readings);
        readings.clear();
        onLine = 0;
      }
    }
    if (!readings.empty()) lines.push_back("readings then (α V): " + readings);
  }
  if (visits.size() < 2) return lines;
  lines.push_back("as found over the visits:");
  lines.push_back(trendLine("date      ", std::nullopt, std::nullopt, std::nullopt)
                      .replace(10, std::string::npos, "   reach     ΘZ1       τ"));
  for (const formats::PreviousVisit& v : visits) {
    const auto u = v.units.find(unit.name);
    if (u == v.units.end()) {
      lines.push_back(trendLine(v.date, std::nullopt, std::nullopt, std::nullopt));
    } else {
      lines.push_back(trendLine(v.date, u->second.reach, u->second.thetaZ1, u->second.tau));
    }
  }
  std::optional<double> reach, theta, tau;
  if (now.found) {
    reach = now.found->reach.value;
    theta = now.found->thetaZ1.value;
    if (now.found->tau) tau = now.found->tau->value;
  }
  lines.push_back(trendLine("this visit", reach, theta, tau));
  return lines;
}

}  // namespace tvx::plan
