// Rectangular silencer (node 48): an outer casing of A2 x B2 and length L
// with end panels, and a collar of the duct size A x B and length i at each
// end. The sheet consumption counts the two collars; the casing with its
// insulation is priced through the composition of its product.
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// A grey band cross-hatched diagonally: the insulation of the casing.
void InsulationBand(Canvas& c, int x1, int y1, int x2, int y2) {
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clGray;
    c.Rectangle(x1, y1, x2, y2);
    c.Brush.color = colors::clSilver;
    c.Brush.style = BrushStyle::DiagCross;
    c.Rectangle(x1, y1, x2, y2);
    c.Brush.style = BrushStyle::Clear;
}

// The fixed picture, not to scale: the side view with the insulated casing,
// the casing development with the dotted mesh of its insulation pins, the
// collar development, and a frame round the whole surface.
void DrawRectSilencerSketch(Unit1& u) {
    Canvas& c = u.canvas;
    c.Font.color = colors::clSilver;
    c.Font.height = 14;

    OutlinePen(c);
    c.Rectangle(10, 20, 150, 40);
    InsulationBand(c, 30, 10, 130, 20);
    InsulationBand(c, 30, 40, 130, 50);
    HorizontalDimension(c, 10, 149, 50, 73, 67);
    VerticalDimension(c, 20, 39, 150, 163, 158);

    Title(u, 50, 75);
    OutlinePen(c);
    c.Rectangle(10, 90, 150, 170);
    DottedPen(c);
    for (int j = 1; j <= 7; ++j) {
        Line(c, 7, 90 + 10 * j, 157, 90 + 10 * j);
        Line(c, 7 + 10 * j, 90, 7 + 10 * j, 170);
        Line(c, 77 + 10 * j, 90, 77 + 10 * j, 170);
    }
    OutlinePen(c);
    c.Rectangle(10, 200, 150, 220);
    HorizontalDimension(c, 10, 149, 170, 192, 187);
    HorizontalDimension(c, 10, 149, 220, 241, 236);

    c.SetBrushColor(colors::clMedGray);
    c.FrameRect(1, 1, 509, 248);
}
} // namespace

void DrawRectSilencer(Unit1& u) {
    CalcContext& ctx = u.ctx;
    ui::FormControls& f = u.form;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 2;
    ctx.NormaMode = "Chtmgl";

    ShowSlot(f.EdtL, f.LblL, "L");
    ShowSlot(f.Edt5, f.Lbl5, "i");
    ShowSlot(f.EdtNn, f.LblNn, "A2");
    ShowSlot(f.EdtNv, f.LblNv, "B2");
    f.LblD.visible = true;
    f.LblD.caption = "A";
    ShowSlot(f.EdtD2, f.LblD2, "B");

    BeginSketch(u);
    DrawRectSilencerSketch(u);

    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    rect::RequireSides(a, b);
    // The collar length i is half the standard length for A.
    u.SetStdLengths();
    double i = ctx.LenNn;
    double len = 900;
    double a2 = a + 100;
    double b2 = b + 100;
    if (ctx.LengthsEdited) {
        i = store::StrToFloat(f.Edt5.text);
        ctx.LenNn = i;
        len = store::StrToFloat(f.EdtL.text);
        a2 = store::StrToFloat(f.EdtNn.text);
        b2 = store::StrToFloat(f.EdtNv.text);
    }
    f.EdtL.SetText(NumText(len));
    f.EdtD2.SetText(NumText(b));
    f.Edt5.SetText(NumText(i));
    f.EdtNn.SetText(NumText(a2));
    f.EdtNv.SetText(NumText(b2));

    ctx.QtyFactor = 1.2;
    // Casing, two collars, two end panels less their openings.
    ctx.AreaS = (a2 + b2) * 2 / 1000 * len / 1000 + (a + b) * 2 / 1000 * i / 1000 * 2 +
                a2 / 1000 * b2 / 1000 * 2 - a / 1000 * b / 1000 * 2;
    // The developed girth of a collar.
    const double sB = ctx.SeamB;
    const double w = 2 * store::RoundHalfEven(a + b + sB);
    ctx.BlankWidth = w;
    // Two collar blanks of W x (i + SeamB).
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (w / 1000 * (sB + i) / 1000 * 2 * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (w / 1000 * (i + sB) / 1000 * 2), 0.001);

    FinishPart(u, NumText(a) + "*" + NumText(b) + " L" + NumText(len) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(70, 222, NumText(w) + " X " + NumText(sB + i) + "(2дет)");
                   l.Text(70, 175, NumText(w) + " X " + NumText(len));
                   l.Text(70, 52, f.EdtL.text + "*");
                   l.Text(157, 25, f.EdtD.text + "x" + f.EdtD2.text);
               });
}

} // namespace calc
