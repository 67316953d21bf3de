/*
 * Settles side B in the run's context and stops a part routine whose sides or lengths are out of
 * range.
 */
#include "calc/rect/rect_common.h"

#include "calc/frame.h"

#include "store/numtext.h"

namespace calc::rect {

double SideB(PartRun& u) {
    const double b = u.ctx.D2Edited ? store::StrToFloat(u.panel.EdtD2.text) : u.ctx.SizeD;
    // Stored unchecked: RequireSides runs later in the callers, so a rejected B stays in SizeD2,
    // while a conversion error leaves the previous value.
    u.ctx.SizeD2 = b;
    return b;
}

} // namespace calc::rect

namespace calc::rect {

void RequireSides(double a, double b) {
    RequireInput(a > 0, "Сторона A должна быть больше 0");
    RequireInput(b > 0, "Сторона B должна быть больше 0");
}

void RequireLength(double value, const std::string& what) {
    RequireInput(value >= 0, what + " не может быть отрицательной");
}

} // namespace calc::rect
