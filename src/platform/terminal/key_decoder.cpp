#include "platform/terminal/key_decoder.h"

#include <cstdint>
#include <optional>

#include "platform/utf8.h"

namespace tvx::platform {
namespace {

using namespace keys;

constexpr std::uint8_t kEsc = 0x1B;
// Longer escape sequences are garbage; they are skipped, not waited for.
constexpr std::size_t kLongestSequence = 32;
// Terminal reports in string form (a graphics answer that came late) may be
// longer.
constexpr std::size_t kLongestString = 512;
constexpr std::string_view kPasteEnd = "\x1B[201~";
constexpr int kPasteBeginNumber = 200;
constexpr int kPasteEndNumber = 201;

// The cursor, editing and function keys, before the modifiers are applied.
enum class Named : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  BackTab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  Modifiers operator|(Modifiers o) const {
    return {shift || o.shift, ctrl || o.ctrl, alt || o.alt};
  }
};

constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifiers xtermModifiers(int parameter) {
  if (parameter < 2) return {};
  const int bits = parameter - 1;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

// What the PC's keyboard gives for each key alone and with Shift, Ctrl or
// Alt. The grey cursor keys give the same code with Shift as without.
struct PcCodes {
  Named key;
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr PcCodes kPcCodes[] = {
    {Named::F1, 59, 84, 94, 104},       {Named::F2, 60, 85, 95, 105},
    {Named::F3, 61, 86, 96, 106},       {Named::F4, 62, 87, 97, 107},
    {Named::F5, 63, 88, 98, 108},       {Named::F6, 64, 89, 99, 109},
    {Named::F7, 65, 90, 100, 110},      {Named::F8, 66, 91, 101, 111},
    {Named::F9, 67, 92, 102, 112},      {Named::F10, 68, 93, 103, 113},
    {Named::F11, 133, 135, 137, 139},   {Named::F12, 134, 136, 138, 140},
    {Named::Home, 71, 71, 119, 151},    {Named::Up, 72, 72, 141, 152},
    {Named::PageUp, 73, 73, 132, 153},  {Named::Left, 75, 75, 115, 155},
    {Named::Right, 77, 77, 116, 157},   {Named::End, 79, 79, 117, 159},
    {Named::Down, 80, 80, 145, 160},    {Named::PageDown, 81, 81, 118, 161},
    {Named::Insert, 82, 82, 146, 162},  {Named::Delete, 83, 83, 147, 163},
    {Named::BackTab, 15, 15, 148, 165},
};

Key pcKey(Named key, Modifiers held) {
  for (const PcCodes& entry : kPcCodes) {
    if (entry.key != key) continue;
    if (held.alt) return Key::scan(entry.alt);
    if (held.ctrl) return Key::scan(entry.ctrl);
    if (held.shift) return Key::scan(entry.shift);
    return Key::scan(entry.plain);
  }
  return Key::scan(0);
}

struct NumberedKey {
  int number;
  Named key;
  Modifiers held;  // what the number itself implies
};

// "\x1B[<number>~" (VT220, rxvt and the Linux console; rxvt marks Shift,
// Ctrl and both with $ ^ @ instead of ~). rxvt and the console send 23 and
// 24 both for F11/F12 and for Shift-F1/F2, and 25 to 34 for Shift-F3 to F10.
constexpr NumberedKey kTildeKeys[] = {
    {1, Named::Home, {}},     {2, Named::Insert, {}},  {3, Named::Delete, {}},
    {4, Named::End, {}},      {5, Named::PageUp, {}},  {6, Named::PageDown, {}},
    {7, Named::Home, {}},     {8, Named::End, {}},     {11, Named::F1, {}},
    {12, Named::F2, {}},      {13, Named::F3, {}},     {14, Named::F4, {}},
    {15, Named::F5, {}},      {17, Named::F6, {}},     {18, Named::F7, {}},
    {19, Named::F8, {}},      {20, Named::F9, {}},     {21, Named::F10, {}},
    {23, Named::F11, {}},     {24, Named::F12, {}},    {25, Named::F3, kShift},
    {26, Named::F4, kShift},  {28, Named::F5, kShift}, {29, Named::F6, kShift},
    {31, Named::F7, kShift},  {32, Named::F8, kShift}, {33, Named::F9, kShift},
    {34, Named::F10, kShift},
};

struct FinalNamed {
  char final;
  Named key;
  Modifiers held;
};

// "\x1B[<final>" with optional modifier parameters "1;<m>" (xterm).
constexpr FinalNamed kCsiKeys[] = {
    {'A', Named::Up, {}},
    {'B', Named::Down, {}},
    {'C', Named::Right, {}},
    {'D', Named::Left, {}},
    {'H', Named::Home, {}},
    {'F', Named::End, {}},
    {'P', Named::F1, {}},
    {'Q', Named::F2, {}},
    {'R', Named::F3, {}},
    {'S', Named::F4, {}},
    {'Z', Named::BackTab, {}},
    // rxvt's shifted arrows.
    {'a', Named::Up, kShift},
    {'b', Named::Down, kShift},
    {'c', Named::Right, kShift},
    {'d', Named::Left, kShift},
};

// "\x1B O[<m>]<final>": application cursor keys and F1 to F4 (rxvt's
// control-arrows in lower case).
constexpr FinalNamed kSs3Keys[] = {
    {'A', Named::Up, {}},       {'B', Named::Down, {}},    {'C', Named::Right, {}},
    {'D', Named::Left, {}},     {'H', Named::Home, {}},    {'F', Named::End, {}},
    {'P', Named::F1, {}},       {'Q', Named::F2, {}},      {'R', Named::F3, {}},
    {'S', Named::F4, {}},       {'a', Named::Up, kCtrl},   {'b', Named::Down, kCtrl},
    {'c', Named::Right, kCtrl}, {'d', Named::Left, kCtrl},
};

// "\x1B[[<final>": the Linux console's F1 to F5.
constexpr FinalNamed kLinuxConsoleKeys[] = {
    {'A', Named::F1, {}}, {'B', Named::F2, {}}, {'C', Named::F3, {}},
    {'D', Named::F4, {}}, {'E', Named::F5, {}},
};

struct FinalKey {
  char final;
  Key key;
};

// "\x1B O<final>": the keypad in application mode.
constexpr FinalKey kSs3Keypad[] = {
    {'M', Key::ordinary(kReturn)}, {'j', Key::ordinary('*')}, {'k', Key::ordinary('+')},
    {'l', Key::ordinary(',')},     {'m', Key::ordinary('-')}, {'n', Key::ordinary('.')},
    {'o', Key::ordinary('/')},     {'p', Key::ordinary('0')}, {'q', Key::ordinary('1')},
    {'r', Key::ordinary('2')},     {'s', Key::ordinary('3')}, {'t', Key::ordinary('4')},
    {'u', Key::ordinary('5')},     {'v', Key::ordinary('6')}, {'w', Key::ordinary('7')},
    {'x', Key::ordinary('8')},     {'y', Key::ordinary('9')},
};

// The PC's Alt codes by key, unshifted and shifted character of each.
struct AltKey {
  char plain;
  char shifted;
  std::uint8_t code;
};

constexpr AltKey kAltKeys[] = {
    {'q', 'Q', 16},  {'w', 'W', 17},  {'e', 'E', 18},  {'r', 'R', 19},  {'t', 'T', 20},
    {'y', 'Y', 21},  {'u', 'U', 22},  {'i', 'I', 23},  {'o', 'O', 24},  {'p', 'P', 25},
    {'[', '{', 26},  {']', '}', 27},  {'a', 'A', 30},  {'s', 'S', 31},  {'d', 'D', 32},
    {'f', 'F', 33},  {'g', 'G', 34},  {'h', 'H', 35},  {'j', 'J', 36},  {'k', 'K', 37},
    {'l', 'L', 38},  {';', ':', 39},  {'\'', '"', 40}, {'`', '~', 41},  {'\\', '|', 43},
    {'z', 'Z', 44},  {'x', 'X', 45},  {'c', 'C', 46},  {'v', 'V', 47},  {'b', 'B', 48},
    {'n', 'N', 49},  {'m', 'M', 50},  {',', '<', 51},  {'.', '>', 52},  {'/', '?', 53},
    {'1', '!', 120}, {'2', '@', 121}, {'3', '#', 122}, {'4', '$', 123}, {'5', '%', 124},
    {'6', '^', 125}, {'7', '&', 126}, {'8', '*', 127}, {'9', '(', 128}, {'0', ')', 129},
    {'-', '_', 130}, {'=', '+', 131},
};

// Alt with RETURN, Backspace and Tab (the enhanced keyboard's codes).
constexpr std::uint8_t kAltReturn = 28;
constexpr std::uint8_t kAltBackspace = 14;
constexpr std::uint8_t kAltTab = 165;

template <typename Entry, std::size_t N>
const Entry* lookup(const Entry (&table)[N], char final) {
  for (const Entry& entry : table) {
    if (entry.final == final) return &entry;
  }
  return nullptr;
}

const NumberedKey* lookupTilde(int number) {
  for (const NumberedKey& entry : kTildeKeys) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

bool isPrintableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

DecodedKey decoded(Key key, std::size_t length) { return {DecodeStatus::Decoded, key, length}; }
DecodedKey skipped(std::size_t length) { return {DecodeStatus::Skipped, Key{}, length}; }
DecodedKey needMore() { return {DecodeStatus::NeedMore, Key{}, 0}; }
DecodedKey status(DecodeStatus s, std::size_t length) { return {s, Key{}, length}; }

// ESC and one ordinary byte: that key typed with Alt. The PC has no Alt code
// for the space bar and gives the blank.
DecodedKey altChord(unsigned char c) {
  if (c == '\r' || c == '\n') return decoded(Key::scan(kAltReturn), 2);
  if (c == 0x7F || c == '\b') return decoded(Key::scan(kAltBackspace), 2);
  if (c == '\t') return decoded(Key::scan(kAltTab), 2);
  const std::uint8_t code = altCode(static_cast<char>(c));
  return code != 0 ? decoded(Key::scan(code), 2) : decoded(Key::ordinary(c), 2);
}

// What an escape sequence cut short stands for once the terminal is quiet:
// the key after ESC typed with Alt, or the ESC key alone.
DecodedKey unfinished(std::string_view in, bool moreMayFollow) {
  if (moreMayFollow) return needMore();
  if (in.size() >= 2 && isPrintableAscii(static_cast<unsigned char>(in[1])))
    return altChord(static_cast<unsigned char>(in[1]));
  return decoded(Key::ordinary(kEscape), 1);
}

DecodedKey named(const FinalNamed* entry, Modifiers held, std::size_t length) {
  return entry ? decoded(pcKey(entry->key, entry->held | held), length) : skipped(length);
}

// "\x1B[[<final>": the Linux console's F1 to F5.
DecodedKey decodeLinuxConsoleKey(std::string_view in, bool moreMayFollow, Modifiers held) {
  if (in.size() < 4) return unfinished(in, moreMayFollow);
  return named(lookup(kLinuxConsoleKeys, in[3]), held, 4);
}

// The parameters of a CSI sequence as its bytes come: the numbers of the
// first two, the first of each group (kitty's "5:1" sub-parameters count as
// 5), and whether a private marker ("<=>?") came, which no key has.
struct Parameters {
  int first = 0;
  int second = 0;
  int count = 0;
  bool subParameter = false;
  bool privateMarker = false;

  // Takes a parameter byte (0x30-0x3F); false for any other.
  bool take(unsigned char c) {
    if (c >= '0' && c <= '9') {
      addDigit(c - '0');
    } else if (c == ';') {
      count = (count == 0 ? 1 : count) + 1;
      subParameter = false;
    } else if (c == ':') {
      subParameter = true;
    } else if (c >= 0x3C && c <= 0x3F) {
      privateMarker = true;
    } else {
      return false;
    }
    return true;
  }

 private:
  void addDigit(int digit) {
    if (count == 0) count = 1;
    int& number = count == 1 ? first : second;
    if (!subParameter && count <= 2 && number < 1000) number = number * 10 + digit;
  }
};

// rxvt ends a numbered key with $ ^ @ instead of ~ for Shift, Ctrl and both.
bool endsNumberedKey(char final) {
  return final == '~' || final == '$' || final == '^' || final == '@';
}

bool isCsiFinal(unsigned char c) { return c == '$' || (c >= 0x40 && c <= 0x7E); }
bool isCsiIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

// "\x1B[<number>~" and rxvt's forms of it.
DecodedKey numberedKey(int number, char final, Modifiers held, std::size_t length) {
  const NumberedKey* entry = lookupTilde(number);
  if (!entry) return skipped(length);
  if (final == '$' || final == '@') held = held | kShift;
  if (final == '^' || final == '@') held = held | kCtrl;
  return decoded(pcKey(entry->key, entry->held | held), length);
}

// What a whole CSI sequence of `length` bytes, ending in `final`, stands for.
DecodedKey csiKey(const Parameters& p, char final, Modifiers held, std::size_t length) {
  if (p.privateMarker) return skipped(length);
  if (final == '~' && p.count == 1 && p.first == kPasteBeginNumber)
    return status(DecodeStatus::PasteBegins, length);
  if (final == '~' && p.count == 1 && p.first == kPasteEndNumber)
    return status(DecodeStatus::PasteEnds, length);
  const Modifiers all = held | xtermModifiers(p.second);
  if (endsNumberedKey(final)) return numberedKey(p.first, final, all, length);
  return named(lookup(kCsiKeys, final), all, length);
}

// "\x1B[" parameters, intermediates, final byte. `held` is Alt when an
// extra ESC came first (rxvt's Alt form).
DecodedKey decodeCsi(std::string_view in, bool moreMayFollow, Modifiers held) {
  if (in.size() > 2 && in[2] == '[') return decodeLinuxConsoleKey(in, moreMayFollow, held);
  Parameters p;
  for (std::size_t pos = 2; pos < in.size(); ++pos) {
    if (pos >= kLongestSequence) return skipped(pos);
    const auto c = static_cast<unsigned char>(in[pos]);
    if (p.take(c)) continue;
    if (isCsiFinal(c)) return csiKey(p, static_cast<char>(c), held, pos + 1);
    // A control or non-ASCII byte cannot be inside a sequence: drop what
    // came before it and decode it on its own.
    if (!isCsiIntermediate(c)) return skipped(pos);
  }
  return unfinished(in, moreMayFollow);
}

// "\x1B O", optional modifier digits, final byte.
DecodedKey decodeSs3(std::string_view in, bool moreMayFollow, Modifiers held) {
  int modifier = 0;
  for (std::size_t pos = 2; pos < in.size(); ++pos) {
    auto c = static_cast<unsigned char>(in[pos]);
    if (c >= '0' && c <= '9' && pos < kLongestSequence) {
      if (modifier < 1000) modifier = modifier * 10 + (c - '0');
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {
      if (const FinalKey* keypad = lookup(kSs3Keypad, static_cast<char>(c)))
        return decoded(keypad->key, pos + 1);
      return named(lookup(kSs3Keys, static_cast<char>(c)), held | xtermModifiers(modifier),
                   pos + 1);
    }
    return skipped(pos);
  }
  return unfinished(in, moreMayFollow);
}

// "\x1B_", "\x1BP" or "\x1B]" up to ST or BEL: a report, never a key.
DecodedKey skipString(std::string_view in, bool moreMayFollow) {
  for (std::size_t pos = 2; pos < in.size() && pos < kLongestString; ++pos) {
    if (in[pos] == '\a') return skipped(pos + 1);
    if (in[pos] == kEsc) {
      if (pos + 1 == in.size()) break;
      return skipped(in[pos + 1] == '\\' ? pos + 2 : pos);
    }
  }
  if (in.size() >= kLongestString) return skipped(kLongestString);
  return unfinished(in, moreMayFollow);
}

DecodedKey decodeUtf8(std::string_view in, bool moreMayFollow) {
  const Utf8Read read = readUtf8(in);
  if (read.truncated) return moreMayFollow ? needMore() : skipped(read.length);
  if (!read.valid) return skipped(read.length);
  // The C1 control characters are no keys either.
  if (read.ch < 0xA0 && read.ch != U'\u00A0') return skipped(read.length);
  return decoded(Key::typed(read.ch), read.length);
}

// ESC before a key's sequence is that key with Alt (rxvt); two ESC keys
// otherwise.
DecodedKey decodeDoubleEscape(std::string_view in, bool moreMayFollow) {
  if (in.size() == 2) return moreMayFollow ? needMore() : decoded(Key::ordinary(kEscape), 1);
  std::string_view rest = in.substr(1);
  DecodedKey inner;
  if (in[2] == '[') {
    inner = decodeCsi(rest, moreMayFollow, kAlt);
  } else if (in[2] == 'O') {
    inner = decodeSs3(rest, moreMayFollow, kAlt);
  } else {
    return decoded(Key::ordinary(kEscape), 1);
  }
  if (inner.status == DecodeStatus::NeedMore) return inner;
  // Cut short after all: the first ESC is the ESC key on its own.
  if (inner.status == DecodeStatus::Decoded && !inner.key.extended)
    return decoded(Key::ordinary(kEscape), 1);
  if (inner.status != DecodeStatus::Decoded) return skipped(inner.length + 1);
  inner.length += 1;
  return inner;
}

DecodedKey decodeEscape(std::string_view in, bool moreMayFollow, EscapeKey escape) {
  if (in.size() == 1) return unfinished(in, moreMayFollow);
  const auto second = static_cast<unsigned char>(in[1]);
  if (second == '[') return decodeCsi(in, moreMayFollow, {});
  if (second == 'O') return decodeSs3(in, moreMayFollow, {});
  if (second == '_' || second == 'P' || second == ']') return skipString(in, moreMayFollow);
  if (escape == EscapeKey::AlwaysAlone && second != kEsc) return decoded(Key::ordinary(kEscape), 1);
  if (second == kEsc) return decodeDoubleEscape(in, moreMayFollow);
  if (isPrintableAscii(second) || second == '\r' || second == '\n' || second == '\t' ||
      second == 0x7F || second == '\b')
    return altChord(second);
  if (second >= 0x80) {
    // Alt with a letter the PC keyboard does not have: no key.
    DecodedKey letter = decodeUtf8(in.substr(1), moreMayFollow);
    if (letter.status == DecodeStatus::NeedMore) return letter;
    return skipped(letter.length + 1);
  }
  // ESC before a control character is the ESC key; the control character
  // is decoded as the next key.
  return decoded(Key::ordinary(kEscape), 1);
}

}  // namespace

std::uint8_t altCode(char key) {
  for (const AltKey& entry : kAltKeys) {
    if (entry.plain == key || entry.shifted == key) return entry.code;
  }
  return 0;
}

DecodedKey decodeKey(std::string_view input, bool moreMayFollow, EscapeKey escape) {
  auto first = static_cast<unsigned char>(input[0]);
  if (first == kEsc) {
    DecodedKey key = decodeEscape(input, moreMayFollow, escape);
    // Two bytes make a key only as ESC and a key with Alt ("\x1B[" cut
    // short by a quiet terminal among them).
    if (escape == EscapeKey::AlwaysAlone && key.status == DecodeStatus::Decoded && key.length == 2)
      return decoded(Key::ordinary(kEscape), 1);
    return key;
  }
  if (first >= 0x80) return decodeUtf8(input, moreMayFollow);
  switch (first) {
    case '\r':
    case '\n':
      return decoded(Key::ordinary(kReturn), 1);
    case 0x7F:
    case 0x08:
      return decoded(Key::ordinary(kBackspace), 1);
    case 0x00:
      return skipped(1);
    default:
      return decoded(Key::ordinary(first), 1);
  }
}

DecodedKey decodePasted(std::string_view input, bool moreMayFollow) {
  auto first = static_cast<unsigned char>(input[0]);
  if (first == kEsc) {
    if (input.starts_with(kPasteEnd)) return status(DecodeStatus::PasteEnds, kPasteEnd.size());
    if (kPasteEnd.starts_with(input) && moreMayFollow) return needMore();
    // Any other sequence in a paste is text that is no text: dropped whole.
    DecodedKey sequence = decodeKey(input, moreMayFollow);
    if (sequence.status == DecodeStatus::NeedMore) return sequence;
    return skipped(sequence.length);
  }
  DecodedKey result = first >= 0x80             ? decodeUtf8(input, moreMayFollow)
                      : isPrintableAscii(first) ? decoded(Key::ordinary(first), 1)
                                                : skipped(1);
  result.key = result.key.fromPaste();
  return result;
}

}  // namespace tvx::platform
