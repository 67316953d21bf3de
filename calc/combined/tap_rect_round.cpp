// Rectangular tap into a round duct (node 31): a rectangular spigot A x B of
// height H whose lower edge is cut to the curve of a round duct of diameter d.
// Across A the tap spans the central angle phi of the duct, which sinks its
// corners by the saddle depth s below the top of the duct; the blank is the
// girth 2 (A + B) + SeamB by H + s + SeamB.
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct TapSizes {
    double a, b, d, h, s;
    double w; // blank width
    double k; // pixels per millimetre
};

// The development at the top left; the tap on the duct centred on x = 400
// with the corners of its front at y = 155.
void DrawTapRectRoundSketch(Canvas& c, const TapSizes& t, double seamB) {
    const double k = t.k;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    const int right = 10 + Px(t.w * k);
    const int bottom = 10 + Px((t.h + t.s + seamB) * k);
    c.Rectangle(10, 10, right, bottom);
    combined::DevelopmentDimension(c, 10, right, bottom);

    // The tap: its front A wide and H + s high, the top face receding by B at
    // 45 degrees with half the vertical offset.
    constexpr int base = 155;
    const int left = 400 - Px(t.a * k / 2);
    const int width = Px(t.a * k);
    const int cos45 = Px(t.b * k * std::cos(kPi / 4));
    const int half = Px(t.b * k * std::sin(kPi / 4) / 2);
    combined::ObliqueBox(c, left, base, width, Px((t.h + t.s) * k), cos45, half, true);

    // The duct: the circle whose top lies s above the corners of the tap; it
    // passes through them. Its part under the tap is the cut edge.
    const int r = Px(t.d * k / 2);
    const int cy = base - Px(t.s * k) + r;
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clSilver;
    c.Ellipse(400 - r, cy - r, 400 + r, cy + r);
    c.Pen.color = colors::DarkGrey;
    c.Arc(400 - r, cy - r, 400 + r, cy + r, left + width, base, left, base);
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
}

} // namespace

void DrawTapRectRound(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    const combined::Sides sides = combined::BeginRectRoundPanel(u, 1);

    TapSizes t{};
    t.a = sides.a;
    t.b = sides.b;
    t.d = static_cast<double>(SlotLength(u, f.EdtNn, store::RoundToInt(t.a)));
    t.h = static_cast<double>(SlotLength(u, f.EdtL, 50));
    f.EdtD2.SetText(NumText(t.b));

    combined::RequireSide(t.a, "A");
    combined::RequireSide(t.b, "B");
    RequireDiameter(t.d, "d");
    combined::RequireLength(t.h, "H", true);

    // The angle the side A spans on the duct.
    double phi = 180;
    if (t.d != t.a) {
        RequireInput(t.a < t.d, "Сторона A должна быть не больше диаметра d");
        phi = 2 * std::atan((t.a / 2) / std::sqrt((t.d / 2) * (t.d / 2) - (t.a / 2) * (t.a / 2))) * 180 / kPi;
    }
    t.s = combined::SaddleHeight(phi, t.d);

    const double seamB = ctx.SeamB;
    t.k = 200 / ((t.a + t.b) * 2);
    t.w = store::RoundHalfEven(2 * (t.a + t.b) + seamB);
    DrawTapRectRoundSketch(u.canvas, t, seamB);

    ctx.AreaS = (t.a + t.b) / 1000 * 2 * (t.h + t.s) / 1000;
    ctx.AreaExtra = seamB / 1000 * (t.h + t.a + t.b) * 2 / 1000;
    combined::SheetResults(u, true);
    ctx.QtyFactor = 1.0;

    FinishPart(u, NumText(t.a) + "*" + NumText(t.b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(14);
        l.Text(Px(t.w * t.k / 2), Px((t.h + t.s) * t.k) + 12,
               NumText(t.w) + " x " + IntText(t.h + t.s + seamB) + "*");
    });
    OutlinePen(u.canvas);
}

} // namespace calc
