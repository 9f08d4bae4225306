#include "app/checked_install.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tidy {

namespace fs = std::filesystem;

namespace {

// "name size time" of one file, from one stat; false when it cannot be
// looked at.
bool describe(const fs::path& file, std::string_view name, std::string& into) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  into.append(name);
  into += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
          std::to_string(st.st_mtim.tv_nsec) + "\n";
  return true;
}

}  // namespace

CheckedInstall::CheckedInstall(fs::path assets, fs::path stampDir) : mark_(markOf(assets)) {
  if (stampDir.empty() || mark_.empty()) return;
  // One stamp per assets folder: two installs side by side do not take
  // turns overwriting one file.
  char name[40];
  std::snprintf(name, sizeof name, "checked-%016zx", std::hash<std::string>{}(fs::absolute(assets).string()));
  stampFile_ = stampDir / name;
}

std::string CheckedInstall::markOf(const fs::path& assets) {
  std::string mark;
  // The program's own file: a build with other classes checks anew.
  if (!describe("/proc/self/exe", "program", mark)) return {};
  std::error_code ec;
  mark += "assets " + fs::absolute(assets, ec).string() + "\n";
  std::vector<std::string> lines;
  const size_t prefix = assets.native().size() + (assets.native().ends_with('/') ? 0 : 1);
  for (fs::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string& path = it->path().native();
    std::string line;
    if (!describe(path, std::string_view(path).substr(std::min(prefix, path.size())), line)) return {};
    lines.push_back(std::move(line));
  }
  if (ec || lines.empty()) return {};
  std::sort(lines.begin(), lines.end());  // the folder's listing order is the file system's
  for (const std::string& line : lines) mark += line;
  return mark;
}

bool CheckedInstall::passedBefore() const {
  if (stampFile_.empty()) return false;
  std::ifstream in(stampFile_, std::ios::binary);
  if (!in) return false;
  const std::string kept{std::istreambuf_iterator<char>(in), {}};
  return kept == mark_;
}

void CheckedInstall::keepPassed() const {
  if (stampFile_.empty()) return;
  std::error_code ec;
  fs::create_directories(stampFile_.parent_path(), ec);
  // Through a temporary file and a rename: a launch beside this one reads
  // the old stamp or the new, never half of one.
  fs::path temporary = stampFile_;
  temporary += ".tmp" + std::to_string(getpid());
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(mark_.data(), static_cast<std::streamsize>(mark_.size()));
  out.close();
  if (out.fail()) {  // a full disk: no stamp, the next launch checks
    fs::remove(temporary, ec);
    return;
  }
  fs::rename(temporary, stampFile_, ec);
  if (ec) fs::remove(temporary, ec);
}

}  // namespace tidy
