// Round tap with an apron (node 6): a branch of diameter d2 (not wider than
// the duct) on a duct of diameter d, made as a saddle plate wrapped round the
// duct with the branch pipe standing on it. It shares the collar allowance,
// the coverage angle and the front view of the tee family.
#include <cmath>
#include <vector>

#include "calc/frame.h"
#include "calc/round/tap_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// Straight lengths of a branch d2 on a duct d: LenNn for the duct and LenNv
// for the branch, each half the standard length of its diameter. SizeD is
// set back from slot 1 afterwards.
void BranchStdLengths(PartRun& u, double d2) {
    u.ctx.SizeD = d2;
    SetStdLengths(u.ctx);
    const double nv = u.ctx.LenNv;
    u.ctx.SizeD = store::StrToFloat(u.panel.EdtD.text);
    SetStdLengths(u.ctx);
    u.ctx.LenNv = nv;
}

struct ApronSizes {
    double d, d2, g, h, len, a, sag, m2, nv, k;
};

// The apron plate at (10, 10) with the opening centred in it, and the branch
// blank at half scale standing on y 225, each with its dimension below.
void DrawApronBlanks(Canvas& c, const ApronSizes& s) {
    const int plateW = Px(s.k * (2 * s.g + s.a));
    const int plateH = Px(s.k * s.len);
    OutlinePen(c);
    c.Rectangle(10, 10, 10 + plateW, 10 + plateH);
    const double cx = 10 + s.k * (2 * s.g + s.a) / 2;
    const double cy = 10 + s.k * s.len / 2;
    round::HatchedOpening(c, Px(cx - s.k * s.a / 2), Px(cy - s.k * s.d2 / 2), Px(cx + s.k * s.a / 2),
                          Px(cy + s.k * s.d2 / 2));
    HorizontalDimension(c, 10, 10 + plateW, 10 + plateH, 10 + plateH + 25, 10 + plateH + 18);

    const int blankW = Px(s.k * s.m2 / 2);
    const int blankH = Px(s.k * (s.g + s.nv + s.sag) / 2);
    OutlinePen(c);
    c.Rectangle(10, 225 - blankH, 10 + blankW, 225);
    HorizontalDimension(c, 10, 10 + blankW, 225, 250, 243);
}

// Front view around x 400: a short piece of the duct (axis at 155 - k d/2),
// the apron wrapped over its top along k L, the branch standing on it up to
// the height H above the axis, and the line where the branch meets the duct.
void DrawApronFront(Canvas& c, const ApronSizes& s) {
    const double k = s.k;
    const double axis = 155 - k * s.d / 2;
    const int half = Px(k * s.len / 2);
    const int top = Px(155 - k * s.d);

    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(400 - half - 16, top, 400 + half + 16, 155);
    AxisPen(c);
    Line(c, 400 - half - 24, Px(axis), 400 + half + 24, Px(axis));
    OutlinePen(c);
    // The apron covers the duct down to the depth of the saddle.
    c.Rectangle(400 - half, top - 2, 400 + half, Px(155 - k * s.d + k * s.sag) + 1);

    const double r = s.d2 / 2;
    const double big = s.d / 2;
    const int bx1 = Px(400 - k * r);
    const int bx2 = Px(400 + k * r);
    const int btop = Px(axis - k * s.h);
    Line(c, bx1, btop, bx2, btop);
    Line(c, bx1, btop, bx1, top);
    Line(c, bx2, btop, bx2, top);
    AxisPen(c);
    Line(c, 400, btop - 8, 400, Px(axis));
    OutlinePen(c);
    if (s.d2 == s.d) {
        // An equal branch meets the duct in two straight lines down to the axis.
        Line(c, bx1, top, 400, Px(axis));
        Line(c, bx2, top, 400, Px(axis));
    } else {
        std::vector<QPoint> pts;
        for (int i = -4; i <= 4; ++i) {
            const double x = r * i / 4;
            pts.emplace_back(Px(400 + k * x), Px(axis - k * std::sqrt(big * big - r * r + x * x)));
        }
        c.Polyline(pts);
    }
}

} // namespace

