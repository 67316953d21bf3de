// Round tap (node 5): a short pipe of diameter d with a saddle cut at its
// foot, set into a duct of diameter d2 (not smaller than d). The blank is the
// girth of the pipe by its collar, the saddle depth and its straight length.
#include <cmath>
#include <vector>

#include "calc/frame.h"
#include "calc/round/tap_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// The development: the blank (10, 10) k*o wide and `high` pixels high, its
// girth dimension below it.
void DrawTapBlank(Canvas& c, int wide, int high) {
    OutlinePen(c);
    c.Rectangle(10, 10, 10 + wide, 10 + high);
    HorizontalDimension(c, 9, 10 + wide, 10 + high, 10 + high + 25, 10 + high + 18);
}

// Points of a saddle edge at the foot of the pipe from x1 to x2: the base
// line y at both ends, raised by `rise` at the middle.
std::vector<QPoint> SaddleEdge(int x1, int x2, int y, double rise, double lift) {
    std::vector<QPoint> pts;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double u = -1 + 2.0 * i / kSteps;
        const double x = x1 + (x2 - x1) * (u + 1) / 2;
        const double yy = y - rise * (1 - u * u) - lift * std::sqrt(1 - u * u);
        pts.emplace_back(Px(x), Px(yy));
    }
    return pts;
}

// The pipe standing on the duct (base line y 155) around x 400, seen a little
// from above: its body in silver, its opening as a grey ellipse on top, the
// saddle at its foot (the front edge emphasised, the back edge thin).
void DrawTapView(Canvas& c, double k, double d, double height, double sag) {
    const double w = 1.06 * k * d;
    const int x1 = Px(400 - w / 2);
    const int x2 = Px(400 + w / 2);
    const int top = Px(155 - height);
    const double lift = 0.35 * k * d;   // the drawn height of a circle of the pipe
    const double rise = 0.35 * k * sag; // how far the saddle climbs at the middle

    ThinPen(c);
    Line(c, x1 - 25, 155, x2 + 25, 155); // the duct the tap stands on

    std::vector<QPoint> body = {{x1, top}, {x2, top}};
    const std::vector<QPoint> foot = SaddleEdge(x1, x2, 155, rise, 0);
    body.insert(body.end(), foot.rbegin(), foot.rend());
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clSilver;
    c.Polygon(body);
    c.Brush.color = colors::clGray;
    c.Ellipse(x1, Px(top - lift / 2), x2, Px(top + lift / 2));
    ThinPen(c);
    c.Polyline(SaddleEdge(x1, x2, 155, rise, lift / 2));
    OutlinePen(c, 3);
    c.Polyline(foot);
    OutlinePen(c);
}

} // namespace

void DrawRoundTap(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    f.EdtNn.visible = true;
    f.EdtD2.visible = true;
    f.LblL.visible = true;
    f.LblD2.visible = true;
    f.LblD.caption = "dmax";
    f.LblD2.caption = "dmin";

    const double d = ctx.SizeD;
    RequireInput(d > 0, "Диаметр dmax должен быть больше 0");
    const double k = 210 / (kPi * d);
    ClearSketch(u);

    const double d2 = round::SecondDiameter(u);
    RequireInput(d2 >= d, "Диаметр воздуховода dmin должен быть не меньше диаметра врезки dmax");
    ctx.SizeD2 = d2;

    double g = 0;
    double nn = 0;
    if (!ctx.LengthsEdited) {
        g = round::CollarAllowance(d, d2);
        SetStdLengths(u.ctx);
        nn = ctx.LenNn;
    } else {
        // The slot shows the collar and the length together; once edited the
        // collar is inside the number.
        nn = store::StrToFloat(f.EdtNn.text);
        RequireInput(nn >= 0, "Длина врезки должна быть не меньше 0");
        ctx.LenNn = nn;
    }
    f.EdtD2.SetText(NumText(d2));

    const double alpha = round::CoverageAngle(d2, d);
    c.Font.height = 14;
    c.SetBrushColor(u.windowColour);
    OutlinePen(c);
    const double sag = round::SaddleDepth(d2, alpha);
    f.EdtNn.SetText(NumText(g + nn));

    const double o = store::RoundHalfEven(kPi * d + ctx.SeamB);
    const double height = g + sag + nn;
    DrawTapBlank(c, Px(k * o), Px(k * height));
    DrawTapView(c, k, d, k * height, sag);
    f.LblL.caption = "L=";

    ctx.AreaS = kPi * d * height / 1e6;
    ctx.AreaExtra = (g + nn) * ctx.SeamB / 1e6;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.QtyFactor = 1.0;

    FinishPart(u, " d" + NumText(d) + "*d" + NumText(d2) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(Px(k * o / 2), Px(k * height) + 12, IntText(o) + " x " + IntText(height) + "*");
               });
    c.Pen.color = colors::clMedGray;
    f.EdtL.SetText(NumText(g + nn));
    ctx.BlankLength = g + nn;
}

} // namespace calc
