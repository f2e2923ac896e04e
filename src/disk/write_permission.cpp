#include "disk/write_permission.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kolbrix {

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

bool WriteBitsRefuse(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !WriteBitFor(st);
}

}  // namespace kolbrix
