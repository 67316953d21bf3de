#pragma once
// The sizes of the part on the calculator, as its last run read them.
#include "calc/context.h"
#include "patterns/pattern.h"
#include "ui/param_panel.h"

namespace patterns {

// Reads the node and the run's results from `run`, the visible slots, angle
// and thickness from the panel the run has left. A slot whose text is not a
// number reads 0.
PartSizes SizesFromRun(const calc::CalcContext& run, const ui::ParamPanel& panel);

} // namespace patterns
