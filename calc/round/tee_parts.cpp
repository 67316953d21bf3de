#include "calc/round/tee_parts.h"

#include <cmath>
#include <vector>

#include <QPoint>

#include "calc/frame.h"
#include "calc/round/slot_checks.h"
#include "store/numtext.h"

namespace calc::round {

namespace {

constexpr double kRadPerDegree = kPi / 180;

// Sizes of one run, in millimetres; k is the drawing scale in pixels per
// millimetre (the main girth is always about 210 pixels).
struct TeeSizes {
    double d, d2, g, Nn, Nv, H, L, k;
    double alpha; // degrees of the main girth the branch covers
    double a;     // arc length of the opening along the main girth
    double sag;   // depth of the branch saddle
    double m, m2; // main and branch blank girths
    int seamB;
};

// The bottom edge of the main development; its girth dimension reaches 25
// below it.
int MainDevelopmentBottom(const TeeSizes& s) { return 10 + Px(s.k * (s.d2 + 2 * s.g)); }

// The main development: the part of the main blank round the opening(s),
// each opening a grey diagonally hatched ellipse, with the girth dimension.
void DrawMainDevelopment(Canvas& c, const TeeSizes& s, Branches branches) {
    const int right = 10 + Px(s.k * s.m);
    const int bottom = MainDevelopmentBottom(s);
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(10, 10, right, bottom);
    std::vector<double> centres;
    if (branches == Branches::One) {
        centres.push_back(10 + s.k * s.m / 2);
    } else {
        const double girth = s.k * kPi * s.d, shift = s.k * s.seamB / 2;
        centres.push_back(10 + girth / 4 + shift);
        centres.push_back(10 + girth * 3 / 4 + shift);
    }
    const double cy = 10 + s.k * (s.d2 + 2 * s.g) / 2;
    for (double cx : centres) {
        c.Brush.color = colors::clGray;
        c.Brush.style = BrushStyle::BDiagonal;
        c.Ellipse(Px(cx - s.k * s.a / 2), Px(cy - s.k * s.d2 / 2), Px(cx + s.k * s.a / 2),
                  Px(cy + s.k * s.d2 / 2));
    }
    c.Brush.style = BrushStyle::Clear;
    HorizontalDimension(c, 10, right, bottom, bottom + 25, bottom + 15);
}

// The branch blank, standing on y 225, with its girth dimension. At small
// diameters it is taller than the room left below the main development's
// dimension: it is then drawn broken there rather than over it.
void DrawBranchBlank(Canvas& c, const TeeSizes& s) {
    const int right = 10 + Px(s.k * s.m2);
    const int top = 225 - Px(s.k * (s.g + s.Nv + s.sag));
    const int mainDimension = MainDevelopmentBottom(s) + 25;
    const int room = std::min(mainDimension + 5, 205);
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    DrawBrokenAbove(c, top, room, 10, right, [&] { c.Rectangle(10, top, right, 225); });
    HorizontalDimension(c, 10, right, 225, 250, 243);
}

// Front view about x 400: the main duct between y 155 - k·d and 155 reaching
// 80 mm beyond the branch on each side, the branch (or the two opposite
// branches) 60 mm long, and the line where branch and main duct meet.
void DrawFrontView(Canvas& c, const TeeSizes& s, Branches branches) {
    const double k = s.k, r = s.d2 / 2, R = s.d / 2;
    const double axis = 155 - k * R;
    const int top = Px(155 - k * s.d);
    const int halfBranch = Px(k * r);
    const int left = 400 - halfBranch - Px(80 * k), right = 400 + halfBranch + Px(80 * k);
    const int rise = Px(60 * k);
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(left, top, right, 155);
    for (int x : {left + 5, right - 5}) Line(c, x, top - 3, x, 158); // the joints at the ends
    for (int side : {1, -1}) {
        if (side == -1 && branches == Branches::One) break;
        const int rim = side == 1 ? top : 155;   // where the branch leaves the main duct
        const int end = rim - side * rise;      // the branch end
        Line(c, 400 - halfBranch, rim, 400 - halfBranch, end);
        Line(c, 400 + halfBranch, rim, 400 + halfBranch, end);
        Line(c, 400 - halfBranch - 3, end, 400 + halfBranch + 3, end);
        // The intersection line, mirrored below for the second branch.
        std::vector<QPoint> cut;
        if (s.d2 == s.d) {
            cut = {{400 - halfBranch, rim}, {400, Px(axis)}, {400 + halfBranch, rim}};
        } else {
            for (int i = -4; i <= 4; ++i) {
                const double x = r * i / 4;
                cut.emplace_back(Px(400 + k * x), Px(axis - side * k * std::sqrt(R * R - r * r + x * x)));
            }
        }
        c.Polyline(cut);
    }
    AxisPen(c);
    Line(c, left - 8, Px(axis), right + 8, Px(axis));
    OutlinePen(c);
}

} // namespace

void RunBranchedDuct(PartRun& u, Branches branches) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;
    const bool tee = branches == Branches::One;
    const double n = tee ? 1.0 : 2.0; // branches and openings

    ctx.NormaMode = "A";
    if (tee) {
        ResetParamPanel(u.panel);
        f.EdtD.enabled = true;
    } else {
        f.LblL.caption = "L";
    }
    f.EdtL.enabled = true;
    for (ui::Control* w : {static_cast<ui::Control*>(&f.EdtNn), static_cast<ui::Control*>(&f.EdtD2),
                           static_cast<ui::Control*>(&f.LblL), static_cast<ui::Control*>(&f.LblD2),
                           static_cast<ui::Control*>(&f.LblNn)})
        w->visible = true;
    f.LblD.caption = "dmax";
    f.LblD2.caption = "dmin";
    f.LblNn.caption = "H";

