// File stamps for the caches of values made from files.
#include "support/file_cache.h"

#include <sys/stat.h>

namespace ortwal {

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
}

}  // namespace ortwal
