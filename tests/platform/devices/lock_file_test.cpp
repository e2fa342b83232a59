/*
 * Checks a lock that lasts as long as the object holding it: a second attempt on the same path is
 * refused, the file disappears when the holder ends normally, and a killed process leaves the file
 * but not the lock. Each test works in a temporary directory. The outcome is read from held() and
 * from error(), which is 0 on success and an errno value otherwise.
 */
#include "platform/devices/lock_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "support/temp_dir.h"

namespace tvx::platform {
namespace {

TEST(LockFile, OneHolderAtATimeAndTheFileGoesWithTheLastOne) {
  testing::TempDir dir;
  const std::string path = dir / "results.csv.lock";
  std::optional<LockFile> first(std::in_place, path);
  ASSERT_TRUE(first->held()) << first->error();
  EXPECT_EQ(first->error(), 0);
  {
    const LockFile second(path);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.error(), EWOULDBLOCK);
  }
  // The refused one leaves the holder's file alone.
  EXPECT_TRUE(std::filesystem::exists(path));
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  const LockFile third(path);
  EXPECT_TRUE(third.held()) << third.error();
}

TEST(LockFile, AHolderKilledLetsGoOfItsLock) {
  testing::TempDir dir;
  const std::string path = dir / "results.csv.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const LockFile held(path);
    const char said = held.held() ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  // The child writes only after its attempt to lock, so this blocking read makes sure the lock is
  // settled before the parent tries the same path.
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(said, 'y');
  EXPECT_EQ(LockFile(path).error(), EWOULDBLOCK);
  ::kill(child, SIGKILL);
  int status = 0;
  // SIGKILL runs no destructors, so the file stays; reaping the child first ensures the process is
  // gone before the path is locked again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Its file stays behind, and locks again.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(LockFile(path).held());
}

TEST(LockFile, SaysWhyAFileCannotBeMade) {
  testing::TempDir dir;
  const LockFile nowhere(dir / "no-such-dir/results.csv.lock");
  EXPECT_FALSE(nowhere.held());
  EXPECT_EQ(nowhere.error(), ENOENT);
  std::filesystem::create_directory(dir / "a-directory");
  const LockFile directory(dir / "a-directory");
  EXPECT_FALSE(directory.held());
  EXPECT_NE(directory.error(), 0);
  // EWOULDBLOCK would wrongly say that somebody else holds the lock.
  EXPECT_NE(directory.error(), EWOULDBLOCK);
}

}  // namespace
}  // namespace tvx::platform
