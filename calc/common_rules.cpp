/*
 * Derives thickness, allowances and straight lengths from SizeD, and keeps the parameter panel in
 * step with the context. ChooseThickness writes the thickness to the panel and reads it back for
 * the allowances, so the panel's text is the one source of the thickness. ShowResults belongs
 * after a routine has set its areas.
 */
#include "calc/common_rules.h"

#include <cstdint>
#include <initializer_list>

#include "calc/nodes.h"
#include "store/numtext.h"

namespace calc {

using store::FloatToStr;
using store::StrToFloat;

// Only the visible and enabled flags change, not the texts; a routine opens the slots it needs
// afterwards, as BeginRectRoundPanel does with EdtL.
void ResetParamPanel(ui::ParamPanel& panel) {
    panel.EdtL.enabled = false;
    panel.CmbAngle.enabled = false;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &panel.EdtNn, &panel.EdtNv, &panel.EdtD2, &panel.Edt5, &panel.EdtSmY, &panel.LblNn,
             &panel.LblNv, &panel.LblD2, &panel.Lbl5, &panel.LblSmY})
        c->visible = false;
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&panel.EdtD, &panel.LblD, &panel.LblL, &panel.EdtL})
        c->visible = true;
}

void ChooseThickness(CalcContext& ctx, ui::ParamPanel& panel) {
    const bool round = TakesRoundRules(ctx.ProductType);
    if (!panel.ChkKeepThickness.checked) {
        const int64_t a = store::RoundToInt(ctx.SizeD);
        // Upper bounds of the bands "0,55", "0,7", "1,0", "1,2", "1,5".
        struct Band { int64_t roundMax, rectMax; const char* text; };
        static constexpr Band bands[] = {
            {314, 350, "0,55"}, {899, 1199, "0,7"}, {1399, 1399, "1,0"},
            {1799, 1799, "1,2"}, {4000, 4000, "1,5"},
        };
        // The first band that holds the size wins, so the bounds must stay ascending. Size 350
        // gives "0,55" for a rectangular part but "0,7" for a round one. A size of 0 or less, or
        // above 4000, leaves the thickness as it was.
        if (a > 0) {
            for (const Band& b : bands) {
                if (a <= (round ? b.roundMax : b.rectMax)) {
                    // The program's own choice: the list's change handler
                    // (tolchinaChange) answers the user's choice only.
                    panel.CmbThickness.text = b.text;
                    break;
                }
            }
        }
    }
    const double t = StrToFloat(panel.CmbThickness.text);
    if (round) {
        // This tests the unrounded size: 279.6 counts as 280 in the bands above but still gets 14
        // and 6 here.
        if (ctx.SizeD < 280) {
            ctx.SeamA = 14;
            ctx.SeamB = 6;
        } else if (ctx.SizeD < 610) {
            ctx.SeamA = 21;
            ctx.SeamB = 8;
        } else {
            ctx.SeamA = 30;
            ctx.SeamB = 10;
        }
    } else if (t < 1) {
        // Rectangular allowances follow the thickness, even one the user kept: "0,7" gives 24 and
        // 6, "1,0" gives 40 and 25.
        ctx.SeamA = 24;
        ctx.SeamB = 6;
    } else {
        ctx.SeamA = 40;
        ctx.SeamB = 25;
    }
}

void SetStdLengths(CalcContext& ctx) {
    // 250 still takes 140, while 500 already takes 200.
    if (ctx.SizeD <= 250)
        ctx.LenStd = 140;
    else if (ctx.SizeD < 500)
        ctx.LenStd = 180;
    else
        ctx.LenStd = 200;
    ctx.LenNn = ctx.LenNv = ctx.LenStd / 2;
}

void ShowResults(CalcContext& ctx, ui::ParamPanel& panel) {
    // The rounded values replace those in the context, so later readers get what the panel shows.
    ctx.AreaS = store::RoundTo(ctx.AreaS, 0.001);
    ctx.NormaArea = store::RoundTo(ctx.NormaArea, 0.001);
    panel.LblArea.caption = "S= " + FloatToStr(ctx.AreaS);
    panel.LblNorma.caption = ctx.NormaMode == "A" ? "norma= " + FloatToStr(ctx.NormaArea) : "";
}

} // namespace calc
