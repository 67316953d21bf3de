// Round transition (node 18): a concentric reducer from the larger diameter
// dmax to the smaller dmin over the cone length L, with a straight end at each
// side (Nn at the large end, Nv at the small end). Its blank is the
// development of the truncated cone, an annular sector, plus the two straight
// ends as separate rectangles. The thickness and the allowances are chosen for
// the small diameter.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QPoint>

#include "calc/frame.h"
#include "calc/round/slot_checks.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

constexpr double kRadPerDegree = 0.017453292519943295769;
constexpr double kAngle75 = 1.3089969389957471827; // 75 degrees in radians

// The development of the cone: distances from the apex to the large and the
// small rim, the sector angle in degrees, chord and rise of the outer and of
// the inner arc, and the drawing scale that makes the outer chord 230 pixels.
struct ConeDevelopment {
    double Rb, Rs, theta, cb, sb, cs, ss, s;
};

ConeDevelopment Develop(double D, double D2, double phi) {
    ConeDevelopment k{};
    k.Rb = (D / 2) / std::cos(phi);
    k.Rs = (D2 / 2) / std::cos(phi);
    k.theta = kPi * D / (k.Rb * kRadPerDegree);
    const double half = k.theta / 2 * kRadPerDegree;
    k.cb = 2 * k.Rb * std::sin(half);
    k.sb = k.Rb * (1 - std::cos(half));
    k.cs = 2 * k.Rs * std::sin(half);
    k.ss = k.Rs * (1 - std::cos(half));
    k.s = 230 / k.cb;
    return k;
}

// Points of half an ellipse about (cx, cy) of width w and height h: the front
// (lower) half from left to right, or back from right to left.
void AppendFrontHalf(std::vector<QPoint>& pts, double cx, double cy, double w, double h,
                     bool leftToRight) {
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = kPi * (leftToRight ? kSteps - i : i) / kSteps;
        pts.emplace_back(Px(cx + w / 2 * std::cos(a)), Px(cy + h / 2 * std::sin(a)));
    }
}

// A cylinder seen from slightly above: the body between its bottom rim (centre
// y `bottom`) and its top rim (centre y `top`), filled with `fill`.
void CylinderBody(Canvas& c, double cx, double bottom, double top, double w, double h, Color fill) {
    std::vector<QPoint> pts;
    AppendFrontHalf(pts, cx, bottom, w, h, false);
    AppendFrontHalf(pts, cx, top, w, h, true);
    c.Brush.color = fill;
    c.Brush.style = BrushStyle::Solid;
    c.Polygon(pts);
}

// Pictorial view at the right: the large straight end standing with the lower
// half of its bottom rim on y 170, the cone above it, the small straight end on
// top with its top face filled grey. Circles of diameter D are ellipses
// 1.06·D wide and 0.35·D high at the scale of the development, made smaller
// only when the view would not fit between y 10 and 170.
void DrawPictorialView(PartRun& u, double D, double D2, double L, double Nn, double Nv, double s) {
    Canvas& c = u.canvas;
    const double height = 0.175 * D + Nn + L + Nv + 0.175 * D2;
    double v = s;
    if (height > 0) v = std::min(v, 160 / height);
    v = std::min(v, 150 / (1.06 * D));
    const double wB = 1.06 * v * D, hB = 0.35 * v * D;
    const double wS = 1.06 * v * D2, hS = 0.35 * v * D2;
    const double cx = 350 + wB / 2;
    const double bottom = 170 - hB / 2;
    const double shoulder = bottom - v * Nn; // top rim of the large end
    const double neck = shoulder - v * L;    // bottom rim of the small end
    const double top = neck - v * Nv;

    OutlinePen(c);
    CylinderBody(c, cx, bottom, shoulder, wB, hB, colors::clSilver);
    std::vector<QPoint> cone;
    AppendFrontHalf(cone, cx, shoulder, wB, hB, true);
    AppendFrontHalf(cone, cx, neck, wS, hS, false);
    c.Brush.color = colors::clMedGray;
    c.Polygon(cone);
    CylinderBody(c, cx, neck, top, wS, hS, colors::clSilver);
    c.Brush.color = colors::clGray;
    c.Ellipse(Px(cx - wS / 2), Px(top - hS / 2), Px(cx + wS / 2), Px(top + hS / 2));
    c.Brush.style = BrushStyle::Clear;
    AxisPen(c);
    Line(c, Px(cx), Px(top - hS / 2 - 6), Px(cx), Px(bottom + hB / 2 + 6));
    OutlinePen(c);
}

