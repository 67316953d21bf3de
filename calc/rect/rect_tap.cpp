// Rectangular tap (node 39): a collar A x B of height H set into the wall of a
// duct to take off a branch, developed as one strip round the whole perimeter.
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/rect/rect_tap_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawRectTap(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    rect::BeginTap(u);
    ShowSlot(f.EdtL, f.LblL, "H");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    f.LblD.caption = "A";

    ClearSketch(u);
    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    const int64_t h = rect::CollarHeight(u);
    rect::RequireSides(a, b);
    rect::RequireLength(static_cast<double>(h), "Высота H");
    f.EdtD2.SetText(NumText(b));
    f.EdtL.SetText(std::to_string(h));

    const double hd = static_cast<double>(h);
    const double k = 200 / (2 * (a + b));
    // One strip round the perimeter with one seam.
    const double len = store::RoundHalfEven(2 * (a + b) + ctx.SeamB);

    u.canvas.Font.height = 14;
    rect::DrawCollarStrip(u.canvas, len, hd, ctx.SeamB, k);
    rect::DrawObliqueCollar(u.canvas, a, b, hd, k, 155, std::nullopt);

    rect::TapResults(u, a, b, hd, std::nullopt);
    FinishPart(u, NumText(a) + "*" + NumText(b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(14);
        l.Text(Px(len * k / 2), Px(hd * k) + 12, IntText(len) + " x " + IntText(hd + ctx.SeamB) + "*");
    });
}

} // namespace calc
