#include "platform/key_decoder.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace tvx::platform {
namespace {

using namespace keys;

constexpr std::uint8_t kEsc = 0x1B;
// Longer escape sequences are garbage; they are skipped, not waited for.
constexpr std::size_t kLongestSequence = 32;
// Terminal reports in string form (a graphics answer that came late) may be
// longer.
constexpr std::size_t kLongestString = 512;

struct NumberedKey {
  int number;
  std::uint8_t scan;
};

// "\x1B[<number>~" (VT220 and rxvt; rxvt ends modified keys with $ ^ @).
constexpr NumberedKey kTildeKeys[] = {
    {1, kHome}, {2, kInsert}, {3, kDelete}, {4, kEnd},  {5, kPageUp}, {6, kPageDown}, {7, kHome},
    {8, kEnd},  {11, kF1},    {12, kF2},    {13, kF3},  {14, kF4},    {15, kF5},      {17, kF6},
    {18, kF7},  {19, kF8},    {20, kF9},    {21, kF10}, {23, kF11},   {24, kF12},
};

struct FinalKey {
  char final;
  Key key;
};

// "\x1B[<final>" with optional modifier parameters (xterm).
constexpr FinalKey kCsiKeys[] = {
    {'A', Key::scan(kUp)},
    {'B', Key::scan(kDown)},
    {'C', Key::scan(kRight)},
    {'D', Key::scan(kLeft)},
    {'H', Key::scan(kHome)},
    {'F', Key::scan(kEnd)},
    {'P', Key::scan(kF1)},
    {'Q', Key::scan(kF2)},
    {'R', Key::scan(kF3)},
    {'S', Key::scan(kF4)},
    // rxvt's shifted arrows.
    {'a', Key::scan(kUp)},
    {'b', Key::scan(kDown)},
    {'c', Key::scan(kRight)},
    {'d', Key::scan(kLeft)},
};

// "\x1B[[<final>": the Linux console's F1 to F5.
constexpr FinalKey kLinuxConsoleKeys[] = {
    {'A', Key::scan(kF1)}, {'B', Key::scan(kF2)}, {'C', Key::scan(kF3)},
    {'D', Key::scan(kF4)}, {'E', Key::scan(kF5)},
};

// "\x1B O<final>": application cursor keys, F1 to F4 and the keypad in
// application mode (rxvt's control-arrows in lower case).
constexpr FinalKey kSs3Keys[] = {
    {'A', Key::scan(kUp)},     {'B', Key::scan(kDown)},   {'C', Key::scan(kRight)},
    {'D', Key::scan(kLeft)},   {'H', Key::scan(kHome)},   {'F', Key::scan(kEnd)},
    {'P', Key::scan(kF1)},     {'Q', Key::scan(kF2)},     {'R', Key::scan(kF3)},
    {'S', Key::scan(kF4)},     {'a', Key::scan(kUp)},     {'b', Key::scan(kDown)},
    {'c', Key::scan(kRight)},  {'d', Key::scan(kLeft)},   {'M', Key::ordinary(kReturn)},
    {'j', Key::ordinary('*')}, {'k', Key::ordinary('+')}, {'l', Key::ordinary(',')},
    {'m', Key::ordinary('-')}, {'n', Key::ordinary('.')}, {'o', Key::ordinary('/')},
    {'p', Key::ordinary('0')}, {'q', Key::ordinary('1')}, {'r', Key::ordinary('2')},
    {'s', Key::ordinary('3')}, {'t', Key::ordinary('4')}, {'u', Key::ordinary('5')},
    {'v', Key::ordinary('6')}, {'w', Key::ordinary('7')}, {'x', Key::ordinary('8')},
    {'y', Key::ordinary('9')},
};

template <std::size_t N>
std::optional<Key> lookup(const FinalKey (&table)[N], char final) {
  for (const FinalKey& entry : table) {
    if (entry.final == final) return entry.key;
  }
  return std::nullopt;
}

std::optional<Key> lookupTilde(int number) {
  for (const NumberedKey& entry : kTildeKeys) {
    if (entry.number == number) return Key::scan(entry.scan);
  }
  return std::nullopt;
}

DecodedKey decoded(Key key, std::size_t length) { return {DecodeStatus::Decoded, key, length}; }
DecodedKey skipped(std::size_t length) { return {DecodeStatus::Skipped, Key{}, length}; }
DecodedKey needMore() { return {DecodeStatus::NeedMore, Key{}, 0}; }

// What an escape sequence cut short stands for.
DecodedKey unfinished(bool moreMayFollow) {
  return moreMayFollow ? needMore() : decoded(Key::ordinary(kEscape), 1);
}

DecodedKey fromTable(std::optional<Key> key, std::size_t length) {
  return key ? decoded(*key, length) : skipped(length);
}

// "\x1B[" parameters, intermediates, final byte.
DecodedKey decodeCsi(std::string_view in, bool moreMayFollow) {
  std::size_t pos = 2;
  if (pos < in.size() && in[pos] == '[') {
    if (pos + 1 >= in.size()) return unfinished(moreMayFollow);
    return fromTable(lookup(kLinuxConsoleKeys, in[pos + 1]), pos + 2);
  }
  bool privateMarker = false;
  int number = 0;
  bool inFirstNumber = true;
  for (; pos < in.size(); ++pos) {
    auto c = static_cast<unsigned char>(in[pos]);
    if (pos >= kLongestSequence) return skipped(pos);
    if (c >= '0' && c <= '9') {
      if (inFirstNumber && number < 1000) number = number * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      inFirstNumber = false;
    } else if (c >= 0x3C && c <= 0x3F) {
      privateMarker = true;
    } else if (c == '$' || (c >= 0x40 && c <= 0x7E)) {
      std::size_t length = pos + 1;
      if (privateMarker) return skipped(length);
      if (c == '~' || c == '$' || c == '^' || c == '@')
        return fromTable(lookupTilde(number), length);
      return fromTable(lookup(kCsiKeys, static_cast<char>(c)), length);
    } else if (c < 0x20 || c > 0x2F) {
      // A control or non-ASCII byte cannot be inside a sequence: drop what
      // came before it and decode it on its own.
      return skipped(pos);
    }
  }
  return unfinished(moreMayFollow);
}

// "\x1B O", optional modifier digits, final byte.
DecodedKey decodeSs3(std::string_view in, bool moreMayFollow) {
  for (std::size_t pos = 2; pos < in.size(); ++pos) {
    auto c = static_cast<unsigned char>(in[pos]);
    if (c >= '0' && c <= '9' && pos < kLongestSequence) continue;
    if (c >= 0x40 && c <= 0x7E) return fromTable(lookup(kSs3Keys, static_cast<char>(c)), pos + 1);
    return skipped(pos);
  }
  return unfinished(moreMayFollow);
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
  return unfinished(moreMayFollow);
}

DecodedKey decodeEscape(std::string_view in, bool moreMayFollow) {
  if (in.size() == 1) return unfinished(moreMayFollow);
  if (in[1] == '[') return decodeCsi(in, moreMayFollow);
  if (in[1] == 'O') return decodeSs3(in, moreMayFollow);
  if (in[1] == '_' || in[1] == 'P' || in[1] == ']') return skipString(in, moreMayFollow);
  // ESC before anything else (a second ESC, an Alt-chord) is the ESC key;
  // what follows is decoded as the next key.
  return decoded(Key::ordinary(kEscape), 1);
}

DecodedKey decodeUtf8(std::string_view in, bool moreMayFollow) {
  auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length;
  char32_t ch;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return skipped(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= in.size()) return moreMayFollow ? needMore() : skipped(i);
    auto next = static_cast<unsigned char>(in[i]);
    if ((next & 0xC0) != 0x80) return skipped(i);
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return skipped(length);
  auto byte = cp437FromUnicode(ch);
  return byte ? decoded(Key::ordinary(*byte), length) : skipped(length);
}

}  // namespace

DecodedKey decodeKey(std::string_view input, bool moreMayFollow) {
  auto first = static_cast<unsigned char>(input[0]);
  if (first == kEsc) return decodeEscape(input, moreMayFollow);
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

}  // namespace tvx::platform
