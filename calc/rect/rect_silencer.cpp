// Rectangular silencer (node 48): an outer casing of A2 x B2 and length L
// with end panels, and a collar of the duct size A x B and length i at each
// end. The sheet consumption counts the two collars; the casing with its
// insulation is priced through the composition of its product.
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawRectSilencer(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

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

    ClearSketch(u);
    DrawSilencerSketch(u);

    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    rect::RequireSides(a, b);
    // The collar length i is half the standard length for A.
    SetStdLengths(u.ctx);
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
    // Typed sizes the silencer cannot be made of: a negative length, or a
    // casing whose section is less than the duct's (each end panel would be
    // less than its opening, and the surface could fall below 0).
    rect::RequireLength(i, "Длина i");
    rect::RequireLength(len, "Длина L");
    RequireInput(a2 * b2 >= a * b, "Сечение корпуса A2 x B2 должно быть не меньше сечения A x B");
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
