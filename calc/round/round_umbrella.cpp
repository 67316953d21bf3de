// Round umbrella (node 11): a rain cap for a round duct of diameter d. The cap
// is developed as a disc with a sector cut out; with it go a pipe stub of
// height Np, a collar band and support strips. The sketch is a fixed schematic
// with computed labels; the item is priced through its composition, so the
// consumption is computed but not shown.
#include <cmath>
#include <vector>

#include <QPoint>

#include "calc/frame.h"
#include "calc/round/rules.h"
#include "calc/round/slot_checks.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

constexpr double kAngle20 = round::kCapSlope;

// Support strip length beyond the height: 40·sin 20° + 7 + 40.
double StripAllowance() { return 40 * std::sin(kAngle20) + 7 + 40; }

// The cap development: a circle with dash-dot centre lines, the cut-out
// sector between the radii to (15, 38) and (38, 15) hatched grey, and the
// leader from it to the shelf of its label.
void DrawCapDevelopment(Canvas& c) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Ellipse(10, 10, 110, 110);
    std::vector<QPoint> sector{{60, 60}, {15, 38}};
    const double from = std::atan2(38.0 - 60, 15.0 - 60), to = std::atan2(15.0 - 60, 38.0 - 60);
    constexpr int kSteps = 8;
    for (int i = 1; i < kSteps; ++i) {
        const double a = from + (to - from) * i / kSteps;
        sector.emplace_back(Px(60 + 50 * std::cos(a)), Px(60 + 50 * std::sin(a)));
    }
    sector.emplace_back(38, 15);
    ThinPen(c);
    c.Brush.color = colors::clGray;
    c.Brush.style = BrushStyle::BDiagonal;
    c.Polygon(sector);
    c.Brush.style = BrushStyle::Clear;
    AxisPen(c);
    Line(c, 5, 60, 115, 60);
    Line(c, 60, 5, 60, 115);
    ThinPen(c);
    Line(c, 15, 82, 105, 38);
    Line(c, 105, 38, 155, 38);
    OutlinePen(c);
}

// A flat blank with its length dimension below it at yLine.
void DrawStrip(Canvas& c, int x1, int y1, int x2, int y2, int yLine) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(x1, y1, x2, y2);
    HorizontalDimension(c, x1, x2 - 1, y2, yLine + 5, yLine);
}

// The umbrella on its duct seen from the side, with the height dimension.
void DrawSideView(Canvas& c) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Rectangle(400, 70, 450, 110); // the pipe stub
    c.RoundRect(397, 88, 453, 92, 4, 4); // the collar band
    c.Polyline({{390, 50}, {425, 35}, {460, 50}}); // the cap
    Line(c, 403, 70, 403, 50); // the legs
    Line(c, 447, 70, 447, 50);
    OutlinePen(c, 4);
    Line(c, 425, 68, 425, 52); // the central post
    OutlinePen(c);
    VerticalDimension(c, 50, 90, 462, 485, 480);
}

} // namespace

void DrawRoundUmbrella(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "B";
    f.EdtL.enabled = true;
    f.EdtNn.visible = true;
    f.EdtNn.enabled = true;
    f.EdtNv.visible = true;
    f.EdtNv.enabled = true;
    f.LblNv.visible = true;
    f.LblNn.visible = true;
    f.LblNv.caption = "Nv";
    f.LblNn.caption = "Np";
    f.LblL.caption = "L";

    const double d = ctx.SizeD;
    RequireInput(d > 0, "Диаметр d должен быть больше 0");
    if (ctx.LengthsEdited) {
        round::RequireSlot(f.EdtL, [](double v) { return v > 0; }, "Высота L должна быть больше 0");
        round::RequireSlot(f.EdtNn, [](double v) { return v >= 0; }, "Высота Np должна быть не меньше 0");
        round::RequireSlot(f.EdtNv, [](double v) { return v >= 0; }, "Длина Nv должна быть не меньше 0");
    }

    SetStdLengths(u.ctx);
    OutlinePen(c);
    c.Font.color = colors::clSilver;
    ClearSketch(u);
    if (!ctx.LengthsEdited) {
        f.EdtL.SetText(IntText(ctx.LenNn + 250));
        f.EdtNn.SetText(NumText(ctx.LenStd));
        f.EdtNv.SetText(NumText(ctx.LenNn));
    }
    const double Np = store::StrToFloat(f.EdtNn.text);
    ctx.LenStd = Np;
    const double Nv = store::StrToFloat(f.EdtNv.text);
    ctx.LenNn = Nv;

    // The schematic, its labels in the font the canvas holds.
    DrawCapDevelopment(c);
    const double L = static_cast<double>(store::StrToInt(f.EdtL.text));
    DrawStrip(c, 120, 70, 220, 80, 100); // a support strip
    Labels(u).Text(150, 85, IntText(L - Nv + 32 + StripAllowance()));
    DrawStrip(c, 10, 140, 200, 150, 170); // the collar band
    Labels(u).Text(100, 153, IntText(kPi * d) + " x 25");
    DrawStrip(c, 10, 190, 250, 220, 240); // the pipe stub
    Labels(u).Text(100, 223, IntText(kPi * d + 10) + " x " + NumText(Np));
    DrawSideView(c);
    Labels(u).Text(473, 75, f.EdtL.text);

    const double Rc = round::UmbrellaCapRadius(d);
    Labels(u).Text(110, 23, "d " + IntText(2 * Rc));

    ctx.AreaS = kPi * ((Rc / 1000) * (Rc / 1000)) + kPi * Np * d / 1e6;
    ctx.AreaExtra = ctx.SeamB * Np / 1e6;
    ctx.QtyFactor = 1.0;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (ctx.AreaS + ctx.AreaExtra), 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (ctx.AreaS + ctx.AreaExtra) * kSteelKgPerM2mm, 0.001);

    FinishPart(u, DiameterSpec(u), nullptr);
    c.Font.height = 14; // this part leaves the title height
    ctx.BlankLength = Rc + Np;
}

} // namespace calc
