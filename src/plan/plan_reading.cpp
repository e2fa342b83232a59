#include "plan/plan_reading.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <sstream>

#include "cli/unit_name.h"
#include "cli/usage_error.h"
#include "cli/value_texts.h"
#include "plan/assessment.h"
#include "plan/decimal_text.h"
#include "plan/ground_compensation.h"
#include "plan/one_line.h"
#include "platform/line_entry.h"
#include "settings/settings_rules.h"

namespace tvx::plan {

namespace {

using Keys = std::span<const std::string_view>;

constexpr std::string_view kTopKeys[] = {"relay", "test", "unit"};
constexpr std::string_view kRelayKeys[] = {"station",       "bay",      "model",   "serial",
                                           "setting-group", "ct-ratio", "vt-ratio"};
constexpr std::string_view kTestKeys[] = {"tester", "test-set", "date", "voltage-limit"};
// Volts a test set may be said to apply: more than any unit's test voltage
// is possible, a thousand volts on a relay's voltage inputs is not.
constexpr double kMostVoltageLimit = 1000;
constexpr std::string_view kUnitKeys[] = {
    "name",     "type",     "rated", "direction",    "reach",      "reach-primary", "offset",
    "theta-z1", "theta-z0", "k0",    "ke-magnitude", "ke-angle",   "re-rl",         "xe-xl",
    "tau",      "current",  "step",  "reference",    "test-angles"};

constexpr const char* kUnitTypes = "M1, MT/M3, M4, MOB, M1G, MTG/M3G or M4G";
constexpr const char* kRatioForm = "use two positive numbers as in \"1200/5\"";
constexpr const char* kInQuotes = "give it in quotes";

constexpr const char* kGroundForms =
    "give the ground compensation in one form: k0 with theta-z0, ke-magnitude with ke-angle, "
    "or re-rl with xe-xl";

std::string joined(Keys keys) {
  std::string out;
  for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

bool contains(Keys keys, std::string_view key) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

// The words are chosen to fit after "is" and "not" in a message; whole numbers and reals share
// one, as the plan takes either for a number.
std::string typeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string:
      return "a text";
    case toml::node_type::integer:
    case toml::node_type::floating_point:
      return "a number";
    case toml::node_type::boolean:
      return "true or false";
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
      return "a date or time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// The fewest digits that read back as the same double, so a converted value passed on as text
// loses nothing. The error code needs no check: 32 characters hold any double in this form.
std::string shortest(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The value as the plan gives it, for a message: a text in quotes, any other
// value as TOML writes it; nothing for a table.
std::string valueText(const toml::node& node) {
  if (const auto* text = node.as_string()) return quoted(text->get());
  if (const auto* real = node.as_floating_point()) return shortest(real->get());
  if (node.is_table()) return "";
  std::ostringstream out;
  node.visit([&](const auto& value) { out << value; });
  return out.str();
}

// Up to four significant digits, rounded up or down so that the number
// shown is itself inside the bound.
std::string boundText(double value, bool up) {
  // REQUIRES: value above 0, for the logarithm. For 42.567 the logarithm's floor is 1, which gives
  // 2 decimals and a unit of 0.01: up makes 42.57, down 42.56. From 10000 on the decimals stay at
  // 0 and all whole digits are shown.
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(value))));
  const double unit = std::pow(10.0, -decimals);
  // The 1e-9 keeps a value that already lies on a step, but for binary rounding, from being moved
  // a whole step further.
  const double rounded =
      (up ? std::ceil(value / unit - 1e-9) : std::floor(value / unit + 1e-9)) * unit;
  return cli::trimmedDecimals(rounded, decimals);
}

// toml++ counts lines from 1, so 0 is free to mean "no line" in secondFormLine.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

bool validDate(std::string_view text) {
  // Checked first, because the fixed positions read below need all ten characters to be there.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int year = 0, month = 0, day = 0;
  auto number = [&](std::size_t at, std::size_t length, int& out) {
    const char* first = text.data() + at;
    const auto result = std::from_chars(first, first + length, out);
    // The whole field must be used up, or "1x" would pass as 1.
    return result.ec == std::errc() && result.ptr == first + length;
  };
  if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return false;
  if (month < 1 || month > 12 || day < 1) return false;
  // 2000 and 2024 are leap years and 1900 is not, so 1900-02-29 is refused.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return day <= days[month - 1];
}

class PlanReader {
 public:
  explicit PlanReader(std::string_view fileName) : file_(fileName) {}

