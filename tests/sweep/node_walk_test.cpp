// A walk over the whole catalogue tree: every product node runs a routine of
// its own at a middle size, without an error; only the four nodes without a
// sketch of their own show the demo picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/headless.h"
#include "calc/routines.h"
#include "orders/composition.h"
#include "labour/labour.h"
#include "store/catalogue.h"

namespace {

const std::set<int> kDemoNodes = {8, 14, 19, 20};

TEST(NodeWalk, EveryProductNodeRunsItsOwnRoutineAtAMiddleSize) {
    calc::EnsureGuiApplication();
    for (const store::TreeNode& n : store::ProductTree()) {
        const calc::PartRoutine routine = calc::RoutineForNode(n.index);
        if (n.group) {
            EXPECT_EQ(routine, nullptr) << "group node " << n.index;
            continue;
        }
        ASSERT_NE(routine, nullptr) << "node " << n.index;
        EXPECT_EQ(routine == &calc::DrawDemoPicture, kDemoNodes.count(n.index) == 1)
            << "node " << n.index << " " << n.caption;
        if (routine == &calc::DrawDemoPicture) continue;

        calc::HeadlessCore core;
        core.Start([](calc::Unit1& u) {
            orders::BindComposition(u);
            labour::BindLabour(u);
        });
        // No picture file here: the demo picture installed at start-up is
        // not run by the first size prompt.
        core.unit.SetDrawProduct(nullptr, "");
        const std::string size = n.index > 28 ? "600" : "400";
        core.prompt.Answer(size);
        core.prompt.Answer("250"); // the smaller size of the parts that ask for one at once
        try {
            core.unit.TreeView1Change(n.index);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "node " << n.index << " " << n.caption << ": " << e.what();
            continue;
        }
        EXPECT_EQ(core.unit.ctx.DrawProductName, calc::RoutineNameForNode(n.index));
        EXPECT_FALSE(core.unit.ctx.RunFailed) << "node " << n.index;
        // Sheet parts have a surface; the parts priced through their
        // composition alone (NormaMode "B") may have none of their own.
        const calc::CalcContext& c = core.unit.ctx;
        EXPECT_TRUE(c.AreaS > 0 || c.NormaMode == "B") << "node " << n.index << " " << n.caption;
        EXPECT_GE(c.MassKg, 0) << "node " << n.index;
        EXPECT_FALSE(core.unit.ctx.ItemSpec.empty()) << "node " << n.index;
        EXPECT_FALSE(core.canvas.Texts().empty()) << "node " << n.index << " drew no label";
    }
}

} // namespace
