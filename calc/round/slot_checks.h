#pragma once
// Checks of the sizes a user typed into the length slots, made before a
// routine writes any result, without moving the point where a text that is
// not a number raises its conversion error: a slot whose text is not a number
// passes here and fails later, at the routine's own read.
#include <functional>
#include <string>

#include "ui/ui.h"

namespace calc::round {

// Raises InputError(message) when the slot holds a number for which `ok` is
// false; a text that is not a number is left to the routine's own read.
void RequireSlot(const ui::Edit& slot, const std::function<bool(double)>& ok,
                 const std::string& message);

} // namespace calc::round
