// Round throttle damper (node 9): a pipe body of length L with a disc on an
// axle and a strip inside. The sheet covers the body; disc, axle and the
// rest are priced through the composition of its product.
#include "calc/damper_sketch.h"
#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// The fixed picture, not to scale: the body in side view with its two beads
// and the axle, the strip (callout 4), the disc (callout 2) and the body
// blank (callout 1), each with its dimension; the callouts and the sizes that
// follow from d are written here.
void DrawRoundDamperSketch(PartRun& u, double d) {
    Canvas& c = u.canvas;
    Labels callouts(u);
    callouts.Height(12);

    OutlinePen(c);
    c.Rectangle(10, 10, 80, 50);
    Line(c, 20, 8, 20, 51);
    Line(c, 70, 8, 70, 51);
    ThinPen(c);
    c.Ellipse(42, 27, 47, 32);
    HorizontalDimension(c, 10, 79, 50, 73, 67);
    VerticalDimension(c, 9, 49, 80, 103, 98);

    // The strip, its callout and size on a leader.
    DrawDamperStrip(c, callouts);
    callouts.Text(18, 125, "#" + NumText(d - 3) + " X " + "15");

    // The disc with a leader to the shelf under its size.
    OutlinePen(c);
    c.Ellipse(180, 150, 220, 190);
    DrawDamperBladeLeader(c);
    callouts.Text(195, 190, "2");
    callouts.Text(195, 205, "d " + NumText(d - 3));

    // The body blank with its width dimension.
    DrawDamperBlank(c, callouts);
}
} // namespace

void DrawRoundDamper(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "Drsl";
    f.EdtL.enabled = true;
    f.EdtL.visible = true;
    f.LblL.visible = true;
    f.EdtD.enabled = true;

    const double d = ctx.SizeD;
    RequireInput(d > 3, "Диаметр " + f.LblD.caption + " должен быть больше 3");
    ClearSketch(u);
    DrawRoundDamperSketch(u, d);

    SetStdLengths(u.ctx);
    const double nn = ctx.LenNn;
    const double nv = ctx.LenNv;
    const double standard = store::RoundHalfEven(d + nn + nv);
    double len = standard;
    if (ctx.LengthsEdited) {
        len = static_cast<double>(store::StrToInt(f.EdtL.text));
        RequireInput(len > 0, "Длина L должна быть больше 0");
    }
    f.EdtNn.SetText(NumText(nn));
    f.EdtNv.SetText(NumText(nv));
    f.EdtL.SetText(IntText(len));

    ctx.QtyFactor = 1.5;
    ctx.AreaS = kPi * d * len / 1e6;
    ctx.AreaExtra = ctx.SeamB * len / 1e6;
    const double w = store::RoundHalfEven(kPi * d + ctx.SeamB);
    ctx.BlankWidth = w;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (w / 1000 * len / 1000), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (w / 1000 * len / 1000 * kSteelKgPerM2mm), 0.001);

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Height(12);
        l.Text(30, 52, NumText(len));
        l.Text(90, 25, "d" + f.EdtD.text + "*");
        l.Text(40, 220, "#" + IntText(w) + " X " + NumText(len));
    });
    ctx.BlankLength = standard;
}

} // namespace calc
