// The flange line the add handler derives from a rectangular part: the count
// it proposes comes from the piece length and flanges per piece the part's
// routine leaves, and the flange routine must leave them as they are.
#include <gtest/gtest.h>

#include <string>

#include <QTemporaryDir>

#include "orders/add.h"
#include "orders/orders.h"
#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "tests/common/order_buttons.h"

namespace {

using rect_test::kDamper;
using rect_test::kDuct;
using rect_test::kFlange;
using rect_test::kSilencer;
using rect_test::Session;

struct AddCase {
    int node;
    const char* a;
    const char* b;
    const char* qty;
    const char* proposed; // flanges proposed for the quantity
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << "node " << c.node << ", " << c.a << " X " << c.b << ", quantity " << c.qty;
}

class RectFlangeLine : public ::testing::TestWithParam<AddCase> {};

TEST_P(RectFlangeLine, ProposesWholePiecesTimesTwo) {
    const AddCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path().toStdString());
    test_common::BindOrderButtons(u, s.order);

    s.Select(c.node, c.a, c.b);
    ASSERT_TRUE(s.form.ChkFlanges.checked);
    const std::string partSpec = s.ctx.ItemSpec;
    const double sheetLen = s.ctx.SheetLen;

    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    const size_t before = s.core.prompt.asked.size();
    s.core.prompt.Answer(c.qty);
    s.core.prompt.Cancel(); // the flange box: take the proposal
    try {
        orders::AddClik(u, s.order);
    } catch (const store::Error& e) {
        // The flange line may fail on a catalogue without its composition;
        // the proposal is asked for before that.
        EXPECT_EQ(std::string(e.what()).rfind(orders::kFlangesNotAdded, 0), 0u) << e.what();
    }

    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), before + 2);
    EXPECT_EQ(asked[before].caption, partSpec);
    EXPECT_EQ(asked[before].preset, "0");
    EXPECT_EQ(asked[before + 1].caption, std::string(c.a) + " X " + c.b);
    EXPECT_EQ(asked[before + 1].preset, c.proposed);

    // The part is back, with its own piece and routine.
    EXPECT_EQ(s.ctx.ProductType, c.node);
    EXPECT_EQ(s.ctx.ItemSpec, partSpec);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, sheetLen);
    EXPECT_TRUE(s.form.ChkFlanges.checked);
    EXPECT_FALSE(s.order.FlangeAdding);
    EXPECT_EQ(s.ctx.DrawProductName, calc::RoutineNameForNode(c.node));
}

INSTANTIATE_TEST_SUITE_P(
    Items, RectFlangeLine,
    ::testing::Values(
        // Pieces of 1250: 3 m are 2,4 pieces, rounded up to 3; 2,5 m are exactly 2.
        AddCase{kDuct, "1000", "600", "3", "6"}, AddCase{kDuct, "1000", "600", "2,5", "4"},
        // Pieces of 2500: 3 m are 1,2 pieces, rounded up to 2; 2,5 m are exactly 1.
        AddCase{kDuct, "500", "300", "3", "4"}, AddCase{kDuct, "500", "300", "2,5", "2"},
        // Damper and silencer: one piece of 1000 per item.
        AddCase{kDamper, "500", "300", "3", "6"}, AddCase{kSilencer, "500", "300", "1", "2"}));

} // namespace
