#pragma once
#include <string>

#include "core/setting_checks.h"

namespace tvx::cli {

// A refusal of the settings in the command line's words: the option with
// its dashes, the value as typed (escaped as every message escapes a typed
// text) and the reason, "--reach 60 is not allowed for M1: use 0.01 to 50
// on a 5 A relay".
std::string refusalText(const Refusal& refusal);

// The settings the options give. Throws core::Failure (Refused) with the refusal's
// words when one is refused.
CheckedSettings settingsFromOptions(MeasuringUnit unit, const SettingTexts& texts, Command command);

}  // namespace tvx::cli
