// POSIX file helpers: an advisory lock per file (flock), new content in an
// unnamed file (O_TMPFILE) that takes the file's name by linkat and rename,
// fsync of the file and of its directory.
#include "support/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <utility>

#include "support/dictionary.h"

namespace ortwal {
namespace {

std::string systemError(int err) { return std::strerror(err); }

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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

// The whole content of an open regular file, read from its start.
FileContents readAll(int fd, std::size_t maxBytes) {
  FileContents out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.status = ReadStatus::Unreadable;
    out.error = systemError(errno);
    return out;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    out.status = ReadStatus::TooLarge;
    out.error = "file too large";
    return out;
  }
  // Read straight into place; a file that grows meanwhile is read on to its end.
  std::size_t size = 0;
  out.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    if (size == out.bytes.size()) out.bytes.resize(std::min(maxBytes + 1, out.bytes.size() * 2 + 4096));
    const ssize_t n = ::pread(fd, out.bytes.data() + size, out.bytes.size() - size, static_cast<off_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      out.status = ReadStatus::Unreadable;
      out.error = systemError(errno);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
    if (size > maxBytes) {  // the file grew while read
      out.status = ReadStatus::TooLarge;
      out.error = "file too large";
      out.bytes.clear();
      return out;
    }
  }
  out.bytes.resize(size);
  out.status = ReadStatus::Ok;
  return out;
}

// A short name for the moment between a new content's completion and its
// rename, so that a file name of any allowed length can be replaced.
std::string temporaryName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".ortwal-";
  for (int i = 0; i < 8; ++i) name += kDigits[random() % (sizeof kDigits - 1)];
  return name;
}

// Whether the user may write the file, as an editor judges it: root too is
// kept from a file that no one may write.
bool writable(int dirFd, const std::string& name, const struct stat& st, bool follow) {
  if (::geteuid() == 0) return (st.st_mode & 0222) != 0;
  return ::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS | (follow ? 0 : AT_SYMLINK_NOFOLLOW)) == 0;
}

// An unnamed file can take a name only through /proc (linkat of its descriptor).
bool canNameUnnamedFiles() {
  static const bool available = ::access("/proc/self/fd", F_OK) == 0;
  return available;
}

std::string busyMessage() { return Translate("файл занят: его записывает другая программа"); }

}  // namespace

FileUpdate::~FileUpdate() { end(); }

FileUpdate::FileUpdate(FileUpdate&& other) noexcept { *this = std::move(other); }

FileUpdate& FileUpdate::operator=(FileUpdate&& other) noexcept {
  if (this != &other) {
    end();
    options_ = other.options_;
    path_ = std::move(other.path_);
    name_ = std::move(other.name_);
    dirFd_ = std::exchange(other.dirFd_, -1);
    fileFd_ = std::exchange(other.fileFd_, -1);
    openError_ = other.openError_;
    exists_ = other.exists_;
    mode_ = other.mode_;
    owner_ = other.owner_;
    group_ = other.group_;
  }
  return *this;
}

void FileUpdate::end() {
  if (fileFd_ >= 0) ::close(fileFd_);
  if (dirFd_ >= 0) ::close(dirFd_);  // closing releases the locks
  fileFd_ = dirFd_ = -1;
  exists_ = false;
  openError_ = 0;
}

bool FileUpdate::lockOrWait(int fd, long long deadlineMs) const {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;  // a file system without locks: no one to wait for
    if (nowMs() >= deadlineMs) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

std::optional<std::string> FileUpdate::begin(const std::string& requested, const AtomicWriteOptions& options) {
  end();
  options_ = options;
  path_ = requested;
  struct stat st {};
  if (options.followSymlink) {
    char resolved[PATH_MAX];
    if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path_.c_str(), resolved) != nullptr)
      path_ = resolved;
  }
  const auto slash = path_.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  if (name_.empty() || name_ == "." || name_ == "..") return systemError(EISDIR);

  bool dirLockable = true;
  dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0 && errno == EACCES) {  // a directory one may enter but not list: no lock on it
    dirFd_ = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    dirLockable = false;
  }
  if (dirFd_ < 0) return systemError(errno);
  const auto fail = [&](std::string reason) -> std::optional<std::string> {
    end();
    return reason;
  };

  const int statFlags = options.followSymlink ? 0 : AT_SYMLINK_NOFOLLOW;
  const int openFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (options.followSymlink ? 0 : O_NOFOLLOW);
  const long long deadline = nowMs() + std::max(options.lockWaitMs, 0);
  for (int attempt = 0;; ++attempt) {
    // Another writer replaced or created the file while this one waited: again, with the new file.
    if (attempt > 0 && nowMs() > deadline) return fail(busyMessage());
    if (::fstatat(dirFd_, name_.c_str(), &st, statFlags) != 0) {
      if (errno != ENOENT) return fail(systemError(errno));
      st.st_mode = 0;
    }
    if (st.st_mode != 0 && !S_ISLNK(st.st_mode)) {
      if (S_ISDIR(st.st_mode)) return fail(systemError(EISDIR));
      if (!S_ISREG(st.st_mode)) return fail("not a regular file");
      if (!writable(dirFd_, name_, st, options.followSymlink)) return fail(Translate("файл только для чтения"));
      int openError = 0;
      int fd = ::openat(dirFd_, name_.c_str(), O_RDONLY | openFlags);
      if (fd < 0 && errno == EACCES) {  // writable but unreadable: locked all the same, never read
        openError = EACCES;
        fd = ::openat(dirFd_, name_.c_str(), O_WRONLY | openFlags);
      }
      if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) continue;
        return fail(systemError(errno));
      }
      struct stat held {};
      if (::fstat(fd, &held) != 0 || held.st_dev != st.st_dev || held.st_ino != st.st_ino) {
        ::close(fd);
        continue;
      }
      if (!lockOrWait(fd, deadline)) {
        ::close(fd);
        return fail(busyMessage());
      }
      struct stat now {};
      if (::fstatat(dirFd_, name_.c_str(), &now, statFlags) != 0 || now.st_dev != held.st_dev ||
          now.st_ino != held.st_ino) {
        ::close(fd);
        continue;
      }
      fileFd_ = fd;
      openError_ = openError;
      exists_ = true;
      mode_ = now.st_mode & 07777;
      owner_ = now.st_uid;
      group_ = now.st_gid;
      return std::nullopt;
    }
    // No file yet, or a link to be replaced: the directory's lock stands for the file's.
    if (!dirLockable) return std::nullopt;
    if (!lockOrWait(dirFd_, deadline)) return fail(busyMessage());
    struct stat now {};
    if (::fstatat(dirFd_, name_.c_str(), &now, statFlags) == 0 && !S_ISLNK(now.st_mode)) {
      ::flock(dirFd_, LOCK_UN);
      continue;
    }
    return std::nullopt;
  }
}

