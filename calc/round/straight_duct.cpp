// Straight-seam duct (node 2), priced per metre: the girth of the duct plus a
// 6 mm seam allowance (12 mm from d 800), by 1000 mm.
#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawStraightDuct(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    f.LblL.caption = "L";
    ClearSketch(u);
    round::DrawDuctSideView(u, true);
    Title(u, 50, 90);
    OutlinePen(c);
    c.Rectangle(10, 110, 150, 190);
    HorizontalDimension(c, 10, 149, 190, 210, 206);
    // The costing is per metre, so the slot is locked at the length the blank is computed for.
    f.EdtL.SetText("1000");
    f.EdtL.enabled = false;

    const double d = ctx.SizeD;
    RequireDiameter(d);
    // Surface of the duct without the seam allowance: d 500 gives 1.571 m2.
    ctx.AreaS = store::RoundTo(kPi * d / 1000, 0.001);
    // The wider allowance starts at exactly 800; d 500 gives 1570.796 + 6 = 1576.796 mm.
    ctx.BlankWidth = store::RoundTo(kPi * d + (d < 800 ? 6 : 12), 0.001);
    // The blank is 1 m long, so its width in metres is also its area in m2, about 1.577 at d 500.
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.BlankWidth / 1000 * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.BlankWidth / 1000), 0.001);
    ctx.QtyFactor = 1.0;

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Height(12);
        l.Text(70, 52, f.EdtL.text + "*");
        l.Vertical(150, 45, "d" + f.EdtD.text);
        l.Text(50, 191, "#" + IntText(ctx.BlankWidth) + " X " + "1000");
    });
    ctx.BlankLength = 1000;
}

} // namespace calc
