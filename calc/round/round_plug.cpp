// Round plug (node 10): a disc with a cylindrical rim of height h. The rim is
// developed as a strip of the girth plus the seam allowance; the disc gets an
// allowance ring of SeamA/3 for its fold.
#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// Default rim height by the diameter rounded to an integer; a diameter outside
// 1 to 1600 takes the nearest band.
int DefaultRimHeight(double a) {
    if (a < 250) return 40;
    if (a < 400) return 60;
    if (a < 710) return 80;
    if (a < 900) return 100;
    if (a < 1120) return 125;
    if (a < 1250) return 160;
    return 200;
}

double Sq(double v) { return v * v; }
} // namespace

void DrawRoundPlug(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    const double d = ctx.SizeD;
    RequireDiameter(d);
    int64_t h = DefaultRimHeight(store::RoundHalfEven(d));

    ctx.NormaMode = "A";
    f.EdtL.enabled = true;
    f.LblL.caption = "L";
    f.LblD.caption = "d";
    ClearSketch(u);
    OutlinePen(c);
    c.Rectangle(45, 10, 80, 50); // the rim in section
    ThinPen(c);
    c.Ellipse(245, 100, 305, 160); // the disc seen from the end
    DottedPen(c);
    c.Ellipse(250, 105, 300, 155);
    OutlinePen(c);
    Title(u, 50, 90);
    OutlinePen(c);
    c.Rectangle(10, 125, 150, 180); // the rim developed

    h = SlotLength(u, f.EdtL, h);
    ctx.QtyFactor = 2.0;

    const double seamA = ctx.SeamA;
    const double seamB = ctx.SeamB;
    const double disc = kPi * Sq(d / 2 / 1000);
    ctx.AreaS = kPi * d / 1000 * h / 1000 + disc;
    const double b = store::RoundHalfEven(h + seamA / 3 * 2);
    ctx.AreaExtra = kPi * Sq((d / 2 + seamA / 3) / 1000) + seamB / 1000 * b / 1000 - disc;
    ctx.BlankWidth = store::RoundHalfEven(kPi * d + seamB);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * ((ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm), 0.001);

    FinishPart(u, DiameterSpec(u), [&](Labels& l) {
        l.Text(450, 180, "2"); // two sheet pieces: the disc and the rim
        l.Height(12);
        l.Text(50, 190, NumText(ctx.BlankWidth) + " X " + NumText(b));
        l.Text(20, 52, std::to_string(h));
        l.Vertical(80, 45, "d" + f.EdtD.text);
    });
    ctx.BlankLength = b;
    ctx.SeamCount = 1;
}

} // namespace calc
