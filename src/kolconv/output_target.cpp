#include "kolconv/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "disk/replacing_file.h"
#include "disk/write_permission.h"

namespace kolbrix::kolconv {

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
      !WriteBitsRefuse(target) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
  if (writable) return {};
  // Root too: another user's write-protected file is theirs to replace, not root's.
  const bool owned = st.st_uid == ::geteuid();
  if (owned && force) return {};
  return path + (owned ? " is write-protected (--force replaces it)"
                       : " is write-protected and not yours: it is left as it is");
}

}  // namespace kolbrix::kolconv
