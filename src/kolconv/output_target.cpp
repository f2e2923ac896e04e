#include "kolconv/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "disk/replacing_file.h"

namespace kolbrix::kolconv {

namespace {

bool InCallersGroups(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(std::size_t(count), 0);
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[std::size_t(i)] == group) return true;
  return false;
}

// The write bit of the class the caller is in: owner, group or the others.
bool WriteBitFor(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (InCallersGroups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

}  // namespace

std::string RefusedTarget(const std::string& path, bool force) {
  const std::string target = WriteTargetOf(path);
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // A folder that is missing is the write's to report.
  const int folderError =
      ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  if (folderError == EACCES || folderError == EROFS)
    return "cannot write in the folder of " + path + ": " +
           (folderError == EROFS ? "it is on a read-only file system" : "it is write-protected");

  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const bool writable =
      WriteBitFor(st) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
  if (writable) return {};
  const bool owned = st.st_uid == ::geteuid() || ::geteuid() == 0;
  if (owned && force) return {};
  return path + (owned ? " is write-protected (--force replaces it)"
                       : " is write-protected and not yours: it is left as it is");
}

}  // namespace kolbrix::kolconv
