// Combined adapter (node 29): a rectangular box A x B of length L, closed at
// its far end by a plate A x B that carries a round spigot of diameter d and
// length Ld. Its sheet is the four walls, the end plate less the spigot hole,
// and the spigot wall, with the joint allowance on the wall wrap and the plate
// and the seam allowance on the seams.
#include <cmath>

#include "calc/combined/combined_common.h"
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct AdapterSizes {
    double a, b;
    double len, ld, d;
    double k; // pixels per millimetre
};

// The spigot standing on the far end face of the box: an elliptic mouth on the
// face's centre (cx, cy), an equal ellipse ld pixels further right, joined by
// two lines.
void DrawSpigot(Canvas& c, int cx, int cy, int rx, int ry, int ld) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clGray;
    c.Ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
    c.Brush.color = colors::clMedGray;
    c.Polygon({{cx, cy - ry}, {cx + ld, cy - ry}, {cx + ld, cy + ry}, {cx, cy + ry}});
    c.Brush.color = colors::DarkGrey;
    c.Ellipse(cx + ld - rx, cy - ry, cx + ld + rx, cy + ry);
    c.Brush.style = BrushStyle::Clear;
    Line(c, cx, cy - ry, cx + ld, cy - ry);
    Line(c, cx, cy + ry, cx + ld, cy + ry);
}

// The oblique view at the right and the three developments at the left:
// the wall wrap, 50 pixels below it the end plate with the spigot hole, and
// 20 pixels right of the plate the spigot wrap.
void DrawAdapterSketch(Canvas& c, const AdapterSizes& s) {
    const double k = s.k;
    const double cos45 = std::cos(kPi / 4);
    const double sin45 = std::sin(kPi / 4);

    // The view: side face L x A, top and end faces receding by B / 2 at 45 degrees.
    const int faceW = Px(s.len * k);
    const int faceH = Px(s.a * k);
    const int dx = Px(s.b / 2 * k * cos45);
    const int dy = Px(s.b / 2 * k * sin45);
    combined::ObliqueBox(c, 300, 160, faceW, faceH, dx, dy, true);
    DrawSpigot(c, 300 + faceW + Px(s.b / 4 * k * cos45), 160 - Px(s.a * k / 2 + s.b / 4 * k * sin45),
               Px(s.d / 2 * 0.5 * cos45 * k), Px(s.d / 2 * 1.06 * sin45 * k), Px(s.ld * k));

    // Wall wrap.
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    const int wrapRight = 10 + Px(2 * (s.a + s.b) * k);
    const int wrapBottom = 10 + Px(s.len * k);
    c.Rectangle(10, 10, wrapRight, wrapBottom);
    combined::DevelopmentDimension(c, 10, wrapRight, wrapBottom);

    // End plate with the spigot hole at its centre.
    const int plateTop = wrapBottom + 50;
    const int plateRight = 10 + Px(s.a * k);
    const int plateBottom = plateTop + Px(s.b * k);
    c.Rectangle(10, plateTop, plateRight, plateBottom);
    const int hx = 10 + Px(s.a * k / 2);
    const int hy = plateTop + Px(s.b * k / 2);
    const int hr = Px(s.d * k / 2);
    c.Ellipse(hx - hr, hy - hr, hx + hr, hy + hr);
    combined::DevelopmentDimension(c, 10, plateRight, plateBottom);

    // Spigot wrap.
    const int spigotLeft = plateRight + 20;
    const int spigotRight = spigotLeft + Px(s.d * kPi * k);
    const int spigotBottom = plateTop + Px(s.ld * k);
    c.Rectangle(spigotLeft, plateTop, spigotRight, spigotBottom);
    combined::DevelopmentDimension(c, spigotLeft, spigotRight, spigotBottom);
    c.Brush.style = BrushStyle::Solid;
}

} // namespace

void DrawCombAdapter(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    ctx.NormaMode = "A";
    f.EdtL.enabled = true;
    combined::ShowSideSlots(u);
    ShowSlot(f.EdtNn, f.LblNn, "Ld");
    ShowSlot(f.EdtNv, f.LblNv, "d");
    f.LblL.caption = "L";
    ClearSketch(u);

    AdapterSizes s{};
    s.a = ctx.SizeD;
    s.len = static_cast<double>(SlotLength(u, f.EdtL, 100));
    s.ld = static_cast<double>(SlotLength(u, f.EdtNn, 70));
    s.d = static_cast<double>(SlotLength(u, f.EdtNv, 80));
    s.b = rect::SideB(u);
    f.EdtD2.SetText(NumText(s.b));

    combined::RequireSide(s.a, "A");
    combined::RequireSide(s.b, "B");
    RequireDiameter(s.d, "d");
    combined::RequireLength(s.len, "L");
    combined::RequireLength(s.ld, "Ld");

    // The whole wall wrap is 250 pixels wide.
    s.k = 250 / ((s.a + s.b) * 2);
    DrawAdapterSketch(u.canvas, s);

    const double seamA = ctx.SeamA;
    const double seamB = ctx.SeamB;
    {
        Labels l(u);
        l.Height(12);
        l.Text(Px((s.a + s.b) * s.k), Px(s.len * s.k) + 12,
               IntText(2 * (s.a + s.b) + seamB) + " X " + IntText(s.len + seamA / 3 * 2));
        l.Text(15, Px(s.len * s.k) + 63 + Px(s.b * s.k),
               IntText(s.a + seamA / 3) + " X " + IntText(s.b + seamA / 3));
        l.Text(Px((s.a + s.d / 2) * s.k) + 35, Px(s.len * s.k) + 63 + Px(s.ld * s.k),
               IntText(s.d * kPi + seamB) + " X " + IntText(s.ld + seamB));
        l.Vertical(261, 155, NumText(s.a));
        l.Slanted(261, 150 - Px(s.a * s.k), NumText(s.b));
    }

    ctx.QtyFactor = 1.0;
    // Four walls, the end plate less the spigot hole, the spigot wall.
    ctx.AreaS = 2 * (s.a + s.b) / 1000 * s.len / 1000 + s.a / 1000 * s.b / 1000 -
                (s.d / 2 / 1000) * (s.d / 2 / 1000) * kPi + s.d * kPi / 1000 * s.ld / 1000;
    ctx.AreaExtra = seamA / 1000 * (s.a + s.b) / 1000 * 2 + seamB / 1000 * (s.ld + s.len) / 1000;
    combined::SheetResults(u, false);

    FinishPart(u,
               NumText(s.a) + "*" + NumText(s.b) + " - d" + IntText(s.d) + "(ш" + IntText(s.ld) + ") L" +
                   IntText(s.len) + "  t " + f.CmbThickness.text,
               nullptr);
}

} // namespace calc
