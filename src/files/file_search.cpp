#include "files/file_search.h"

#include <algorithm>

#include "text/upper_case.h"

namespace kolbrix {

namespace {

// Glob with "*" and "?", letter case ignored; iterative, so long names cost no recursion.
bool Glob(std::string_view text, std::string_view mask) {
  std::size_t t = 0, m = 0, starMask = std::string_view::npos, starText = 0;
  while (t < text.size()) {
    if (m < mask.size() && (mask[m] == '?' || UpperCase(mask[m]) == UpperCase(text[t]))) {
      ++t, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starText = t;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

void SplitExtension(std::string_view name, std::string_view& base, std::string_view& extension) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name, extension = {};
  } else {
    base = name.substr(0, dot), extension = name.substr(dot + 1);
  }
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask.find('.') == std::string_view::npos) return Glob(name, mask);
  std::string_view nameBase, nameExtension, maskBase, maskExtension;
  SplitExtension(name, nameBase, nameExtension);
  SplitExtension(mask, maskBase, maskExtension);
  return Glob(nameBase, maskBase) && Glob(nameExtension, maskExtension);
}

bool IsPageFileName(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && UpperCase(tail[1]) == 'P' && UpperCase(tail[2]) == 'G' &&
         tail[3] >= '1' && tail[3] <= '9';
}

bool IsPattern(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::vector<std::string> FindDirectories(const Context& ctx) {
  std::vector<std::string> names;
  const auto& current = ctx.pc.dos.CurrentDirectory();
  if (current.has_relative_path()) names.push_back("..");
  for (const DirectoryEntry& entry : ctx.pc.dos.List()) {
    if ((entry.attributes & kAttrDirectory) && !(entry.attributes & kAttrHidden))
      names.push_back(entry.name);
  }
  return names;
}

std::vector<std::string> FindFiles(const Context& ctx, std::string_view mask, bool withHidden) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : ctx.pc.dos.List()) {
    if (entry.attributes & (kAttrDirectory | kAttrVolume | kAttrSystem)) continue;
    if ((entry.attributes & kAttrHidden) && !withHidden) continue;
    if (MatchesMask(entry.name, mask)) names.push_back(entry.name);
  }
  return names;
}

void SortByName(std::vector<std::string>& names, std::size_t from) {
  if (from >= names.size()) return;
  // std::string compares its bytes as unsigned, so code page 437's letters sort after ASCII.
  std::sort(names.begin() + std::ptrdiff_t(from), names.end(),
            [](const std::string& a, const std::string& b) {
              const std::string upperA = UpperCase(a), upperB = UpperCase(b);
              return upperA != upperB ? upperA < upperB : a < b;
            });
}

std::string HostName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

std::string NameWithExtension(std::string name, std::string_view extension) {
  const std::size_t base = name.find_last_of("\\/") + 1;  // 0 without a folder
  if (name.find('.', base) != std::string::npos) return name;
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  const bool lowerCase = std::any_of(name.begin() + std::ptrdiff_t(base), name.end(), small) &&
                         std::none_of(name.begin() + std::ptrdiff_t(base), name.end(), capital);
  for (char c : extension) name += lowerCase && capital(c) ? char(c - 'A' + 'a') : c;
  return name;
}

}  // namespace kolbrix