  // The reader's one place to throw. The whole message goes through oneLine because it echoes the
  // file name, keys and texts of the plan. Being [[noreturn]], it lets callers use a value right
  // after the check that guards it.
  [[noreturn]] void fail(int line, const std::string& message) const {
    throw PlanError{oneLine(file_ + ":" + std::to_string(line) + ": " + message)};
  }

  // "reach "4.2" is a text, not a number: use ...": the value, what it is,
  // and what is allowed.
  [[noreturn]] void wrongType(const toml::node& node, std::string_view key, std::string_view wanted,
                              std::string_view allowed) const {
    // A table has no value text, so its message runs straight from the key to the type: "reach is
    // a table, not a number".
    const std::string value = valueText(node);
    fail(lineOf(node), std::string(key) + (value.empty() ? "" : " " + value) + " is " +
                           typeName(node) + ", not " + std::string(wanted) +
                           (allowed.empty() ? "" : ": " + std::string(allowed)));
  }

  // Refusing unknown keys matters most for optional ones: a misspelt "voltage-limit" would
  // otherwise count as not given, and the plan would be read without it.
  void onlyKeys(const toml::table& table, Keys allowed, std::string_view where) const {
    for (auto&& [key, node] : table) {
      if (contains(allowed, key.str())) continue;
      fail(lineOf(node), "unknown key " + std::string(key.str()) + " in " + std::string(where) +
                             ": use " + joined(allowed));
    }
  }

  // line is used only when the table is missing, as there is then no node to take a line from.
  const toml::table& table(const toml::table& top, std::string_view key, int line) const {
    const toml::node* node = top.get(key);
    if (!node) fail(line, "[" + std::string(key) + "] is missing");
    if (!node->is_table())
      fail(lineOf(*node), std::string(key) + " must be a table [" + std::string(key) + "], not " +
                              typeName(*node));
    return *node->as_table();
  }

  // Nothing when the key is absent; a value of another type is refused, not treated as absent. An
  // empty text is let through, and text below refuses it where one is required.
  std::optional<std::string> optionalText(const toml::table& t, std::string_view key,
                                          std::string_view allowed) const {
    const toml::node* node = t.get(key);
    if (!node) return std::nullopt;
    if (!node->is_string()) wrongType(*node, key, "a text", allowed);
    const std::string& text = node->as_string()->get();
    for (char ch : text) {
      if (static_cast<unsigned char>(ch) < 0x20)
        fail(lineOf(*node), std::string(key) + " " + quoted(text) + " must be one line of text");
    }
    return text;
  }

  // For keys that must be there. A text of blanks alone passes here, which is why unit checks the
  // name again after trimming it.
  std::string text(const toml::table& t, std::string_view key, std::string_view where,
                   std::string_view allowed = kInQuotes) const {
    std::optional<std::string> value = optionalText(t, key, allowed);
    if (!value) fail(lineOf(t), std::string(key) + " is missing in " + std::string(where));
    if (value->empty()) fail(lineOf(*t.get(key)), std::string(key) + " must not be empty");
    return *value;
  }

  // A number as it would be typed, for the plan's own conversions to read.
  std::optional<std::string> numberText(const toml::table& t, std::string_view key,
                                        std::string_view allowed) const {
    const toml::node* node = t.get(key);
    if (!node) return std::nullopt;
    // 80 becomes "80" and 47.20 becomes "47.2": the number is kept, not the digits as written in
    // the plan.
    if (const auto* whole = node->as_integer()) return std::to_string(whole->get());
    if (const auto* real = node->as_floating_point()) return shortest(real->get());
    wrongType(*node, key, "a number", allowed);
  }