    TeeSizes s{};
    s.d = ctx.SizeD;
    RequireInput(s.d > 0, "Диаметр dmax должен быть больше 0");
    s.k = 210 / (kPi * s.d);
    OutlinePen(c);
    ClearSketch(u);

    s.d2 = store::StrToFloat(ctx.D2Edited ? f.EdtD2.text : NumText(s.d));
    // The branch must meet the main duct: a wider one has no intersection
    // (the root of a negative number).
    RequireInput(s.d2 > 0, "Диаметр dmin должен быть больше 0");
    RequireInput(s.d2 <= s.d, "Диаметр dmin должен быть не больше диаметра dmax");
    if (ctx.LengthsEdited) {
        const double d = s.d;
        RequireSlot(f.EdtNn, [d](double v) { return v > d / 2; },
                    "Высота H должна быть больше половины диаметра dmax");
        RequireSlot(f.EdtL, [](double v) { return v > 0; }, "Длина L должна быть больше 0");
    }
    ctx.SizeD2 = s.d2;

    if (!ctx.LengthsEdited) {
        // The collar allowance from the whole-number sizes.
        const int64_t whole = store::StrToInt(NumText(s.d)), whole2 = store::StrToInt(NumText(s.d2));
        s.g = whole < 250 && whole2 < 250 ? 30 : whole < 630 && whole2 < 630 ? 40 : 45;
        // The branch's straight length for d2, the main one's for d.
        ctx.SizeD = s.d2;
        SetStdLengths(u.ctx);
        const double branchLen = ctx.LenNv;
        ctx.SizeD = store::StrToFloat(f.EdtD.text);
        SetStdLengths(u.ctx);
        ctx.LenNv = branchLen;
        s.Nn = ctx.LenNn;
        s.Nv = ctx.LenNv;
        s.H = s.d / 2 + s.g + s.Nv;
        s.L = 2 * s.Nn + s.d2 + 2 * s.g;
    } else {
        // Edited lengths: no collar allowance; the straight lengths stay those
        // of the last run that derived them.
        s.Nn = ctx.LenNn;
        s.Nv = ctx.LenNv;
        s.H = store::StrToFloat(f.EdtNn.text);
        s.L = static_cast<double>(store::StrToInt(f.EdtL.text));
    }

    f.EdtD2.SetText(NumText(s.d2));
    f.EdtL.SetText(NumText(s.L));
    f.EdtNn.SetText(NumText(s.H));

    s.seamB = ctx.SeamB;
    s.m = store::RoundHalfEven(kPi * s.d + (tee ? 10 : s.seamB));
    s.m2 = store::RoundHalfEven(kPi * s.d2 + 10);
    const double R = s.d / 2, r = s.d2 / 2;
    s.alpha = s.d2 == s.d ? 180 : 2 * std::atan(r / std::sqrt(R * R - r * r)) * 180 / kPi;
    s.a = kPi * R * s.alpha / 180;
    s.sag = R * (1 - std::cos(s.alpha / 2 * kRadPerDegree));

    // The opening is taken as a circle of the main diameter, so a short main
    // duct with small branches has less sheet than its openings: name the
    // least length that leaves a net surface, before anything is drawn.
    const double branch = s.H - R; // length of a branch beyond the main duct's axis
    const double net = kPi * s.d * s.L + n * kPi * s.d2 * branch - n * kPi * (R * R);
    if (net < 0) {
        const double least = std::floor(n * (R * R - s.d2 * branch) / s.d) + 1;
        RequireInput(false, "Длина L должна быть не меньше " + NumText(least) + " для dmax " +
                                NumText(s.d) + ", dmin " + NumText(s.d2) + " и высоты H " +
                                NumText(s.H));
    }

    c.Font.height = 14;
    OutlinePen(c);
    DrawMainDevelopment(c, s, branches);
    DrawBranchBlank(c, s);
    DrawFrontView(c, s, branches);

    if (tee) f.LblL.caption = "L=";

    const double seamB = s.seamB;
    ctx.AreaS = net / 1e6;
    ctx.AreaExtra = (seamB * s.L + n * seamB * branch + n * kPi * (s.d2 + s.a) / 2 * seamB) / 1e6;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.QtyFactor = 1.0;

    const std::string height = tee ? IntText(s.H) : f.EdtNn.text;
    const std::string itemText = " d" + NumText(s.d) + "*d" + NumText(s.d2) + " L" + f.EdtL.text +
                             " H" + height + " t " + f.CmbThickness.text;
    const double k = s.k;
    FinishPart(u, itemText, [&](Labels& l) {
        l.Height(14);
        const int lTop = tee ? 157 : 155 - Px(k * (s.d + 60)) - 40;
        l.Text(391, lTop, "L" + f.EdtL.text);
        l.Text(Px(k * s.m / 2), Px(k * (s.d2 + 2 * s.g)) + 12, NumText(s.m) + " x " + NumText(s.L));
        l.Text(Px(k * s.m2 / 2), 227,
               IntText(s.m2) + " x " + IntText(store::RoundHalfEven(s.H - R + s.sag)) + "*");
        l.Vertical(400 - Px(k * s.d2 / 2) - Px(80 * k) - 27, 170 - Px(k * R), "d" + f.EdtD.text);
        l.Vertical(485, 155 - Px(k * R + 60 * k), "H" + IntText(s.H));
    });
    ctx.BlankLength = tee ? s.g + s.Nv + 2 * s.g + 2 * s.Nn + kPi * (s.d2 + s.a) / 2
                          : 4 * s.g + 2 * s.Nn + 2 * s.Nv + kPi * (s.d2 + s.a);
}

} // namespace calc::round
