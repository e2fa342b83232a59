#pragma once
// Special files for tests, made only inside a test's own scratch directory:
// device nodes, a small file system that fills up, a run as another user.
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace tvx::testing {

// Makes a character device node: empty when done, otherwise why not (a
// test then skips with that message).
inline std::string makeCharacterDevice(const std::string& path, unsigned major, unsigned minor) {
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0) return {};
  return "cannot make a device node here: " + std::string(std::strerror(errno));
}

// A tmpfs of `bytes` mounted on a new directory `path`, in a mount
// namespace of this test process alone, so nobody else ever sees it and it
// goes with the process at the latest. Needs root.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& path, std::size_t bytes) : path_(path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
      whyNot_ = "cannot make " + path + ": " + std::strerror(errno);
      return;
    }
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      whyNot_ = "no mount namespace of its own: " + std::string(std::strerror(errno));
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tvxtest", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      whyNot_ = "cannot mount a tmpfs: " + std::string(std::strerror(errno));
      return;
    }
    mounted_ = true;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string whyNot_;
};

// Runs `work` in a child process as the user nobody when this process is
// root (who may write any file), as this user otherwise; returns its
// result (0-255), or -1 when the child could not become nobody.
inline int asOrdinaryUser(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0) {
      const gid_t nogroup = 65534;
      if (::setgroups(1, &nogroup) != 0 || ::setresgid(nogroup, nogroup, nogroup) != 0 ||
          ::setresuid(65534, 65534, 65534) != 0)
        ::_exit(255);
    }
    ::_exit(work() & 0xFF);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace tvx::testing
