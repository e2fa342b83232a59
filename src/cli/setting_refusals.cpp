/*
 * Puts refused settings into the command line's words and throws them as a core::Failure, so
 * callers of settingsFromOptions only ever receive accepted settings.
 */
#include "cli/setting_refusals.h"

#include "core/failure.h"
#include "platform/shown_name.h"

namespace tvx::cli {

std::string refusalText(const Refusal& refusal) {
  // This reason gets no option name in front of it.
  if (refusal.reason == RefusalReason::NoUsableCurrent) return refusalReasonText(refusal);
  std::string text = "--" + refusal.field;
  // An empty value is shown in quotes, as it would otherwise be invisible in the message.
  if (refusal.reason == RefusalReason::Empty) {
    text += " " + platform::shownQuoted(refusal.value);
  } else if (namesValue(refusal.reason)) {
    text += " " + platform::shownName(refusal.value);
  }
  return text + refusalReasonText(refusal);
}

CheckedSettings settingsFromOptions(MeasuringUnit unit, const SettingTexts& texts,
                                    Command command) {
  std::variant<CheckedSettings, Refusal> checked = checkSettings(unit, texts, command);
  if (const Refusal* refusal = std::get_if<Refusal>(&checked))
    throw core::Failure{core::ExitStatus::Refused, refusalText(*refusal)};
  return std::get<CheckedSettings>(std::move(checked));
}

}  // namespace tvx::cli
