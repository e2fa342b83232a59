/*
 * Checks three path helpers on strings alone: refusing unusable names, expanding a leading tilde
 * and finding the directory part.
 */
#include "platform/devices/file_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

TEST(IsUsableFileName, RefusesNamesNoFileCanHave) {
  EXPECT_FALSE(isUsableFileName(""));
  EXPECT_FALSE(isUsableFileName(" "));
  EXPECT_FALSE(isUsableFileName("     "));
  // The length 10 keeps the zero byte inside the string.
  EXPECT_FALSE(isUsableFileName(std::string("table\0.txt", 10)));
  EXPECT_TRUE(isUsableFileName("table.txt"));
  EXPECT_TRUE(isUsableFileName(" table.txt "));
  EXPECT_TRUE(isUsableFileName("/"));
}

TEST(ExpandHome, LeadingTildeIsTheHomeDirectoryAsAShellReadsIt) {
  // Only "~" alone or "~/" at the very start is expanded, and an empty home leaves the path as it
  // is. A home that ends in a slash adds no second one.
  const struct {
    const char* path;
    const char* home;
    const char* expanded;
  } kCases[] = {
      {"~/t.txt", "/home/ann", "/home/ann/t.txt"},
      {"~/a/b.txt", "/home/ann/", "/home/ann/a/b.txt"},
      {"~", "/home/ann", "/home/ann"},
      {"~/t.txt", "/", "/t.txt"},
      {"~/t.txt", "", "~/t.txt"},
      {"~ann/t.txt", "/home/ann", "~ann/t.txt"},
      {"x/~/t.txt", "/home/ann", "x/~/t.txt"},
      {" ~/t.txt", "/home/ann", " ~/t.txt"},
      {"t.txt", "/home/ann", "t.txt"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(expandHome(c.path, c.home), c.expanded) << c.path << " in " << c.home;
  }
}

TEST(DirectoryPart, NamesTheDirectoryTheLastNameLivesIn) {
  // Trailing slashes are dropped before the last name is cut off, so "a/b/" gives "a" and "dir/"
  // gives ".".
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
