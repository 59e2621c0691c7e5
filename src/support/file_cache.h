// Values made from files and kept for the life of the process: made again
// when one of their files appears, disappears, or changes its size,
// modification time or inode (an import replaces a file by a new one).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ortwal {

/// What identifies a version of a file: absent, or its size, time and inode.
struct FileStamp {
  bool present = false;
  long long size = 0, seconds = 0, nanoseconds = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path` now.
FileStamp StampOf(const std::string& path);

/// Values of type T, one per key, each made from a list of files. Safe to use
/// from any thread; a value handed out stays valid while held, whatever is
/// made later.
template <class T>
class FileCache {
 public:
  /// The value of `key`, made by `make()` at the first call and again when a
  /// stamp of `files` differs from the one it was made with. Two threads
  /// seeing a change at once may both make the value; either result is kept.
  template <class Make>
  std::shared_ptr<const T> get(const std::string& key, const std::vector<std::string>& files, Make make) {
    std::vector<FileStamp> stamps;
    stamps.reserve(files.size());
    for (const std::string& file : files) stamps.push_back(StampOf(file));
    {
      const std::lock_guard lock(mutex_);
      const auto it = entries_.find(key);
      if (it != entries_.end() && it->second.stamps == stamps) return it->second.value;
    }
    // Made outside the lock; stamps taken before the files were read make a
    // change during the reading show at the next call.
    auto value = std::make_shared<const T>(make());
    const std::lock_guard lock(mutex_);
    entries_[key] = {std::move(stamps), value};
    return value;
  }

 private:
  struct Entry {
    std::vector<FileStamp> stamps;
    std::shared_ptr<const T> value;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace ortwal
