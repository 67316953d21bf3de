// The 49-node product tree and the rule that makes new keys.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "store/catalogue.h"

namespace {

// The captions are compared position by position because a caption alone does not identify a node:
// "Врезка" stands at both 4 and 5, "Дроссель-клапан" at 9 and 42, "Заглушка" at 10 and 43.
TEST(ProductTree, HoldsFortyNineNodesInPreOrderWithTheirCaptions) {
    const std::vector<std::string> captions = {
        "Круглые", "Воздуховод", "Прямошовный", "Спиральный", "Врезка", "Врезка", "Врезка с фарт",
        "г.Вставка", "Дефлектор", "Дроссель-клапан", "Заглушка", "Зонт", "Крестовина", "Муфта",
        "Насадок", "Ниппель", "Отвод", "Переход", "Тип1", "Тип2", "Тип3", "Решотка", "Тройник",
        "Узел прохода", "Утка", "Хомут", "Шибер", "Шумоглушитель", "Комбинированные", "Адаптер",
        "Врезка кр/пр", "Врезка пр/кр", "Переход комб", "Тройник пр/кр", "Тройник кр/пр",
        "Прямоугольные", "Воздуховод пр", "Фланец", "Адаптер пр", "Врезка пр", "Врезка пр/фарт",
        "Г.вставка", "Дроссель-клапан", "Заглушка", "Отвод пр", "Зонт пр", "Переход пр", "Утка пр",
        "Шумогл.пр"};
    const auto& tree = store::ProductTree();
    // Both sizes are asserted, not just expected, because the loop indexes the two lists with the
    // same i and a shorter caption list would be read past its end.
    ASSERT_EQ(tree.size(), 49u);
    ASSERT_EQ(captions.size(), 49u);
    for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i].index, static_cast<int>(i));
        EXPECT_EQ(tree[i].caption, captions[i]) << i;
    }
}

TEST(ProductTree, GroupsAndNesting) {
    const std::set<int> groups = {0, 1, 4, 17, 28, 35};
    // The parent each node must have, from the nesting of the groups.
    auto parentOf = [](int i) {
        // The order of these tests matters: the roots and the inner groups are picked out before
        // the wide ranges. Node 19 answers 17 and node 21 falls through to 0; with the i <= 27
        // test first, both would answer 0.
        if (i == 0 || i == 28 || i == 35) return -1;
        if (i == 2 || i == 3) return 1;
        if (i == 5 || i == 6) return 4;
        if (i >= 18 && i <= 20) return 17;
        if (i <= 27) return 0;
        if (i <= 34) return 28;
        return 35;
    };
    const auto& tree = store::ProductTree();
    for (const auto& node : tree) {
        EXPECT_EQ(node.group, groups.count(node.index) == 1) << node.index;
        EXPECT_EQ(node.parent, parentOf(node.index)) << node.index;
    }
}

TEST(ProductTree, WalkingTheNestingInPreOrderGivesTheIndices) {
    // Rebuild the pre-order walk from the parents alone: children in the
    // order they are listed, each followed by its own subtree.
    const auto& tree = store::ProductTree();
    std::vector<int> order;
    // Scans the whole tree on each call and keeps list order, so the walk depends on the order of
    // siblings as well as on their parents. A leaf gives an empty list, which ends the recursion.
    auto children = [&](int parent) {
        std::vector<int> c;
        for (const auto& n : tree)
            if (n.parent == parent) c.push_back(n.index);
        return c;
    };
    // A std::function, since the lambda has to call itself by name.
    std::function<void(int)> walk = [&](int parent) {
        for (int child : children(parent)) {
            order.push_back(child);
            walk(child);
        }
    };
    walk(-1);
    // A node whose parent chain does not lead up to -1 is never reached, so it shows here as a
    // missing entry.
    ASSERT_EQ(order.size(), 49u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
    // Only group nodes have children.
    for (const auto& n : tree)
        EXPECT_EQ(!children(n.index).empty(), n.group) << n.index;
}

TEST(ProductTree, SampleNodesUsedAsProductCodes) {
    struct Case { int index; const char* caption; bool group; };
    const Case cases[] = {
        {16, "Отвод", false}, {21, "Решотка", false}, {22, "Тройник", false},
        {17, "Переход", true}, {37, "Фланец", false}, {48, "Шумогл.пр", false},
        {7, "г.Вставка", false}, {41, "Г.вставка", false}, {28, "Комбинированные", true},
    };
    // Nodes 7 and 41 differ only in which letter is capital, so the comparison has to respect
    // case.
    for (const Case& k : cases) {
        EXPECT_STREQ(store::ProductTree()[k.index].caption, k.caption);
        EXPECT_EQ(store::ProductTree()[k.index].group, k.group);
    }
}

TEST(NextKey, LastKeyPlusOneAndBelowOneCountsAsZero) {
    struct Case { double last; double next; };
    // Below 1 the fraction is dropped with the rest, so 0.999 gives 1 and not 1.999; from 1
    // upwards it is kept, so 1.5 gives 2.5.
    const Case cases[] = {
        {0, 1}, {-5, 1}, {0.5, 1}, {0.999, 1}, {1, 2}, {2, 3}, {41, 42}, {1.5, 2.5}, {99999, 100000},
    };
    for (const Case& k : cases) EXPECT_EQ(store::NextKey(k.last), k.next) << k.last;
}

TEST(NextKey, EmptyTableGivesOneAndAFilledTableItsLastKeyPlusOne) {
    store::Catalogue c;
    store::Table& orders = c.ClientDataSet2;
    orders.Last();
    EXPECT_TRUE(orders.Eof());
    EXPECT_EQ(store::NextKey(orders.FieldByName("NZakaza").AsFloat()), 1);
    for (int i = 0; i < 3; ++i) {
        orders.Last();
        // The key is taken from the last row before Insert makes a new row current. The three
        // passes store 1, 2 and 3.
        const double key = store::NextKey(orders.FieldByName("NZakaza").AsFloat());
        orders.Insert();
        orders.FieldByName("NZakaza").SetAsFloat(key);
        orders.MergeChangeLog();
    }
    orders.Last();
    EXPECT_EQ(orders.FieldByName("NZakaza").AsFloat(), 3);
    EXPECT_EQ(store::NextKey(orders.FieldByName("NZakaza").AsFloat()), 4);
    // The consumption records start with one all-null row, whose key reads 0.
    c.ClientDataSet5.Last();
    EXPECT_EQ(store::NextKey(c.ClientDataSet5.FieldByName("KodZapisi").AsFloat()), 1);
}

} // namespace
