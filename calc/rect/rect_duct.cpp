// Rectangular duct (node 36), priced per running metre. It is made of two
// identical pieces, each of developed width A + B plus the joint allowance
// SeamA; a piece is 2500 mm long, or 1250 mm when its blank is wider than
// 1250 mm (the sheet then has to be cut across).
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// Side view with its length and section dimensions, the title and the
// development of one piece with its width dimension. Not to scale.
void DrawRectDuctSketch(PartRun& u) {
    Canvas& c = u.canvas;
    c.Font.color = colors::clSilver;
    c.Font.height = 14;
    OutlinePen(c);
    c.Rectangle(10, 10, 150, 50);
    HorizontalDimension(c, 10, 149, 50, 73, 67);
    VerticalDimension(c, 9, 49, 150, 173, 168);
    Title(u, 50, 90);
    OutlinePen(c);
    c.Rectangle(10, 110, 150, 190);
    HorizontalDimension(c, 10, 149, 190, 210, 206);
}
} // namespace

void DrawRectDuct(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "A";
    ctx.PieceMode = 2;

    f.EdtL.enabled = true;
    f.LblL.caption = "L";
    ShowSlot(f.EdtD2, f.LblD2, "B");
    f.LblD.caption = "A";

    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    rect::RequireSides(a, b);
    f.EdtD2.SetText(NumText(b));

    ClearSketch(u);
    DrawRectDuctSketch(u);

    const double w = store::RoundTo(a + b + ctx.SeamA, 0.001);
    ctx.BlankWidth = w;

    // The piece length: 2500 unless the blank is wider than 1250 (exactly 1250 still fits).
    const double len = ctx.LengthsEdited ? store::StrToFloat(f.EdtL.text) : (w > 1250 ? 1250 : 2500);
    ctx.SheetLen = len;
    f.EdtL.SetText(NumText(len));

    // Per running metre: two blanks of width W, the surface without the allowances.
    ctx.AreaS = store::RoundTo((2 * w - 2 * ctx.SeamA) / 1000, 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (2 * w / 1000 * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * (2 * w / 1000), 0.001);

    ctx.QtyFactor = 1.0;
    FinishPart(u, NumText(a) + " * " + NumText(b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(14);
        l.Text(50, 191, "#" + IntText(w) + " X " + NumText(len) + "(2дет)");
        l.Text(70, 52, "1000*");
        l.Text(165, 25, f.EdtD.text + " X " + f.EdtD2.text);
    });
}

} // namespace calc
