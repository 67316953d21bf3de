// The tree nodes of the elbow, the offset and the taps install their own
// routines, and each runs at a middle size without an error.
#include <gtest/gtest.h>

#include "bends_fixture.h"

namespace {

TEST(RectBendNodes, EachNodeRunsItsOwnRoutine) {
    struct Case {
        int node;
        calc::PartRoutine routine;
        const char* name;
    };
    for (const Case c : {Case{bends_test::kTap, calc::DrawRectTap, "DrawRectTap"},
                         Case{bends_test::kTapApron, calc::DrawRectTapApron, "DrawRectTapApron"},
                         Case{bends_test::kElbow, calc::DrawRectElbow, "DrawRectElbow"},
                         Case{bends_test::kOffset, calc::DrawRectOffset, "DrawRectOffset"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calc::RoutineForNode(c.node), c.routine);
        EXPECT_EQ(calc::RoutineNameForNode(c.node), c.name);
        bends_test::Session s;
        s.Select(c.node, "600");
        EXPECT_EQ(s.ctx.DrawProductName, c.name);
        EXPECT_EQ(s.ctx.ProductType, c.node);
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_GT(s.ctx.NormaArea, 0);
        EXPECT_GT(s.ctx.MassKg, 0);
        EXPECT_FALSE(s.clicks.empty());
        // Made with flanges, as every rectangular part but the flange itself.
        EXPECT_TRUE(s.form.ChkFlanges.checked);
    }
}

} // namespace
