/*
 * Wraps the relay's identity and the test line to the page width, and draws such lines. The two
 * steps are apart so that a caller can count the lines and reserve their height before drawing;
 * both set the same font, so the measured widths hold.
 */
#include "report/unit_identity.h"

#include "report/paged_document.h"
#include "report/wrapped_text.h"

namespace tvx::report {

std::vector<std::string> identityLines(Canvas& canvas, const core::TestPlan& plan,
                                       const std::string& testLine) {
  const core::RelayIdentity& relay = plan.relay;
  const std::string identity = relay.station + ", " + relay.bay + " · " + relay.model + " serial " +
                               relay.serial + ", setting group " + relay.settingGroup;
  canvas.font(Face::Sans, kIdentityFontSize);
  std::vector<std::string> lines;
  // Each text is wrapped by itself, so the test line starts on a new line.
  for (const std::string& text : {identity, testLine})
    for (std::string& line : wrappedLines(canvas, text, kPageWidth - 2 * kMargin))
      lines.push_back(std::move(line));
  return lines;
}

void drawIdentity(Canvas& canvas, double y, const std::vector<std::string>& lines) {
  canvas.colour(kBlack);
  canvas.font(Face::Sans, kIdentityFontSize);
  for (const std::string& line : lines) {
    canvas.text(kMargin, y, line);
    y += kIdentityLine;
  }
}

}  // namespace tvx::report
