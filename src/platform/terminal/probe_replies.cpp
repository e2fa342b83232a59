/*
 * Sorts the bytes a terminal sent back into graphics answers and typed bytes. parseProbeReplies
 * walks the input once and offers each ESC to takeCsiReply or takeKittyReply, which record what
 * they recognise and return its length; a return of 0 sends that one byte to typed instead. The
 * walk stops at the device attributes. Only then is the cell size settled, because working it out
 * may take two separate window reports.
 */
#include "platform/terminal/probe_replies.h"

#include <vector>

namespace tvx::platform {
namespace {

constexpr char kEsc = '\x1B';

// An empty field counts as 0, so "4;;7" gives 4, 0, 7 and an empty string gives a single 0. A
// number takes no further digit once it has reached 100000, so it stays at or below 999999 and
// cannot overflow an int.
std::vector<int> numbersOf(std::string_view params) {
  std::vector<int> numbers(1, 0);
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// Takes a window report "\x1B[<kind>;<height>;<width>t".
void takeWindowReport(const std::vector<int>& n, ProbeReplies& replies, int& rows, int& columns) {
  // The caller still consumes a report that is too short, but nothing is stored from it.
  if (n.size() < 3) return;
  GraphicsSupport& s = replies.support;
  switch (n[0]) {
    case 6:
      s.cellHeight = n[1], s.cellWidth = n[2];
      break;
    case 4:
      s.windowHeightPx = n[1], s.windowWidthPx = n[2];
      break;
    case 8:
      rows = n[1], columns = n[2];
      break;
  }
}

// Length of the CSI sequence at `pos` if it is one of the answers (and takes
// it), 0 if it is not.
std::size_t takeCsiReply(std::string_view in, std::size_t pos, ProbeReplies& replies, int& rows,
                         int& columns) {
  // Skips ESC and the bracket, then the parameter bytes (digits, semicolons, question mark and the
  // like), so that end rests on the byte that names the sequence.
  std::size_t end = pos + 2;
  while (end < in.size() && in[end] >= 0x30 && in[end] <= 0x3F) ++end;
  // A sequence cut off by the end of the input is not taken; a later parse of the longer input can
  // still match it.
  if (end >= in.size()) return 0;
  std::string_view params = in.substr(pos + 2, end - pos - 2);
  if (in[end] == 'c' && !params.empty() && params[0] == '?') {
    std::vector<int> n = numbersOf(params.substr(1));
    // The first number is the terminal's class; the features follow it.
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (n[i] == 4) replies.support.sixel = true;
    }
    replies.deviceAttributesSeen = true;
    return end + 1 - pos;
  }
  if (in[end] == 'S' && params.starts_with("?2;0;")) {
    std::vector<int> n = numbersOf(params.substr(1));
    // "?2;0;1000;800" becomes 2, 0, 1000, 800, so the width is at index 2. An answer with other
    // counts or a zero size is consumed but leaves the limit as it was.
    if (n.size() == 4 && n[2] > 0 && n[3] > 0) {
      replies.support.pictureLimitWidth = n[2];
      replies.support.pictureLimitHeight = n[3];
    }
    return end + 1 - pos;
  }
  if (in[end] == 't' && !params.empty() && params[0] >= '0' && params[0] <= '9') {
    takeWindowReport(numbersOf(params), replies, rows, columns);
    return end + 1 - pos;
  }
  return 0;
}

// Whether a comma-separated list of key=value pairs contains `pair`.
bool hasKey(std::string_view list, std::string_view pair) {
  // Whole items are compared, so "i=31" does not match "i=310".
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    if (list.substr(0, comma) == pair) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// Length of the kitty answer "\x1B_G...\x1B\\" at `pos` (and takes it), 0 if
// there is none complete.
std::size_t takeKittyReply(std::string_view in, std::size_t pos, ProbeReplies& replies) {
  std::size_t end = in.find("\x1B\\", pos + 3);
  if (end == std::string_view::npos) return 0;
  std::string_view body = in.substr(pos + 3, end - pos - 3);
  std::size_t semicolon = body.find(';');
  if (semicolon != std::string_view::npos && hasKey(body.substr(0, semicolon), "i=31") &&
      body.substr(semicolon + 1).starts_with("OK")) {
    replies.support.kitty = true;
  }
  // A refusal is consumed like an OK, so that its text does not end up among the typed bytes.
  return end + 2 - pos;
}

}  // namespace

ProbeReplies parseProbeReplies(std::string_view in) {
  ProbeReplies replies;
  int rows = 0, columns = 0;
  std::size_t pos = 0;
  while (pos < in.size() && !replies.deviceAttributesSeen) {
    std::size_t taken = 0;
    // Both helpers need the two bytes after ESC, so an ESC nearer the end counts as typed.
    if (in[pos] == kEsc && pos + 2 < in.size()) {
      if (in[pos + 1] == '[') taken = takeCsiReply(in, pos, replies, rows, columns);
      if (in[pos + 1] == '_' && in[pos + 2] == 'G') taken = takeKittyReply(in, pos, replies);
    }
    if (taken == 0) replies.typed += in[pos];
    pos += taken == 0 ? 1 : taken;
  }
  replies.typed += in.substr(pos);
  GraphicsSupport& s = replies.support;
  if (!plausibleCellSize(s.cellWidth, s.cellHeight)) {
    s.cellWidth = s.cellHeight = 0;
    if (s.windowWidthPx > 0 && s.windowHeightPx > 0 && rows > 0 && columns > 0 &&
        plausibleCellSize(s.windowWidthPx / columns, s.windowHeightPx / rows)) {
      // A window of 800 by 600 pixels with 80 columns and 25 rows gives cells of 10 by 24.
      s.cellWidth = s.windowWidthPx / columns;
      s.cellHeight = s.windowHeightPx / rows;
    }
  }
  return replies;
}

}  // namespace tvx::platform
