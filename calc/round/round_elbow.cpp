// Round segmented elbow (node 16): a round duct of diameter d bent through
// the angle of CmbAngle about the centre-line radius R, with a straight end
// Nn below the bend and Nv after it. The blank is one rectangle: the girth
// with its seam allowance by the developed length with one joint allowance
// per joint. The sketch shows the elbow from the side at the right and its
// blank at the left, both at one scale.
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

constexpr double kDegree = kPi / 180;

// The sizes one run works with, in millimetres and degrees.
struct ElbowSizes {
    double d, r, nn, nv;
    int64_t angle;
};

// Scaled geometry of the side view: the bend centre, the pixel radii and the
// lengths of the straight ends.
struct SideView {
    double k;           // pixels per millimetre
    int dp, rR, ro, ri; // pixel diameter, centre-line, outer and inner radii
    int cx, cy;         // the bend centre
    int lowerLen;       // pixel length of the lower straight end
    double upperLen;    // pixel length of the upper straight end
    double angle;       // the bend in radians
};

SideView ScaleSideView(const ElbowSizes& s) {
    SideView v{};
    v.k = 165 / (s.r + s.d + s.nn + s.nv);
    v.dp = Px(s.d * v.k);
    v.rR = Px(v.k * s.r);
    v.ro = Px(v.rR + v.dp / 2.0);
    v.ri = Px(v.rR - v.dp / 2.0);
    v.cx = 300 + v.ro;
    v.cy = 10 + v.ro;
    v.lowerLen = Px(v.k * s.nn);
    v.upperLen = v.k * s.nv;
    v.angle = static_cast<double>(s.angle) * kDegree;
    return v;
}

// A point at `radius` from the bend centre, `turned` radians from the
// horizontal to the left towards the top: the bend starts level with the
// centre on the left and turns up and over to the right.
QPoint OnBend(const SideView& v, double radius, double turned) {
    return {Px(v.cx - radius * std::cos(turned)), Px(v.cy - radius * std::sin(turned))};
}

// Where a line leaving `from` along the end of the bend arrives after
// `length` pixels: the tangent of the bend at its end.
QPoint AlongUpperEnd(const SideView& v, QPoint from, double length) {
    return {Px(from.x() + length * std::sin(v.angle)), Px(from.y() - length * std::cos(v.angle))};
}

// An arc of `radius` about the bend centre from the level of the centre up
// through the bend angle. An angle of 0 draws no arc.
void BendArc(Canvas& c, const SideView& v, int radius) {
    if (v.angle == 0 || radius <= 0) return;
    const QPoint end = OnBend(v, radius, v.angle);
    c.Arc(v.cx - radius, v.cy - radius, v.cx + radius + 1, v.cy + radius + 1, end.x(), end.y(),
          v.cx - radius, v.cy);
}

void DrawSideView(PartRun& u, const SideView& v) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    // The lower straight end, then the bend and the upper end on it.
    c.Rectangle(301, v.cy, 301 + v.dp, v.cy + v.lowerLen);
    BendArc(c, v, v.ro);
    BendArc(c, v, v.ri);
    const QPoint outerEnd = OnBend(v, v.ro, v.angle);
    const QPoint innerEnd = OnBend(v, v.ri, v.angle);
    Line(c, outerEnd.x(), outerEnd.y(), innerEnd.x(), innerEnd.y()); // the end cut
    const QPoint outerTop = AlongUpperEnd(v, outerEnd, v.upperLen);
    const QPoint innerTop = AlongUpperEnd(v, innerEnd, v.upperLen);
    Line(c, outerEnd.x(), outerEnd.y(), outerTop.x(), outerTop.y());
    Line(c, innerEnd.x(), innerEnd.y(), innerTop.x(), innerTop.y());
    Line(c, outerTop.x(), outerTop.y(), innerTop.x(), innerTop.y());

    ThinPen(c);
    const QPoint radiusEnd = OnBend(v, v.rR, v.angle / 2);
    Line(c, v.cx, v.cy, radiusEnd.x(), radiusEnd.y());
    Line(c, v.cx - 5, v.cy, v.cx + 6, v.cy); // the centre cross
    Line(c, v.cx, v.cy - 5, v.cx, v.cy + 6);
    // Nn at the left of the lower end, d below it.
    VerticalDimension(c, v.cy, v.cy + v.lowerLen, 299, 275, 280);
    const int bottom = v.cy + v.lowerLen;
    HorizontalDimension(c, 301, 301 + v.dp, bottom + 2, bottom + 25, bottom + 20);
}

