#pragma once
// Shared pieces of the rectangular parts: side B and the checks of the sides
// and lengths a rectangular part is made from.
#include <string>

#include "calc/part_run.h"

namespace calc::rect {

// Side B of the rectangle: the number typed in EdtD2 once the user has entered
// slot 2 through its prompt (D2Edited), otherwise side A. Stored into SizeD2.
// A text that is not a number raises the conversion error.
double SideB(PartRun& u);

} // namespace calc::rect

namespace calc::rect {

// Both sides of the section must be longer than 0: a side of 0 leaves no duct
// (and divides the scale of the sketch by zero). Raises InputError naming the
// side as the panel captions it ("A", "B").
void RequireSides(double a, double b);

// A length typed into a slot may be 0 but not negative; `what` names it as the
// user sees it, e.g. "Длина hn". Raises InputError.
void RequireLength(double value, const std::string& what);

} // namespace calc::rect