  // "1200/5" gives 240. An absent key gives nothing; whether that is acceptable is decided by
  // relay, which compares the two ratios.
  std::optional<double> ratio(const toml::table& relay, std::string_view key) const {
    const std::optional<std::string> text = optionalText(relay, key, kRatioForm);
    if (!text) return std::nullopt;
    const std::optional<double> value = parseRatio(*text);
    if (!value)
      fail(lineOf(*relay.get(key)),
           std::string(key) + " " + quoted(*text) + " is not a ratio: " + kRatioForm);
    return value;
  }

  std::optional<double> voltageLimit(const toml::table& t) const {
    const toml::node* node = t.get("voltage-limit");
    if (!node) return std::nullopt;
    std::optional<double> volts;
    if (const auto* whole = node->as_integer()) volts = static_cast<double>(whole->get());
    if (const auto* real = node->as_floating_point()) volts = real->get();
    const std::string allowed = "give the test set's highest voltage, above 0 and up to " +
                                shortest(kMostVoltageLimit) + " volts";
    if (!volts) wrongType(*node, "voltage-limit", "a number", allowed);
    // Written as a negation so that nan, which TOML can express, is refused too: its comparisons
    // are false.
    if (!(*volts > 0 && *volts <= kMostVoltageLimit))
      fail(lineOf(*node), "voltage-limit " + shortest(*volts) + " is not allowed: " + allowed);
    return volts;
  }

  // Each ratio leaves in two ways: as written in the returned identity, and as a quotient through
  // the reference parameters for the units' reach conversion.
  RelayIdentity relay(const toml::table& r, std::optional<double>& ctRatio,
                      std::optional<double>& vtRatio) const {
    onlyKeys(r, kRelayKeys, "[relay]");
    RelayIdentity out;
    out.station = text(r, "station", "[relay]");
    out.bay = text(r, "bay", "[relay]");
    out.model = text(r, "model", "[relay]");
    out.serial = text(r, "serial", "[relay]");
    const toml::node* group = r.get("setting-group");
    // A bare 1 and a quoted "1" give the same setting group. An absent key takes the other branch,
    // where text reports it missing.
    if (group && group->is_integer()) {
      out.settingGroup = std::to_string(group->as_integer()->get());
    } else {
      out.settingGroup =
          text(r, "setting-group", "[relay]", "give it in quotes or as a whole number");
    }
    out.ctRatio = optionalText(r, "ct-ratio", kRatioForm);
    out.vtRatio = optionalText(r, "vt-ratio", kRatioForm);
    ctRatio = ratio(r, "ct-ratio");
    vtRatio = ratio(r, "vt-ratio");
    // Converting a reach divides one ratio by the other, so one alone is of no use. The message
    // takes the line of the ratio that is there. Later code relies on this: when ctRatio is set,
    // vtRatio is too.
    if (ctRatio.has_value() != vtRatio.has_value()) {
      const char* given = ctRatio ? "ct-ratio" : "vt-ratio";
      fail(lineOf(*r.get(given)), std::string(given) + " needs " +
                                      (ctRatio ? "vt-ratio" : "ct-ratio") +
                                      ": give both ratios or neither");
    }
    return out;
  }

  TestIdentity test(const toml::table& t, std::string_view today) const {
    onlyKeys(t, kTestKeys, "[test]");
    TestIdentity out;
    out.tester = text(t, "tester", "[test]");
    out.testSet = text(t, "test-set", "[test]");
    out.voltageLimit = voltageLimit(t);
    out.date = std::string(today);
    if (const toml::node* node = t.get("date")) {
      if (const auto* date = node->as_date()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date->get().year, date->get().month,
                      date->get().day);
        out.date = buffer;
        out.dateGiven = true;
      } else {
        if (!node->is_string()) wrongType(*node, "date", "a date", "use yyyy-mm-dd");
        out.date = text(t, "date", "[test]");
        if (!validDate(out.date))
          fail(lineOf(*node), "date " + quoted(out.date) + " is not a date: use yyyy-mm-dd");
        out.dateGiven = true;
      }
    }
    return out;
  }

  PlanUnit unit(const toml::table& u, const std::optional<double>& ctRatio,
                const std::optional<double>& vtRatio) const;

