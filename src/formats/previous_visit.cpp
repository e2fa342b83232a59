/*
 * Reads an earlier JSON report into plain structures and compares its settings with those of the
 * current plan. readPreviousReport checks the report's shape and its relay before it reads any
 * unit; the small readers number and text turn missing or mistyped values into absent ones.
 * Settings of both reports pass through settingText, so changedSettings compares texts formatted
 * by the same rules.
 */
#include "formats/previous_visit.h"

#include <cstdio>

#include "formats/json.h"
#include "formats/one_line.h"
#include "formats/table_data.h"
#include "platform/shown_name.h"

namespace tvx::formats {

namespace {

using formats::Json;

// Absent for a missing key, a null or a value of another type, and also when `object` is itself no
// object, so callers need not check first.
std::optional<double> number(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return std::nullopt;
  return object[key].get<double>();
}

// As tolerant as number, but a missing text comes back empty and cannot be told from one that was
// written empty.
std::string text(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return "";
  return object[key].get<std::string>();
}

// A setting as a person reads it: 5, 4.8, FORWARD. Six digits are more than
// any setting has, and fewer than a float's last one: a reach of 4.8 that
// was rounded to 4.7999997 reads 4.8, as the dialog shows it.
std::string settingText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Whole numbers, true, false and null keep their JSON spelling; only fractional types need their
  // digits cut.
  if (!value.is_number_float()) return value.dump();
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value.get<double>());
  return text;
}

PreviousUnit unitOf(const Json& u) {
  PreviousUnit out;
  out.type = text(u, "type");
  out.verdict = text(u, "verdict");
  if (u.contains("settings") && u["settings"].is_object())
    for (const auto& [key, value] : u["settings"].items()) out.settings[key] = settingText(value);
  // Without the key this is a JSON null, from which number reads every value below as absent.
  const Json found = u.contains("asFound") ? u["asFound"] : Json();
  out.reach = number(found, "reach");
  out.offsetReach = number(found, "offsetReach");
  out.thetaZ1 = number(found, "thetaZ1");
  out.tau = number(found, "tau");
  // A row counts as tested when its "measured" is a number, yet what is kept is the printed text.
  // Rows left out here later show no previous value.
  if (u.contains("rows") && u["rows"].is_array())
    for (const Json& row : u["rows"])
      if (number(row, "measured"))
        out.measured.emplace_back(text(row, "alpha"), text(row, "measuredText"));
  return out;
}

}  // namespace

PreviousVisit readPreviousReport(std::string_view content, const std::string& fileName,
                                 const RelayIdentity& relay) {
  auto refuse = [&](const std::string& why) {
    throw core::Failure{
        core::ExitStatus::Refused,
        formats::oneLine("--previous " + platform::shownName(fileName) + " " + why)};
  };
  // With exceptions switched off, malformed content gives a discarded value, which the next check
  // refuses with the file's name.
  const Json report = Json::parse(content, nullptr, false);
  // The order matters: each key is known to exist before it is indexed.
  if (report.is_discarded() || !report.is_object() || !report.contains("program") ||
      !report.contains("relay") || !report.contains("units") || !report["units"].is_array() ||
      text(report["program"], "name") != "tvxtest")
    refuse("is not a report that tvxtest report -o FILE.json wrote");
  const std::string serial = text(report["relay"], "serial");
  PreviousVisit visit;
  visit.file = fileName;
  // A report without its test block gives no date (indexing a missing key
  // of a const object is undefined).
  visit.date = report.contains("test") ? text(report["test"], "date") : "";
  if (serial != relay.serial)
    refuse("is the report of relay serial " + platform::shownName(serial) + " (" +
           platform::shownName(visit.date) + "), not of the relay of this plan, serial " +
           platform::shownName(relay.serial) + ": give an earlier report of this relay");
  // Units are keyed by name, so a later unit of the same name replaces the earlier one.
  for (const Json& u : report["units"]) visit.units[text(u, "name")] = unitOf(u);
  return visit;
}

std::vector<std::string> changedSettings(const PlanUnit& unit, const PreviousVisit& visit) {
  const auto found = visit.units.find(unit.name);
  if (found == visit.units.end()) return {};
  std::vector<std::string> out;
  // Walks the current settings only, so a key that just the earlier report has is not listed.
  const Json settings = formats::settingsJson(unit.checked);
  for (const auto& [key, value] : settings.items()) {
    const auto before = found->second.settings.find(key);
    const std::string now = settingText(value);
    // A setting the earlier report lacks still counts as a change, as in "KEY none -> 5".
    const std::string then = before == found->second.settings.end() ? "none" : before->second;
    if (then != now) out.push_back(key + " " + then + " -> " + now);
  }
  return out;
}

}  // namespace tvx::formats
