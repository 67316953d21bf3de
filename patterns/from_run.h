#pragma once
// The sizes of the part on the calculator, as its last run read them.
#include "core/unit1.h"
#include "patterns/pattern.h"

namespace patterns {

// Reads the node, the visible slots, angle, thickness and the run's results.
// A slot whose text is not a number reads 0.
PartSizes SizesFromRun(const calc::Unit1& u);

} // namespace patterns
