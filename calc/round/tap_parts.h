#pragma once
// Steps shared by the round parts whose branch is cut into a round duct: the
// tap, the tap with an apron (and the tee family they belong to).
#include "calc/round/rules.h"
#include "calc/part_run.h"

namespace calc::round {

// The second diameter of the panel: the number typed in EdtD2 once the user
// has entered slot 2 through its prompt (D2Edited), otherwise the main
// diameter as slot 1 shows it. Not stored; a text that is not a number raises
// the conversion error.
double SecondDiameter(const PartRun& u);

// A grey, diagonally hatched ellipse in the box (x1, y1)-(x2, y2): an opening
// cut in a development. The brush is cleared afterwards.
void HatchedOpening(Canvas& c, int x1, int y1, int x2, int y2);

} // namespace calc::round
