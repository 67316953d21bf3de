// Round offset (node 24): an S-shaped piece of round duct of diameter d that
// shifts the axis sideways by H over the length L. Two straight ends of
// length i, parallel to the axis, are joined by an inclined middle piece;
// the two joints are oblique cuts. The blank is one rectangle: the girth with
// a joint allowance by the developed length. The sketch shows the offset in
// an oblique view at the right and its blank at the left, at one scale.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

double Sq(double v) { return v * v; }

// The sizes and the derived geometry of one run (millimetres, degrees).
struct OffsetGeometry {
    double d;
    int64_t i, h, len;
    double slope;  // α: slope of the line joining the inner corners
    double tilt;   // δ: tilt of the middle piece against the axis
    double cut;    // T: how far an oblique cut runs along the duct across d
    double middle; // X: length of the middle piece along its axis
};

OffsetGeometry Solve(double d, int64_t i, int64_t h, int64_t len) {
    OffsetGeometry g{d, i, h, len, 0, 0, 0, 0};
    const double rise = static_cast<double>(h) - d;
    const double run = static_cast<double>(len - 2 * i);
    g.slope = std::atan(rise / run) * 180 / kPi;
    const double diagonal = std::sqrt(Sq(rise) + Sq(run));
    const double e = std::sqrt(Sq(diagonal) - Sq(d));
    const double beta = std::atan(d / e) * 180 / kPi;
    g.tilt = g.slope + beta;
    g.cut = d * std::tan(g.tilt / 2 * kPi / 180);
    return g;
}

// Oblique view of the offset lying along x: the lower end's axis at yc, its
// mouth at x = 275, the upper end H higher at x = 275 + L.
struct View {
    double k, yc;
    double x0;     // x of the lower mouth
    double half;   // d/2 in pixels
    double mouthX; // half-axes of a mouth ellipse
    double mouthY;
    double rise; // H in pixels
    double xOf(double mm) const { return x0 + mm * k; }
};

QPoint P(double x, double y) { return {Px(x), Px(y)}; }

// The front half of an oblique cut: points of the mouth ellipse at every
// eighth of the diameter, shifted along x by the same part of T.
std::vector<QPoint> JointCurve(const View& v, double startMm, double axisY, double cutMm) {
    std::vector<QPoint> pts;
    for (int step = 0; step <= 8; ++step) {
        const double part = step / 8.0;
        const double dy = (part - 0.5) * 2 * v.half;
        const double across = v.mouthX * std::sqrt(std::max(0.0, 1 - Sq(dy / v.mouthY)));
        pts.push_back(P(v.xOf(startMm + part * cutMm) + across, axisY + dy));
    }
    return pts;
}

void FillPolygon(Canvas& c, Color colour, const std::vector<QPoint>& pts) {
    c.Pen.color = colour;
    c.Pen.width = 1;
    c.Pen.style = PenStyle::Solid;
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colour;
    c.Polygon(pts);
}

void Mouth(PartRun& u, const View& v, double cx, double cy) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::DarkGrey;
    c.Ellipse(Px(cx - v.mouthX), Px(cy - v.mouthY), Px(cx + v.mouthX) + 1, Px(cy + v.mouthY) + 1);
}

void DrawView(PartRun& u, const OffsetGeometry& g, const View& v) {
    Canvas& c = u.canvas;
    const double i = static_cast<double>(g.i), len = static_cast<double>(g.len);
    const double upperY = v.yc - v.rise;
    const double lowTop = v.yc - v.half, lowBottom = v.yc + v.half;
    const double upTop = upperY - v.half, upBottom = upperY + v.half;
    // Corners of the outline: the upper line over the inner corner of the
    // lower end, the lower line under the inner corner of the upper end.
    const QPoint a0 = P(v.x0, lowTop), a1 = P(v.xOf(i), lowTop);
    const QPoint a2 = P(v.xOf(len - i - g.cut), upTop), a3 = P(v.xOf(len), upTop);
    const QPoint b0 = P(v.x0, lowBottom), b1 = P(v.xOf(i + g.cut), lowBottom);
    const QPoint b2 = P(v.xOf(len - i), upBottom), b3 = P(v.xOf(len), upBottom);

    FillPolygon(c, colors::clSilver, {a0, a1, b1, b0});
    FillPolygon(c, colors::clMedGray, {a1, a2, b2, b1});
    FillPolygon(c, colors::clSilver, {a2, a3, b3, b2});
    c.Brush.color = u.windowColour;

    OutlinePen(c);
    c.Polyline({a0, a1, a2, a3});
    c.Polyline({b0, b1, b2, b3});
    // The joints in grey over the fills.
    c.Pen.color = colors::clGray;
    c.Polyline(JointCurve(v, i, v.yc, g.cut));
    c.Polyline(JointCurve(v, len - i - g.cut, upperY, g.cut));
    Mouth(u, v, v.x0, v.yc);
    Mouth(u, v, v.xOf(len), upperY);
    c.Brush.color = u.windowColour;
    OutlinePen(c);
}

