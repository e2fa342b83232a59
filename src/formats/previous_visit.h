#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/test_plan.h"

namespace tvx::formats {

// A unit as an earlier report of the same relay gives it.
struct PreviousUnit {
  std::string type;
  std::string verdict;
  // The settings as that report wrote them: key and value as JSON text.
  std::map<std::string, std::string> settings;
  // As found then; absent when that visit could not find it (or the report
  // is older than the fit).
  std::optional<double> reach, offsetReach, thetaZ1, tau;
  // Alpha and the measured value, as printed, of each tested row in table
  // order.
  std::vector<std::pair<std::string, std::string>> measured;
};

// An earlier report of the relay: what a visit found.
struct PreviousVisit {
  std::string file;
  std::string date;                           // "yyyy-mm-dd"
  std::map<std::string, PreviousUnit> units;  // by unit name
};

// Reads a report that `tvxtest report -o FILE.json` wrote. Throws
// core::Failure (Refused), one line naming the file, when it is no such
// report or is one of another relay (the serial decides): drift between two
// relays means nothing.
PreviousVisit readPreviousReport(std::string_view text, const std::string& fileName,
                                 const RelayIdentity& relay);

// The settings of `unit` that differ from the previous visit's, in the
// current report's order: "reach 4.8 -> 5". Empty when the unit was not in
// that report or nothing changed.
std::vector<std::string> changedSettings(const PlanUnit& unit, const PreviousVisit& visit);

}  // namespace tvx::formats
