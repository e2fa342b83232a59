// A replaced file keeps its extended attributes, its access list among
// them, where the file system keeps such attributes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/devices/file_access.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

using testing::readFile;
using testing::writeFile;

// The attribute's value, or absent when the file has none.
std::optional<std::string> attribute(const std::string& path, const char* name) {
  // A value longer than this buffer makes getxattr fail with ERANGE, so it would be reported as
  // absent.
  char value[4096];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  if (n < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(n));
}

void replace(const std::string& path, const std::string& bytes) {
  auto channel = openOutputFile(path);
  channel->write(bytes);
  channel->close();
}

TEST(ReplacedFileAttributes, AUserAttributeAndAnAccessListStayWithTheFile) {
  testing::TempDir dir;
  const std::string path = dir / "table.txt";
  writeFile(path, "old");
  ::chmod(path.c_str(), 0640);
  // The 9 is the length of the value without its terminating zero, which is why the string read
  // back compares equal.
  if (::setxattr(path.c_str(), "user.tvx.checked-by", "R. Okafor", 9, 0) != 0)
    GTEST_SKIP() << "this file system keeps no user attributes";
  const std::string setfacl = "setfacl -m u:65534:rw " + path + " 2>/dev/null";
  const bool withAcl = std::system(setfacl.c_str()) == 0;
  // Read before the replacement, as the raw bytes that the new file's list must match.
  const std::optional<std::string> acl = attribute(path, "system.posix_acl_access");
  struct stat before {};
  // Taken after setfacl, because a named user entry widens the mask that st_mode shows as group
  // bits: 0640 becomes 0660.
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  replace(path, "new");
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(attribute(path, "user.tvx.checked-by"), "R. Okafor");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written over
  EXPECT_EQ(after.st_mode, before.st_mode);
  // Skipping this late still lets the user attribute, inode and mode be checked where access lists
  // cannot be set.
  if (!withAcl) GTEST_SKIP() << "setfacl is not there, or the file system keeps no access lists";
  ASSERT_TRUE(acl.has_value());
  EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
}

TEST(ReplacedFileAttributes, ANewFileGetsNone) {
  testing::TempDir dir;
  const std::string path = dir / "new.txt";
  replace(path, "new");
  // With a size of 0, listxattr returns the space needed for the names, so 0 means the file has no
  // attributes.
  EXPECT_EQ(::listxattr(path.c_str(), nullptr, 0), 0);
}

}  // namespace
}  // namespace tvx::platform
