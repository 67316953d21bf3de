// The node-to-routine table of the catalogue tree.
#include <gtest/gtest.h>

#include <set>

#include "calc/routines.h"
#include "store/catalogue.h"

namespace {

// Checks the lookup from tree node index to drawing routine in three ways: group nodes against the
// product tree, chosen nodes against a fixed list, and a full scan for routines claimed twice. An
// index outside the tree gives a null routine, just as a group does.
TEST(RoutineTable, GroupNodesHaveNoRoutine) {
    for (const store::TreeNode& node : store::ProductTree()) {
        SCOPED_TRACE(node.index);
        // Comparing the two truth values tests both directions: a group with a routine fails, and
        // so does a part without one.
        EXPECT_EQ(calc::RoutineForNode(node.index) == nullptr, node.group);
    }
    EXPECT_EQ(calc::RoutineForNode(-1), nullptr);
    EXPECT_EQ(calc::RoutineForNode(49), nullptr);
}

TEST(RoutineTable, RoundStraightPartsAndDemoNodes) {
    const struct { int node; calc::PartRoutine routine; } table[] = {
        {2, calc::DrawStraightDuct}, {3, calc::DrawSpiralDuct}, {7, calc::DrawFlexInsert},
        {10, calc::DrawRoundPlug},   {13, calc::DrawCoupling},  {15, calc::DrawNipple},
        {25, calc::DrawClamp},       {8, calc::DrawDemoPicture}, {14, calc::DrawDemoPicture},
        {19, calc::DrawDemoPicture}, {20, calc::DrawDemoPicture},
    };
    for (const auto& row : table) EXPECT_EQ(calc::RoutineForNode(row.node), row.routine) << row.node;
}

TEST(RoutineTable, EachRoundStraightRoutineBelongsToOneNode) {
    const std::set<calc::PartRoutine> own = {calc::DrawStraightDuct, calc::DrawSpiralDuct,
                                             calc::DrawFlexInsert,   calc::DrawRoundPlug,
                                             calc::DrawCoupling,     calc::DrawNipple,
                                             calc::DrawClamp};
    std::set<calc::PartRoutine> seen;
    for (int node = 0; node < 49; ++node) {
        const calc::PartRoutine r = calc::RoutineForNode(node);
        // Null and the demo routine, which several nodes share, are not in the set and are passed
        // over.
        if (own.count(r)) {
            EXPECT_TRUE(seen.insert(r).second) << "node " << node;
        }
    }
    // Equality also catches a routine that no node uses.
    EXPECT_EQ(seen, own);
}

} // namespace
