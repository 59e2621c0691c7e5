// The tolerance tables of the module directory, read into the engine's
// ReferenceTables once per process and read again when a file changes.
#pragma once

#include <memory>
#include <string>

#include "geometry/reference_tables.h"

namespace ortwal {

/// File names of the tolerance tables in the module directory.
inline constexpr const char* kToleranceTableFiles[] = {"gear_b06.DBF", "gear_b07.DBF", "gear_b08.DBF",
                                                       "gear_b09.DBF", "gear_b17.DBF", "gear_b18.DBF"};

/// The text of a row's NOTE (gear_b06, gear_b07) that marks its values as
/// computed approximations of the standard's, not a transcription. Any other
/// note, or none, marks nothing.
inline constexpr const char* kApproximateNote = "приближение";

/// Reads the tolerance tables of `moduleDir` (ending in '/'); a missing or
/// unreadable table has no rows. A row is approximate when its NOTE, trimmed
/// of blanks, is kApproximateNote.
ReferenceTables LoadReferenceTables(const std::string& moduleDir);

/// The tables of `moduleDir`, loaded at the first use in the process and
/// loaded again when a table file appears, disappears, or changes its size,
/// modification time or inode. Safe to call from any thread; the tables handed out stay
/// valid while held, whatever is loaded later.
std::shared_ptr<const ReferenceTables> ModuleReferenceTables(const std::string& moduleDir);

}  // namespace ortwal
