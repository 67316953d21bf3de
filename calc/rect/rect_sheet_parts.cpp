/*
 * Checks the typed sizes of a rectangular fitting, turns its sheet area into mass and consumption,
 * and draws its pictorial view. The view is built in one of two ways. Oblique projects each corner
 * from millimetres and rounds only the final pixel, and ObliqueBox joins such corners. StripViewOf
 * rounds whole sizes to pixels first, and DrawStripView then adds up those integers. Both fill the
 * front face after the side and top.
 */
#include "calc/rect/rect_sheet_parts.h"

#include <cmath>

#include "calc/frame.h"
#include "store/numtext.h"

namespace calc::rect {

namespace {
const double kCos45 = std::cos(kPi / 4);
const double kSin45 = std::sin(kPi / 4);
} // namespace

double ReadSideB(const PartRun& u, SideBText how) {
    if (!u.ctx.D2Edited) return u.ctx.SizeD;
    if (how == SideBText::Integer) return static_cast<double>(store::StrToInt(u.panel.EdtD2.text));
    return store::StrToFloat(u.panel.EdtD2.text);
}

// Zero must fail too, because callers divide by the sum of the sides to get their drawing scale,
// as in 250 / (2 * (a + b)).
void RequireSide(double value, const std::string& caption) {
    RequireInput(value > 0, "Размер " + caption + " должен быть больше 0");
}

void RequireNotNegative(double value, const std::string& caption) {
    RequireInput(value >= 0, "Размер " + caption + " не может быть отрицательным");
}

// The area is in square metres: 0.5 of sheet 0.8 mm thick gives 0.8 * (0.5 * 7.85) = 3.14.
double SheetMass(const PartRun& u, double area) {
    return store::RoundTo(SheetThickness(u) * (area * kSteelKgPerM2mm), 0.001);
}

double SheetNorma(const PartRun& u, double area) {
    return store::RoundTo(SheetCoefficient(u) * area, 0.001);
}

// Pixel y grows downwards, so height and depth are subtracted: with ox 400, oy 155 and k 1, a
// point 100 deep lands at (435, 120).
QPoint Oblique::At(double x, double depth, double z) const {
    return {Px(ox + (x + depth / 2 * kCos45) * k), Px(oy - (z + depth / 2 * kSin45) * k)};
}

void FillFace(Canvas& c, const std::vector<QPoint>& pts, Color colour) {
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = colour;
    c.Polygon(pts);
    c.Brush.style = BrushStyle::Clear;
}

void ObliqueBox(Canvas& c, const Oblique& o, double x0, double x1, double d0, double d1,
                double z0, double z1, const FaceColours* fill) {
    const QPoint frontTopLeft = o.At(x0, d0, z1), frontTopRight = o.At(x1, d0, z1);
    const QPoint frontBottomRight = o.At(x1, d0, z0);
    const QPoint backTopLeft = o.At(x0, d1, z1), backTopRight = o.At(x1, d1, z1);
    const QPoint backBottomRight = o.At(x1, d1, z0);
    if (fill) {
        FillFace(c, {frontTopRight, backTopRight, backBottomRight, frontBottomRight}, fill->side);
        FillFace(c, {frontTopLeft, backTopLeft, backTopRight, frontTopRight}, fill->top);
        // FillFace has left the brush clear, and the Rectangle below fills the front with the
        // current brush.
        c.Brush.style = BrushStyle::Solid;
        c.Brush.color = fill->front;
    } else {
        c.Brush.style = BrushStyle::Clear;
    }
    c.Rectangle(frontTopLeft.x(), frontTopLeft.y(), frontBottomRight.x(), frontBottomRight.y());
    c.Brush.style = BrushStyle::Clear;
    c.Polyline({frontTopLeft, backTopLeft, backTopRight, frontTopRight});
    c.Polyline({frontBottomRight, backBottomRight, backTopRight});
}

StripView StripViewOf(double a, double b, double height, double k, int y0, int y1) {
    StripView v{};
    v.a = Px(a / 2 * k);
    v.aw = Px(a * k);
    v.h = Px(height * k);
    v.dx = Px(b * k * kCos45);
    // Rounded as one sum, so dy can differ by a pixel from h + rise: 10.4 and 5.4 give 16, not 15.
    v.dy = Px(height * k + b * k * kSin45 / 2);
    v.rise = Px(b * k * kSin45 / 2);
    v.y0 = y0;
    v.y1 = y1;
    return v;
}

void DrawStripView(Canvas& c, const StripView& v, Color front, std::optional<Color> top, Color side) {
    const int cx = v.cx, left = cx - v.a, right = cx + v.a;
    const std::vector<QPoint> topFace = {{left, v.y0 - v.h},
                                         {cx + v.dx - v.a, v.y0 - v.dy},
                                         {cx + v.dx + v.aw - v.a, v.y0 - v.dy},
                                         {cx + v.aw - v.a, v.y0 - v.h}};
    const std::vector<QPoint> sideOutline = {
        {cx + v.dx + v.a, v.y1 - v.dy}, {cx + v.dx + v.a, v.y1 - v.rise}, {right, v.y1}};
    OutlinePen(c);
    std::vector<QPoint> sideFace = sideOutline;
    // The outline omits the front vertical edge, which the front rectangle draws, but the filled
    // polygon needs its top corner.
    sideFace.insert(sideFace.begin(), QPoint(right, v.y0 - v.h));
    FillFace(c, sideFace, side);
    if (top) FillFace(c, topFace, *top);
    c.Brush.style = BrushStyle::Solid;
    c.Brush.color = front;
    c.Rectangle(left, v.y0 - v.h, right, v.y0);
    c.Brush.style = BrushStyle::Clear;
    c.Polyline(topFace);
    c.Polyline(sideOutline);
}

} // namespace calc::rect
