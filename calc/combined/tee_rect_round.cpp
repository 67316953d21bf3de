// Tee with a rectangular branch on a round run (node 33): a round run of
// diameter d and length L with a branch A x B of height H. Across B the
// branch spans the central angle phi of the run, which sets the saddle depth s
// its lower edge is cut to; the run loses the A x B opening under the branch.
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct TeeSizes {
    double a, b, d, h, len, s;
    double w; // blank width of the branch
    double k; // pixels per millimetre
};

// The developments at the left (the branch, 40 pixels below it the run) and
// the view centred on x = 400 and standing on y = 150: the run seen from its
// end side, the branch box rising from its top. Returns the lower edge of the
// run's development.
int DrawTeeRectRoundSketch(Canvas& c, const TeeSizes& t, double seamB) {
    const double k = t.k;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    const int branchRight = 10 + Px(t.w * k);
    const int branchBottom = 10 + Px((t.h + t.s + seamB) * k);
    c.Rectangle(10, 10, branchRight, branchBottom);
    combined::DevelopmentDimension(c, 10, branchRight, branchBottom);
    const int runTop = branchBottom + 40;
    const int runRight = 10 + Px((t.d * kPi + seamB) * k);
    const int runBottom = runTop + Px(t.len * k);
    c.Rectangle(10, runTop, runRight, runBottom);
    combined::DevelopmentDimension(c, 10, runRight, runBottom);

    // The run: its near end an ellipse 0.35 d wide and 1.06 d high, the far
    // end the parallel arc L further on, the bottom of the run at y = 150.
    constexpr int base = 150;
    const int rx = Px(0.35 * t.d * k / 2);
    const int ry = Px(1.06 * t.d * k / 2);
    const int cy = base - ry;
    const int nearX = 400 - Px(t.len * k / 2);
    const int farX = nearX + Px(t.len * k);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clMedGray;
    c.Ellipse(farX - rx, cy - ry, farX + rx, cy + ry);
    c.FillRect(nearX, cy - ry + 1, farX, cy + ry);
    Line(c, nearX, cy - ry, farX, cy - ry);
    Line(c, nearX, cy + ry - 1, farX, cy + ry - 1);
    c.Brush.color = colors::clSilver;
    c.Ellipse(nearX - rx, cy - ry, nearX + rx, cy + ry);

    // The branch box, A along the run, receding by B / 4 at 45 degrees.
    const int depth = Px(t.b / 4 * k * std::cos(kPi / 4));
    combined::ObliqueBox(c, 400 - Px(t.a * k / 2), cy - ry, Px(t.a * k), Px(t.h * k), depth, depth, true);
    c.Brush.style = BrushStyle::Solid;
    return runBottom;
}

} // namespace

void DrawTeeRectRound(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    f.Edt5.visible = true; // the run length; its caption stays hidden
    f.Edt5.enabled = true;
    const combined::Sides sides = combined::BeginRectRoundPanel(u, 1);

    TeeSizes t{};
    t.a = sides.a;
    t.b = sides.b;
    t.d = static_cast<double>(SlotLength(u, f.EdtNn, store::RoundToInt(t.a)));
    t.h = static_cast<double>(SlotLength(u, f.EdtL, 50));
    t.len = static_cast<double>(SlotLength(u, f.Edt5, store::RoundToInt(t.a + 100)));
    f.EdtD2.SetText(NumText(t.b));

    combined::RequireSide(t.a, "A");
    combined::RequireSide(t.b, "B");
    RequireDiameter(t.d, "d");
    combined::RequireLength(t.h, "H", true);
    combined::RequireLength(t.len, "L");

    // The angle the side B spans on the run; the sine is taken in single
    // precision.
    double phi = 180;
    if (t.d != t.a) {
        RequireInput(t.b <= 2 * t.d, "Сторона B должна быть не больше двух диаметров d");
        const float sine = static_cast<float>((t.b / 2) / t.d);
        phi = 4 * std::asin(static_cast<double>(sine)) * 180 / kPi;
    }
    t.s = combined::SaddleHeight(phi, t.d);

    const double seamB = ctx.SeamB;
    t.k = 150 / (t.a + t.b + t.d);
    t.w = store::RoundHalfEven(2 * (t.a + t.b) + seamB);
    const int runBottom = DrawTeeRectRoundSketch(u.canvas, t, seamB);

    ctx.AreaS = 2 * (t.a + t.b) / 1000 * t.h / 1000 + t.d * kPi / 1000 * t.len / 1000 - t.a / 1000 * t.b / 1000;
    ctx.AreaExtra = seamB / 1000 * (t.len + t.h) / 1000 + t.d * kPi / 2 / 1000 * phi / 180 * 2 * seamB / 1000;
    combined::SheetResults(u, true);
    ctx.QtyFactor = 1.0;

    FinishPart(u, NumText(t.a) + "*" + NumText(t.b) + "*d" + IntText(t.d) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(Px(t.w * t.k / 2), Px((t.h + t.s) * t.k) + 12,
                          NumText(t.w) + " x " + IntText(t.h + t.s + seamB) + "*");
                   l.Text(15, runBottom + 5, IntText(t.d * kPi) + " x " + IntText(t.len) + "*");
               });
    OutlinePen(u.canvas);
}

} // namespace calc
