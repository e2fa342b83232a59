#pragma once
#include <string>
#include <string_view>

namespace tvx::platform {

// False for a name no file can have here: empty, only blanks, or holding a
// NUL byte (which the system would silently cut the name at).
bool isUsableFileName(std::string_view path);

// A typed pathname as a shell reads a leading "~": "~" and "~/..." are in
// the home directory; everything else, and any path when `home` is empty,
// is unchanged. "~/t.txt" with home "/home/ann" gives "/home/ann/t.txt".
std::string expandHome(std::string_view path, std::string_view home);

// The directory a path's last name lives in: "a/b/c" gives "a/b", "c" gives
// ".", "/c" gives "/"; trailing slashes are not a name of their own.
std::string directoryPart(std::string_view path);

// The error number for a failed open or create of `path` with `error` from
// the system. A missing file is told apart from a missing directory on the
// way by looking at the directory part. A name ending in "/" that does not
// exist names no file at all, so it is an incomplete pathname.
int fileOpenErrorNumber(const std::string& path, int error);

}  // namespace tvx::platform
