/*
 * Checks sha256Hex against known digests in lower-case hex, for inputs from empty to a million
 * bytes.
 */
#include "report/sha256.h"

#include <gtest/gtest.h>

namespace tvx::report {
namespace {

TEST(Sha256, GivesTheStandardDigests) {
  const struct {
    // Held as std::string rather than a C string because one input has a zero byte in its middle;
    // the explicit length of 3 keeps the byte after it.
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padded block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
       "lmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Bytes above 127 and a zero byte.
      {std::string("\xff\x00\x80", 3),
       "ef192b7af54e943f206ab27075ec1805384c972c9959fc5820f1fa7d5268fcef"},
  };
  // The size goes into the failure message to point at the case without printing the input itself.
  for (const auto& c : cases) EXPECT_EQ(sha256Hex(c.bytes), c.digest) << c.bytes.size();
}

}  // namespace
}  // namespace tvx::report