void SectorShape(Canvas& c, const ConeDevelopment& k);

// The annular sector with its apex above and the middle of its outer arc at
// (140, 230), over a grey diagonally hatched bounding rectangle, with the
// dimension of the outer chord below it. Where it reaches above `room` (the
// straight blanks' dimensions at small diameters) it is drawn broken there.
void DrawSector(Canvas& c, const ConeDevelopment& k, int room) {
    const double left = 140 - k.s * k.cb / 2, right = 140 + k.s * k.cb / 2;
    const int top = Px(230 - k.s * (k.Rb - k.Rs) - k.s * k.ss); // of the bounding rectangle
    DrawBrokenAbove(c, top, std::min(room, 200), Px(left), Px(right), [&] { SectorShape(c, k); });
    HorizontalDimension(c, Px(left), Px(right), 230, 246, 243);
}

// The sector's outline over its hatched bounding rectangle.
void SectorShape(Canvas& c, const ConeDevelopment& k) {
    const double apexY = 230 - k.s * k.Rb;
    const double left = 140 - k.s * k.cb / 2, right = 140 + k.s * k.cb / 2;
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::BDiagonal;
    c.FillRect(Px(left), Px(230 - k.s * (k.Rb - k.Rs) - k.s * k.ss), Px(right), 230);
    c.Brush.style = BrushStyle::Clear;

    constexpr int kSteps = 48;
    const double half = k.theta / 2 * kRadPerDegree;
    std::vector<QPoint> outline;
    for (int i = 0; i <= kSteps; ++i) { // outer arc, left to right
        const double a = -half + 2 * half * i / kSteps;
        outline.emplace_back(Px(140 + k.s * k.Rb * std::sin(a)), Px(apexY + k.s * k.Rb * std::cos(a)));
    }
    for (int i = kSteps; i >= 0; --i) { // inner arc, right to left
        const double a = -half + 2 * half * i / kSteps;
        outline.emplace_back(Px(140 + k.s * k.Rs * std::sin(a)), Px(apexY + k.s * k.Rs * std::cos(a)));
    }
    outline.push_back(outline.front()); // the left radial line closes it
    OutlinePen(c);
    c.Polyline(outline);
}

// A straight-end blank at (10, y): its girth wide and its length high, with
// the dimension of its girth below.
void DrawStraightBlank(Canvas& c, int y, int width, int height) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(10, y, 10 + width, y + height);
    HorizontalDimension(c, 10, 10 + width, y + height, y + height + 15, y + height + 12);
}

} // namespace

