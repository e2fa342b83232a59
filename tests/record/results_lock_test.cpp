/*
 * Checks that a results file reached under several names counts as one file with one lock, and
 * that a name which cannot be recorded in is turned down before a lock is made beside it. The
 * fixture lays out a scratch folder of links to r.csv. The path tests ask for the resolved path
 * directly, while the others run the whole record command inside this process and judge it by its
 * exit status, its error text and what is left in the folder. Status 1 goes with a file that is
 * held or cannot be written, 2 with a name that is no file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "plan/plan_text.h"
#include "platform/devices/file_access.h"
#include "platform/devices/lock_file.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace tvx::record {
namespace {

namespace fs = std::filesystem;
using tvx::testing::TempDir;
using tvx::testing::writeFile;

// Runs the command in this process, so a lock the test itself holds stands in its way. argv points
// into the strings of words, which must stay alive and unchanged until the call returns. The
// closing null pointer is not counted in the size passed.
int record(const std::string& plan, const std::string& results) {
  std::vector<std::string> words{"tvxtest", "record", plan, "--results", results};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return runCommandLine(static_cast<int>(words.size()), argv.data());
}

// A directory iterator gives names in no fixed order, so they are sorted to let two listings be
// compared with ==.
std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct ResultsFiles : ::testing::Test {
  void SetUp() override {
    writeFile(dir / "plan.toml", testing::kPlanHead + testing::kM1Unit);
    writeFile(dir / "r.csv", "");
    fs::create_directory(dir / "sub");
    // A relative target is looked up from the folder that holds the link, not from where the
    // program runs. That is why the link in sub needs "../r.csv".
    fs::create_symlink("r.csv", dir / "link.csv");
    fs::create_symlink(dir / "r.csv", dir / "absolute.csv");
    fs::create_symlink("../r.csv", dir / "sub/up.csv");
    fs::create_symlink(".", dir / "here");
    fs::create_symlink("link.csv", dir / "chain.csv");
    // new.csv does not exist, and making a link does not check its target.
    fs::create_symlink("new.csv", dir / "dangling.csv");
  }
  TempDir dir;
};

TEST_F(ResultsFiles, EveryNameOfOneFileGivesOnePlace) {
  // The scratch folder may itself lie behind a link, so the expected paths are built from its
  // canonical form.
  const std::string real = fs::canonical(dir.path()).string();
  const std::vector<std::string> namesOfR = {"r.csv",        "link.csv",     "absolute.csv",
                                             "sub/up.csv",   "here/r.csv",   "chain.csv",
                                             "sub/../r.csv", "here/link.csv"};
  for (const std::string& name : namesOfR) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::replacedFilePath(dir / name), real + "/r.csv");
  }
  // A file not made yet, by its name and through a link to it.
  const std::vector<std::string> namesOfNew = {"new.csv", "dangling.csv", "here/new.csv",
                                               "sub/../new.csv"};
  for (const std::string& name : namesOfNew) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::replacedFilePath(dir / name), real + "/new.csv");
  }
  // Relative to where the program runs.
  const fs::path before = fs::current_path();
  // From inside sub, "up.csv" goes through the link to ../r.csv and so to the folder above.
  fs::current_path(dir.path() / "sub");
  EXPECT_EQ(platform::replacedFilePath("up.csv"), real + "/r.csv");
  EXPECT_EQ(platform::replacedFilePath("../new.csv"), real + "/new.csv");
  // The current folder belongs to the whole process, so later tests would start in sub without
  // this. The checks above use EXPECT, which lets this line run after a mismatch.
  fs::current_path(before);
}

TEST_F(ResultsFiles, ASecondSessionThroughAnotherNameIsRefused) {
  // The first session's lock, beside the file the values go to.
  platform::LockFile first(fs::canonical(dir.path()).string() + "/r.csv.lock");
  ASSERT_TRUE(first.held());
  const std::vector<std::string> names = {"link.csv",   "absolute.csv", "sub/up.csv",
                                          "here/r.csv", "chain.csv",    "r.csv"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(record(dir / "plan.toml", dir / name), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(dir / name + " is being recorded by another tvxtest record"),
              std::string::npos)
        << said;
  }
  EXPECT_EQ(testing::readFile(dir / "r.csv"), "");
  // The lock is named after the file the link leads to, so no lock may appear under the link's own
  // name.
  EXPECT_FALSE(fs::exists(dir / "link.csv.lock"));
  EXPECT_FALSE(fs::exists(dir / "sub/up.csv.lock"));
}

TEST_F(ResultsFiles, WhatIsNoResultsFileIsRefusedBeforeAnyLock) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir / "to-fifo");
  std::vector<std::pair<std::string, std::string>> cases = {
      {"fifo", "it is not a file (a device or a pipe)"},
      {"to-fifo", "it is not a file (a device or a pipe)"},
      {"sub", "it is a directory"},
      {"here", "it is a directory"},
  };
  // Returns an empty text when the device was made, otherwise the reason it could not be. The case
  // is added only when there is a device to try.
  const std::string whyNoDevice = testing::makeCharacterDevice(dir / "null", 1, 3);
  if (whyNoDevice.empty()) cases.push_back({"null", "it is not a file (a device or a pipe)"});
  // A lock taken beside any of them would be made, and removed at the end,
  // right where a file of that name may be someone's.
  for (const auto& c : cases) writeFile(dir / c.first + ".lock", "someone's");
  const std::vector<std::string> before = namesIn(dir.path().string());
  for (const auto& [name, says] : cases) {
    SCOPED_TRACE(name);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(record(dir / "plan.toml", dir / name), 2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot record in " + dir / name + ": " + says), std::string::npos) << said;
    EXPECT_EQ(namesIn(dir.path().string()), before);
    EXPECT_EQ(testing::readFile(dir / name + ".lock"), "someone's");
  }
  // A name whose folder is missing cannot be written, as when it is saved.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(record(dir / "plan.toml", dir / "missing/r.csv"), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot write " + dir / "missing/r.csv" + ": No such file or directory"),
            std::string::npos)
      << said;
  EXPECT_EQ(namesIn(dir.path().string()), before);
  // Skipping comes last, so the other cases have been checked by then and the reason is still
  // reported.
  if (!whyNoDevice.empty()) GTEST_SKIP() << "the device case: " << whyNoDevice;
}

}  // namespace
}  // namespace tvx::record
