/*
 * Checks which path names are refused outright and which directory a path's last name belongs to,
 * with no need for the files to exist.
 */
#include "platform/file_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

TEST(IsUsableFileName, RefusesNamesNoFileCanHave) {
  EXPECT_FALSE(isUsableFileName(""));
  EXPECT_FALSE(isUsableFileName(" "));
  EXPECT_FALSE(isUsableFileName("     "));
  // The explicit length keeps the null and the text after it, which a bare literal would lose.
  EXPECT_FALSE(isUsableFileName(std::string("table\0.txt", 10)));
  EXPECT_TRUE(isUsableFileName("table.txt"));
  EXPECT_TRUE(isUsableFileName(" table.txt "));
  EXPECT_TRUE(isUsableFileName("/"));
}

// Trailing slashes go before the last name does: "a/b/" loses the slash, then "b", and gives "a".
TEST(DirectoryPart, NamesTheDirectoryTheLastNameLivesIn) {
  const struct {
    const char* path;
    const char* directory;
  } cases[] = {
      {"table.txt", "."},  {"dir/table.txt", "dir"},
      {"/table.txt", "/"}, {"/a/b/c", "/a/b"},
      {"a//b", "a"},       {"a/b/", "a"},
      {"dir/", "."},       {"/", "/"},
      {"//", "/"},         {"//x", "/"},
      {"", "."},           {"./t", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(directoryPart(c.path), c.directory) << c.path;
}

}  // namespace
}  // namespace tvx::platform