// L above the view, H at its right.
void DrawViewDimensions(PartRun& u, const OffsetGeometry& g, const View& v, int upperTop) {
    Canvas& c = u.canvas;
    const int left = Px(v.x0);
    const int right = Px(v.xOf(static_cast<double>(g.len)));
    const int lowerTop = Px(v.yc - v.mouthY) - 2;
    ThinPen(c);
    Line(c, left, lowerTop, left, upperTop - 25);
    Line(c, right, upperTop - 2, right, upperTop - 25);
    Line(c, left, upperTop - 20, right, upperTop - 20);
    Line(c, left - 3, upperTop - 17, left + 3, upperTop - 23);
    Line(c, right - 3, upperTop - 17, right + 3, upperTop - 23);
    const int upperBottom = Px(v.yc - v.rise + v.half);
    VerticalDimension(c, upperBottom, 170, right, right + 35, right + 30);
}

// The blank with the dimension of its length at the right.
void DrawDevelopment(PartRun& u, int width, int length) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    c.Rectangle(10, 10, 10 + width, 10 + length);
    const int right = 10 + width - 1;
    VerticalDimension(c, 10, 10 + length - 1, right, right + 30, right + 25);
}

} // namespace

void DrawRoundOffset(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    const double d = ctx.SizeD;
    RequireDiameter(d);

    f.EdtL.enabled = true;
    ShowSlot(f.EdtNn, f.LblNn, "H");
    ShowSlot(f.EdtNv, f.LblNv, "i");
    f.LblL.caption = "L";
    ClearSketch(u);

    // The lengths follow d until the user gives his own.
    const int64_t i = SlotLength(u, f.EdtNv, 100);
    const int64_t h = SlotLength(u, f.EdtNn, store::RoundToInt(d + 100));
    const int64_t len = SlotLength(u, f.EdtL, store::RoundToInt(2 * d + 200));
    RequireInput(i >= 0, "Длина i должна быть не меньше 0");
    RequireInput(h > 0, "Смещение H должно быть больше 0");
    RequireInput(len > 2 * i, "Длина L должна быть больше 2·i = " + std::to_string(2 * i));
    // The middle piece of diameter d must fit between the inner corners of
    // the two ends.
    const double rise = static_cast<double>(h) - d, run = static_cast<double>(len - 2 * i);
    RequireInput(Sq(rise) + Sq(run) > Sq(d),
                 "Смещение H и длина L слишком малы для диаметра d: расстояние между "
                 "внутренними углами √((H − d)² + (L − 2·i)²) должно быть больше d");

    const double hh = static_cast<double>(h), ll = static_cast<double>(len);
    const double k = hh + 2 * d > ll ? 150 / (hh + 2 * d) : 150 / ll;
    OffsetGeometry g = Solve(d, i, h, len);

    View v{};
    v.k = k;
    v.yc = Px(170 - d / 2 * k);
    v.x0 = 275;
    v.half = d / 2 * k;
    v.mouthX = d / 2 * 0.35 * k;
    v.mouthY = d / 2 * 1.06 * k;
    v.rise = hh * k;
    DrawView(u, g, v);

    g.middle = hh / std::sin(kPi * g.tilt / 180);
    const double ii = static_cast<double>(i);
    const double lw = store::RoundHalfEven(2 * ii + g.cut + 42 + g.middle);
    const double girth = kPi * d + 21;
    DrawDevelopment(u, Px(girth * k), Px(lw * k));
    const int upperTop = Px(v.yc - v.rise - v.half);
    DrawViewDimensions(u, g, v, upperTop);

    Labels labels(u);
    labels.Height(12);
    labels.Text(Px(ll / 3 * k) + 275, upperTop - 35, std::to_string(len));
    labels.Vertical(Px(girth * k) + 15, Px(lw * k / 2 + 15), IntText(girth) + " x " + NumText(lw));
    labels.Vertical(Px(ll * k) + 285, 170 - Px(hh / 3 * k), std::to_string(h));
    OutlinePen(c);
    RestoreCanvas(u);

    const double seamA = ctx.SeamA;
    ctx.QtyFactor = 1.0;
    ctx.AreaS = kPi * d / 1000 * (lw - 2 * seamA) / 1000;
    ctx.AreaExtra = std::sqrt(Sq(g.cut / 1000) + Sq(kPi * d / 1000)) * (2 * seamA) / 1000 +
                    (g.middle + g.cut + 2 * ii) / 1000 * seamA / 1000;
    ctx.MassKg =
        store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(girth / 1000 * lw / 1000 * SheetCoefficient(u), 0.001);

    FinishPart(u,
               " d" + NumText(d) + " L" + std::to_string(len) + " H" + std::to_string(h) + " t " +
                   f.CmbThickness.text,
               nullptr);
    // Written after the composition display, which sees the last run's values.
    ctx.BlankLength = lw;
    ctx.SeamCount = 2;
}

} // namespace calc
