// Rectangular flange (node 37): a frame of four bars round an opening of
// A x B. It has no sheet blank of its own, so its surface, consumption and
// mass are 0; it is priced through the composition of its product. The add
// handler runs it to price the flanges of a duct part, reading SheetLen and
// PieceMode of the part just added, so this routine leaves both alone.
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/routines.h"
#include "store/error.h"

namespace calc {

namespace {
// The flange seen from the front at k pixels per millimetre, the opening's
// top left corner at (50, 10 + 10 k): the outer outline 10 mm beyond the
// opening at the sides and 10 mm above and below, the opening, and the four
// 10 mm bars, each stopping 25 mm short of the outer corners.
void DrawFlangeSketch(Canvas& c, double a, double b, double k) {
    const auto x = [k](double mm) { return 50 + Px(k * mm); };
    const auto y = [k](double mm) { return 10 + Px(k * mm); };
    OutlinePen(c);
    c.Rectangle(50 - Px(10 * k), 10, x(a + 10), y(b + 20)); // outer outline
    c.Rectangle(50, y(10), x(a), y(b + 10));                // opening
    c.Rectangle(x(15), 10, x(a - 15), y(10));               // top bar
    c.Rectangle(x(15), y(b + 10), x(a - 15), y(b + 20));    // bottom bar
    c.Rectangle(50 - Px(10 * k), y(25), 50, y(b - 5));      // left bar
    c.Rectangle(x(a), y(25), x(a + 10), y(b - 5));          // right bar
}
} // namespace

void DrawRectFlange(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "B";

    ClearSketch(u);
    f.EdtD.enabled = true;
    f.EdtD2.enabled = true;
    f.EdtD2.visible = true;
    f.LblD2.visible = true;
    f.LblD.caption = "A";
    f.LblD2.caption = "B";

    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    rect::RequireSides(a, b);
    f.EdtD2.SetText(NumText(b));

    // The whole flange is 175 pixels along A + B whatever its size.
    if (a + b == 0) throw store::Error("Floating point division by zero");
    const double k = 175 / (a + b);
    DrawFlangeSketch(u.canvas, a, b, k);

    ctx.AreaS = 0;
    ctx.NormaArea = 0;
    ctx.MassKg = 0;
    ctx.QtyFactor = 1.0;
    FinishPart(u, NumText(a) + " X " + NumText(b), nullptr);
}

} // namespace calc
