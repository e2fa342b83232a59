/*
 * Checks the names of the temporary files that stand beside a target while it is saved, and the
 * clearing away of those left behind. One pattern ties the tests together: names are first matched
 * as plain text, then newly made files must fit the same pattern, and finally the cleanup must
 * spare whatever does not fit it or is not the user's own regular file.
 */
#include "platform/devices/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFiles, TellsATargetsTemporariesByTheirExactPattern) {
  // Longer than the 64 bytes a temporary's name takes from its target, so the last case exercises
  // the shortening.
  const std::string longName(100, 'r');
  const struct {
    std::string entry;
    std::string target;
    bool temporary;
  } cases[] = {
      {".r.csv.Ab3dE9", "r.csv", true},
      {".r.csv.Ab3dE", "r.csv", false},    // one letter short
      {".r.csv.Ab3dE90", "r.csv", false},  // one too many
      {".r.csv.Ab-dE9", "r.csv", false},
      {"r.csv.Ab3dE9", "r.csv", false},
      {".r.csv.lock", "r.csv", false},
      {".rr.csv.Ab3dE9", "r.csv", false},
      {".r.csv.Ab3dE9", "rr.csv", false},
      // A long name keeps its first 64 bytes.
      {"." + longName.substr(0, 64) + ".Ab3dE9", longName, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(isTemporaryNameOf(c.entry, c.target), c.temporary);
  }
}

TEST(TemporaryFiles, NewNamesAreTemporariesOfTheirTarget) {
  testing::TempDir dir;
  const FileInFolder target{openFolder(AT_FDCWD, dir.path()), "r.csv"};
  std::string first, second;
  // The descriptor is the return value and the name comes back through the last argument. Both
  // files exist at once, so the second call has to find a different name.
  const int a = makeNamedTemporary(target, 0600, first);
  const int b = makeNamedTemporary(target, 0600, second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_TRUE(isTemporaryNameOf(first, "r.csv")) << first;
  EXPECT_TRUE(isTemporaryNameOf(second, "r.csv")) << second;
}

TEST(TemporaryFiles, OnlyTheUsersOwnLeftoversAreRemoved) {
  testing::TempDir dir;
  auto make = [&](const std::string& name) { testing::writeFile(dir / name, "x"); };
  make("r.csv");
  make(".r.csv.Ab3dE9");  // left by a killed save
  make(".r.csv.zzzzzz");  // another one
  make(".r.csv.lock");    // no temporary
  make(".q.csv.Ab3dE9");  // another file's
  // These two names fit the pattern with six letters, so it is their kind, not their name, that
  // must save them.
  fs::create_directory(dir / ".r.csv.DIRECT");
  fs::create_symlink("r.csv", dir / ".r.csv.LINKED");
  std::set<std::string> kept = {"r.csv", ".r.csv.lock", ".q.csv.Ab3dE9", ".r.csv.DIRECT",
                                ".r.csv.LINKED"};
  // Giving a file to another user takes root's rights, so this case is left out for an ordinary
  // user.
  if (::geteuid() == 0) {
    make(".r.csv.NOBODY");
    ASSERT_EQ(::chown((dir / ".r.csv.NOBODY").c_str(), 65534, 65534), 0);
    kept.insert(".r.csv.NOBODY");
  }
  removeStaleTemporaries({openFolder(AT_FDCWD, dir.path()), "r.csv"});
  // A set, because a directory is listed in no particular order.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, kept);
}

}  // namespace
}  // namespace tvx::platform
