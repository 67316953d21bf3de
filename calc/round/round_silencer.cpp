// Round silencer (node 27): an inner perforated pipe of diameter d and length
// L in a casing of outer diameter d2, with the end nipples Np1 and Np2. The
// sheet consumption counts the nipple blanks; casing and insulation are
// priced through the composition of its product.
#include "calc/frame.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawRoundSilencer(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;

    ctx.NormaMode = "Chtmgl";
    f.EdtL.enabled = true;
    f.EdtNn.visible = true;
    f.EdtD2.visible = true;
    f.EdtNv.visible = true;
    f.LblL.caption = "L";
    f.LblNn.caption = "Np1";
    f.LblNv.caption = "Np2";
    f.LblD.caption = "d";
    f.LblD2.caption = "dнар";
    for (ui::Label* l : {&f.LblL, &f.LblNn, &f.LblNv, &f.LblD, &f.LblD2}) l->visible = true;

    ClearSketch(u);
    DrawSilencerSketch(u);
    SetStdLengths(u.ctx);

    const double d = ctx.SizeD;
    RequireInput(d > 0, "Диаметр d должен быть больше 0");
    double len = 900;
    const double d2 = ctx.D2Edited ? store::StrToFloat(f.EdtD2.text) : d + 100;
    RequireInput(d2 >= d, "Диаметр dнар должен быть не меньше диаметра d");
    ctx.SizeD2 = d2;
    if (ctx.LengthsEdited) {
        const double nv = store::StrToFloat(f.EdtNv.text);
        RequireInput(nv >= 0, "Длина Np2 должна быть не меньше 0");
        ctx.LenNv = nv;
        const double nn = store::StrToFloat(f.EdtNn.text);
        RequireInput(nn >= 0, "Длина Np1 должна быть не меньше 0");
        ctx.LenNn = nn;
        len = store::StrToFloat(f.EdtL.text);
        RequireInput(len > 0, "Длина L должна быть больше 0");
    }
    const double nn = ctx.LenNn;
    const double nv = ctx.LenNv;
    f.EdtL.SetText(NumText(len));
    f.EdtD2.SetText(NumText(d2));
    ctx.QtyFactor = 1.2;
    f.EdtNn.SetText(NumText(nn));
    f.EdtNv.SetText(NumText(nv));

    // The nipples, the casing and the two end rings.
    ctx.AreaS = kPi * d * (nn + nv) / 1e6 + kPi * d2 * len / 1e6 + 2 * kPi * (d2 / 2000) * (d2 / 2000) -
                2 * kPi * (d / 2000) * (d / 2000);
    const double w = store::RoundHalfEven(kPi * d + ctx.SeamB);
    ctx.BlankWidth = w;
    // Only the nipple blanks W x (Nn + Nv) are sheet consumption.
    ctx.MassKg = store::RoundTo(SheetThickness(u) * ((nn + nv) / 1000 * w / 1000 * kSteelKgPerM2mm), 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * ((nn + nv) / 1000 * w / 1000), 0.001);

    FinishPart(u, " d" + NumText(d) + " L" + NumText(len) + " t " + f.CmbThickness.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(70, 222, NumText(w) + " X " + NumText(store::StrToFloat(f.EdtNn.text) + 14));
                   l.Text(70, 175, NumText(w) + " X " + NumText(len));
                   l.Text(70, 52, f.EdtL.text + "*");
                   l.Text(157, 25, "d" + f.EdtD.text + "*");
               },
               ResultsOrder::AfterComposition);
    u.canvas.Pen.color = colors::clMedGray;
    ctx.BlankLength = len + nn + nv;
}

} // namespace calc
