/*
 * Draws damper picture pieces at fixed pixel positions, whatever the part's size; each function
 * sets its own pen before drawing lines.
 */
#include "calc/damper_sketch.h"

namespace calc {

void DrawDamperStrip(Canvas& c, Labels& callouts) {
    callouts.Text(18, 109, "4");
    OutlinePen(c);
    c.Rectangle(10, 100, 50, 110);
    ThinPen(c);
    Line(c, 36, 105, 29, 123);
    Line(c, 29, 123, 15, 123);
}

void DrawDamperBladeLeader(Canvas& c) {
    ThinPen(c);
    Line(c, 205, 172, 235, 220);
    Line(c, 190, 220, 235, 220);
}

void DrawDamperBlank(Canvas& c, Labels& callouts) {
    OutlinePen(c);
    c.Rectangle(10, 150, 150, 220);
    // The dimension ends at 149, one pixel short of the right bound given to the rectangle.
    HorizontalDimension(c, 10, 149, 220, 242, 237);
    callouts.Text(60, 165, "1");
    OutlinePen(c);
}

} // namespace calc
