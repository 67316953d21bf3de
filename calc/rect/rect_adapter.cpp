// Rectangular adapter (node 38): a box of section A x B and length LA closed
// by one end panel, with a collar C x D of height hC on one of its B-wide
// walls, the D side across the wall and the C side along the box, flush with
// the open end. The development shows the collar strip, the wall strip with
// the opening and the two panels.
#include <cmath>
#include <cstdint>

#include "calc/frame.h"
#include "calc/rect/rect_sheet_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {

struct AdapterSizes {
    double a, b, c, d, la, hc;
};

// The pictorial view anchored at (300, 160): the box with its collar on the
// right-hand wall, faces filled, and the dimension of A under the front face.
void DrawAdapterView(Canvas& cv, const AdapterSizes& s, double k) {
    const rect::Oblique o{300, 160, k};
    OutlinePen(cv);
    const rect::FaceColours box{colors::clMedGray, colors::clGray, colors::clGray};
    rect::ObliqueBox(cv, o, 0, s.a, 0, s.b, 0, s.la, &box);
    const rect::FaceColours collar{colors::clSilver, colors::clGray, colors::clSilver};
    rect::ObliqueBox(cv, o, s.a, s.a + s.hc, (s.b - s.d) / 2, (s.b + s.d) / 2, s.la - s.c, s.la,
                     &collar);
    HorizontalDimension(cv, 300, 300 + Px(s.a * k), 160, 180, 175);
    VerticalDimension(cv, 160 - Px(s.la * k), 160, 298, 272, 277);
}

// The development: the collar strip, the wall strip with the opening for the
// collar at its top edge, and the two panels below them.
void DrawAdapterDevelopment(Canvas& cv, const AdapterSizes& s, double k, double sA, double sB) {
    OutlinePen(cv);
    cv.Brush.style = BrushStyle::Clear;
    const int stripRight = 10 + Px(2 * (s.c + s.d + sA) * k);
    const int stripBottom = 10 + Px((s.hc + sB) * k);
    cv.Rectangle(10, 10, stripRight, stripBottom);

    const int wallTop = 50 + Px((s.hc + sA) * k);
    const int wallRight = 10 + Px((s.a + s.b + sB) * k);
    const int wallBottom = 50 + Px((s.hc + sA + s.la) * k);
    cv.Rectangle(10, wallTop, wallRight, wallBottom);
    const double centre = s.a + s.b / 2;
    cv.Rectangle(10 + Px((centre - s.d / 2) * k), wallTop, 10 + Px((centre + s.d / 2) * k),
                 wallTop + Px(s.c * k));

    const int panelTop = 100 + Px((s.la + s.hc + sA) * k);
    const int panelBottom = panelTop + Px(s.b * k);
    const double first = s.la + s.hc - s.c;
    const int secondLeft = 20 + Px(first * k);
    cv.Rectangle(10, panelTop, 10 + Px(first * k), panelBottom);
    cv.Rectangle(secondLeft, panelTop, secondLeft + Px(s.a * k), panelBottom);
    cv.Brush.style = BrushStyle::Solid;
}

} // namespace

void DrawRectAdapter(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.SheetLen = 1000;
    ctx.PieceMode = 1;
    ctx.NormaMode = "A";

    ShowSlot(f.EdtL, f.LblL, "C");
    ShowSlot(f.EdtNn, f.LblNn, "LA");
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.Edt5, f.Lbl5, "D");
    ShowSlot(f.EdtNv, f.LblNv, "hC");
    f.LblD.caption = "A";

    u.canvas.Font.color = colors::clSilver;
    AdapterSizes s{};
    s.a = ctx.SizeD;
    s.b = rect::ReadSideB(u, rect::SideBText::Number);
    rect::RequireSide(s.a, "A");
    rect::RequireSide(s.b, "B");
    // B is taken before the lengths are read: a length that is not an
    // integer stops the run with B already stored.
    ctx.SizeD2 = s.b;
    // The collar's defaults do not depend on the box.
    int64_t c = 100, d = 100, la = 200, hc = 100;
    if (ctx.LengthsEdited) {
        c = store::StrToInt(f.EdtL.text);
        d = store::StrToInt(f.Edt5.text);
        la = store::StrToInt(f.EdtNn.text);
        hc = store::StrToInt(f.EdtNv.text);
    }
    s.c = static_cast<double>(c);
    s.d = static_cast<double>(d);
    s.la = static_cast<double>(la);
    s.hc = static_cast<double>(hc);
    rect::RequireSide(s.c, "C");
    rect::RequireSide(s.d, "D");
    // The collar has to fit on its wall: across it and along the box.
    RequireInput(s.d <= s.b, "Размер D должен быть не больше размера B");
    RequireInput(s.c <= s.la, "Размер C должен быть не больше размера LA");
    rect::RequireNotNegative(s.hc, "hC");

    ClearSketch(u);
    f.EdtD2.SetText(NumText(s.b));
    f.EdtNn.SetText(std::to_string(la));
    f.EdtNv.SetText(std::to_string(hc));
    f.EdtL.SetText(std::to_string(c));
    f.Edt5.SetText(std::to_string(d));

    const double k = 150 / (s.a + s.hc + s.la + s.b / 2);
    const double sA = ctx.SeamA, sB = ctx.SeamB;
    Canvas& cv = u.canvas;
    DrawAdapterView(cv, s, k);
    DrawAdapterDevelopment(cv, s, k, sA, sB);

    Labels l(u);
    l.Height(12);
    l.Text(10 + Px(s.c * k), 10 + Px((s.hc + sB) * k),
           IntText(2 * (s.c + s.d + sA)) + "x" + IntText(s.hc + sB));
    l.Text(15, 50 + Px((s.hc + sA) * k) + Px(s.la * k), IntText(s.a + s.b + sB) + "x" + std::to_string(la));
    l.Text(305 + Px((s.a + s.hc + (s.b / 4 + s.d / 4) * std::cos(kPi / 4)) * k),
           160 - Px((s.la + s.c / 4) * k), std::to_string(c));
    l.Text(303, 160, IntText(s.a));
    l.Vertical(260, 160 - Px(s.la / 3 * k), std::to_string(la));
    l.Slanted(255, 155 - Px(s.la * k), NumText(s.b));

    ctx.QtyFactor = 1.2;
    // The four walls, the end panel and the collar, less the opening.
    ctx.AreaS = (s.a + s.b) / 1000 * 2 * s.la / 1000 + s.a / 1000 * s.b / 1000 +
                (s.c + s.d) / 1000 * 2 * s.hc / 1000 - s.c / 1000 * s.d / 1000;
    ctx.AreaExtra = sA / 1000 * (s.a + s.b + s.hc + s.c + s.d) / 1000 * 2 + sB / 1000 * 2 * s.la / 1000;
    ctx.NormaArea = rect::SheetNorma(u, ctx.AreaS + ctx.AreaExtra);
    ctx.MassKg = rect::SheetMass(u, ctx.AreaS + ctx.AreaExtra);

    FinishPart(u,
               NumText(s.a) + "*" + NumText(s.b) + " /" + std::to_string(c) + "*" + std::to_string(d) + "(ш" +
                   std::to_string(hc) + ") H" + std::to_string(la) + "  t " + f.CmbThickness.text,
               nullptr);
}

} // namespace calc
