// Passage unit (node 23): a pipe of diameter d and length L passing through a
// pitched roof, with a flat plate round it whose opening is the ellipse the
// pipe cuts in the roof slope. Always made of 1,0 sheet.
#include <algorithm>
#include <cmath>

#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct PassageSizes {
    double d, h, len, beta, e, k;
};

// The pipe in side view crossing the roof line, the plate with its opening
// (at (110, 110)) and the pipe blank (at (10, 10)) with their dimensions.
void DrawPassage(Canvas& c, const PassageSizes& s, int seamB) {
    const double k = s.k;
    const double b = s.beta * kPi / 180;

    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(400, Px(160 - k * s.len), Px(400 + k * s.d), 160);
    const double m = store::RoundHalfEven(s.h * std::cos(b));
    const double rise = store::RoundHalfEven((s.d / 2 + m) * std::tan(b));
    Line(c, Px(400 - k * m), Px(160 - k * (s.len / 2 + rise)), Px(400 + k * (s.d + m)),
         Px(160 - k * (s.len / 2 - rise)));

    const int plateW = Px(k * (2 * s.h + s.d));
    const int plateH = Px(k * (2 * s.h + s.e));
    OutlinePen(c);
    c.Rectangle(110, 110, 110 + plateW, 110 + plateH);
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::BDiagonal;
    c.Ellipse(Px(110 + k * s.h), Px(110 + k * s.h), Px(110 + k * (s.h + s.d)), Px(110 + k * (s.h + s.e)));
    c.Brush.style = BrushStyle::Clear;
    HorizontalDimension(c, 110, 110 + plateW, 110 + plateH, 110 + plateH + 22, 110 + plateH + 17);

    const int blankW = Px(k * (kPi * s.d + seamB));
    const int blankH = Px(k * s.len);
    OutlinePen(c);
    c.Rectangle(10, 10, 10 + blankW, 10 + blankH);
    HorizontalDimension(c, 10, 10 + blankW, 10 + blankH, 10 + blankH + 22, 10 + blankH + 17);
}

// The least plate margin H for which the surface of the unit (pipe, plate,
// less the opening) is not negative: the root of
// 4H^2 + 2H(e + d) + e d + pi d L - pi (e + d)^2 / 4 = 0.
double LeastMargin(const PassageSizes& s) {
    const double p = s.e + s.d;
    const double q = s.e * s.d + kPi * s.d * s.len - kPi * p * p / 4;
    return (-p + std::sqrt(std::max(0.0, p * p - 4 * q))) / 4;
}

} // namespace

void DrawPassageUnit(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    f.CmbAngle.enabled = true;
    f.EdtL.enabled = true;
    f.EdtNn.visible = true;
    f.LblNn.caption = "H";
    f.LblL.caption = "L";
    f.LblNn.visible = true;

    // The pitch goes back to 30 degrees while no size was edited. Set as the
    // program's own text, not as a choice of the user: it does not count as
    // an edit (the list's change handler is for the user's choice).
    if (!ctx.LengthsEdited) f.CmbAngle.text = "30";
    f.CmbThickness.text = "1,0";
    ClearSketch(u);

    PassageSizes s{};
    s.d = ctx.SizeD;
    RequireInput(s.d > 0, "Диаметр " + f.LblD.caption + " должен быть больше 0");
    s.h = static_cast<double>(SlotLength(u, f.EdtNn, 200));
    s.len = static_cast<double>(SlotLength(u, f.EdtL, 500));
    RequireInput(s.h > 0, "Поле H должно быть больше 0");
    RequireInput(s.len > 0, "Длина L должна быть больше 0");
    s.k = 160 / (s.len + s.d) / 1.5;
    s.beta = static_cast<double>(store::StrToInt(f.CmbAngle.text));
    // At 90 degrees the roof is a wall: the opening would have no end.
    RequireInput(s.beta >= 0 && s.beta < 90, "Угол наклона кровли должен быть от 0 до 89 градусов");
    s.e = s.d / std::cos(s.beta * kPi / 180);
    // The opening is counted as a circle whose radius is the mean of its two
    // axes; for a wide pipe with a narrow margin it outweighs plate and pipe.
    const double r = (s.e + s.d) / 2 / 1000;
    const double area = kPi * s.d * s.len / 1e6 + (2 * s.h + s.e) * (2 * s.h + s.d) / 1e6 - kPi * r * r;
    RequireInput(area >= 0, "Поле H должно быть не меньше " + IntText(std::ceil(LeastMargin(s))) +
                                " для диаметра " + NumText(s.d) + " и длины " + IntText(s.len));
    DrawPassage(c, s, ctx.SeamB);

    ctx.QtyFactor = 2.0;
    ctx.AreaS = area;
    ctx.AreaExtra = ctx.SeamB * s.len / 1e6;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);

    FinishPart(u, " d" + NumText(s.d) + " L" + IntText(s.len) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(12);
                   l.Text(Px(s.k * kPi * s.d / 5) + 10, Px(s.k * s.len + 5) + 10,
                          IntText(kPi * s.d) + " X " + f.EdtL.text);
                   l.Text(Px(s.k * s.h / 2) + 110, Px(s.k * (2 * s.h + s.d)) + 115,
                          IntText(2 * s.h + s.e) + " X " + IntText(2 * s.h + s.d));
               });
    // This part leaves the label font at height 14.
    c.Font.height = 14;
    ctx.BlankLength = s.len;
}

} // namespace calc
