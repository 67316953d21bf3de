// Rectangular offset (node 47): the duct runs straight for i, crosses over by
// the shift H along an inclined middle part and runs straight for i again; L
// is the overall length. The inclined walls follow from the triangle of the
// shift and the run between the straight ends. Made of two cheeks and two
// wrapper strips ("(2дет)").
#include <cmath>
#include <vector>

#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// The inclined part: m the long inclined wall, o the short one.
struct Crossing {
    double m, o;
};

// Solves the triangle of the shift H and the run L - 2 i: the inclined part
// leaves the straight end at theta = phi1 + phi2 to the duct's axis.
Crossing CrossingOf(double a, double h, double len, double i) {
    const double phi1 = std::atan((h - a) / (len - 2 * i)) * 180 / kPi;
    const double g = std::sqrt((h - a) * (h - a) + (len - 2 * i) * (len - 2 * i));
    const double s = std::sqrt(g * g - a * a);
    const double phi2 = std::atan(a / s) * 180 / kPi;
    const double theta = 90 - (90 - (phi1 + phi2));
    const double m = h / std::sin(theta * kPi / 180);
    return {m, m - s};
}

// The inputs the triangle cannot take: a side of 0, no shift, a negative
// straight end, straight ends that leave no run between them (L = 2 i divides
// by zero), and a run and shift too short for the duct to cross over
// (the root of a negative number).
void RequireOffsetInputs(double a, double b, double h, double len, double i) {
    rect::RequireSides(a, b);
    RequireInput(h > 0, "Смещение H должно быть больше 0");
    rect::RequireLength(i, "Длина прямого участка i");
    RequireInput(len > 2 * i, "Длина L должна быть больше двух прямых участков i (2·i)");
    const double rise = h - a;
    const double run = len - 2 * i;
    RequireInput(rise * rise + run * run > a * a,
                 "Смещение H и длина L малы для стороны A: (H − A)² + (L − 2·i)² должно быть больше A²");
}

// The near side of the offset at scale k with the lower corner of its inlet at
// (x0, y0): the inlet end, the outlet end H higher and L further, the upper
// and lower walls with their bends.
struct Side {
    QPoint inletTop, inletBottom, outletTop, outletBottom;
    QPoint upperBend1, upperBend2; // where the upper wall starts and stops climbing
    QPoint lowerBend1, lowerBend2; // the same on the lower wall

    Side(int x0, int y0, double a, double h, double len, double i, double o, double k) {
        const int yTop = y0 - Px(a * k);
        const int yOut = yTop - Px(h * k);
        const int xOut = x0 + Px(len * k);
        inletTop = {x0, yTop};
        inletBottom = {x0, y0};
        outletTop = {xOut, yOut};
        outletBottom = {xOut, yOut + Px(a * k)};
        upperBend1 = {x0 + Px(i * k), yTop};
        upperBend2 = {x0 + Px((len - i) * k - o * k), yOut};
        lowerBend1 = {x0 + Px((i + o) * k), y0};
        lowerBend2 = {x0 + Px((len - i) * k), outletBottom.y()};
    }
    std::vector<QPoint> UpperWall() const { return {inletTop, upperBend1, upperBend2, outletTop}; }
    std::vector<QPoint> LowerWall() const { return {inletBottom, lowerBend1, lowerBend2, outletBottom}; }
    std::vector<QPoint> Outline() const {
        return {inletBottom, lowerBend1, lowerBend2, outletBottom, outletTop, upperBend2, upperBend1, inletTop};
    }
    void Draw(Canvas& c) const {
        Line(c, inletTop.x(), inletTop.y(), inletBottom.x(), inletBottom.y());
        Line(c, outletTop.x(), outletTop.y(), outletBottom.x(), outletBottom.y());
        c.Polyline(UpperWall());
        c.Polyline(LowerWall());
    }
};

QPoint Shifted(const QPoint& p, const QPoint& by) { return p + by; }

// The pictorial view at (275, 170): the near side filled medium grey, the top
// surfaces (the upper wall receding to the far side, up and to the left by
// half the depth B at 45 degrees) filled silver. The faces are filled as the
// polygons they are, so that a face thinner than a pixel cannot let the fill
// out onto the surface.
void DrawPictorial(Canvas& c, const Side& near, double b, double k) {
    const QPoint back(-Px(b / 2 * k * std::cos(45 * kPi / 180)), -Px(b / 2 * k * std::sin(45 * kPi / 180)));
    const std::vector<QPoint> upper = near.UpperWall();

    OutlinePen(c);
    c.SetBrushColor(colors::clSilver);
    for (size_t j = 0; j + 1 < upper.size(); ++j)
        c.Polygon({upper[j], upper[j + 1], Shifted(upper[j + 1], back), Shifted(upper[j], back)});
    // The inlet's far edge.
    Line(c, near.inletBottom.x() + back.x(), near.inletBottom.y() + back.y(), near.inletTop.x() + back.x(),
         near.inletTop.y() + back.y());
    Line(c, near.inletBottom.x(), near.inletBottom.y(), near.inletBottom.x() + back.x(),
         near.inletBottom.y() + back.y());
    c.SetBrushColor(colors::clMedGray);
    c.Polygon(near.Outline());
    near.Draw(c);
}

