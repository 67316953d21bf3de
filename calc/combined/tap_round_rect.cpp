// Round tap into a rectangular duct (node 30): a round spigot of diameter d
// and height H with a collar, set into the flat wall of a rectangular duct.
// Its blank is one rectangle of (pi d + SeamB) x (H + SeamB); it carries no
// flange of its own (no flanges per piece).
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// The development at the top left and the tap with its collar, centred on
// x = 400 and standing on y = 125.
void DrawTapRoundRectSketch(Canvas& c, double d, double h, double w, double k) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    const int right = 10 + Px(w * k);
    const int bottom = 10 + Px(h * k);
    c.Rectangle(10, 10, right, bottom);
    combined::DevelopmentDimension(c, 10, right, bottom);

    // The collar: a band 23 mm high round the foot of the tap.
    const int cx = 400;
    constexpr int base = 125;
    const int crx = Px((d + 45) / 2 * 1.06 * k);
    const int cry = Px((d + 45) / 2 * 0.35 * k);
    const int collarBottom = base + Px(23 * k);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clGray;
    c.Ellipse(cx - crx, collarBottom - cry, cx + crx, collarBottom + cry);
    c.FillRect(cx - crx + 1, base, cx + crx, collarBottom);
    Line(c, cx - crx, base, cx - crx, collarBottom);
    Line(c, cx + crx, base, cx + crx, collarBottom);
    c.Brush.color = colors::clMedGray;
    c.Ellipse(cx - crx, base - cry, cx + crx, base + cry);

    combined::RoundBranch(c, cx, base, Px(d / 2 * 1.06 * k), Px(d / 2 * 0.35 * k), Px(h * k));
    c.Brush.style = BrushStyle::Solid;
}

} // namespace

void DrawTapRoundRect(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    f.EdtL.enabled = true;
    f.LblD.caption = "d";
    f.LblL.caption = "H";
    ctx.SheetLen = 1000;
    ctx.PieceMode = 0;
    ctx.NormaMode = "A";
    ClearSketch(u);

    const double d = ctx.SizeD;
    const double h = static_cast<double>(SlotLength(u, f.EdtL, 100));
    RequireDiameter(d, "d");
    combined::RequireLength(h, "H", true);

    // The girth of the tap is 150 pixels.
    const double k = 150 / (kPi * d);
    const double seamB = ctx.SeamB;
    const double w = store::RoundHalfEven(kPi * d + seamB);
    DrawTapRoundRectSketch(u.canvas, d, h, w, k);

    ctx.AreaS = kPi * d / 1000 * h / 1000;
    ctx.AreaExtra = seamB / 1000 * (h + kPi * d + seamB) / 1000;
    combined::SheetResults(u, true);
    ctx.QtyFactor = 1.0;

    // The second size is whatever the last part that set one left.
    FinishPart(u, " d" + NumText(d) + "*d" + NumText(ctx.SizeD2) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(Px(w * k / 2), Px(h * k) + 12, NumText(w) + " x " + IntText(seamB + h) + "*");
               });
    OutlinePen(u.canvas);
}

} // namespace calc
