#include "calc/rect/rect_tap_parts.h"

#include <cmath>

#include "calc/frame.h"
#include "store/numtext.h"

namespace calc::rect {

void BeginTap(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    // Through a temporary: GCC 12 warns falsely (-Wrestrict) on the literal here.
    ctx.NormaMode = std::string("A");
}

int64_t CollarHeight(PartRun& u) {
    return u.ctx.LengthsEdited ? store::StrToInt(u.panel.EdtL.text) : 100;
}

void DrawCollarStrip(Canvas& c, double len, double h, double seamB, double k) {
    OutlinePen(c);
    c.Rectangle(10, 10, 10 + Px(len * k), 10 + Px((h + seamB) * k));
    const int top = Px(h * k);
    HorizontalDimension(c, 9, 9 + Px(len * k), 10 + top, 35 + top, 28 + top);
}

namespace {
const double kCos45 = std::cos(45 * kPi / 180);
const double kSin45 = std::sin(45 * kPi / 180);
} // namespace

void DrawObliqueCollar(Canvas& c, double a, double b, double h, double k, int y0,
                       const std::optional<Apron>& apron) {
    const int half = Px(a / 2 * k);
    const int ak = Px(a * k);
    const int hk = Px(h * k);
    const int dx = Px(b * k * kCos45);
    const int dy = Px(h * k + b * k * kSin45 / 2);
    const int sideDrop = Px(b * k * kSin45 / 2);
    const Color window = c.Brush.color;

    if (apron) {
        // The plate's outline in the same projection, centred on the collar's
        // base; drawn first, so that the collar hides the edges behind it.
        const auto at = [&](double across, double depth) {
            return QPoint(400 + Px(across * k + depth * k * kCos45), y0 - Px(depth * k * kSin45 / 2));
        };
        const double front = -(apron->d - b) / 2, back = (apron->d + b) / 2;
        const QPoint p1 = at(-apron->c / 2, front), p2 = at(apron->c / 2, front);
        const QPoint p3 = at(apron->c / 2, back), p4 = at(-apron->c / 2, back);
        OutlinePen(c);
        c.Pen.color = colors::clSilver;
        c.Polyline({p1, p2, p3, p4, p1});
    }

    OutlinePen(c);
    c.SetBrushColor(colors::clSilver);
    c.Rectangle(400 - half, y0 - hk, 400 + half, y0); // front face
    c.Polygon({{400 + half, y0}, {400 + dx + half, y0 - sideDrop}, {400 + dx + half, y0 - dy},
               {400 + half, y0 - hk}}); // side face
    const std::vector<QPoint> rim{{400 - half, y0 - hk}, {400 + dx - half, y0 - dy},
                                  {400 + dx + ak - half, y0 - dy}, {400 + ak - half, y0 - hk}};
    // The plain tap shows the opening through its top rim in grey; the apron
    // tap leaves it in the window colour (which also hides the plate behind).
    c.SetBrushColor(apron ? window : colors::clGray);
    c.Polygon(rim);
    // The far inner edge: the corner of the back and left walls, seen down
    // through the opening.
    c.Pen.color = colors::DarkGrey;
    Line(c, 400 + dx - half, y0 - dy + 1, 400 + dx - half, std::max(y0 - dy + 1, y0 - hk - 1));
    c.Pen.width = 3;

    c.SetBrushColor(window);
}

void TapResults(PartRun& u, double a, double b, double h, const std::optional<Apron>& apron) {
    CalcContext& ctx = u.ctx;
    const double collar = (a + b) / 1000 * 2 * h / 1000;
    ctx.AreaS = apron ? collar + apron->c / 1000 * apron->d / 1000 - a / 1000 * b / 1000 : collar;
    ctx.AreaExtra = ctx.SeamB / 1000.0 * (h + a + b) * 2 / 1000;
    const double sheet = ctx.AreaS + ctx.AreaExtra;
    ctx.MassKg = store::RoundTo(SheetThickness(u) * (sheet * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * sheet, 0.001);
    ctx.QtyFactor = 1.0;
}

} // namespace calc::rect
