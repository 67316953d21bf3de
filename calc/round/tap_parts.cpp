/*
 * Reads the branch diameter from the panel, leaving the context unchanged, and draws the opening
 * cut for a branch.
 */
#include "calc/round/tap_parts.h"

#include <cmath>

#include "calc/frame.h"
#include "store/numtext.h"

namespace calc::round {

double SecondDiameter(const PartRun& u) {
    if (u.ctx.D2Edited) return store::StrToFloat(u.panel.EdtD2.text);
    return store::StrToFloat(u.panel.EdtD.text);
}

void HatchedOpening(Canvas& c, int x1, int y1, int x2, int y2) {
    OutlinePen(c);
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::BDiagonal;
    c.Ellipse(x1, y1, x2, y2);
    // Left hatched, the brush would fill the shapes drawn next.
    c.Brush.style = BrushStyle::Clear;
}

} // namespace calc::round
