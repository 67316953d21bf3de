// Rectangular umbrella (node 45): a hip-roof cap over an A x B duct. The cap's
// base is 1.8 A x 1.8 B, its ridge A long at the rise h; it is held H below
// the ridge above a collar of height Np round the duct. The two long faces are
// trapezoids, the two end faces triangles, each developed at its true height.
#include <cmath>
#include <cstdint>

#include "calc/frame.h"
#include "calc/rect/rect_sheet_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

// Plan size of the cap over the duct size.
constexpr double kCapRatio = 1.8;
// The collar is drawn 50 mm high whatever its length.
constexpr double kDrawnCollar = 50;

// The pictorial view centred on x = 400 with the cap's base on y = 55: the cap
// (front face filled silver, the side face as a polyline), the collar round
// the duct (H - h) below the base and the supports between them.
void DrawUmbrellaView(Canvas& cv, double a, double b, double h, double height, double k) {
    const rect::Oblique o{400, 55, k};
    const double half = kCapRatio * a / 2, depth = kCapRatio * b;
    OutlinePen(cv);
    const QPoint baseLeft = o.At(-half, 0, 0), baseRight = o.At(half, 0, 0);
    const QPoint ridgeLeft = o.At(-a / 2, depth / 2, h), ridgeRight = o.At(a / 2, depth / 2, h);
    // The hidden back edges of the base and hips dotted, then the front face
    // filled silver and the right end face.
    const QPoint backLeft = o.At(-half, depth, 0), backRight = o.At(half, depth, 0);
    DottedPen(cv);
    cv.Polyline({baseLeft, backLeft, backRight});
    Line(cv, backLeft.x(), backLeft.y(), ridgeLeft.x(), ridgeLeft.y());
    OutlinePen(cv);
    rect::FillFace(cv, {baseLeft, baseRight, ridgeRight, ridgeLeft}, colors::clSilver);
    cv.Polyline({baseRight, backRight, ridgeRight});

    const double collarTop = -(height - h);
    const rect::FaceColours collar{colors::clMedGray, colors::clGray, colors::clGray};
    // The supports from the collar's corners up to the cap's base.
    for (double side : {-1.0, 1.0}) {
        const QPoint p = o.At(side * a / 2, 0, collarTop), q = o.At(side * (a / 2 + half) / 2, 0, 0);
        Line(cv, p.x(), p.y(), q.x(), q.y());
        const QPoint pb = o.At(side * a / 2, b, collarTop), qb = o.At(side * (a / 2 + half) / 2, b, 0);
        Line(cv, pb.x(), pb.y(), qb.x(), qb.y());
    }
    rect::ObliqueBox(cv, o, -a / 2, a / 2, 0, b, collarTop - kDrawnCollar, collarTop, &collar);
}

// A developed face: a polygon with the dimension of its base under it.
void DrawDevelopedFace(Canvas& cv, const std::vector<QPoint>& pts, int left, int right, int bottom) {
    OutlinePen(cv);
    cv.Brush.style = BrushStyle::Solid;
    cv.Polygon(pts);
    HorizontalDimension(cv, left, right, bottom + 2, bottom + 22, bottom + 19);
}

} // namespace

void DrawRectUmbrella(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    ctx.NormaMode = "A";

    ShowSlot(f.EdtL, f.LblL, "H");
    ShowSlot(f.EdtNn, f.LblNn, "Np");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.Edt5, f.Lbl5, "h");
    f.LblD.caption = "A";

    const double a = ctx.SizeD;
    const double b = rect::ReadSideB(u, rect::SideBText::Integer);
    rect::RequireSide(a, "A");
    rect::RequireSide(b, "B");
    // B is taken before the lengths are read: a length that is not an
    // integer stops the run with B already stored.
    ctx.SizeD2 = b;
    // The rise of a 20 degree roof over the half width of the cap; the cap
    // held twice its rise below the ridge; a 50 mm collar.
    int64_t h = store::RoundToInt(a * kCapRatio / 2 * std::tan(20 * kPi / 180));
    int64_t height = 2 * h;
    double np = 50;
    if (ctx.LengthsEdited) {
        h = store::StrToInt(f.Edt5.text);
        height = store::StrToInt(f.EdtL.text);
        np = store::StrToFloat(f.EdtNn.text);
    }
    rect::RequireNotNegative(static_cast<double>(h), "h");
    rect::RequireNotNegative(static_cast<double>(height), "H");
    rect::RequireNotNegative(np, "Np");
    ctx.LenNn = np;

    ClearSketch(u);
    f.EdtD2.SetText(IntText(b));
    f.EdtL.SetText(std::to_string(height));
    f.EdtNn.SetText(NumText(np));
    f.Edt5.SetText(NumText(static_cast<double>(h)));

    const double hd = static_cast<double>(h);
    const double k = 150 / (a + b + static_cast<double>(height));
    Canvas& cv = u.canvas;
    DrawUmbrellaView(cv, a, b, hd, static_cast<double>(height), k);

    // True heights of the trapezoid faces (Y) and of the triangular ones (X).
    const double capA = kCapRatio * a, capB = kCapRatio * b;
    const double y = store::RoundHalfEven(std::sqrt((capB / 2) * (capB / 2) + hd * hd));
    const double overhang = (capA - a) / 2;
    const double x = store::RoundHalfEven(std::sqrt(overhang * overhang + hd * hd));

    cv.SetBrushColor(u.windowColour);
    const int trapBottom = 10 + Px(y * k);
    DrawDevelopedFace(cv,
                      {{10, trapBottom}, {10 + Px(overhang * k), 10}, {10 + Px((overhang + a) * k), 10},
                       {10 + Px(capA * k), trapBottom}},
                      10, 10 + Px(capA * k), trapBottom);
    const int triBottom = 50 + Px((y + x) * k);
    DrawDevelopedFace(cv, {{10, triBottom}, {10 + Px(capB / 2 * k), 50 + Px(y * k)}, {10 + Px(capB * k), triBottom}},
                      10, 10 + Px(capB * k), triBottom);

    // Two trapezoids, two triangles and the collar.
    ctx.AreaS = store::RoundTo((capA + a) / 1000 * y / 1000 + capB / 1000 * x / 1000 + (a + b) / 1000 * 2 * np / 1000,
                               0.001);
    // A seam allowance along the four hip edges and along the collar.
    ctx.AreaExtra = (std::sqrt((capB / 2) * (capB / 2) + x * x) / 1000 * 4 + np / 1000) * ctx.SeamB / 1000;
    ctx.MassKg = rect::SheetMass(u, ctx.AreaS + ctx.AreaExtra);
    ctx.NormaArea = rect::SheetNorma(u, ctx.AreaS + ctx.AreaExtra);
    ctx.QtyFactor = 1.5;

    FinishPart(u, NumText(a) + "*" + NumText(b) + " t " + f.CmbThickness.text, [&](Labels& l) {
        l.Height(12);
        l.Text(12, 13 + Px(y * k), IntText(capA) + " x " + IntText(y) + "(2дет)");
        l.Text(12, 53 + Px((y + x) * k), IntText(capB) + " x " + IntText(x) + "(2дет)");
    });
}

} // namespace calc
