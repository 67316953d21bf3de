/*
 * Draws the fixed pictures of round straight parts and takes a sleeve from its standard length to
 * blank, consumption and mass. RunSleeve draws before it checks the diameter, so a refused
 * diameter leaves a sketch without the size labels. Results go into the shared context, where the
 * label callback reads the blank width.
 */
#include "calc/round/round_common.h"

#include "calc/frame.h"
#include "store/numtext.h"

namespace calc::round {

void DrawDuctSideView(PartRun& u, bool axis) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    c.Rectangle(10, 10, 150, 50);
    if (axis) {
        AxisPen(c);
        Line(c, 10, 29, 149, 29);
        OutlinePen(c);
    }
    HorizontalDimension(c, 10, 149, 50, 73, 67);
    VerticalDimension(c, 9, 49, 150, 173, 168);
}

void DrawSleeveDimensions(PartRun& u) {
    Canvas& c = u.canvas;
    HorizontalDimension(c, 10, 79, 50, 73, 67);
    VerticalDimension(c, 9, 49, 80, 103, 98);
    Title(u, 50, 90);
    OutlinePen(c);
    c.Rectangle(10, 110, 150, 190);
    HorizontalDimension(c, 10, 149, 190, 210, 205);
}

void RunSleeve(PartRun& u, const SleeveKind& kind) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "A";
    f.EdtL.enabled = true;
    f.LblL.caption = "L";
    ClearSketch(u);
    kind.drawSideView(u.canvas);
    DrawSleeveDimensions(u);

    // The standard length always replaces what the slot shows.
    SetStdLengths(u.ctx);
    f.EdtL.SetText(NumText(ctx.LenStd));
    // A coupling has its factor set even if the diameter check below stops the run.
    if (kind.qtyFactorFirst) ctx.QtyFactor = 1.0;

    const double d = ctx.SizeD;
    RequireDiameter(d);
    const double len = ctx.LenStd;
    ctx.AreaS = kPi * d / 1000 * len / 1000;
    // The blank takes the offset and seam that AreaS leaves out: d 100, offset -3 and SeamB 10
    // give 314.73, rounded to 315.
    ctx.BlankWidth = store::RoundHalfEven(kPi * (d + kind.girthOffset) + ctx.SeamB);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.BlankWidth / 1000 * len / 1000), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.BlankWidth / 1000 * len / 1000 * kSteelKgPerM2mm), 0.001);
    ctx.QtyFactor = 1.0;

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Height(12);
        l.Text(70, 191, NumText(ctx.BlankWidth) + " X " + NumText(len));
        l.Text(30, 52, NumText(len));
        l.Vertical(80, 45, "d" + f.EdtD.text + "*");
    });
    ctx.BlankLength = len;
}

} // namespace calc::round
