// Conversion between Rockwell (HRC) and Brinell (HB) hardness of the tooth flanks.
#pragma once

#include <cstdint>

namespace ortwal {

/// Reads `hardness` as HB when above 100, else as HRC, and leaves HB in
/// `hardness` and HRC in `hrc` by the 48-row table (HRC 20..67): a Brinell
/// value takes the nearest row (an exact midpoint the harder one); a Rockwell
/// value keeps its HRC and takes its row's HB (700 from 67 up, 220 below 20).
void ConvertHardness(int32_t& hardness, int32_t& hrc);

}  // namespace ortwal
