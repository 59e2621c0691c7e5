// The readable summaries of the batch tool: aligned rows of captions and values.
#pragma once

#include <string>

#include "forms/gear_pair_data.h"

namespace ortwal::calc {

/// x with `decimals` decimals and a full stop.
std::string Number(double x, int decimals = 3);
/// One row: a caption with its unit, the value of the pair or of gear 1, and of gear 2.
void Row(const std::string& caption, const std::string& first, const std::string& second = "");
/// The heading over the two gears' columns.
void GearColumnsHeading();
/// "выполнено" or "НЕ выполнено".
std::string Check(bool holds);
/// The tolerances the tables gave no value for, as a paragraph; nothing when none.
void PrintMissingTolerances(const GearPairData& data);

}  // namespace ortwal::calc