void DrawRoundTransition(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    for (ui::Control* w : {static_cast<ui::Control*>(&f.EdtD2), static_cast<ui::Control*>(&f.EdtNn),
                           static_cast<ui::Control*>(&f.EdtNv), static_cast<ui::Control*>(&f.LblD2),
                           static_cast<ui::Control*>(&f.LblNn), static_cast<ui::Control*>(&f.LblNv)})
        w->visible = true;
    f.EdtL.enabled = true;
    f.LblL.enabled = true;
    f.LblD.caption = "dmax";
    f.LblL.caption = "L";
    f.LblD2.caption = "dmin";
    f.LblNn.caption = "Nn";
    f.LblNv.caption = "Nv";

    if (!ctx.D2Edited) u.AskSize2();
    const double D = ctx.SizeD;
    const double D2 = ctx.SizeD2;
    // The cone needs a smaller end: equal diameters leave no wall to develop
    // (its angle divides by the difference) and a larger dmin turns it over.
    RequireInput(D > 0, "Диаметр dmax должен быть больше 0");
    RequireInput(D2 > 0, "Диаметр dmin должен быть больше 0");
    RequireInput(D2 < D, "Диаметр dmin должен быть меньше диаметра dmax");
    if (ctx.LengthsEdited) {
        round::RequireSlot(f.EdtNn, [](double v) { return v >= 0; }, "Длина Nn должна быть не меньше 0");
        round::RequireSlot(f.EdtNv, [](double v) { return v >= 0; }, "Длина Nv должна быть не меньше 0");
        round::RequireSlot(f.EdtL, [](double v) { return v > 0; }, "Длина L должна быть больше 0");
    }

    double L = store::RoundHalfEven((D - D2) / 2 * std::tan(kAngle75));

    // Thickness, allowances and the small end's straight length for dmin; the
    // large end's straight length for dmax.
    ctx.SizeD = D2;
    ChooseThickness(u.ctx, u.panel);
    SetStdLengths(u.ctx);
    double Nv = ctx.LenNv;
    ctx.SizeD = store::StrToFloat(f.EdtD.text);
    SetStdLengths(u.ctx);
    double Nn = ctx.LenNn;
    ctx.LenNv = Nv;

    if (ctx.LengthsEdited) {
        Nn = store::StrToFloat(f.EdtNn.text);
        Nv = store::StrToFloat(f.EdtNv.text);
        L = store::StrToFloat(f.EdtL.text);
        ctx.LenNn = Nn;
        ctx.LenNv = Nv;
    }

    const double phi = std::atan(L / ((D - D2) / 2));
    f.EdtL.SetText(NumText(L));
    f.EdtNn.SetText(NumText(Nn));
    f.EdtNv.SetText(NumText(Nv));

    ClearSketch(u);
    const ConeDevelopment k = Develop(D, D2, phi);
    DrawPictorialView(u, D, D2, L, Nn, Nv, k.s);
    const int smallWidth = Px(k.s * kPi * D2), smallHeight = Px(k.s * Nv);
    const int largeTop = Px(k.s * Nv + 10) + 25;
    DrawSector(c, k, largeTop + Px(k.s * Nn) + 15 + 5);
    DrawStraightBlank(c, 10, smallWidth, smallHeight);
    DrawStraightBlank(c, largeTop, Px(k.s * kPi * D), Px(k.s * Nn));

    const double seamA = ctx.SeamA, seamB = ctx.SeamB;
    ctx.QtyFactor = 1.0;
    ctx.AreaS = kPi * (D / 2 + D2 / 2) / 1000 *
                    std::sqrt(std::pow(L / 1000, 2) + std::pow((D / 2 - D2 / 2) / 1000, 2)) +
                kPi * Nn * D / 1e6 + kPi * Nv * D2 / 1e6;
    ctx.AreaExtra = kPi * seamA * D / 1e6 + kPi * seamA * D2 / 1e6 + (k.Rb - k.Rs) * seamB / 1e6;
    const double W = store::RoundHalfEven(k.cb + seamB);
    ctx.BlankWidth = W;
    const double H = store::RoundHalfEven(k.Rb - k.Rs + k.ss) + 2 * seamA + Nn + Nv;
    ctx.SheetLen = H;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);

    // The blank labels come before the composition display, in the font the
    // canvas holds; the straight ends carry 14 (small) and 7 (large) of
    // allowance in their lengths.
    Labels l(u);
    l.Text(Px(k.s * kPi * D2 / 2) - 11, smallHeight + 10,
           "#" + IntText(kPi * D2 + 10) + " X " + NumText(Nv + 14));
    l.Text(Px(k.s * kPi * D / 2) - 11, largeTop + Px(k.s * Nn),
           "#" + IntText(kPi * D + 10) + " X " + NumText(Nn + 7));
    l.Text(Px(k.s * k.cb / 2) - 20, 230, "#" + IntText(W) + " X " + NumText(H));

    FinishPart(u, " d" + NumText(D) + "*d" + NumText(D2) + " t " + f.CmbThickness.text, nullptr);
    ctx.BlankLength = kPi * D2 + std::sqrt(std::pow((D - D2) / 2, 2) + L * L) + Nn + Nv;
}

} // namespace calc
