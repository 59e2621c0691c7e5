// The readable summaries of the batch tool: aligned rows of captions and values.
#pragma once

#include <ostream>
#include <string>

#include "strength/strength_types.h"
#include "forms/gear_pair_data.h"

namespace ortwal::calc {

/// x with `decimals` decimals and a full stop.
std::string Number(double x, int decimals = 3);
/// One row: a caption with its unit (Russian, shown through the dictionary),
/// the value of the pair or of gear 1, and of gear 2.
void Row(std::ostream& out, const std::string& russianCaption, const std::string& first,
         const std::string& second = "");
/// The heading over the two gears' columns.
void GearColumnsHeading(std::ostream& out);
/// "выполнено" or "НЕ выполнено", through the dictionary.
std::string Check(bool holds);
/// The verdicts, one line per criterion and gear with the ratio they rest on;
/// `life` for the endurance's (life over the required life).
void VerdictLines(std::ostream& out, const Verdicts& verdicts, bool life);

/// The tolerances the designer gave and those the tables have no value for,
/// as the lines after the table; nothing when neither.
void PrintMissingTolerances(std::ostream& out, const GearPairData& data);

}  // namespace ortwal::calc