// Dimensions of the pictorial view, in grey: L above the view, H at the right
// of the outlet.
void DrawPictorialDimensions(Canvas& c, const Side& near, double a, double k) {
    ThinPen(c);
    c.Pen.color = colors::clGray;
    const int top = near.outletTop.y() - Px(a / 2 * k);
    Line(c, near.inletTop.x(), near.inletTop.y() - 2, near.inletTop.x(), top - 25);
    Line(c, near.outletTop.x(), near.outletTop.y() - 2, near.outletTop.x(), top - 25);
    Line(c, near.inletTop.x(), top - 20, near.outletTop.x(), top - 20);
    const int x1 = near.outletTop.x();
    Line(c, x1 + 26, near.outletTop.y(), x1 + 36, near.outletTop.y());
    Line(c, x1 + 26, near.inletTop.y(), x1 + 36, near.inletTop.y());
    Line(c, x1 + 30, near.outletTop.y(), x1 + 30, near.inletTop.y());
    OutlinePen(c);
}

} // namespace

void DrawRectOffset(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 2;
    ctx.NormaMode = "A";

    ShowSlot(f.EdtL, f.LblL, "L");
    ShowSlot(f.EdtNn, f.LblNn, "H");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.EdtNv, f.LblNv, "i");
    f.LblD.caption = "A";

    ClearSketch(u);
    const double a = ctx.SizeD;
    int64_t h = store::RoundToInt(a + 100);
    int64_t len = store::RoundToInt(2 * a + 200);
    const double b = rect::SideB(u);
    int64_t i = 100;
    if (ctx.LengthsEdited) {
        i = store::StrToInt(f.EdtNv.text);
        h = store::StrToInt(f.EdtNn.text);
        len = store::StrToInt(f.EdtL.text);
    }
    f.EdtNv.SetText(std::to_string(i));
    f.EdtNn.SetText(std::to_string(h));
    f.EdtL.SetText(std::to_string(len));
    f.EdtD2.SetText(NumText(b));

    const double hd = static_cast<double>(h), ld = static_cast<double>(len), id = static_cast<double>(i);
    RequireOffsetInputs(a, b, hd, ld, id);
    const double k = hd + 2 * a > ld ? 150 / (hd + 2 * a) : 150 / ld;
    const Crossing x = CrossingOf(a, hd, ld, id);
    // The wrapper strip runs along both straight ends and both inclined walls.
    const double strip = 2 * id + x.o + x.m;

    // The picture and its labels come before the results.
    const Side near(275, 170, a, hd, ld, id, x.o, k);
    DrawPictorial(c, near, b, k);
    DrawPictorialDimensions(c, near, a, k);

    // Development: the cheek at (10, 150) with the straight end i dimensioned
    // above it, the wrapper strip below it.
    const Side cheek(10, 150, a, hd, ld, id, x.o, k);
    OutlinePen(c);
    cheek.Draw(c);
    const int yTop = 150 - Px(a * k);
    ThinPen(c);
    Line(c, 10, yTop, 10, yTop - 35);
    Line(c, 10 + Px(id * k), yTop, 10 + Px(id * k), yTop - 35);
    Line(c, 10, yTop - 30, 10 + Px(id * k), yTop - 30);
    OutlinePen(c);
    c.SetBrushColor(u.windowColour);
    c.Rectangle(10, 160, 10 + Px(strip * k), 160 + Px(b * k));
    HorizontalDimension(c, 10, 10 + Px(strip * k), 160 + Px(b * k), 185 + Px(b * k), 180 + Px(b * k));

    {
        Labels l(u);
        l.Height(12);
        l.Text(10 + Px(strip * k / 3), 161 + Px(b * k),
               IntText(strip) + "x" + NumText(b + 2 * ctx.SeamB) + "(2дет)");
        l.Text(12, 100 - Px(a * k), std::to_string(i));
        l.Text(275 + Px(ld / 3 * k), near.outletTop.y() - Px(a / 2 * k) - 35, std::to_string(len));
        l.Vertical(285 + Px(ld * k), 170 - Px(k * hd / 3), std::to_string(h));
        l.Vertical(near.outletTop.x() + 10, 165 - Px(hd * k), IntText(a));
    }
    RestoreCanvas(u);

    ctx.QtyFactor = 1.0;
    ctx.AreaS = (a + b) / 1000 * 2 * strip / 1000;
    ctx.AreaExtra = strip / 1000 * ctx.SeamA / 1000 * 4;
    const double sheet = ctx.AreaS + ctx.AreaExtra;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (sheet * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * sheet, 0.001);

    FinishPart(u,
               NumText(a) + "*" + NumText(b) + " L" + std::to_string(len) + " H" + std::to_string(h) + " t " +
                   f.CmbThickness.text,
               nullptr);
}

} // namespace calc
