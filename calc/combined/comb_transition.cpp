// Combined transition (node 32): from a rectangular collar A x B of length Nn
// to a round collar of diameter d and length Nv over a length L, on one axis.
// The body between the collars is two flat triangles on each side (height P
// on the sides A, Q on the sides B) and four corner pieces, each a triangle
// with a base of u + v and a height of R, the corner line.
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct TransitionSizes {
    double a, b, len, nv, nn, d;
    double seamB;
    double p, q, r, u, v;
    double k; // pixels per millimetre
};

// The side lengths of the body; every root is checked before it is taken.
void BodySides(TransitionSizes& s) {
    const double diagonal = std::sqrt(s.b * s.b + s.a * s.a);
    RequireInput(s.d <= diagonal, "Диаметр d должен быть не больше диагонали прямоугольника A x B");
    s.p = std::sqrt(((s.b - s.d) / 2) * ((s.b - s.d) / 2) + s.len * s.len);
    s.q = std::sqrt(((s.a - s.d) / 2) * ((s.a - s.d) / 2) + s.len * s.len);
    s.r = std::sqrt(s.len * s.len + ((diagonal - s.d) / 2) * ((diagonal - s.d) / 2));
    const double uu = s.p * s.p + (s.a / 2) * (s.a / 2) - s.r * s.r;
    const double vv = s.q * s.q + (s.b / 2) * (s.b / 2) - s.r * s.r;
    RequireInput(uu >= 0 && vv >= 0,
                 "Размеры A, B, d и L не дают развертки угловой части перехода: измените диаметр d или длину L");
    s.u = std::sqrt(uu);
    s.v = std::sqrt(vv);
}

// The collar developments along the top, the body developments on the base
// line y = 220 and the plan view centred on x = 400 above y = 155.
void DrawTransitionSketch(Canvas& c, const TransitionSizes& s) {
    const double k = s.k;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;

    // Rectangular and round collars.
    const int rectRight = 10 + Px((2 * (s.a + s.b) + s.seamB) * k);
    const int rectBottom = 10 + Px((s.nn + s.seamB) * k);
    c.Rectangle(10, 10, rectRight, rectBottom);
    combined::DevelopmentDimension(c, 10, rectRight, rectBottom);
    const int roundLeft = rectRight + 15;
    const int roundRight = roundLeft + Px((s.d * kPi + s.seamB) * k);
    const int roundBottom = 10 + Px((s.nv + s.seamB) * k);
    c.Rectangle(roundLeft, 10, roundRight, roundBottom);
    combined::DevelopmentDimension(c, roundLeft, roundRight, roundBottom);

    // Body: the side-A triangle, a corner piece, the side-B triangle.
    constexpr int base = 220;
    const int aRight = 10 + Px(s.a * k);
    c.Polygon({{10, base}, {aRight, base}, {10 + Px(s.a * k / 2), base - Px(s.p * k)}});
    const int cornerRight = 10 + Px((s.a + s.u + s.v) * k);
    c.Polygon({{10 + Px((s.a + s.u) * k), base}, {aRight, base - Px(s.r * k)}, {cornerRight, base - Px(s.r * k)}});
    const int bRight = cornerRight + Px(s.b * k);
    c.Polygon({{cornerRight, base}, {bRight, base}, {cornerRight + Px(s.b * k / 2), base - Px(s.q * k)}});
    combined::DevelopmentDimension(c, 10, aRight, base);
    combined::DevelopmentDimension(c, cornerRight, bRight, base);

    // Plan view: the rectangle, the circle in it and the four corner lines.
    const int left = 400 - Px(s.a * k / 2);
    const int right = left + Px(s.a * k);
    const int top = 155 - Px(s.b * k);
    const int cy = 155 - Px(s.b * k / 2);
    const double radius = s.d * k / 2;
    const int rr = Px(radius);
    c.Rectangle(left, top, right, 155);
    c.Ellipse(400 - rr, cy - rr, 400 + rr, cy + rr);
    const int ox = Px(radius * std::cos(kPi / 4));
    const int oy = Px(radius * std::sin(kPi / 4));
    ThinPen(c);
    Line(c, 400 - ox, cy - oy, left, top);
    Line(c, 400 + ox, cy - oy, right - 1, top);
    Line(c, 400 + ox, cy + oy, right - 1, 154);
    Line(c, 400 - ox, cy + oy, left, 154);
    AxisPen(c);
    Line(c, left - 3, cy, right + 3, cy);
    Line(c, 400, top - 3, 400, 158);
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
}

} // namespace