FileContents FileUpdate::read(std::size_t maxBytes) const {
  FileContents out;
  if (fileFd_ < 0) {
    out.status = ReadStatus::Missing;
    out.error = systemError(ENOENT);
    return out;
  }
  if (openError_ != 0) {
    out.status = ReadStatus::Unreadable;
    out.error = systemError(openError_);
    return out;
  }
  return readAll(fileFd_, maxBytes);
}

std::optional<std::string> FileUpdate::replace(std::string_view bytes) {
  if (!held()) return systemError(EBADF);
  // An existing file's mode is set once the content is in place; a new file
  // takes the asked mode under the umask from its creation.
  const mode_t createMode = exists_ ? 0600 : static_cast<mode_t>(options_.newFileMode);
  bool named = false;
  std::string tempName;
  int fd = canNameUnnamedFiles() ? ::openat(dirFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, createMode) : -1;
  if (fd < 0) {  // a file system without unnamed files: a named temporary, removed on failure
    named = true;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      tempName = temporaryName();
      fd = ::openat(dirFd_, tempName.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, createMode);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return systemError(errno);
  }
  // Locked before it has a name: a writer that opens it by that name waits for this one.
  ::flock(fd, LOCK_EX | LOCK_NB);

  int err = 0;
  bool ok = true;
  if (exists_) {
    struct stat created {};
    if (::fstat(fd, &created) == 0 && (created.st_uid != owner_ || created.st_gid != group_) &&
        ::fchown(fd, owner_, group_) != 0) {
      // Not the owner: the group at least, when allowed; the file is written either way.
      if (::fchown(fd, static_cast<uid_t>(-1), group_) != 0) {
      }
    }
    ok = ::fchmod(fd, mode_) == 0 || (err = errno, false);
  }
  ok = ok && writeAll(fd, bytes, err);
  ok = ok && (::fsync(fd) == 0 || (err = errno, false));
  std::optional<std::string> failure;
  if (!ok) {
    failure = systemError(err);
  } else {
    failure = link(fd, named, tempName);
  }
  if (failure) {
    if (named) ::unlinkat(dirFd_, tempName.c_str(), 0);
    ::close(fd);
    return failure;
  }
  (void)::fsync(dirFd_);  // the rename made durable; the file is replaced whatever this says

  struct stat now {};
  ::fstat(fd, &now);
  if (fileFd_ >= 0) ::close(fileFd_);
  fileFd_ = fd;
  openError_ = 0;
  exists_ = true;
  mode_ = now.st_mode & 07777;
  owner_ = now.st_uid;
  group_ = now.st_gid;
  return std::nullopt;
}

// Gives the complete new content the file's name.
std::optional<std::string> FileUpdate::link(int fd, bool named, const std::string& tempName) {
  const auto renamed = [&](const std::string& from) -> std::optional<std::string> {
    if (::renameat(dirFd_, from.c_str(), dirFd_, name_.c_str()) == 0) return std::nullopt;
    const int err = errno;
    ::unlinkat(dirFd_, from.c_str(), 0);
    return systemError(err);
  };
  if (named) return renamed(tempName);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (!exists_) {
    if (::linkat(AT_FDCWD, self.c_str(), dirFd_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) return std::nullopt;
    if (errno != EEXIST) return systemError(errno);
  }
  // linkat cannot replace: a short name for a moment, then the rename over the old file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = temporaryName();
    if (::linkat(AT_FDCWD, self.c_str(), dirFd_, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return renamed(temp);
    if (errno != EEXIST) return systemError(errno);
  }
  return systemError(EEXIST);
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const AtomicWriteOptions& options) {
  FileUpdate update;
  if (auto error = update.begin(path, options)) return error;
  return update.replace(bytes);
}

FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileContents out;
  const auto failed = [&](ReadStatus status, std::string error) {
    out.status = status;
    out.error = std::move(error);
    return out;
  };
  // Judged before it is opened: opening a FIFO would wait for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return failed(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                  systemError(errno));
  if (S_ISDIR(st.st_mode)) return failed(ReadStatus::Unreadable, systemError(EISDIR));
  if (!S_ISREG(st.st_mode)) return failed(ReadStatus::Unreadable, "not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return failed(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                  systemError(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(ReadStatus::Unreadable, "not a regular file");
  }
  out = readAll(fd, maxBytes);
  ::close(fd);
  return out;
}

}  // namespace ortwal
