// Spiral duct (node 3), priced per metre: a 137 mm strip wound at a pitch of
// 116 mm. The strip length of one turn is sqrt((pi d)^2 + 116^2).
#include <cmath>

#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
constexpr double kPitchSquared = 13456; // 116 * 116
constexpr double kPitch = 116;
// The strip is 21 mm wider than the pitch, so its area exceeds the duct surface in AreaS.
constexpr double kStripWidthM = 0.137;
} // namespace

void DrawSpiralDuct(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    f.LblL.caption = "L";
    ClearSketch(u);
    round::DrawDuctSideView(u, false);
    // The helical seam.
    ThinPen(c);
    // Each stroke leans 15 pixels over 40; the last keeps that slope but ends halfway down, at x
    // 147.
    Line(c, 20, 10, 35, 50);
    Line(c, 50, 10, 65, 50);
    Line(c, 80, 10, 95, 50);
    Line(c, 110, 10, 125, 50);
    Line(c, 140, 10, 147, 30);
    Title(u, 50, 90);
    OutlinePen(c);
    c.Rectangle(10, 110, 350, 130);
    HorizontalDimension(c, 10, 349, 130, 160, 155);
    // The figures below are for one metre of duct, so the length is fixed and its slot locked.
    f.EdtL.SetText("1000");
    f.EdtL.enabled = false;

    const double d = ctx.SizeD;
    RequireDiameter(d);
    const double girth = kPi * d;
    ctx.AreaS = kPi * d / 1000;
    // One metre takes 1000 / 116 turns of strip: at d 100 a turn is 334.89 mm long, which gives
    // 2887 mm after rounding.
    ctx.BlankWidth = store::RoundHalfEven(std::sqrt(girth * girth + kPitchSquared) * 1000 / kPitch);
    // Strip length in metres times strip width gives the sheet area before the coefficient: 2.887
    // * 0.137 = 0.396 m2 at d 100.
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.BlankWidth / 1000 * kStripWidthM), 0.001);
    ctx.MassKg = store::RoundTo(
        SheetThickness(u) * (ctx.BlankWidth / 1000 * kStripWidthM * kSteelKgPerM2mm), 0.001);
    ctx.QtyFactor = 0.2;

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Height(12);
        l.Text(70, 52, f.EdtL.text + "*");
        l.Vertical(150, 45, "d" + f.EdtD.text);
        l.Text(150, 135, "#" + IntText(ctx.BlankWidth) + " X " + "137");
    });
}

} // namespace calc
