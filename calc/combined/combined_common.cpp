/*
 * Prepares the panel and context of a part, checks its inputs, turns its areas into sheet
 * consumption and mass, and draws the oblique shapes of its sketch. A routine for a part with
 * sides A and B starts with BeginRectRoundPanel, then makes the Require checks, and calls
 * SheetResults only after it has set AreaS and AreaExtra. Values pass through the PartRun context,
 * while the drawing helpers work in pixels with y growing downwards.
 */
#include "calc/combined/combined_common.h"

#include <cmath>
#include <vector>

#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "store/numtext.h"

namespace calc::combined {

void ShowSideSlots(PartRun& u) {
    u.panel.LblD.caption = std::string("A");
    ShowSlot(u.panel.EdtD2, u.panel.LblD2, "B");
}

namespace {
// The input's message: what the input is, its name as the panel shows it,
// and what it must be.
std::string InputMessage(const char* what, const std::string& name, const char* mustBe) {
    // For example "Сторона", "A" and "должна быть больше 0" give "Сторона A должна быть больше 0".
    std::string text(what);
    text += ' ';
    text += name;
    text += ' ';
    text += mustBe;
    return text;
}
} // namespace

Sides BeginRectRoundPanel(PartRun& u, int32_t pieceMode) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    f.EdtL.enabled = true;
    ShowSideSlots(u);
    ShowSlot(f.EdtNn, f.LblNn, "d");
    f.LblL.caption = "H";
    ctx.SheetLen = 1000;
    ctx.PieceMode = pieceMode;
    ctx.NormaMode = "A";
    ClearSketch(u);

    // Neither side is checked here, so the caller passes both to RequireSide before it divides by
    // them.
    Sides s{};
    s.a = ctx.SizeD;
    s.b = rect::SideB(u);
    return s;
}

void RequireSide(double value, const std::string& name) {
    // A value that is not a number fails this comparison too, just as 0 does.
    RequireInput(value > 0, InputMessage("Сторона", name, "должна быть больше 0"));
}

void RequireLength(double value, const std::string& name, bool height) {
    RequireInput(value >= 0, InputMessage(height ? "Высота" : "Длина", name, "не может быть меньше 0"));
}

double SaddleHeight(double phiDegrees, double d) {
    // Half the angle is turned into radians. For phi 180 the cosine is 0 and the depth is the full
    // radius d / 2; for phi 60 and d 200 it is 0.134 * 100 = 13.4.
    return (1 - std::cos(phiDegrees / 2 * kPi / 180)) * d / 2;
}

void SheetResults(PartRun& u, bool massFirst) {
    CalcContext& c = u.ctx;
    const auto mass = [&] {
        c.MassKg = store::RoundTo(SheetThickness(u) * (c.AreaS + c.AreaExtra) * kSteelKgPerM2mm, 0.001);
    };
    const auto norma = [&] {
        c.NormaArea = store::RoundTo(SheetCoefficient(u) * (c.AreaS + c.AreaExtra), 0.001);
    };
    if (massFirst) {
        mass();
        norma();
    } else {
        norma();
        mass();
    }
}

void DevelopmentDimension(Canvas& c, int x1, int x2, int yBottom, int lineOffset) {
    // With the default offset of 20 the extension lines run 5 pixels past the dimension line.
    HorizontalDimension(c, x1, x2, yBottom, yBottom + 25, yBottom + lineOffset);
}

void ObliqueBox(Canvas& c, int x, int yBase, int width, int height, int dx, int dy, bool rightFace) {
    const int top = yBase - height;
    const int right = x + width;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clGray;
    c.Polygon({{x, top}, {x + dx, top - dy}, {right + dx, top - dy}, {right, top}});
    if (rightFace) {
        c.Brush.color = colors::clSilver;
        c.Polygon({{right, top}, {right + dx, top - dy}, {right + dx, yBase - dy}, {right, yBase}});
    }
    c.Brush.color = colors::clMedGray;
    // The front comes last, so its outline lies over the edges it shares with the other faces.
    c.Rectangle(x, top, right + 1, yBase + 1);
    // The brush is left clear; whoever fills next must set it solid again, as RoundBranch does.
    c.Brush.style = BrushStyle::Clear;
}

void RoundBranch(Canvas& c, int cx, int yBase, int rx, int ry, int height) {
    const int top = yBase - height;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colors::clSilver;
    c.Ellipse(cx - rx, yBase - ry, cx + rx, yBase + ry);
    // The body covers the upper half of the base ellipse.
    c.Brush.color = colors::clMedGray;
    c.FillRect(cx - rx + 1, top, cx + rx, yBase);
    Line(c, cx - rx, top, cx - rx, yBase);
    Line(c, cx + rx, top, cx + rx, yBase);
    c.Brush.color = colors::clGray;
    // Drawn after the body and sides, because the lower half of the mouth has to cover their upper
    // ends.
    c.Ellipse(cx - rx, top - ry, cx + rx, top + ry);
    c.Brush.style = BrushStyle::Clear;
}

} // namespace calc::combined
