#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::platform {
namespace {

using namespace keys;

struct Decoding {
  std::vector<Key> keys;
  std::string heldBack;
};

// Decodes all of `bytes` the way the console does: complete keys come out,
// an unfinished sequence is held back while more may follow.
Decoding decodeAll(std::string_view bytes, bool moreMayFollow) {
  Decoding result;
  while (!bytes.empty()) {
    DecodedKey d = decodeKey(bytes, moreMayFollow);
    if (d.status == DecodeStatus::NeedMore) {
      result.heldBack = std::string(bytes);
      break;
    }
    EXPECT_GT(d.length, 0u);
    if (d.status == DecodeStatus::Decoded) result.keys.push_back(d.key);
    bytes.remove_prefix(d.length);
  }
  return result;
}

// The bytes arriving one at a time, as over a slow line.
std::vector<Key> decodeByteByByte(std::string_view bytes) {
  std::string buffer;
  std::vector<Key> keys;
  for (char byte : bytes) {
    buffer += byte;
    Decoding d = decodeAll(buffer, true);
    keys.insert(keys.end(), d.keys.begin(), d.keys.end());
    buffer = d.heldBack;
  }
  Decoding rest = decodeAll(buffer, false);
  keys.insert(keys.end(), rest.keys.begin(), rest.keys.end());
  return keys;
}

std::string describe(const std::vector<Key>& keys) {
  std::string text;
  for (Key k : keys) text += (k.extended ? " ext " : " ") + std::to_string(k.code);
  return text.empty() ? " (none)" : text;
}

struct Case {
  const char* bytes;
  std::vector<Key> keys;
};

const Case kCases[] = {
    // Cursor keys, normal and application mode, with modifiers.
    {"\x1B[A", {Key::scan(kUp)}},
    {"\x1B[B", {Key::scan(kDown)}},
    {"\x1B[C", {Key::scan(kRight)}},
    {"\x1B[D", {Key::scan(kLeft)}},
    {"\x1BOA", {Key::scan(kUp)}},
    {"\x1BOB", {Key::scan(kDown)}},
    {"\x1B[1;5A", {Key::scan(kUp)}},
    {"\x1B[a", {Key::scan(kUp)}},
    // Editing keys: xterm, VT220 and rxvt forms.
    {"\x1B[H", {Key::scan(kHome)}},
    {"\x1BOH", {Key::scan(kHome)}},
    {"\x1B[1~", {Key::scan(kHome)}},
    {"\x1B[7~", {Key::scan(kHome)}},
    {"\x1B[F", {Key::scan(kEnd)}},
    {"\x1B[4~", {Key::scan(kEnd)}},
    {"\x1B[8~", {Key::scan(kEnd)}},
    {"\x1B[5~", {Key::scan(kPageUp)}},
    {"\x1B[6~", {Key::scan(kPageDown)}},
    {"\x1B[2~", {Key::scan(kInsert)}},
    {"\x1B[3~", {Key::scan(kDelete)}},
    {"\x1B[3;2~", {Key::scan(kDelete)}},
    // Function keys.
    {"\x1BOP", {Key::scan(kF1)}},
    {"\x1B[11~", {Key::scan(kF1)}},
    {"\x1B[[A", {Key::scan(kF1)}},
    {"\x1B[11^", {Key::scan(kF1)}},
    {"\x1BOQ", {Key::scan(kF2)}},
    {"\x1B[12~", {Key::scan(kF2)}},
    {"\x1BOS", {Key::scan(kF4)}},
    {"\x1B[14~", {Key::scan(kF4)}},
    {"\x1B[15~", {Key::scan(kF5)}},
    {"\x1B[[E", {Key::scan(kF5)}},
    {"\x1B[17~", {Key::scan(kF6)}},
    {"\x1B[20~", {Key::scan(kF9)}},
    {"\x1B[21~", {Key::scan(kF10)}},
    {"\x1B[23~", {Key::scan(kF11)}},
    {"\x1B[24~", {Key::scan(kF12)}},
    // Ordinary keys.
    {"a", {Key::ordinary('a')}},
    {"\r", {Key::ordinary(kReturn)}},
    {"\n", {Key::ordinary(kReturn)}},
    {"\x7F", {Key::ordinary(kBackspace)}},
    {"\b", {Key::ordinary(kBackspace)}},
    {"\t", {Key::ordinary(kTab)}},
    {"\x1BOM", {Key::ordinary(kReturn)}},
    {"\x1BOq", {Key::ordinary('1')}},
    // UTF-8 back to the code page.
    {"\xC3\xA9", {Key::ordinary(0x82)}},      // é
    {"\xCE\xB1", {Key::ordinary(0xE0)}},      // α
    {"\xC3\x9F", {Key::ordinary(0xE1)}},      // ß
    {"\xCE\x98", {Key::ordinary(0xE9)}},      // Θ
    {"\xC2\xB1", {Key::ordinary(0xF1)}},      // ±
    {"\xC2\xB0", {Key::ordinary(0xF8)}},      // °
    {"\xC2\xB2", {Key::ordinary(0xFD)}},      // ²
    {"\xE2\x94\x80", {Key::ordinary(0xC4)}},  // ─
    {"\xC2\xA0", {Key::ordinary(0xFF)}},      // no-break space
    // Runs of keys.
    {"ab\r", {Key::ordinary('a'), Key::ordinary('b'), Key::ordinary(kReturn)}},
    {"\x1B[A\x1B[B", {Key::scan(kUp), Key::scan(kDown)}},
    {"\x1B\x1B[A", {Key::ordinary(kEscape), Key::scan(kUp)}},
    {"5\xC2\xB0\r", {Key::ordinary('5'), Key::ordinary(0xF8), Key::ordinary(kReturn)}},
    // Not keys: dropped whole, the keys around them kept.
    {"\xE2\x82\xAC", {}},   // € is not in the code page
    {"\x1B[I", {}},         // focus in
    {"\x1B[<0;10;5M", {}},  // mouse report
    {"\x1B[?1;2c", {}},     // late device attributes
    {"x\x1B[99~y", {Key::ordinary('x'), Key::ordinary('y')}},
    {"\xC3(", {Key::ordinary('(')}},  // broken UTF-8
    {"\xC0\xAF", {}},                 // overlong encoding
    {"\xFF"
     "a",
     {Key::ordinary('a')}},
};

TEST(KeyDecoder, DecodesEveryFormWhetherTheBytesComeTogetherOrOneByOne) {
  for (const Case& c : kCases) {
    Decoding whole = decodeAll(c.bytes, true);
    EXPECT_EQ(describe(whole.keys), describe(c.keys))
        << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(whole.heldBack, "") << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(describe(decodeByteByByte(c.bytes)), describe(c.keys))
        << "one by one: " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, NulIsDroppedAndTheRestDecoded) {
  EXPECT_EQ(describe(decodeAll(std::string("\0a", 2), true).keys), describe({Key::ordinary('a')}));
}

TEST(KeyDecoder, UnfinishedSequenceWaitsWhileMoreMayFollow) {
  for (const char* start :
       {"\x1B", "\x1B[", "\x1B[1", "\x1B[1;5", "\x1BO", "\x1B[[", "\xCE", "\xE2\x94"}) {
    Decoding d = decodeAll(start, true);
    EXPECT_TRUE(d.keys.empty()) << testing::PrintToString(start);
    EXPECT_EQ(d.heldBack, start);
  }
}

TEST(KeyDecoder, LoneEscapeIsTheEscapeKeyOnceTheTerminalIsQuiet) {
  EXPECT_EQ(describe(decodeAll("\x1B", false).keys), describe({Key::ordinary(kEscape)}));
  // ESC then typed characters that only looked like the start of a sequence.
  EXPECT_EQ(describe(decodeAll("\x1B[", false).keys),
            describe({Key::ordinary(kEscape), Key::ordinary('[')}));
  EXPECT_EQ(describe(decodeAll("\x1BO", false).keys),
            describe({Key::ordinary(kEscape), Key::ordinary('O')}));
  // An Alt chord is ESC and the key.
  EXPECT_EQ(describe(decodeAll("\x1Bx", true).keys),
            describe({Key::ordinary(kEscape), Key::ordinary('x')}));
  // A UTF-8 character cut short is no key.
  EXPECT_TRUE(decodeAll("\xCE", false).keys.empty());
}

TEST(KeyDecoder, OverlongSequenceIsSkippedInsteadOfAwaited) {
  std::string garbage = "\x1B[" + std::string(40, '1');
  DecodedKey d = decodeKey(garbage, true);
  EXPECT_EQ(d.status, DecodeStatus::Skipped);
  EXPECT_GT(d.length, 0u);
}

}  // namespace
}  // namespace tvx::platform