void DrawRoundTapApron(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    f.EdtL.enabled = true;
    f.EdtNn.visible = true;
    f.EdtD2.visible = true;
    f.LblL.visible = true;
    f.LblD2.visible = true;
    f.LblNn.visible = true;
    f.LblD.caption = "dmax";
    f.LblD2.caption = "dmin";
    f.LblNn.caption = "H";
    f.LblL.caption = "L";

    ClearSketch(u);
    ApronSizes s{};
    s.d = ctx.SizeD;
    s.d2 = round::SecondDiameter(u);
    RequireInput(s.d > 0, "Диаметр dmax должен быть больше 0");
    RequireInput(s.d2 > 0, "Диаметр dmin должен быть больше 0");
    RequireInput(s.d2 <= s.d, "Диаметр врезки dmin должен быть не больше диаметра воздуховода dmax");
    ctx.SizeD2 = s.d2;
    s.g = round::CollarAllowance(s.d, s.d2);

    if (!ctx.LengthsEdited) {
        BranchStdLengths(u, s.d2);
        s.h = s.d / 2 + s.g + ctx.LenNv;
        s.len = s.d2 + 2 * s.g;
    } else {
        s.h = store::StrToFloat(f.EdtNn.text);
        RequireInput(s.h >= s.d / 2 + s.g,
                     "Высота H должна быть не меньше " + NumText(s.d / 2 + s.g) +
                         " (половина dmax и припуск на отбортовку)");
        s.len = static_cast<double>(store::StrToInt(f.EdtL.text));
        RequireInput(s.len > 0, "Длина L должна быть больше 0");
        ctx.LenNv = s.h - s.g - s.d / 2;
    }
    s.nv = ctx.LenNv;

    s.k = 100 / (s.h + s.d);
    f.EdtD2.SetText(NumText(s.d2));
    f.EdtL.SetText(NumText(s.len));
    f.EdtNn.SetText(NumText(s.h));

    const double alpha = round::CoverageAngle(s.d, s.d2);
    s.a = store::RoundHalfEven(kPi * (s.d / 2) * alpha / 180);
    s.sag = round::SaddleDepth(s.d, alpha);
    s.m2 = store::RoundHalfEven(kPi * s.d2 + ctx.SeamB);

    c.Font.height = 14;
    c.SetBrushColor(u.windowColour);
    OutlinePen(c);
    DrawApronBlanks(c, s);
    DrawApronFront(c, s);

    const double stub = s.h - s.d / 2; // the branch pipe above the duct axis line
    ctx.AreaS = (2 * s.g + s.a) * s.len / 1e6 + kPi * s.d2 * stub / 1e6 - kPi * (s.d2 / 2) * (s.d2 / 2) / 1e6;
    ctx.AreaExtra = ctx.SeamB * stub / 1e6 + kPi * (s.d2 + s.a) / 2 * ctx.SeamB / 1e6;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.QtyFactor = 1.0;

    FinishPart(u,
               " d" + NumText(s.d) + "*d" + NumText(s.d2) + " L" + f.EdtL.text + " H" + NumText(s.h) +
                   " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(391, 157, "L" + f.EdtL.text);
                   l.Text(Px(s.k * s.a / 2), Px(s.k * s.len) + 12,
                          NumText(store::RoundHalfEven(2 * s.g + s.a)) + " x " + NumText(s.len));
                   l.Text(Px(s.k * s.m2 / 4), 227, IntText(s.m2) + " x " + IntText(stub + s.sag) + "*");
                   l.Vertical(400 - Px(s.k * s.len / 2) - 32, 170 - Px(s.k * s.d / 2), "d" + f.EdtD.text);
                   l.Vertical(485, 155 - Px(s.k * s.d / 2), "H" + IntText(s.h));
               });
    c.Pen.color = colors::clMedGray;
    ctx.BlankLength = s.g + s.nv + kPi * (s.d2 + s.a) / 2;
}

} // namespace calc