 private:
  // An option of the checks given under other keys: what a message calls
  // it, and the key whose line it names.
  struct GivenAs {
    std::string words;
    std::string lineKey;
    // Added to a refusal of the value as not allowed.
    std::string alsoAllowed;
  };
  // A setting of another type than the checks read: they are given its
  // value as written (a text in quotes is no number, a number or a list no
  // word of theirs), so that their refusal says what is allowed, and the
  // message then names what the value is.
  struct WrongType {
    std::string given;  // to the checks
    std::string value;  // as the plan writes it
    std::string what;   // "a text, not a number"
  };
  using WrongTypes = std::map<std::string, WrongType>;

  // word says whether the setting must be a text or a number. A value of the wrong type is not
  // refused here: it is noted in wrong under its key and handed to the checks, and refused uses
  // the note to reword their message.
  std::optional<std::string> settingText(const toml::table& u, std::string_view key, bool word,
                                         WrongTypes& wrong) const {
    const toml::node* node = u.get(key);
    if (!node) return std::nullopt;
    if (word && node->is_string()) return optionalText(u, key, "");
    if (!word) {
      if (const auto* whole = node->as_integer()) return std::to_string(whole->get());
      if (const auto* real = node->as_floating_point()) return shortest(real->get());
    }
    // valueText gives nothing for a table, so "{}" goes to the checks in its place, while the
    // empty value is kept for the message.
    WrongType w{node->is_table() ? "{}" : valueText(*node), valueText(*node),
                typeName(*node) + (word ? ", not a text" : ", not a number")};
    wrong[std::string(key)] = w;
    return w.given;
  }

  // The dialog's refusal of an option, moved to the plan's key and line.
  [[noreturn]] void refused(const toml::table& u, const std::string& message,
                            const std::map<std::string, GivenAs>& givenAs,
                            const WrongTypes& wrongTypes) const;

  static int secondFormLine(const toml::table& u);

  // The rows test-angles names, as alpha prints in the unit's table.
  std::vector<std::string> requiredAlphas(const toml::node& list, const PlanUnit& unit) const;

  std::string file_;
};

