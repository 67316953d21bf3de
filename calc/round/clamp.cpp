// Band clamp (node 25): two half-rings of steel strip, always 1,0 thick. Each
// half is half the girth on d + 8 plus 120 mm of ears.
#include "calc/frame.h"
#include "calc/round/rules.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// End view of the two half-rings about (400, 70) and (400, 80) at k pixels
// per millimetre, with their ears and the centre lines; then the strip.
void DrawClampSketch(PartRun& u, double d, double k, double n) {
    Canvas& c = u.canvas;
    const int r = Px(d / 2 * k);
    const int ear = Px(60 * k);
    const int cx = 400, yTop = 70, yBottom = 80;

    AxisPen(c);
    Line(c, cx - r - ear - 8, (yTop + yBottom) / 2, cx + r + ear + 8, (yTop + yBottom) / 2);
    Line(c, cx, yTop - r - 8, cx, yBottom + r + 8);

    OutlinePen(c, 3);
    c.Arc(cx - r, yTop - r, cx + r, yTop + r, cx + r, yTop, cx - r, yTop);
    c.Arc(cx - r, yBottom - r, cx + r, yBottom + r, cx - r, yBottom, cx + r, yBottom);
    Line(c, cx - r - ear, yTop, cx - r, yTop);
    Line(c, cx + r, yTop, cx + r + ear, yTop);
    Line(c, cx - r - ear, yBottom, cx - r, yBottom);
    Line(c, cx + r, yBottom, cx + r + ear, yBottom);

    Title(u, 100, 90);
    OutlinePen(c);
    c.Rectangle(10, 110, 300, 120);
    Labels(u).Height(12).Text(140, 130, NumText(n));
}
} // namespace

void DrawClamp(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    const double d = ctx.SizeD;
    RequireDiameter(d);
    ctx.NormaMode = "A";
    f.LblL.caption = "L";
    f.CmbThickness.text = "1,0";
    const int w = round::ClampStripWidth(d);
    f.LblD.caption = "d";

    const double n = round::ClampHalfRing(d);
    const double k = 100 / (d + 10);
    ClearSketch(u);
    DrawClampSketch(u, d, k, n);

    ctx.QtyFactor = 2.0;
    ctx.AreaS = n / 1000 * 2 * w / 1000;
    ctx.AreaExtra = 0;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * ((ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm), 0.001);

    FinishPart(u, DiameterSpec(u), nullptr);
    ctx.BlankLength = w;
}

} // namespace calc
