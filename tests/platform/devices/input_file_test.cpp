/*
 * Checks how an input file is read whole, and how the strict reader and the one that allows for a
 * missing file differ. Real files, a directory and a pipe are made in a temporary folder. The
 * refusal helper turns a thrown Failure into its message, so both readers can be compared as plain
 * text.
 */
#include "platform/devices/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/failure.h"
#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

std::string refusal(const std::string& path, bool ifThere) {
  try {
    if (ifThere) {
      readInputFileIfThere(path, InputKind::Results);
    } else {
      readInputFile(path, InputKind::Results);
    }
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    return e.message;
  }
  // Stands for a call that did not throw, including one that found no file and returned nullopt.
  return "(read)";
}

TEST(InputFile, ReadsAFileWholeAndTellsAMissingOneApart) {
  testing::TempDir dir;
  const std::string file = dir / "plan.toml";
  // The length 5 is needed because a constructor given just the pointer would stop at the zero
  // byte.
  const std::string bytes = std::string("a\0b\r\n", 5) + std::string(200000, 'x');
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_EQ(readInputFile(file, InputKind::Results), bytes);
  EXPECT_EQ(readInputFileIfThere(file, InputKind::Results), bytes);
  std::ofstream(dir / "empty.csv").close();
  EXPECT_EQ(readInputFileIfThere(dir / "empty.csv", InputKind::Results), "");

  // Missing: "not there yet" for the one, a refusal for the other.
  EXPECT_EQ(readInputFileIfThere(dir / "results.csv", InputKind::Results), std::nullopt);
  EXPECT_EQ(refusal(dir / "results.csv", false),
            "cannot read " + (dir / "results.csv") + ": No such file or directory");
}

TEST(InputFile, RefusesWhatIsNoFileEvenWhenItMayBeMissing) {
  testing::TempDir dir;
  // No process opens this pipe for writing, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string says;
  } cases[] = {
      {dir.path().string(), "Is a directory"},
      {dir / "fifo", "it is not a file (a device or a pipe)"},
      {dir / "no-such-dir/results.csv", "(read)"},  // ENOENT: not there yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(refusal(c.path, true).find(c.says), std::string::npos) << refusal(c.path, true);
    EXPECT_NE(refusal(c.path, false), "(read)");
  }
}

}  // namespace
}  // namespace tvx::platform