PlanUnit PlanReader::unit(const toml::table& u, const std::optional<double>& ctRatio,
                          const std::optional<double>& vtRatio) const {
  onlyKeys(u, kUnitKeys, "[[unit]]");
  PlanUnit out;
  out.line = lineOf(u);
  out.name = text(u, "name", "[[unit]]", "give the unit's name in quotes");
  // A spreadsheet may trim the name in the results file; so does the plan.
  out.name.erase(0, out.name.find_first_not_of(' '));
  out.name.erase(out.name.find_last_not_of(' ') + 1);
  if (out.name.empty()) fail(lineOf(*u.get("name")), "name must not be empty");
  const std::string type =
      text(u, "type", "[[unit]]", "use " + std::string(kUnitTypes) + " in quotes");
  const std::optional<MeasuringUnit> kind = cli::parseUnitName(type);
  if (!kind)
    fail(lineOf(*u.get("type")),
         "type " + quoted(type) + " is not a unit: use " + std::string(kUnitTypes));

  cli::SettingTexts t;
  WrongTypes wrongTypes;
  t.rated = settingText(u, "rated", false, wrongTypes);
  t.direction = settingText(u, "direction", true, wrongTypes);
  t.reach = settingText(u, "reach", false, wrongTypes);
  t.offset = settingText(u, "offset", false, wrongTypes);
  t.thetaZ1 = settingText(u, "theta-z1", false, wrongTypes);
  t.thetaZ0 = settingText(u, "theta-z0", false, wrongTypes);
  t.k0 = settingText(u, "k0", false, wrongTypes);
  t.tau = settingText(u, "tau", false, wrongTypes);
  t.current = settingText(u, "current", false, wrongTypes);
  t.step = settingText(u, "step", false, wrongTypes);
  t.reference = settingText(u, "reference", true, wrongTypes);
  // The plan keys behind an option of the checks that is not given under its
  // own name.
  std::map<std::string, GivenAs> givenAs;

  if (const std::optional<std::string> primary =
          numberText(u, "reach-primary", "use the reach in primary ohms")) {
    const int line = lineOf(*u.get("reach-primary"));
    if (t.reach)
      fail(line,
           "reach and reach-primary both given: give the reach in secondary or in primary "
           "ohms");
    if (!ctRatio)
      fail(line, "reach-primary " + *primary + " needs ct-ratio and vt-ratio in [relay]");
    const std::optional<double> ohms = decimalValue(*primary);
    if (!ohms) fail(line, "reach-primary " + *primary + " is not a number: use primary ohms");
    const double perPrimary = *ctRatio / *vtRatio;
    const double secondary = *ohms * perPrimary;
    out.primary = PrimaryReach{*ohms, secondary};
    t.reach = shortest(secondary);
    // The checks give the bounds in secondary ohms; the plan's own are primary.
    std::string primaryBounds;
    const std::optional<float> rated = t.rated ? platform::parseNumber(*t.rated) : std::nullopt;
    if (rated && ratedCurrentAllowed(*rated))
      primaryBounds = ", or " + boundText(kSmallestReach / perPrimary, true) + " to " +
                      boundText(largestReach(*rated) / perPrimary, false) +
                      " primary ohms with these ratios";
    givenAs["reach"] = {"reach (from reach-primary = " + *primary + ")", "reach-primary",
                        primaryBounds};
  }

  const bool keForm = u.contains("ke-magnitude") || u.contains("ke-angle");
  const bool ratioForm = u.contains("re-rl") || u.contains("xe-xl");
  const bool k0Form = t.k0 || t.thetaZ0;
  if (isPhaseUnit(*kind)) {
    for (const char* key : {"ke-magnitude", "ke-angle", "re-rl", "xe-xl"}) {
      if (const toml::node* node = u.get(key))
        fail(lineOf(*node), std::string(key) + " does not apply to " +
                                std::string(cli::menuName(*kind)) +
                                ": only the ground units M1G, MTG/M3G and M4G have ground "
                                "compensation");
    }
  } else if (keForm || ratioForm) {
    if (k0Form + keForm + ratioForm > 1) fail(secondFormLine(u), kGroundForms);
    const char* first = keForm ? "ke-magnitude" : "re-rl";
    const char* second = keForm ? "ke-angle" : "xe-xl";
    const std::optional<std::string> a =
        numberText(u, first, keForm ? "use 0 or more" : "give RE/RL as a number");
    const std::optional<std::string> b =
        numberText(u, second, keForm ? "give the angle in degrees" : "give XE/XL as a number");
    if (!a || !b)
      fail(lineOf(u),
           std::string(a ? second : first) + " is missing: " + (a ? first : second) + " needs it");
    const std::optional<double> x = decimalValue(*a);
    const std::optional<double> y = decimalValue(*b);
    if (!x) fail(lineOf(*u.get(first)), std::string(first) + " " + *a + " is not a number");
    if (!y) fail(lineOf(*u.get(second)), std::string(second) + " " + *b + " is not a number");
    if (keForm && *x < 0)
      fail(lineOf(*u.get(first)), "ke-magnitude " + *a + " is not allowed: use 0 or more");
    // The conversion needs the reach angle as the dialog stores it; when
    // that is refused, the checks below say so first.
    const std::optional<float> thetaZ1 =
        t.thetaZ1 ? platform::parseNumber(*t.thetaZ1) : std::nullopt;
    if (thetaZ1) {
      const double angle = roundToStep(*thetaZ1, kAngleStep);
      const K0Setting k =
          keForm ? fromKeFactor(angle, *x, *y) : fromResistanceReactanceRatios(angle, *x, *y);
      out.ground = GroundConversion{
          keForm ? GroundForm::KeFactor : GroundForm::ResistanceReactanceRatios, k.k0, k.thetaZ0};
      t.k0 = shortest(k.k0);
      t.thetaZ0 = shortest(k.thetaZ0);
      const std::string from =
          " (from " + std::string(first) + " = " + *a + " and " + second + " = " + *b + ")";
      givenAs["k0"] = {"k0" + from, first, ""};
      givenAs["theta-z0"] = {"theta-z0" + from, first, ""};
    }
  }

  try {
    out.checked = cli::checkSettings(*kind, t, cli::Command::Table);
  } catch (const cli::UsageError& refusal) {
    refused(u, refusal.message, givenAs, wrongTypes);
  }
  if (isGroundUnit(*kind) && !out.ground) {
    out.ground = GroundConversion{GroundForm::K0, decimalValue(*t.k0).value_or(0),
                                  decimalValue(*t.thetaZ0).value_or(0)};
  }
  if (const toml::node* angles = u.get("test-angles"))
    out.requiredAlphas = requiredAlphas(*angles, out);
  return out;
}

