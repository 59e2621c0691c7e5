// POSIX file helpers: temporary file + fsync + rename for writes.
#include "support/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ortwal {
namespace {

std::string systemError(int err) { return std::strerror(err); }

bool writeAll(int fd, std::string_view bytes, int& err) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& requested, std::string_view bytes,
                                               const AtomicWriteOptions& options) {
  std::string path = requested;
  struct stat st {};
  bool exists = false;
  if (options.followSymlink) {
    char resolved[PATH_MAX];
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), resolved) != nullptr)
      path = resolved;
    exists = ::stat(path.c_str(), &st) == 0;
  } else {
    exists = ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);  // a link is replaced, not followed
  }
  if (exists && S_ISDIR(st.st_mode)) return systemError(EISDIR);

  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return systemError(errno);
  temp.assign(name.data());

  int err = 0;
  mode_t mode = 0;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(options.newFileMode) & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 || (err = errno, false);
  ok = ok && writeAll(fd, bytes, err);
  ok = ok && (::fsync(fd) == 0 || (err = errno, false));
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  ok = ok && (::rename(temp.c_str(), path.c_str()) == 0 || (err = errno, false));
  if (!ok) {
    ::unlink(temp.c_str());
    return systemError(err);
  }
  // The directory is not synced: after a crash the rename may be lost, but the
  // file then holds its complete previous content, never a partial one.
  return std::nullopt;
}

FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileContents out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    out.error = systemError(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.status = ReadStatus::Unreadable;
    out.error = S_ISDIR(st.st_mode) ? systemError(EISDIR) : "not a regular file";
    ::close(fd);
    return out;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    out.status = ReadStatus::TooLarge;
    out.error = "file too large";
    ::close(fd);
    return out;
  }
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.status = ReadStatus::Unreadable;
      out.error = systemError(errno);
      out.bytes.clear();
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    out.bytes.append(block, static_cast<std::size_t>(n));
    if (out.bytes.size() > maxBytes) {
      out.status = ReadStatus::TooLarge;
      out.error = "file too large";
      out.bytes.clear();
      ::close(fd);
      return out;
    }
  }
  ::close(fd);
  out.status = ReadStatus::Ok;
  return out;
}

}  // namespace ortwal
