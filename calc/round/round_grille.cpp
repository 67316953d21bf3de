// Round grille (node 21): a collar band of width w round the opening and
// parallel slats 60 wide across it, about 40 mm apart. Always 1,2 thick.
#include <cmath>

#include "calc/frame.h"
#include "calc/round/rules.h"
#include "calc/routines.h"
#include "store/numtext.h"

namespace calc {

namespace {
// The collar and the opening, concentric about (400, 150 - k d/2), the ring
// between them filled medium grey.
void DrawGrilleRing(Canvas& c, double d, double w, double k) {
    const double cy = 150 - k * d / 2;
    const double outer = k * (d + 2 * w) / 2;
    const double inner = k * d / 2;
    OutlinePen(c);
    c.Brush.style = BrushStyle::Clear;
    c.Ellipse(Px(400 - outer), Px(cy - outer), Px(400 + outer), Px(cy + outer));
    c.Ellipse(Px(400 - inner), Px(cy - inner), Px(400 + inner), Px(cy + inner));
    // The seed just below the opening lies in the ring only when the ring is
    // wider than the outlines; a thinner ring is shown by its outlines alone.
    if (outer - inner > 4) {
        c.Brush.style = BrushStyle::Solid;
        c.Brush.color = colors::clMedGray;
        c.FloodFill(400, 152, colors::clMedGray, FloodMode::Border);
        c.Brush.style = BrushStyle::Clear;
    }
}
} // namespace

void DrawRoundGrille(PartRun& u) {
    CalcContext& ctx = u.ctx;
    ui::ParamPanel& f = u.panel;
    Canvas& c = u.canvas;

    ctx.NormaMode = "A";
    ClearSketch(u);
    f.LblL.caption = "Кол";
    f.EdtL.enabled = true;
    f.CmbThickness.text = "1,2";

    const double d = ctx.SizeD;
    RequireInput(d > 0, "Диаметр " + f.LblD.caption + " должен быть больше 0");
    // Slats about 40 mm apart: d/40 spaces, rounded up.
    const int64_t n = round::GrilleSpans(d);
    f.EdtL.SetText(std::to_string(n - 1));

    const double s = d / static_cast<double>(n);
    const double w = d < 315 ? 30 : 50;
    const double k = 110 / (d + 2 * w);
    DrawGrilleRing(c, d, w, k);

    Labels labels(u);
    labels.Height(12);
    double area = 0;
    for (int64_t i = 1; i <= n - 1; ++i) {
        const double x = static_cast<double>(i) * s;
        const double len = store::RoundHalfEven(2 * std::sqrt(2 * (d / 2) * x - x * x));
        const int y = Px(150 - k * (d - x));
        OutlinePen(c);
        Line(c, Px(400 - k * len / 2), y, Px(400 + k * len / 2), y);
        area += len / 1000 * 0.06;
        labels.Text(15, static_cast<int>(15 * i - 10), std::to_string(i) + " . " + IntText(len) + " X 60");
    }

    ctx.QtyFactor = 2.0;
    labels.Text(15, static_cast<int>(15 * n - 10),
                "Lкр. = " + IntText(kPi * (d + w)) + " X " + IntText(w));
    ctx.AreaS = store::RoundTo(area + kPi * (d / 1000) * w / 1000, 0.001);
    ctx.NormaArea = store::RoundTo(SheetCoefficient(u) * ctx.AreaS, 0.001);
    ctx.MassKg = store::RoundTo(SheetThickness(u) * ctx.AreaS * kSteelKgPerM2mm, 0.001);

    FinishPart(u, " d" + NumText(d) + " * " + IntText(w) + " t " + f.CmbThickness.text, nullptr);
    c.Pen.color = colors::clMedGray;
}

} // namespace calc