std::vector<std::string> PlanReader::requiredAlphas(const toml::node& list,
                                                    const PlanUnit& unit) const {
  constexpr const char* kAllowed = "list the alpha of each required row, as in [-10, 20, 50]";
  const toml::array* angles = list.as_array();
  if (!angles) wrongType(list, "test-angles", "a list", kAllowed);
  if (angles->empty())
    fail(lineOf(list), "test-angles is empty: " + std::string(kAllowed) +
                           ", or leave the key out to require every testable row");
  const std::vector<SheetRow> rows = sheetRows(unit);
  std::string printed;
  for (const SheetRow& r : rows) printed += (printed.empty() ? "" : ", ") + r.shown.alpha;
  std::vector<std::string> out;
  for (const toml::node& angle : *angles) {
    std::optional<double> alpha;
    if (const auto* whole = angle.as_integer()) alpha = static_cast<double>(whole->get());
    if (const auto* real = angle.as_floating_point()) alpha = real->get();
    if (!alpha) wrongType(angle, "test-angles", "a list of numbers", kAllowed);
    const std::string given = shortest(*alpha);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const SheetRow& r) {
      return decimalValue(r.shown.alpha) == alpha;
    });
    if (row == rows.end())
      fail(lineOf(angle), "test-angles " + given + " is not a row of " + unit.name +
                              ", whose rows are at alpha " + printed);
    if (decimalValue(row->shown.nominal).value_or(0) == 0)
      fail(lineOf(angle), "test-angles " + given + " names a row that is not testable (nominal " +
                              row->shown.nominal + " V): leave it out");
    if (std::find(out.begin(), out.end(), row->shown.alpha) != out.end())
      fail(lineOf(angle), "test-angles " + given + " is given twice");
    out.push_back(row->shown.alpha);
  }
  return out;
}

// Takes the option off the front of the message, replaces it with the plan's key or the words in
// givenAs, rewords the rest for a value of the wrong type, and fails at the line of the key. A
// message that does not start with "--" concerns no single option and is given at the unit's line.
void PlanReader::refused(const toml::table& u, const std::string& message,
                         const std::map<std::string, GivenAs>& givenAs,
                         const WrongTypes& wrongTypes) const {
  if (message.rfind("--", 0) != 0) fail(lineOf(u), message);
  // In "--reach 99 is ..." the first blank is at 7, so the option is the 5 characters after the
  // dashes. rest keeps its leading blank, which is why key + rest needs none between them.
  const std::size_t end = message.find(' ');
  const std::string option = message.substr(2, end == std::string::npos ? end : end - 2);
  std::string rest = end == std::string::npos ? "" : message.substr(end);
  std::string key = option;
  std::string lineKey = option;
  if (const auto given = givenAs.find(option); given != givenAs.end()) {
    key = given->second.words;
    lineKey = given->second.lineKey;
    // Bounds in primary ohms help only when the value is out of range, not when the refusal has
    // another cause.
    if (rest.find(" is not allowed ") != std::string::npos) rest += given->second.alsoAllowed;
  }
  if (const auto wrong = wrongTypes.find(option); wrong != wrongTypes.end()) {
    const WrongType& w = wrong->second;
    // With reach = "4.2" a rest of the form ' "4.2" is not a number: use ...' becomes ' "4.2" is a
    // text, not a number: use ...'. What follows the colon is kept as the checks wrote it, and a
    // rest of any other form is left alone.
    const std::size_t allowed = rest.find(": ");
    if (rest.rfind(" " + w.given + " is not a", 0) == 0 && allowed != std::string::npos)
      rest = (w.value.empty() ? "" : " " + w.value) + " is " + w.what + rest.substr(allowed);
  }
  // The option may be one the plan does not give, as when a required setting is missing; the
  // unit's own line is named then.
  const toml::node* node = u.get(lineKey);
  fail(node ? lineOf(*node) : lineOf(u), key + rest);
}

