// Rectangular transition (node 46): four planar trapezoid faces join the
// A x B end to the C x D end over the length L, with a straight collar of
// 50 mm at each end. smx and SmY place the C x D end against the A x B end
// (from the left edge of A and from the edge of B); by default it is centred.
// Each face is developed at its true height, found by Pythagoras from L and
// the offset of its edge.
#include <cmath>
#include <cstdint>

#include "calc/frame.h"
#include "calc/rect/rect_sheet_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// Height of the collar at each end.
constexpr double kCollar = 50;

struct TransitionSizes {
    double a, b, c, d, len, smx, smy;
};

// The pictorial view: the lower collar A x B on the base line y = 155, the
// upper collar C x D at its true place L above it, and the four corner edges
// joining them.
void DrawTransitionView(Canvas& cv, const TransitionSizes& s, double k) {
    const rect::Oblique o{400, 155, k};
    OutlinePen(cv);
    const double x0 = -s.a / 2, x1 = s.a / 2;
    const double ux0 = x0 + s.smx, ux1 = ux0 + s.c;
    const double ud0 = s.smy, ud1 = s.smy + s.d;
    const double top = kCollar, upper = s.len + kCollar;
    rect::ObliqueBox(cv, o, x0, x1, 0, s.b, 0, top);
    rect::ObliqueBox(cv, o, ux0, ux1, ud0, ud1, upper, upper + kCollar);
    const auto join = [&](double xl, double dl, double xu, double du) {
        const QPoint p = o.At(xl, dl, top), q = o.At(xu, du, upper);
        Line(cv, p.x(), p.y(), q.x(), q.y());
    };
    join(x0, 0, ux0, ud0);
    join(x1, 0, ux1, ud0);
    join(x0, s.b, ux0, ud1);
    join(x1, s.b, ux1, ud1);
}

// One developed face: a trapezoid with its long side (`base`) at the bottom,
// starting at x, its top edge `edge` long starting `offset` in, `height` tall
// from yTop; with a dimension of the base under it.
void DrawFace(Canvas& cv, int x, int yTop, double base, double offset, double edge, double height,
              double k) {
    const int yBottom = yTop + Px(height * k);
    OutlinePen(cv);
    cv.Brush.style = BrushStyle::Solid;
    cv.Polygon({{x, yBottom}, {x + Px(offset * k), yTop}, {x + Px((offset + edge) * k), yTop},
                {x + Px(base * k), yBottom}});
    HorizontalDimension(cv, x, x + Px(base * k), yBottom + 2, yBottom + 19, yBottom + 16);
}

} // namespace

