// The node table: each node's family follows the top-level group it lies in,
// and the round/other boundary every subsystem asks about is that family.
#include <gtest/gtest.h>

#include "calc/nodes.h"
#include "calc/routines.h"

namespace {

TEST(NodeTable, FamiliesFollowTheTopLevelGroups) {
    struct Range { int first, last; calc::Family family; };
    // Round: the group and everything under it; then the combined and the
    // rectangular groups with their products.
    const Range ranges[] = {
        {0, 27, calc::Family::Round},
        {28, 34, calc::Family::Combined},
        {35, 48, calc::Family::Rectangular},
    };
    for (const Range& r : ranges)
        for (int code = r.first; code <= r.last; ++code) {
            ASSERT_NE(calc::FindNode(code), nullptr) << code;
            EXPECT_EQ(calc::FindNode(code)->family, r.family) << code;
            EXPECT_EQ(calc::FindNode(code)->code, code);
            EXPECT_EQ(calc::IsRound(code), r.family == calc::Family::Round) << code;
        }
}

TEST(NodeTable, CodesOutsideTheTreeHaveNoNodeAndAreNotRound) {
    for (int code : {-1, 49, 1000}) {
        EXPECT_EQ(calc::FindNode(code), nullptr) << code;
        EXPECT_FALSE(calc::IsRound(code)) << code;
        EXPECT_EQ(calc::RoutineForNode(code), nullptr) << code;
        EXPECT_EQ(calc::RoutineNameForNode(code), "") << code;
    }
}

TEST(NodeTable, DemoNodesAreTheProductsWithoutARoutineOfTheirOwn) {
    for (const calc::ProductNode& n : calc::ProductNodes()) {
        const bool demo = n.code == 8 || n.code == 14 || n.code == 19 || n.code == 20;
        EXPECT_EQ(calc::IsDemoNode(n.code), demo) << n.code;
        if (n.group) {
            EXPECT_EQ(n.routine, nullptr) << n.code;
            EXPECT_STREQ(n.routineName, "") << n.code;
        } else {
            EXPECT_NE(n.routine, nullptr) << n.code;
            EXPECT_STRNE(n.routineName, "") << n.code;
        }
    }
}

} // namespace

namespace {

// The calculator's round rules (thickness bands, no flanges) reach one node
// further than the round family: the combined group's own node, which a
// typed size meets while that group is selected.
TEST(NodeTable, RoundRulesCoverTheRoundGroupAndTheCombinedGroupNode) {
    for (int code = 0; code <= 48; ++code)
        EXPECT_EQ(calc::TakesRoundRules(code), code <= 28) << code;
    EXPECT_FALSE(calc::TakesRoundRules(49));
}

} // namespace