int PlanReader::secondFormLine(const toml::table& u) {
  // The first line of each form given; the second of them is the one too
  // many.
  std::vector<int> starts;
  for (const auto& form : {std::pair{"k0", "theta-z0"}, std::pair{"ke-magnitude", "ke-angle"},
                           std::pair{"re-rl", "xe-xl"}}) {
    int first = 0;
    for (const char* key : {form.first, form.second}) {
      // The keys of a form may stand in either order, so the smaller line counts as its start.
      if (const toml::node* node = u.get(key))
        first = first == 0 ? lineOf(*node) : std::min(first, lineOf(*node));
    }
    if (first != 0) starts.push_back(first);
  }
  // Sorted so that the place in the plan decides which form is the second, not the order of the
  // list above.
  std::sort(starts.begin(), starts.end());
  return starts.size() > 1 ? starts[1] : lineOf(u);
}

}  // namespace

// Splits at the first slash, so in "1/2/3" the lower side is "2/3", which is no number, and the
// ratio is refused. Blanks around either number are allowed, as in "1200 / 5".
std::optional<double> parseRatio(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view top = text.substr(0, slash);
  const std::string_view bottom = text.substr(slash + 1);
  auto side = [](std::string_view part) -> std::optional<double> {
    const std::optional<double> value = decimalValue(part);
    // Refuses zero, negative values, nan and infinity, so the division below has a positive
    // divisor.
    if (!value || !(*value > 0) || !std::isfinite(*value)) return std::nullopt;
    return value;
  };
  const std::optional<double> n = side(top);
  const std::optional<double> d = side(bottom);
  if (!n || !d) return std::nullopt;
  return *n / *d;
}

// Reads the tables in a fixed order, because the units need the ratios that reading [relay] fills
// in. today is used as the date, unchanged, when [test] gives none.
TestPlan readPlan(std::string_view text, std::string_view fileName, std::string_view today) {
  const PlanReader reader(fileName);
  toml::table top;
  try {
    top = toml::parse(text, std::string(fileName));
  } catch (const toml::parse_error& error) {
    reader.fail(static_cast<int>(error.source().begin.line),
                "not a TOML file: " + std::string(error.description()));
  }
  reader.onlyKeys(top, kTopKeys, "the plan");
  TestPlan plan;
  std::optional<double> ctRatio, vtRatio;
  plan.relay = reader.relay(reader.table(top, "relay", 1), ctRatio, vtRatio);
  plan.test = reader.test(reader.table(top, "test", 1), today);

  const toml::node* units = top.get("unit");
  if (!units) reader.fail(1, "the plan has no [[unit]]: give one for every unit to test");
  const toml::array* list = units->as_array();
  // A single-bracket [unit] makes a table and not a list, and is refused here. After this check
  // every node of the list is a table, which the loop relies on when it uses as_table without
  // testing it.
  if (!list || !list->is_array_of_tables())
    reader.fail(lineOf(*units), "unit must be a list of tables [[unit]], not " + typeName(*units));
  std::map<std::string, int> lineOfName;
  for (const toml::node& node : *list) {
    PlanUnit unit = reader.unit(*node.as_table(), ctRatio, vtRatio);
    // emplace leaves an existing entry as it is, so on a repeat named still holds the line of the
    // earlier unit. Names are compared after trimming, so two that differ only in blanks at their
    // ends count as the same.
    const auto [named, fresh] = lineOfName.emplace(unit.name, unit.line);
    if (!fresh)
      reader.fail(lineOf(*node.as_table()->get("name")),
                  "name " + quoted(unit.name) + " is used by the unit at line " +
                      std::to_string(named->second) + ": give every unit its own name");
    plan.units.push_back(std::move(unit));
  }
  return plan;
}

}  // namespace tvx::plan
