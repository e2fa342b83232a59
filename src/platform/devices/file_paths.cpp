/*
 * Checks and splits pathnames as plain text, and turns a failed open into an error number. Only
 * that last step asks the system anything, using the directory split to learn whether the parent
 * exists. Home expansion stands apart: nothing else here treats "~" specially.
 */
#include "platform/devices/file_paths.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/devices/device_error_numbers.h"

namespace tvx::platform {

bool isUsableFileName(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return false;
  return path.find_first_not_of(' ') != std::string_view::npos;
}

std::string expandHome(std::string_view path, std::string_view home) {
  const bool homeRelative = path == "~" || path.starts_with("~/");
  if (!homeRelative || home.empty()) return std::string(path);
  std::string expanded(home);
  // "/" as the home directory must not give "//t.txt".
  if (path.size() > 1 && expanded.back() == '/') expanded.pop_back();
  expanded += path.substr(1);
  return expanded;
}

std::string directoryPart(std::string_view path) {
  // "a//b/" gives "a": the name ends at index 3, the slash before it is at 2, and dirEnd 0 skips
  // the doubled slash.
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string_view::npos) return path.empty() ? "." : "/";
  std::size_t slash = path.rfind('/', end);
  if (slash == std::string_view::npos) return ".";
  std::size_t dirEnd = path.find_last_not_of('/', slash);
  if (dirEnd == std::string_view::npos) return "/";
  return std::string(path.substr(0, dirEnd + 1));
}

int fileOpenErrorNumber(const std::string& path, int error) {
  if (error != ENOENT) return fileErrorNumber(error);
  struct stat info;
  // stat follows links, so a link to a directory counts as one.
  if (::stat(directoryPart(path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return kPathNotFound;
  if (!path.empty() && path.back() == '/') return kPathFileAccessError;
  return kFileNotFound;
}

}  // namespace tvx::platform
