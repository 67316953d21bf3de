// Rectangular elbow (node 44): a bend through the angle of CmbAngle with a
// sharp inner corner and an outer (heel) radius of A, with a straight leg hn
// before the bend and hv after it. It is made of two cheeks (a sector of
// radius A with both legs), a throat strip of hn + hv and a heel strip of
// hn + hv plus the heel arc, both strips B wide.
#include <cmath>

#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

double Radians(double degrees) { return degrees * kPi / 180; }

// The rounded intermediate lengths of the bend, in millimetres: the heel
// point where the bend ends (m up, A - o across from the inlet's heel side)
// and the run of the upper leg (s across, c up).
struct Bend {
    double m, o, c, s;
};

Bend BendOf(double a, double hv, double alpha) {
    const double sine = std::sin(Radians(alpha)), cosine = std::cos(Radians(alpha));
    return {store::RoundHalfEven(a * sine), store::RoundHalfEven(a * cosine),
            store::RoundHalfEven(hv * cosine), store::RoundHalfEven(hv * sine)};
}

// One cheek outline at scale k with its top left reference at (x0, y0): the
// heel arc about the throat corner (x0 + A k, y0 + A k), the lower leg hn
// below it, the upper leg hv along the outgoing direction.
struct Cheek {
    QPoint heelStart, heelEnd, throat; // arc start (end of the bend), arc end, throat corner
    QPoint lowHeel, lowThroat;         // the open end of the lower leg
    QPoint upHeel, upThroat;           // the open end of the upper leg
    QPoint boxTopLeft, boxBottomRight; // box of the arc's circle

    Cheek(int x0, int y0, double a, double hn, const Bend& b, double k) {
        const auto px = [&](double mm) { return x0 + Px(mm * k); };
        const auto py = [&](double mm) { return y0 + Px(mm * k); };
        heelStart = {px(a - b.o), py(a - b.m)};
        heelEnd = {x0, py(a)};
        throat = {px(a), py(a)};
        lowHeel = {x0, py(a + hn)};
        lowThroat = {px(a), py(a + hn)};
        upHeel = {px(a - b.o + b.s), py(a - b.m - b.c)};
        upThroat = {px(a + b.s), py(a - b.c)};
        const int r = Px(a * k);
        boxTopLeft = {throat.x() - r, throat.y() - r};
        boxBottomRight = {throat.x() + r + 1, throat.y() + r + 1};
    }

    // The heel arc, counter-clockwise from the end of the bend to the inlet's
    // heel side. No arc when both ends fall on one pixel (an angle of 0 would
    // otherwise draw the whole circle).
    void Arc(Canvas& c) const {
        if (heelStart == heelEnd) return;
        c.Arc(boxTopLeft.x(), boxTopLeft.y(), boxBottomRight.x(), boxBottomRight.y(), heelStart.x(),
              heelStart.y(), heelEnd.x(), heelEnd.y());
    }
    void LowerLeg(Canvas& c) const { c.Polyline({heelEnd, lowHeel, lowThroat, throat}); }
    void UpperLeg(Canvas& c) const { c.Polyline({heelStart, upHeel, upThroat, throat}); }
    void Outline(Canvas& c) const {
        Arc(c);
        LowerLeg(c);
        UpperLeg(c);
    }
};

// The elbow in side view at (300, 55) with its far face offset by the half
// depth, hidden edges dotted by the angle; the cheek developed at (10, 10)
// with the heel strip below it; the width dimensions under both lower legs.
void DrawRectElbowSketch(PartRun& u, double a, double b, double hn, double heelLen, double alpha,
                         const Bend& bend, double k) {
    Canvas& c = u.canvas;
    // The far face recedes up and to the right by half the depth B.
    const double h = store::RoundHalfEven(b / 2 * std::sin(Radians(45)));
    const double v = store::RoundHalfEven(b / 2 * std::cos(Radians(5)));

    const Cheek near(300, 55, a, hn, bend, k);
    const Cheek far(300 + Px(v * k), 55 - Px(h * k), a, hn, bend, k);

    OutlinePen(c);
    // The far face first, so that the near one is drawn over it.
    const auto hiddenWhen = [&](bool hidden) {
        if (hidden) DottedPen(c);
        else OutlinePen(c);
    };
    hiddenWhen(alpha > 45);
    c.Polyline({near.throat, far.throat, far.upThroat});
    hiddenWhen(alpha <= 55);
    far.Arc(c);
    hiddenWhen(true);
    far.LowerLeg(c);
    OutlinePen(c);
    c.Polyline({far.heelStart, far.upHeel, far.upThroat});
    for (const auto& [p, q] : {std::pair{near.heelEnd, far.heelEnd}, std::pair{near.heelStart, far.heelStart},
                               std::pair{near.upHeel, far.upHeel}, std::pair{near.upThroat, far.upThroat},
                               std::pair{near.lowThroat, far.lowThroat}})
        c.Polyline({p, q});
    near.Outline(c);

    // Development: the cheek and, below it, the heel strip.
    const Cheek cheek(10, 10, a, hn, bend, k);
    cheek.Outline(c);
    c.Rectangle(10, 50 + Px((a + hn) * k), 10 + Px(heelLen * k), 50 + Px((a + b + hn) * k));

    // Width dimensions: the section under the side view, the cheek's width
    // (its bounding box) under the development.
    const int legEnd = Px((a + hn) * k);
    HorizontalDimension(c, near.lowHeel.x(), near.lowThroat.x(), 55 + legEnd + 2, 80 + legEnd, 75 + legEnd);
    HorizontalDimension(c, 10, 10 + Px((a + bend.s) * k), 10 + legEnd + 2, 35 + legEnd, 30 + legEnd);
}

} // namespace

