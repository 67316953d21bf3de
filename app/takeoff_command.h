#pragma once
// The window's takeoff commands without their dialogs: a takeoff added to
// the open order through the add path, and the open order written out as a
// takeoff.
#include <string>

#include "orders/takeoff_run.h"

namespace app {

class Form1;

// Adds every row of the takeoff `csv` to the open order (all or nothing, see
// orders::ImportTakeoff), priced with the panel's percentages, on a
// calculator of its own so that the panel keeps the part on screen; then the
// order's total is worked out again. Shows the no-order error box and
// returns a summary of nothing when no order is open.
orders::ImportSummary ImportTakeoffIntoOrder(Form1& core, const std::string& csv,
                                             const orders::Progress& progress = {});

// The open order as a takeoff; "" (after the no-order error box) when none is open.
std::string ExportOpenOrder(Form1& core);

// The message shown after an import.
std::string ImportedText(const orders::ImportSummary& s);

} // namespace app
