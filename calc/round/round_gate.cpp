// Round slide gate (node 26): a short pipe (Nn + Nv) between two plates of
// L x (d + 120) that guide a blade. Its parts are priced through the
// composition of its product.
#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// The fixed picture, not to scale: the side view (plates, pipe, handle) in
// medium grey, then the plate blank and the pipe blank with their dimensions.
void DrawRoundGateSketch(PartRun& u) {
    Canvas& c = u.canvas;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clMedGray;
    c.Rectangle(350, 30, 400, 100);
    c.Rectangle(250, 60, 415, 70);
    c.Rectangle(300, 50, 320, 60);
    c.Brush.style = BrushStyle::Clear;

    c.Rectangle(10, 10, 150, 100);
    HorizontalDimension(c, 10, 149, 100, 124, 120);
    c.Rectangle(10, 170, 150, 220);
    HorizontalDimension(c, 10, 149, 220, 244, 240);

    Title(u, 50, 150);
    Labels callouts(u);
    callouts.Height(12);
    callouts.Text(60, 180, "1");
    callouts.Text(50, 195, "(2дет.)");
    callouts.Text(50, 70, "(2дет.)");
}
} // namespace

void DrawRoundGate(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "B";
    f.EdtL.enabled = true;
    f.EdtNn.visible = true;
    f.EdtNv.visible = true;
    f.LblNn.visible = true;
    f.LblNv.visible = true;
    f.LblNv.caption = "Nv";
    f.LblNn.caption = "Nn";
    f.LblL.caption = "L";

    const double d = ctx.SizeD;
    RequireInput(d > 0, "Диаметр " + f.LblD.caption + " должен быть больше 0");
    SetStdLengths(u.ctx);
    ClearSketch(u);
    DrawRoundGateSketch(u);

    double len = 2 * d + 120; // the blade's travel d + 80 and 40 beyond it
    if (ctx.LengthsEdited) {
        const double nv = static_cast<double>(store::StrToInt(f.EdtNv.text));
        RequireInput(nv >= 0, "Длина Nv должна быть не меньше 0");
        ctx.LenNv = nv;
        const double nn = static_cast<double>(store::StrToInt(f.EdtNn.text));
        RequireInput(nn >= 0, "Длина Nn должна быть не меньше 0");
        ctx.LenNn = nn;
        len = static_cast<double>(store::StrToInt(f.EdtL.text));
        RequireInput(len > 0, "Длина L должна быть больше 0");
    }
    const double nn = ctx.LenNn;
    const double nv = ctx.LenNv;
    f.EdtL.SetText(NumText(len));
    f.EdtNn.SetText(NumText(nn));
    f.EdtNv.SetText(NumText(nv));

    ctx.QtyFactor = 4.0;
    const double dm = d / 1000;
    const double lm = len / 1000;
    // The pipe, two plates, their two long and two short edges, less the two
    // openings of the plates.
    ctx.AreaS = kPi * dm * (nn + nv) / 1000 + 2 * lm * (dm + 0.08) + 2 * lm * 0.008 + 2 * (dm + 0.08) * 0.008 -
                2 * kPi * (d / 2000) * (d / 2000);
    // The seam of the pipe, the flanges of the openings and of the plate edges.
    ctx.AreaExtra = (nn + nv + 28) * ctx.SeamB / 1e6 + 2 * kPi * dm * 0.024 + 2 * (lm + 0.04) * 0.024 +
                    2 * (dm + 0.08) * 0.024;
    ctx.BlankWidth = store::RoundTo(kPi * d + ctx.SeamB, 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Height(12);
        l.Text(40, 223, "#" + IntText(kPi * d + ctx.SeamB) + " x " + NumText(nn + nv + 28));
        l.Text(40, 105, "#" + IntText(len + 80) + " x " + NumText(d + 80 + 40));
        l.Text(70, 52, "1");
    });
    // This part leaves the label font at height 10.
    u.canvas.Font.height = 10;
}

} // namespace calc
