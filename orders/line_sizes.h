#pragma once
// The sizes of every order line added: the part and the inputs it was
// computed from, kept in a table of its own in the data folder (RazmerZap.cds)
// keyed by the line number NZap, so that a line can be computed again (its
// cutting patterns, an export of the order). The order tables themselves are
// not changed. A line added before the table existed has no row in it.
#include <map>
#include <optional>
#include <string>

#include "calc/part_inputs.h"
#include "store/table.h"

namespace orders {

inline constexpr const char* kLineSizesFile = "RazmerZap.cds";

// Gives `t` the fields of the sizes table, without rows.
void CreateLineSizesTable(store::Table& t);
// Loads the sizes table of `dataDir` into `t`; an empty table when the
// folder has no such file. A file that cannot be read raises store::Error.
void LoadLineSizes(const std::string& dataDir, store::Table& t);

// The inputs kept for line `nzap`, or nothing when the line has none.
std::optional<calc::PartInputs> LineInputs(store::Table& sizes, double nzap);
std::optional<calc::PartInputs> LineInputs(const std::string& dataDir, double nzap);
// Every row of the sizes table by line number.
std::map<double, calc::PartInputs> AllLineInputs(const std::string& dataDir);

// Keeps `in` for line `nzap` of product `kodIzd` (replacing a row of the same
// line) and saves the table (atomically, like every table file).
void KeepLineInputs(const std::string& dataDir, double nzap, int kodIzd,
                    const calc::PartInputs& in);
// Removes the row of line `nzap` and saves the table; does nothing (and
// writes nothing) when the line has no row.
void ForgetLineInputs(const std::string& dataDir, double nzap);

} // namespace orders