void DrawCombTransition(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    ctx.NormaMode = "A";
    f.EdtL.enabled = true;
    combined::ShowSideSlots(u);
    ShowSlot(f.Edt5, f.Lbl5, "d");
    ShowSlot(f.EdtNv, f.LblNv, "Nv");
    ShowSlot(f.EdtNn, f.LblNn, "Nn");
    f.LblL.caption = "L";
    ClearSketch(u);

    TransitionSizes s{};
    s.a = ctx.SizeD;
    s.b = rect::SideB(u);
    // L may be fractional; the other lengths are whole millimetres.
    s.len = 300;
    s.nv = 50;
    s.nn = 25;
    s.d = 80;
    if (ctx.LengthsEdited) {
        s.len = store::StrToFloat(f.EdtL.text);
        s.nv = static_cast<double>(store::StrToInt(f.EdtNv.text));
        s.nn = static_cast<double>(store::StrToInt(f.EdtNn.text));
        s.d = static_cast<double>(store::StrToInt(f.Edt5.text));
    }
    f.EdtL.SetText(NumText(s.len));
    f.EdtD2.SetText(NumText(s.b));
    f.Edt5.SetText(IntText(s.d));
    f.EdtNv.SetText(IntText(s.nv));
    f.EdtNn.SetText(IntText(s.nn));

    combined::RequireSide(s.a, "A");
    combined::RequireSide(s.b, "B");
    RequireDiameter(s.d, "d");
    combined::RequireLength(s.len, "L");
    combined::RequireLength(s.nn, "Nn");
    combined::RequireLength(s.nv, "Nv");

    s.seamB = ctx.SeamB;
    s.k = 275 / ((s.a + s.b) * 2 + s.len);
    BodySides(s);
    DrawTransitionSketch(u.canvas, s);

    const double sb = s.seamB;
    ctx.AreaS = 2 * (s.a + s.b) / 1000 * s.nn / 1000 + s.d * kPi / 1000 * s.nv / 1000 +
                s.a / 1000 * s.p / 1000 + s.b / 1000 * s.q / 1000 + (s.u + s.v) / 1000 * s.r / 1000 * 2;
    ctx.AreaExtra = sb / 1000 *
                    (2 * (s.a + s.b) / 1000 + s.d * kPi / 1000 +
                     std::sqrt(s.p * s.p + (s.a / 2) * (s.a / 2)) / 1000 * 8 +
                     std::sqrt(s.q * s.q + (s.b / 2) * (s.b / 2)) / 1000 * 8);
    combined::SheetResults(u, true);
    ctx.QtyFactor = 1.0;

    FinishPart(u,
               NumText(s.a) + "*" + NumText(s.b) + "* d" + IntText(s.d) + " L" + NumText(s.len) + " t " +
                   f.CmbThickness.text,
               [&](Labels& l) {
                   const double k = s.k;
                   l.Height(14);
                   l.Text(Px((s.a + s.b + sb) * k), Px(s.nn * k) + 12,
                          NumText(store::RoundHalfEven(2 * (s.a + s.b) + sb) + 5) + " x " +
                              IntText(s.nn + sb) + "*");
                   // The round collar's label stands where the rectangular
                   // one does on its own collar: half the girth plus the seam
                   // from 10 pixels before the collar's left edge.
                   const int roundLeft = 10 + Px((2 * (s.a + s.b) + sb) * k) + 15;
                   l.Text(roundLeft - 10 + Px((s.d * kPi / 2 + sb) * k), Px(s.nv * k) + 12,
                          NumText(store::RoundHalfEven(s.d * kPi + sb) + 5) + " x " + IntText(s.nv + sb) + "*");
                   l.Text(13, 225, NumText(s.a) + "X" + IntText(s.p));
                   l.Text(Px((s.a + s.u + s.v) * k) + 10, 225, NumText(s.b) + "X" + IntText(s.q));
                   l.Text(Px(s.a * k) + 10, 200 - Px(s.r * k), IntText(s.u + s.v) + "X" + IntText(s.r));
               });
    OutlinePen(u.canvas);
}

} // namespace calc