void DrawRectElbow(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "A";
    f.CmbAngle.enabled = true;
    ShowSlot(f.EdtNn, f.LblNn, "hn");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.EdtNv, f.LblNv, "hv");
    f.LblD.caption = "A";
    f.LblL.caption = "L";
    f.EdtL.enabled = false; // shows the lower leg; not an input of the elbow

    // The legs are half the standard length for A unless the user typed them.
    SetStdLengths(u.ctx);
    double hn = ctx.LenNn;
    double hv = ctx.LenNv;
    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    if (ctx.LengthsEdited) {
        // Each leg goes into the context as it is read: when hn is not a
        // number, the run stops with hv already taken.
        hv = store::StrToFloat(f.EdtNv.text);
        ctx.LenNv = hv;
        hn = store::StrToFloat(f.EdtNn.text);
        ctx.LenNn = hn;
    }
    rect::RequireSides(a, b);
    rect::RequireLength(hn, "Длина hn");
    rect::RequireLength(hv, "Длина hv");

    f.EdtL.SetText(NumText(hn));
    f.EdtD2.SetText(NumText(b));
    f.EdtNn.SetText(NumText(hn));
    f.EdtNv.SetText(NumText(hv));

    const double k = 150 / (a + b + hn + hv);

    ClearSketch(u);
    // The angle is whole degrees where its sine and cosine are taken.
    const double alpha = static_cast<double>(store::StrToInt(f.CmbAngle.text));
    RequireInput(alpha >= 0, "Угол не может быть отрицательным");
    const Bend bend = BendOf(a, hv, alpha);
    // The heel strip: both legs and the heel arc.
    const double heelLen = hn + hv + kPi * a * alpha / 180;
    DrawRectElbowSketch(u, a, b, hn, heelLen, alpha, bend, k);

    const double angle = store::StrToFloat(f.CmbAngle.text);
    // The formula of the surface, not the sum of the pieces: the legs count
    // four times the girth.
    ctx.AreaS = 4 * (a + b) / 1000 * (hn + hv) / 1000 + (hn + hv) / 1000 * b / 1000 +
                b / 1000 * kPi * a / 1000 * angle / 180 + (a / 1000) * (a / 1000) * kPi / 180 * angle * 2;
    ctx.AreaExtra = ctx.SeamA / 1000.0 * ((hn + hv) / 1000 + kPi * a / 1000 * angle / 180) * 2;
    const double sheet = ctx.AreaS + ctx.AreaExtra;
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * sheet, 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (sheet * kSteelKgPerM2mm), 0.001);
    ctx.QtyFactor = 1.2;

    FinishPart(u,
               NumText(a) + "*" + NumText(b) + "*" + f.CmbAngle.text + "гр.ш1 " + NumText(hn) + "ш2 " +
                   NumText(hv) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   const int legEnd = Px((a + hn) * k);
                   const int stripEnd = Px((a + b + hn) * k);
                   // The cheek's bounding box.
                   l.Text(12, legEnd + 13,
                          NumText(a + bend.s) + " x " + NumText(bend.c + bend.m + hn));
                   l.Text(301, legEnd + 58, f.EdtD.text + "x" + f.EdtD2.text);
                   l.Text(12, stripEnd + 73, NumText(hn + hv) + "x" + f.EdtD2.text + "*");
                   l.Text(12, stripEnd + 50,
                          IntText(heelLen) + "x" + f.EdtD2.text + "*");
               });
}

} // namespace calc
