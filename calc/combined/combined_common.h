#pragma once
// Steps shared by the combined parts, which join a round duct to a
// rectangular one: adapter, transition, taps and tees. All of them are made of
// one-metre pieces, take their thickness and allowances by the rectangular
// rule, and price their sheet on AreaS + AreaExtra.
#include <cstdint>
#include <string>

#include "calc/part_run.h"

namespace calc::combined {

// Slots 1 and 2 as the sides A and B of the rectangle: LblD "A", EdtD2 shown
// with its caption "B".
void ShowSideSlots(PartRun& u);

// The panel of a rectangular part joined to a round one: the sides A and B
// (ShowSideSlots), d in EdtNn, H in EdtL; sheet length 1000, consumption mode
// "A" and the given flanges per piece; then the sketch is begun and A and B
// are read (B stored into SizeD2). The routine writes B back into its slot
// after it has read its lengths.
struct Sides {
    double a, b;
};
Sides BeginRectRoundPanel(PartRun& u, int32_t pieceMode);

// Input checks, made before any result is written. `name` is the input as the
// panel shows it ("A", "d", "H" ...).
// A side of the rectangle must be greater than 0.
void RequireSide(double value, const std::string& name);
// A diameter must be greater than 0: RequireDiameter in calc/frame.h.
// A length or height may be 0 but not negative.
void RequireLength(double value, const std::string& name, bool height = false);

// Depth of the saddle a rectangular branch is cut to where it sits on a round
// duct of diameter d, for the central angle phi (degrees) the branch spans:
// (1 - cos(phi / 2)) * d / 2.
double SaddleHeight(double phiDegrees, double d);

// NormaArea := RoundTo(Knt * (AreaS + AreaExtra), 0.001) and
// MassKg := RoundTo(t * (AreaS + AreaExtra) * 7.85, 0.001); the mass first
// when `massFirst`, so that a coefficient that is not a number leaves the mass
// written (the order matters only for which field an error leaves behind).
void SheetResults(PartRun& u, bool massFirst);

// ---- sketch pieces ----------------------------------------------------------
// The dimension under a development whose lower edge is at yBottom: two
// 25-pixel extension lines at x1 and x2 and the dimension line `lineOffset`
// pixels below the edge.
void DevelopmentDimension(Canvas& c, int x1, int x2, int yBottom, int lineOffset = 20);

// An oblique box: the front face from (x, yBase - height) to (x + width,
// yBase), its top face receding to the upper right by (dx, dy) pixels and, when
// `rightFace`, its right end face too. Faces are filled medium grey (front),
// grey (top) and silver (end), outlined with the outline pen.
void ObliqueBox(Canvas& c, int x, int yBase, int width, int height, int dx, int dy, bool rightFace);

// A round branch seen obliquely, centred on x = cx and standing on y = yBase:
// its base the lower half of an ellipse of half-axes (rx, ry) filled silver,
// its sides vertical up to yBase - height, its mouth a grey ellipse there.
void RoundBranch(Canvas& c, int cx, int yBase, int rx, int ry, int height);

} // namespace calc::combined
