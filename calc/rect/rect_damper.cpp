// Rectangular throttle damper (node 42): a duct piece of length L made of two
// pieces like the duct, with a blade of (A - 3) x (B - 3) on an axle and a
// strip of (B - 3) x 15 inside. Its parts are priced through the composition
// of its product; the sheet covers the casing.
#include "calc/damper_sketch.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// The fixed picture, not to scale: the side view with the axle, the strip
// (callout 4), the blade (callout 6) and the development of the casing (callout 1).
void DrawRectDamperSketch(PartRun& u) {
    Canvas& c = u.canvas;
    Labels callouts(u);
    callouts.Height(12);

    // Side view with the axle and its length and section dimensions.
    OutlinePen(c);
    c.Rectangle(10, 10, 80, 50);
    ThinPen(c);
    c.Ellipse(42, 27, 47, 32);
    HorizontalDimension(c, 10, 79, 50, 73, 67);
    VerticalDimension(c, 9, 49, 80, 103, 98);

    // The strip with its callout on a leader; the callout goes first so that
    // its text cell does not cover the strip or the leader.
    DrawDamperStrip(c, callouts);

    // The blade with a leader from its face to the shelf under its size.
    OutlinePen(c);
    c.Rectangle(180, 150, 220, 190);
    DrawDamperBladeLeader(c);

    // The development of the casing with its width dimension.
    DrawDamperBlank(c, callouts);
}
} // namespace

void DrawRectDamper(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "Drsl";
    ctx.SheetLen = 1000;
    ctx.PieceMode = 2;

    f.EdtD.enabled = true;
    ShowSlot(f.EdtL, f.LblL, "L");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    f.LblD.caption = "A";

    ClearSketch(u);
    DrawRectDamperSketch(u);

    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    rect::RequireSides(a, b);
    // The slot shows the B the damper is computed with.
    f.EdtD2.SetText(NumText(b));

    // The length follows B unless the user typed one.
    const double len = static_cast<double>(SlotLength(u, f.EdtL, store::RoundToInt(b)));
    // A negative length would give a negative surface and consumption.
    rect::RequireLength(len, "Длина L");
    ctx.QtyFactor = 1.5;

    ctx.AreaS = (a + b) * 2 / 1000 * len / 1000;
    ctx.AreaExtra = ctx.SeamA / 1000.0 * len / 1000 * 2;
    const double w = store::RoundHalfEven(a + b + ctx.SeamA);
    ctx.BlankWidth = w;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (len * (w / 1000 * 2) / 1000), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (len * (w / 1000 * 2) / 1000 * kSteelKgPerM2mm), 0.001);

    FinishPart(u, NumText(a) + "*" + NumText(b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(12);
        l.Text(18, 125, "#" + NumText(b - 3) + " X " + "15");
        l.Text(195, 190, "6");
        l.Text(195, 205, "d " + NumText(a - 3) + " X " + NumText(b - 3));
        l.Text(30, 52, NumText(len));
        l.Text(90, 25, NumText(a) + " X " + NumText(b));
        l.Text(40, 220, "#" + IntText(w) + " X " + NumText(len) + "(2дет)");
    });
}

} // namespace calc