void DrawCentreLines(PartRun& u, const SideView& v) {
    Canvas& c = u.canvas;
    AxisPen(c);
    BendArc(c, v, v.rR);
    const QPoint end = OnBend(v, v.rR, v.angle);
    const QPoint top = AlongUpperEnd(v, end, v.upperLen);
    Line(c, end.x(), end.y(), top.x(), top.y());
    const int axisX = v.cx - v.rR;
    Line(c, axisX, v.cy, axisX, v.cy + v.lowerLen);
    OutlinePen(c);
}

void DrawDevelopment(PartRun& u, int width, int length) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    c.Rectangle(10, 30, 10 + width, 30 + length);
    const int bottom = 30 + length;
    HorizontalDimension(c, 10, 10 + width - 1, bottom, bottom + 18, bottom + 15);
}

} // namespace

void DrawRoundElbow(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ElbowSizes s{};
    s.d = ctx.SizeD;
    RequireDiameter(s.d);

    ctx.NormaMode = "A";
    f.CmbAngle.enabled = true;
    ShowSlot(f.EdtNn, f.LblNn, "Nn");
    ShowSlot(f.EdtNv, f.LblNv, "Nv");
    ShowSlot(f.EdtD2, f.LblD2, "R");
    f.LblL.caption = "L";

    // The standard ends, unless the user has given his own.
    SetStdLengths(u.ctx);
    s.r = ctx.D2Edited ? store::StrToFloat(f.EdtD2.text) : s.d;
    s.nn = ctx.LenNn;
    s.nv = ctx.LenNv;
    if (ctx.LengthsEdited) {
        s.nv = store::StrToFloat(f.EdtNv.text);
        s.nn = store::StrToFloat(f.EdtNn.text);
    }
    RequireInput(s.r >= 0, "Радиус R должен быть не меньше 0");
    RequireInput(s.nn >= 0, "Длина Nn должна быть не меньше 0");
    RequireInput(s.nv >= 0, "Длина Nv должна быть не меньше 0");
    ctx.LenNn = s.nn;
    ctx.LenNv = s.nv;

    // The slots show what the run uses; EdtL only shows the radius.
    f.EdtD2.SetText(NumText(s.r));
    f.EdtL.SetText(NumText(s.r));
    f.EdtNn.SetText(NumText(s.nn));
    f.EdtNv.SetText(NumText(s.nv));

    // The angle is read once the ends are stored and shown: an angle that is
    // not a whole number stops the run with those already in place.
    s.angle = store::StrToInt(f.CmbAngle.text);
    RequireInput(s.angle >= 0, "Угол должен быть не меньше 0");
    // One joint per 30 degrees of bend and two at the ends; a radius larger
    // than the diameter takes one more segment per diameter it holds.
    const double byAngle = static_cast<double>(s.angle / 30);
    const double joints = s.d < s.r ? byAngle + std::trunc(s.r / s.d) + 2 : byAngle + 2;
    RequireInput(joints <= std::numeric_limits<int32_t>::max(),
            "Слишком много стыков: уменьшите угол или радиус R");

    const SideView view = ScaleSideView(s);
    ClearSketch(u);
    DrawSideView(u, view);

    ctx.SeamCount = static_cast<int32_t>(joints);
    const double w = store::RoundHalfEven(kPi * s.d + ctx.SeamB);
    ctx.BlankWidth = w;
    const double seams = ctx.SeamA * joints;
    const double len = store::RoundHalfEven(static_cast<double>(s.angle) * (2 * kPi * s.r / 360) +
                                            s.nn + s.nv + seams);

    DrawDevelopment(u, Px(view.k * w), Px(view.k * len));
    DrawCentreLines(u, view);

    ctx.AreaS = ((len - seams) / 1000 * kPi) * s.d / 1000;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (w / 1000 * len / 1000), 0.001);
    ctx.MassKg =
        store::RoundTo(SheetThickness(u) * (w / 1000 * len / 1000 * kSteelKgPerM2mm), 0.001);
    ctx.QtyFactor = 1.0;

    const std::string itemText = " d" + NumText(s.d) + "*" + f.CmbAngle.text + "гр.R" + NumText(s.r) +
                             " t " + f.CmbThickness.text;
    FinishPart(u, itemText, [&](Labels& l) {
        const double k = view.k;
        l.Height(14);
        l.Text(Px(k * w / 2) - 15, 10, "Развертка");
        l.Text(Px(k * w / 2) - 15, Px(k * len) + 30, NumText(w) + " x " + NumText(len));
        l.Text(305, Px(k * s.nn) + view.ro + 13, "d" + f.EdtD.text + "*");
        l.Text(view.ro + 316, view.ro - 5, "R=" + f.EdtD2.text + "*");
        l.Vertical(263, view.ro - 3, f.EdtNn.text + "*");
        OutlinePen(c);
    });
    ctx.BlankLength = s.nn + s.nv + 2 * kPi * s.r / 4;
}

} // namespace calc
