// Whole-file reading and atomic replacement of user files.
#pragma once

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
};

/// Replaces the file at `path` by `bytes` through a temporary file in the same
/// directory and a rename, so the old content stays intact if anything fails.
/// Returns nothing on success, else the system's reason.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const AtomicWriteOptions& options = {});

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct FileContents {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string error;  ///< the system's reason when not Ok
};

/// Reads a whole regular file of at most `maxBytes`.
FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace ortwal
