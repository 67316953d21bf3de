// Flexible insert (node 7): a fabric sleeve between two duct ends. It is
// priced through the composition of its product, not as sheet, so its
// consumption and mass are 0 and only "S= " is shown.
#include "calc/frame.h"
#include "calc/round/round_common.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

void DrawFlexInsert(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "B";
    f.EdtD.enabled = true;
    f.EdtL.enabled = false;
    f.LblL.caption = "L";
    ClearSketch(u);
    HatchedBlock(c, 10, 10, 100, 50, 30, 10, 80, 50); // duct ends and the fabric
    HorizontalDimension(c, 30, 79, 50, 73, 67);
    Title(u, 50, 90);
    HatchedBlock(c, 10, 110, 150, 190, 10, 130, 150, 170); // the development
    // The 24 mm overlap of the seam along the top edge of the development,
    // with a leader up to where its size is written.
    DottedPen(c);
    Line(c, 11, 116, 149, 116);
    ThinPen(c);
    Line(c, 142, 113, 158, 92);

    const double d = ctx.SizeD;
    RequireDiameter(d);
    const int64_t len = SlotLength(u, f.EdtL, d < 500 ? 350 : 450);
    ctx.AreaS = kPi * d / 1000 * static_cast<double>(len) / 1000;
    ctx.AreaExtra = static_cast<double>(len) * 0.024 / 1000; // the 24 mm overlap along the length
    ctx.BlankWidth = store::RoundHalfEven(kPi * d + 24);
    ctx.NormaArea = 0;
    ctx.MassKg = 0;
    ctx.QtyFactor = 1.5;

    FinishPart(u, " d" + NumText(d) + " X " + f.EdtL.text,
               [&](Labels& l) {
                   l.Height(14);
                   l.Text(50, 191, "#" + IntText(ctx.BlankWidth) + " X " + std::to_string(len));
                   l.Text(35, 52, f.EdtL.text + "*");
                   l.Text(118, 25, "d" + f.EdtD.text + "*");
                   l.Text(155, 77, "24");
               },
               ResultsOrder::AfterComposition);
    ctx.BlankLength = 40;
}

} // namespace calc