void DrawRectTransition(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    ctx.NormaMode = "A";

    ShowSlot(f.EdtL, f.LblL, "C");
    ShowSlot(f.EdtNn, f.LblNn, "L");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.Edt5, f.Lbl5, "D");
    ShowSlot(f.EdtSmY, f.LblSmY, "SmY");
    ShowSlot(f.EdtNv, f.LblNv, "smx");
    f.LblD.caption = "A";

    TransitionSizes s{};
    s.a = ctx.SizeD;
    s.b = rect::ReadSideB(u, rect::SideBText::Integer);
    rect::RequireSide(s.a, "A");
    rect::RequireSide(s.b, "B");
    // B is taken before the lengths are read: a length that is not an
    // integer stops the run with B already stored.
    ctx.SizeD2 = s.b;
    // The small end centred and 50 mm smaller each way, unless typed.
    int64_t c = store::RoundToInt(s.a - 50), d = store::RoundToInt(s.b - 50), len = 300;
    int64_t smx = store::RoundToInt((s.a - static_cast<double>(c)) / 2);
    int64_t smy = store::RoundToInt((s.b - static_cast<double>(d)) / 2);
    if (ctx.LengthsEdited) {
        c = store::StrToInt(f.EdtL.text);
        d = store::StrToInt(f.Edt5.text);
        len = store::StrToInt(f.EdtNn.text);
        smx = store::StrToInt(f.EdtNv.text);
        smy = store::StrToInt(f.EdtSmY.text);
    }
    s.c = static_cast<double>(c);
    s.d = static_cast<double>(d);
    s.len = static_cast<double>(len);
    s.smx = static_cast<double>(smx);
    s.smy = static_cast<double>(smy);
    rect::RequireSide(s.c, "C");
    rect::RequireSide(s.d, "D");
    rect::RequireNotNegative(s.len, "L");

    if (!ctx.LengthsEdited) ctx.LenNn = ctx.LenNv = kCollar;

    ClearSketch(u);
    f.EdtD2.SetText(IntText(s.b));
    f.EdtNn.SetText(NumText(s.len));
    f.EdtNv.SetText(std::to_string(smx));
    f.EdtSmY.SetText(std::to_string(smy));
    f.EdtL.SetText(std::to_string(c));
    f.Edt5.SetText(std::to_string(d));

    const double k = 140 / (s.a + s.b + s.len);
    Canvas& cv = u.canvas;
    DrawTransitionView(cv, s, k);

    // True heights of the faces: the A-C faces on the SmY side and opposite
    // it, the B-D faces on the smx side and opposite it.
    const double sq = s.len * s.len;
    const double s1 = store::RoundHalfEven(std::sqrt(sq + s.smy * s.smy));
    const double s2 = store::RoundHalfEven(std::sqrt((s.smy + s.d - s.b) * (s.smy + s.d - s.b) + sq));
    const double s3 = store::RoundHalfEven(std::sqrt(sq + s.smx * s.smx));
    const double s4 = store::RoundHalfEven(std::sqrt((s.c + s.smx - s.a) * (s.c + s.smx - s.a) + sq));

    cv.SetBrushColor(u.windowColour);
    DrawFace(cv, 10, 10, s.a, s.smx, s.c, s1, k);
    DrawFace(cv, 20 + Px(s.a * k), 10, s.a, s.smx, s.c, s2, k);
    const int row2 = 50 + Px(s1 * k);
    DrawFace(cv, 10, row2, s.b, s.smy, s.d, s3, k);
    DrawFace(cv, 50 + Px(s.b * k), row2, s.b, s.smy, s.d, s4, k);

    const double np = kCollar;
    ctx.AreaS = store::RoundTo((s.a + s.c) / 2 / 1000 * s1 / 1000 + (s.a + s.c) / 2 / 1000 * s2 / 1000 +
                                   (s.b + s.d) / 2 / 1000 * s3 / 1000 + (s.b + s.d) / 2 / 1000 * s4 / 1000 +
                                   2 * (s.a + s.b) / 1000 * np / 1000 + 2 * (s.c + s.d) / 1000 * np / 1000,
                               0.001);
    // A seam allowance along the true length of each of the four corner edges.
    const double skew = s.c + s.smx - s.a;
    ctx.AreaExtra = (std::sqrt(s1 * s1 + s.smx * s.smx) + std::sqrt(s2 * s2 + s.smx * s.smx) +
                     std::sqrt(skew * skew + s1 * s1) + std::sqrt(skew * skew + s2 * s2)) /
                    1000 * ctx.SeamB / 1000;
    ctx.MassKg = rect::SheetMass(u, ctx.AreaS + ctx.AreaExtra);
    ctx.NormaArea = rect::SheetNorma(u, ctx.AreaS + ctx.AreaExtra);
    ctx.QtyFactor = 1.5;

    const std::string item = NumText(s.a) + "*" + NumText(s.b) + "-" + NumText(s.c) + "*" + NumText(s.d) +
                             " L=" + NumText(s.len) + " t " + f.CmbThickness.text;
    const std::string bText = IntText(s.b);
    FinishPart(u, item, [&](Labels& l) {
        l.Height(10);
        l.Text(15 + Px(s.smy * k), 30 + Px(s1 * k), std::to_string(smy));
        l.Text(10, 53 + Px((s1 + s3) * k), bText + " x " + IntText(s3));
        l.Text(50 + Px(s.b * k), 53 + Px((s1 + s4) * k), bText + " x " + IntText(s4));
    });
}

} // namespace calc
