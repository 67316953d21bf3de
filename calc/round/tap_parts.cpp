#include "calc/round/tap_parts.h"

#include <cmath>

#include "calc/frame.h"
#include "store/numtext.h"

namespace calc::round {

double SecondDiameter(const Unit1& u) {
    if (u.ctx.D2Edited) return store::StrToFloat(u.form.EdtD2.text);
    return store::StrToFloat(u.form.EdtD.text);
}

int CollarAllowance(double d, double d2) {
    const int64_t a = store::StrToInt(NumText(d));
    const int64_t b = store::StrToInt(NumText(d2));
    if (a < 250 && b < 250) return 30;
    if (a < 630 && b < 630) return 40;
    return 45;
}

double CoverageAngle(double duct, double branch) {
    if (branch == duct) return 180;
    const double r = branch / 2;
    const double big = duct / 2;
    return 2 * std::atan(r / std::sqrt(big * big - r * r)) * 180 / kPi;
}

double SaddleDepth(double duct, double alpha) {
    return duct / 2 * (1 - std::cos(alpha / 2 * kPi / 180));
}

void HatchedOpening(Canvas& c, int x1, int y1, int x2, int y2) {
    OutlinePen(c);
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::BDiagonal;
    c.Ellipse(x1, y1, x2, y2);
    c.Brush.style = BrushStyle::Clear;
}

} // namespace calc::round
