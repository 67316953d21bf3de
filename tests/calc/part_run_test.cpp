// A part routine runs on a PartRun alone: the state, the parameter panel, the
// surface and two hooks, with no tables, prompter or window behind it.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "calc/routines.h"
#include "core/headless.h"
#include "store/numtext.h"

namespace {

// A run over its own state, panel and surface, counting the hooks' calls.
struct LoneRun {
    calc::CalcContext ctx;
    ui::ParamPanel panel;
    calc::Canvas canvas;
    int compositions = 0;
    int asked = 0;
    double answer = 0; // what the second size prompt answers
    calc::PartRun run{ctx, panel, canvas, calc::colors::cl3DDkShadow, ".",
                      [this] { ++compositions; },
                      [this] {
                          ++asked;
                          ctx.SizeD2 = answer;
                      }};

    LoneRun(int node, double d) {
        calc::EnsureGuiApplication();
        ctx.ProductType = node;
        ctx.SizeD = d;
        panel.EdtD.text = store::FloatToStr(d);
    }
};

constexpr int kStraightDuct = 2;
constexpr int kRoundTransition = 18;

TEST(PartRun, StraightDuctWorksOutItsResultsAndShowsTheCompositionOnce) {
    LoneRun r(kStraightDuct, 200);
    calc::DrawStraightDuct(r.run);
    // Girth pi * 200 = 628,3185 mm: 0,628 m² a metre; the blank is 6 mm wider,
    // 634,319 mm; 0,55 mm of steel gives 0,55 * 0,634319 * 7,85 = 2,739 kg and
    // the coefficient 1,2 a consumption of 0,761 m².
    EXPECT_DOUBLE_EQ(r.ctx.AreaS, 0.628);
    EXPECT_DOUBLE_EQ(r.ctx.BlankWidth, 634.319);
    EXPECT_DOUBLE_EQ(r.ctx.MassKg, 2.739);
    EXPECT_DOUBLE_EQ(r.ctx.NormaArea, 0.761);
    EXPECT_DOUBLE_EQ(r.ctx.BlankLength, 1000);
    EXPECT_EQ(r.ctx.ItemSpec, " d200 t 0,55");
    EXPECT_EQ(r.panel.LblArea.caption, "S= 0,628");
    EXPECT_EQ(r.panel.LblNorma.caption, "norma= 0,761");
    EXPECT_EQ(r.panel.EdtL.text, "1000");
    EXPECT_EQ(r.compositions, 1);
    EXPECT_EQ(r.asked, 0);
}

TEST(PartRun, TheTransitionAsksItsSmallerDiameterThroughTheHookUnlessTyped) {
    struct Case {
        bool typed;     // D2Edited: the user typed the smaller diameter
        double answer;  // what the prompt hook answers
        int asked;
        bool refused;   // dmin not smaller than dmax
    };
    for (const Case c : {Case{false, 100, 1, false}, Case{false, 200, 1, true},
                         Case{true, 200, 0, false}}) {
        LoneRun r(kRoundTransition, 200);
        r.ctx.D2Edited = c.typed;
        r.ctx.SizeD2 = 100; // the typed value
        r.answer = c.answer;
        if (c.refused)
            EXPECT_THROW(calc::DrawRoundTransition(r.run), calc::InputError);
        else
            EXPECT_NO_THROW(calc::DrawRoundTransition(r.run));
        EXPECT_EQ(r.asked, c.asked) << "typed " << c.typed;
        EXPECT_EQ(r.compositions, c.refused ? 0 : 1);
    }
}

} // namespace
