// Rectangular flexible insert (node 41): a strip of height H round the A x B
// perimeter, developed as one piece, whose middle band (all but 70 mm at each
// edge) is flexible material between two metal edges. The sheet gives no
// consumption of its own: the insert is priced through the parts of its
// composition.
#include <cstdint>

#include "calc/frame.h"
#include "calc/rect/rect_sheet_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// Width of each metal edge of the strip.
constexpr double kMetalEdge = 70;
// Centre of the pictorial's front face, between the development (at most
// 130 wide) and the table's left edge at 270.
constexpr int kPictorialCentre = 195;

// A rectangle cross-hatched diagonally in grey: the flexible band.
void FlexibleBand(Canvas& cv, int x1, int y1, int x2, int y2) {
    cv.Brush.color = colors::clGray;
    cv.Brush.style = BrushStyle::DiagCross;
    cv.Rectangle(x1, y1, x2, y2);
    cv.Brush.style = BrushStyle::Clear;
}

} // namespace

void DrawRectFlexInsert(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 2;
    ctx.NormaMode = "B";

    ShowSlot(f.EdtL, f.LblL, "H", false);
    ShowSlot(f.EdtD2, f.LblD2, "B");
    f.LblD.caption = "A";

    // The surface is cleared and B stored before the height is read, so a
    // height that is not an integer leaves both done.
    ClearSketch(u);
    const double a = ctx.SizeD;
    const double b = rect::ReadSideB(u, rect::SideBText::Number);
    rect::RequireSide(a, "A");
    rect::RequireSide(b, "B");
    ctx.SizeD2 = b;
    const int64_t height = ctx.LengthsEdited ? store::StrToInt(f.EdtL.text) : (a < 500 ? 350 : 450);
    const double h = static_cast<double>(height);
    rect::RequireNotNegative(h, "H");

    f.EdtD2.SetText(NumText(b));
    f.EdtL.SetText(std::to_string(height));

    const double k = 120 / (2 * (a + b));
    const double len = store::RoundHalfEven(2 * (a + b) + ctx.SeamB);

    // The development with its length dimension and the flexible band.
    Canvas& cv = u.canvas;
    cv.Font.color = colors::clSilver;
    cv.Font.height = 14;
    OutlinePen(cv);
    cv.SetBrushColor(u.windowColour);
    cv.Brush.style = BrushStyle::Solid;
    const int right = 10 + Px(len * k), bottom = 10 + Px(h * k);
    cv.Rectangle(10, 10, right, bottom);
    HorizontalDimension(cv, 9, 9 + Px(len * k), bottom + 2, bottom + 23, bottom + 20);
    OutlinePen(cv);
    FlexibleBand(cv, 10, 10 + Px(kMetalEdge * k), right, 10 + Px((h - kMetalEdge) * k));

    // The pictorial view: front and side faces silver, the band across the
    // front face and its edges continued across the side face. It stands in
    // the free middle of the surface: at the right the composition table,
    // which grows upwards by a row per part, would cover it.
    rect::StripView view = rect::StripViewOf(a, b, h, k, 135, 135);
    view.cx = kPictorialCentre;
    rect::DrawStripView(cv, view, colors::clSilver, std::nullopt, colors::clSilver);
    const int bandLow = view.y0 - Px(kMetalEdge * k), bandHigh = view.y0 - Px((h - kMetalEdge) * k);
    OutlinePen(cv);
    FlexibleBand(cv, view.cx - view.a, bandHigh, view.cx + view.a, bandLow);
    cv.Pen.color = colors::DarkGrey;
    for (int y : {bandLow, bandHigh}) Line(cv, view.cx + view.a, y, view.cx + view.a + view.dx, y - view.rise);
    OutlinePen(cv);

    ctx.AreaS = (a + b) / 1000 * 2 * h / 1000;
    ctx.AreaExtra = h * 0.024 / 1000;
    ctx.MassKg = 0;
    ctx.NormaArea = 0;
    ctx.QtyFactor = 1.0;

    FinishPart(u, NumText(a) + "*" + NumText(b),
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(Px(len * k / 2), Px(h * k) + 13, IntText(len + 24) + " x " + std::to_string(height) + "*");
               },
               ResultsOrder::AfterComposition);
}

} // namespace calc
