// Links in a folder that every user may write to, and a results file that
// someone else changes while a session holds it. These need a second user
// (nobody) and so run as root only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "plan/plan_text.h"
#include "platform/devices/session_file.h"
#include "record/record_command.h"
#include "record/record_start.h"
#include "record_plan.h"
#include "support/temp_dir.h"

namespace tvx::record {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

constexpr uid_t kNobody = 65534;
constexpr const char* kNotFollowed =
    " is a link made by another user in a shared folder: not followed\n";

// Runs a shell command as the user nobody.
void asNobody(const std::string& command) {
  const std::string line =
      "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '" + command + "'";
  ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

std::vector<std::string> tableTo(const std::string& output) {
  return {"table", "M1",        "--rated", "5",      "--reach", "5",  "--theta-z1",
          "75",    "--current", "5",       "--step", "15",      "-o", output};
}

int record(const std::string& plan, const std::string& results) {
  std::vector<std::string> words{"tvxtest", "record", plan, "--results", results};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return runCommandLine(static_cast<int>(words.size()), argv.data());
}

// A scratch folder the test works in (names are given relative to it, as a
// technician types them), with a file only root may read or write.
struct SharedFolder : ::testing::Test {
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user";
    // Others must reach the folders inside.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec |
                                    fs::perms::group_read | fs::perms::others_exec |
                                    fs::perms::others_read);
    before = fs::current_path();
    fs::current_path(dir.path());
    writeFile("secret.csv", "root only\n");
    ::chmod("secret.csv", 0600);
  }
  void TearDown() override {
    if (!before.empty()) fs::current_path(before);
  }
  // A folder with `mode` belonging to `owner`.
  static void folder(const std::string& name, mode_t mode, uid_t owner, gid_t group = 0) {
    ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
    ASSERT_EQ(::chown(name.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(name.c_str(), mode), 0);
  }
  static void link(const std::string& target, const std::string& name, uid_t owner) {
    if (owner == kNobody) {
      asNobody("ln -s " + target + " " + name);
    } else {
      fs::create_symlink(target, name);
    }
  }

  testing::TempDir dir;
  fs::path before;
};

TEST_F(SharedFolder, ALinkIsFollowedOnlyWhenTheUserOrTheFolderOwnerMadeIt) {
  struct Case {
    mode_t folderMode;
    uid_t folderOwner;
    gid_t folderGroup;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {01777, 0, 0, kNobody, false},             // a stranger's link in /tmp
      {01777, 0, 0, 0, true},                    // the user's own
      {01777, kNobody, kNobody, kNobody, true},  // the folder owner's
      {0777, 0, 0, kNobody, true},               // not sticky: the rule is for shared folders
      {01775, 0, kNobody, kNobody, true},        // sticky, but not everyone's
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folderName = "f" + std::to_string(n);
    const std::string target = fs::absolute("target" + std::to_string(n++) + ".txt");
    SCOPED_TRACE(folderName);
    writeFile(target, "before");
    ::chmod(target.c_str(), 0600);
    folder(folderName, c.folderMode, c.folderOwner, c.folderGroup);
    link(target, folderName + "/m1.txt", c.linkOwner);

    const testing::CliResult result = testing::runCli(tableTo(folderName + "/m1.txt"));
    if (c.followed) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_NE(readFile(target).find("M1"), std::string::npos);
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "tvxtest: " + folderName + "/m1.txt" + kNotFollowed);
      EXPECT_EQ(readFile(target), "before");
    }
    // The link stays a link, and nothing else is left beside it.
    EXPECT_TRUE(fs::is_symlink(folderName + "/m1.txt"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folderName))
      names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"m1.txt"});
  }
}

TEST_F(SharedFolder, ARecordingIsNotStartedThroughAStrangersLink) {
  writeFile("plan.toml", testing::kPlanHead + testing::kM1Unit);
  folder("shared", 01777, 0);
  link(fs::absolute("secret.csv"), "shared/r.csv", kNobody);
  ::testing::internal::CaptureStderr();
  const int status = record("plan.toml", "shared/r.csv");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, std::string("tvxtest: shared/r.csv") + kNotFollowed);
  EXPECT_EQ(readFile("secret.csv"), "root only\n");
  EXPECT_FALSE(fs::exists("secret.csv.lock"));
  EXPECT_FALSE(fs::exists("shared/r.csv.lock"));
}

// A session followed the folder owner's link; that user then changes what
// the session writes to.
struct ChangedMidSession : SharedFolder {
  void SetUp() override {
    SharedFolder::SetUp();
    if (IsSkipped()) return;
    folder("shared", 01777, kNobody);
    link("first.csv", "shared/r.csv", kNobody);
    session.emplace("shared/r.csv");
    ResumedResults resumed =
        resumeResults(plan, session->read(1 << 20), "shared/r.csv", std::nullopt, "r.history.csv");
    recording.emplace(std::move(resumed.result), resumed.style, savingTo(*session, "shared/r.csv"),
                      changes.history());
    ASSERT_EQ(recording->save(), "");
    firstSheet = readFile("shared/first.csv");
  }
  std::string storeAt(const std::string& alpha, const std::string& volts) {
    return recording->enter(0, testing::rowOf(recording->unit(0), alpha), volts);
  }

  core::TestPlan plan = testing::benchPlan();
  std::optional<platform::SessionFile> session;
  testing::SavedFiles changes;  // the history, kept in memory
  std::optional<Recording> recording;
  std::string firstSheet;
};

TEST_F(ChangedMidSession, ALinkPointedElsewhereSendsNoValueThere) {
  asNobody("ln -sfn " + fs::absolute("secret.csv").string() + " shared/r.csv");
  EXPECT_EQ(storeAt("+15.0", "25.3"), "");
  EXPECT_EQ(readFile("secret.csv"), "root only\n");
  EXPECT_NE(readFile("shared/first.csv").find(",25.3"), std::string::npos);
}

TEST_F(ChangedMidSession, AFileReplacedOrRemovedBySomeoneElseGetsNothing) {
  struct Case {
    const char* change;
    const char* leaves;  // in first.csv, or nothing for none
  };
  const Case cases[] = {
      {"echo theirs >shared/new.csv && mv -f shared/new.csv shared/first.csv", "theirs\n"},
      {"rm -f shared/first.csv", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    asNobody(c.change);
    const std::string failure = storeAt("+15.0", "25.3");
    EXPECT_NE(failure.find("cannot write shared/r.csv: someone else replaced or removed the file"),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("the value is not stored"), std::string::npos) << failure;
    EXPECT_EQ(recording->unit(0).rows[testing::rowOf(recording->unit(0), "+15.0")].verdict,
              core::Verdict::NotTested);
    if (c.leaves) {
      EXPECT_EQ(readFile("shared/first.csv"), c.leaves);
    } else {
      EXPECT_FALSE(fs::exists("shared/first.csv"));
    }
    EXPECT_EQ(readFile("secret.csv"), "root only\n");
  }
}

}  // namespace
}  // namespace tvx::record
