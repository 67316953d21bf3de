#pragma once
// Shared pieces of the rectangular straight parts (duct, flange, damper,
// silencer).
#include "calc/unit1.h"

namespace calc::rect {

// Side B of the rectangle: the number typed in EdtD2 once the user has entered
// slot 2 through its prompt (D2Edited), otherwise side A. Stored into SizeD2.
// A text that is not a number raises the conversion error.
double SideB(Unit1& u);

} // namespace calc::rect
