// The readable summaries of the batch tool: aligned rows of captions and values.
#pragma once

#include <ostream>
#include <string>

namespace ortwal::calc {

/// x with `decimals` decimals and a full stop.
std::string Number(double x, int decimals = 3);
/// One row: a caption with its unit, the value of the pair or of gear 1, and of gear 2.
void Row(std::ostream& out, const std::string& caption, const std::string& first, const std::string& second = "");
/// The heading over the two gears' columns.
void GearColumnsHeading(std::ostream& out);
/// "выполнено" or "НЕ выполнено".
std::string Check(bool holds);

}  // namespace ortwal::calc
