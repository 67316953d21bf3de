#pragma once
// Steps shared by the round parts whose branch is cut into a round duct: the
// tap, the tap with an apron (and the tee family they belong to).
#include "calc/unit1.h"

namespace calc::round {

// The second diameter of the panel: the number typed in EdtD2 once the user
// has entered slot 2 through its prompt (D2Edited), otherwise the main
// diameter as slot 1 shows it. Not stored; a text that is not a number raises
// the conversion error.
double SecondDiameter(const Unit1& u);

// The collar allowance g of a branch on a duct, from the whole-number texts
// of both diameters: 30 when both are below 250, else 40 when both are below
// 630, else 45. A diameter with a decimal part raises the conversion error.
int CollarAllowance(double d, double d2);

// The angle of a duct of diameter `duct` covered by a branch of diameter
// `branch`, in degrees: 180 when both are equal, otherwise
// 2 atan((branch/2) / sqrt((duct/2)^2 - (branch/2)^2)). The caller makes sure
// the branch is not wider than the duct.
double CoverageAngle(double duct, double branch);

// Depth of the saddle a branch covering `alpha` degrees cuts into a duct of
// diameter `duct`: (duct/2)(1 - cos(alpha/2)).
double SaddleDepth(double duct, double alpha);

// A grey, diagonally hatched ellipse in the box (x1, y1)-(x2, y2): an opening
// cut in a development. The brush is cleared afterwards.
void HatchedOpening(Canvas& c, int x1, int y1, int x2, int y2);

} // namespace calc::round
