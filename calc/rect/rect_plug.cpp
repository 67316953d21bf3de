// Rectangular plug (node 43): a box of depth H closing the end of an A x B
// duct, made of a side strip round the perimeter and a bottom panel, each with
// the seam allowance SeamB. It is fitted into the duct, so it takes no flange.
#include <cstdint>

#include "calc/frame.h"
#include "calc/rect/rect_sheet_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// The depth of the plug by the side A rounded to whole millimetres; sides
// beyond the last band keep its depth.
int64_t PlugDepth(double a) {
    const int64_t side = store::RoundToInt(a);
    struct Band { int64_t below; int64_t depth; };
    static constexpr Band bands[] = {{250, 40}, {400, 60}, {710, 80}, {900, 100},
                                     {1120, 125}, {1250, 160}, {1800, 200}};
    for (const Band& b : bands)
        if (side < b.below) return b.depth;
    return 240;
}

} // namespace

void DrawRectPlug(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    const double a = ctx.SizeD;
    rect::RequireSide(a, "A");
    int64_t depth = PlugDepth(a);

    ctx.SheetLen = 1000;
    ctx.PieceMode = 0;
    ctx.NormaMode = "A";

    ShowSlot(f.EdtL, f.LblL, "H");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    f.LblD.caption = "A";

    // The surface is cleared and B stored before the depth is read, so a
    // depth that is not an integer leaves both done.
    ClearSketch(u);
    const double b = rect::ReadSideB(u, rect::SideBText::Number);
    rect::RequireSide(b, "B");
    ctx.SizeD2 = b;
    if (ctx.LengthsEdited) depth = store::StrToInt(f.EdtL.text);
    const double h = static_cast<double>(depth);
    rect::RequireNotNegative(h, "H");

    f.EdtD2.SetText(NumText(b));
    f.EdtL.SetText(std::to_string(depth));

    const double sB = ctx.SeamB;
    const double k = 250 / (2 * (a + b));
    const double ls = store::RoundHalfEven(2 * (a + b) + sB);

    // The development: the side strip and the bottom panel, each with the
    // dimension of its length under it.
    Canvas& cv = u.canvas;
    cv.Font.color = colors::clSilver;
    cv.Font.height = 14;
    OutlinePen(cv);
    cv.SetBrushColor(u.windowColour);
    cv.Brush.style = BrushStyle::Solid;
    const int stripRight = 10 + Px(ls * k), stripBottom = 10 + Px((h + sB) * k);
    cv.Rectangle(10, 10, stripRight, stripBottom);
    const int panelTop = 70 + Px((h + sB) * k), panelBottom = 70 + Px((h + b + 2 * sB) * k);
    const int panelRight = 10 + Px((a + sB) * k);
    cv.Rectangle(10, panelTop, panelRight, panelBottom);
    HorizontalDimension(cv, 10, stripRight, stripBottom + 2, Px(h * k) + 35, Px(h * k) + 32);
    HorizontalDimension(cv, 10, panelRight, panelBottom + 2, Px((h + b + 2 * sB) * k) + 95,
                        Px((h + b + 2 * sB) * k) + 92);

    // The pictorial view: top face silver, front face medium grey, side grey.
    const rect::StripView view = rect::StripViewOf(a, b, h, k, 155, 154);
    rect::DrawStripView(cv, view, colors::clMedGray, colors::clSilver, colors::clGray);

    // The side strip and the bottom panel.
    ctx.AreaS = (a + b) / 1000 * 2 * h / 1000 + a / 1000 * b / 1000;
    ctx.AreaExtra = sB / 1000 * (h + a + b) * 2 / 1000;
    ctx.MassKg = rect::SheetMass(u, ctx.AreaS + ctx.AreaExtra);
    ctx.NormaArea = rect::SheetNorma(u, ctx.AreaS + ctx.AreaExtra);
    ctx.QtyFactor = 1.0;

    FinishPart(u, NumText(a) + "*" + NumText(b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(14);
        l.Text(Px(ls * k / 2), Px(h * k) + 15, IntText(ls) + " x " + IntText(h + sB) + "*");
        l.Text(12, Px((h + b + 2 * sB) * k) + 75, IntText(a + sB) + " x " + IntText(b + sB));
    });
}

} // namespace calc
