// Tee with a round branch on a rectangular run (node 34): a rectangular run
// A x B of length L with a round branch of diameter d and height H; the run
// loses the round opening under the branch. The run is made of two pieces
// with a flange at each end.
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct TeeSizes {
    double a, b, d, h, len;
    double k; // pixels per millimetre
};

// The developments at the left (the branch wrap; 40 pixels below it the two
// halves of the run, the first with the opening) and the view centred on
// x = 400 standing on y = 160. Returns the lower edge of the run halves.
int DrawTeeRoundRectSketch(Canvas& c, const TeeSizes& t, double seamB) {
    const double k = t.k;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    // The seam allowance is added to the width unscaled.
    const int branchRight = 10 + 2 * Px((t.a + t.b) * k) + Px(seamB);
    const int branchBottom = 10 + Px((t.h + seamB) * k);
    c.Rectangle(10, 10, branchRight, branchBottom);
    combined::DevelopmentDimension(c, 10, branchRight, branchBottom);

    const int runTop = branchBottom + 40;
    const int halfW = Px(t.len * k);
    const int runBottom = runTop + Px((t.a + t.b + seamB) * k);
    c.Rectangle(10, runTop, 10 + halfW, runBottom);
    c.Rectangle(20 + halfW, runTop, 20 + 2 * halfW, runBottom);
    combined::DevelopmentDimension(c, 10, 20 + 2 * halfW, runBottom);
    // The opening for the branch, at a fixed height.
    const int ox = 10 + Px(t.len / 2 * k);
    const int oy = 70 + Px((seamB + t.b / 2) * k);
    const int r = Px(t.d * k / 2);
    c.Ellipse(ox - r, oy - r, ox + r, oy + r);

    // The run: side face L x A, top face receding by B / 2 at 45 degrees; the
    // branch rises from the middle of the top face.
    constexpr int base = 160;
    const int depth = Px(t.b / 2 * k * std::cos(kPi / 4));
    const int left = 400 - Px(t.len * k / 2);
    const int faceH = Px(t.a * k);
    combined::ObliqueBox(c, left, base, halfW, faceH, depth, depth, true);
    combined::RoundBranch(c, left + halfW / 2 + depth / 2, base - faceH - depth / 2, Px(t.d / 2 * 1.06 * k),
                          Px(t.d / 2 * 0.35 * k), Px(t.h * k));
    c.Brush.style = BrushStyle::Solid;
    return runBottom;
}

} // namespace

void DrawTeeRoundRect(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    f.Edt5.visible = true; // the run length; its caption stays hidden
    f.Edt5.enabled = true;
    const combined::Sides sides = combined::BeginRectRoundPanel(u, 2);

    TeeSizes t{};
    t.a = sides.a;
    t.b = sides.b;
    constexpr int64_t kDefaultD = 80;
    t.d = static_cast<double>(SlotLength(u, f.EdtNn, kDefaultD));
    t.h = static_cast<double>(SlotLength(u, f.EdtL, 50));
    t.len = static_cast<double>(SlotLength(u, f.Edt5, kDefaultD + 100));
    f.EdtD2.SetText(NumText(t.b));

    combined::RequireSide(t.a, "A");
    combined::RequireSide(t.b, "B");
    RequireDiameter(t.d, "d");
    combined::RequireLength(t.h, "H", true);
    combined::RequireLength(t.len, "L");

    const double seamB = ctx.SeamB;
    t.k = 150 / (t.a + t.b + t.len);
    const int runBottom = DrawTeeRoundRectSketch(u.canvas, t, seamB);

    ctx.AreaS = 2 * (t.a + t.b) / 1000 * t.len / 1000 + t.d * kPi / 1000 * t.h / 1000 -
                (t.d / 2 / 1000) * (t.d / 2 / 1000) * kPi;
    ctx.AreaExtra = seamB / 1000 * (t.len + t.len) / 1000 + t.d * kPi / 1000 * seamB / 1000;
    combined::SheetResults(u, true);
    ctx.QtyFactor = 1.0;

    FinishPart(u, " d" + IntText(t.d) + "*" + NumText(t.a) + "*" + NumText(t.b) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(12, runBottom + 5, IntText(t.len) + " x " + IntText(t.a + t.b + seamB) + "*");
                   l.Text(15, Px((t.h + seamB) * t.k) + 15, IntText(t.d * kPi) + " x " + IntText(t.h + seamB) + "*");
               });
    OutlinePen(u.canvas);
}

} // namespace calc
