// Whole-file reading and atomic replacement of user files, one writer at a time.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace ortwal {

struct AtomicWriteOptions {
  /// A symbolic link at the path is followed, so the file it names is replaced.
  /// Off for files in shared directories, where a planted link must not redirect the write.
  bool followSymlink = true;
  /// Permissions of a newly created file (before the umask). An existing file keeps its own.
  unsigned newFileMode = 0666;
  /// How long a writer waits for another writer of the same file to finish.
  int lockWaitMs = 5000;
};

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct FileContents {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string error;  ///< the system's reason when not Ok
};

/// The right to replace one file, held from before it is read to after it is
/// replaced. Every writer of the module and of its tools takes it, so two
/// writers of one file follow each other instead of mixing their contents: an
/// advisory lock (flock) on the file, or on its directory while the file does
/// not exist yet. Released on destruction.
class FileUpdate {
 public:
  FileUpdate() = default;
  ~FileUpdate();
  FileUpdate(FileUpdate&& other) noexcept;
  FileUpdate& operator=(FileUpdate&& other) noexcept;
  FileUpdate(const FileUpdate&) = delete;
  FileUpdate& operator=(const FileUpdate&) = delete;

  /// Takes the lock of the file at `path`, waiting up to `lockWaitMs` for
  /// another writer. Refuses a directory, anything but a regular file (without
  /// opening it, so a FIFO cannot block) and a file the user may not write.
  /// Returns the reason when the lock is not held.
  std::optional<std::string> begin(const std::string& path, const AtomicWriteOptions& options = {});
  bool held() const { return dirFd_ >= 0; }

  /// The file's content as it is under the lock; Missing while there is no file.
  FileContents read(std::size_t maxBytes) const;

  /// Replaces the file by `bytes` in one step: the content goes to a file
  /// without a name in the same directory, is synced, and only then takes the
  /// file's name; the directory is synced after. The replaced file's owner,
  /// group and mode carry over. On failure the file keeps every byte it had and
  /// nothing is left beside it. The lock stays held.
  std::optional<std::string> replace(std::string_view bytes);

  /// Releases the lock.
  void end();

 private:
  bool lockOrWait(int fd, long long deadlineMs) const;
  std::optional<std::string> link(int fd, bool named, const std::string& tempName);

  AtomicWriteOptions options_;
  std::string path_;   // the file replaced (a followed link resolved)
  std::string name_;   // its last component
  int dirFd_ = -1;     // its directory; locked while the file does not exist
  int fileFd_ = -1;    // the locked file, when it exists
  int openError_ = 0;  // why the file could only be opened for writing
  bool exists_ = false;
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

/// Replaces the file at `path` by `bytes` as FileUpdate does, under its lock.
/// Returns nothing on success, else the reason.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const AtomicWriteOptions& options = {});

/// Reads a whole regular file of at most `maxBytes`; anything else (a FIFO, a
/// device) is refused without waiting on it.
FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace ortwal
