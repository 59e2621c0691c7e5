// Columns of a table that share its width in the proportions of their least widths.
#pragma once

#include <QHeaderView>
#include <QList>
#include <algorithm>
#include <numeric>

namespace ortwal {

/// Sets the sections of `header` to `least` (their least widths, in pixels)
/// grown in proportion to fill `room` pixels; never narrower than `least`.
/// The last section takes the pixels the rounding leaves.
inline void ShareColumns(QHeaderView* header, const QList<int>& least, int room) {
  const int total = std::accumulate(least.begin(), least.end(), 0);
  if (total <= 0) return;
  room = std::max(room, total);
  int given = 0;
  for (qsizetype i = 0; i < least.size(); ++i) {
    const int width =
        i + 1 < least.size() ? static_cast<int>(static_cast<long long>(least[i]) * room / total) : room - given;
    header->resizeSection(static_cast<int>(i), width);
    given += width;
  }
}

}  // namespace ortwal
