// Rectangular tap with apron (node 40): the collar of the plain tap with a
// flat apron plate С x D round its base, through which it is fixed to the
// duct. The collar is developed as two strips ("(2дет.)"), each half the
// perimeter plus one seam; the apron is a plate with an A x B opening in its
// centre.
#include "calc/frame.h"
#include "calc/rect/rect_common.h"
#include "calc/rect/rect_tap_parts.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawRectTapApron(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    rect::BeginTap(u);
    ShowSlot(f.EdtL, f.LblL, "H");
    ShowSlot(f.EdtNn, f.LblNn, "С"); // the Cyrillic Es
    ShowSlot(f.EdtD2, f.LblD2, "B");
    ShowSlot(f.EdtNv, f.LblNv, "D");
    f.LblD.caption = "A";

    ClearSketch(u);
    const double a = ctx.SizeD;
    const double b = rect::SideB(u);
    int64_t apronC = store::RoundToInt(a + 100);
    int64_t apronD = store::RoundToInt(b + 100);
    if (ctx.LengthsEdited) {
        apronC = store::StrToInt(f.EdtNn.text);
        apronD = store::StrToInt(f.EdtNv.text);
    }
    const int64_t h = rect::CollarHeight(u);
    const rect::Apron apron{static_cast<double>(apronC), static_cast<double>(apronD)};
    rect::RequireSides(a, b);
    rect::RequireLength(static_cast<double>(h), "Высота H");
    // The plate goes round the opening: it cannot be smaller than the collar.
    RequireInput(apron.c >= a, "Размер фартука С должен быть не меньше стороны A");
    RequireInput(apron.d >= b, "Размер фартука D должен быть не меньше стороны B");
    f.EdtD2.SetText(NumText(b));
    f.EdtNn.SetText(std::to_string(apronC));
    f.EdtNv.SetText(std::to_string(apronD));
    f.EdtL.SetText(std::to_string(h));

    const double hd = static_cast<double>(h);
    const double sB = ctx.SeamB;
    const double k = 150 / (2 * (a + b));
    // Half the perimeter with one seam; made twice.
    const double len = store::RoundHalfEven(a + b + sB);

    Canvas& c = u.canvas;
    c.Font.height = 14;
    rect::DrawCollarStrip(c, len, hd, sB, k);
    // The apron below the strip with its opening in the centre.
    c.Rectangle(10, 50 + Px((hd + sB) * k), 10 + Px(apron.c * k), 50 + Px((hd + sB + apron.d) * k));
    c.Rectangle(10 + Px((apron.c / 2 - a / 2) * k), 50 + Px((hd + sB + apron.d / 2 - b / 2) * k),
                10 + Px((apron.c / 2 + a / 2) * k), 50 + Px((hd + sB + apron.d / 2 + b / 2) * k));
    rect::DrawObliqueCollar(c, a, b, hd, k, 135, apron);

    rect::TapResults(u, a, b, hd, apron);
    FinishPart(u,
               NumText(a) + "*" + NumText(b) + "/ " + NumText(apron.c) + "*" + NumText(apron.d) + " t " +
                   f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(13, Px(hd * k) + 13, IntText(len) + " x " + IntText(hd + sB) + "(2дет.)");
                   l.Text(13, Px((apron.d + hd + sB) * k) + 53,
                          std::to_string(apronC) + " x " + std::to_string(apronD));
               });
}

} // namespace calc
