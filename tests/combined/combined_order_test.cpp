// A combined part added to an order end to end: selected and sized through
// the panel, its composition shown, its line priced from the sheet grade and
// the panel's percentages, and its flanges added as a second line with the
// count of whole one-metre pieces times the flanges per piece (none for the
// round tap into a rectangular duct).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "combined_fixture.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/error.h"
#include "store/money.h"
#include "store/numtext.h"
#include "tests/common/temp_dir.h"
#include "tests/common/order_buttons.h"

namespace {

using combined_test::kAdapter;
using combined_test::kTapRectRound;
using combined_test::kTapRoundRect;
using combined_test::kTeeRectRound;
using combined_test::kTeeRoundRect;
using combined_test::kTransition;
using combined_test::Session;
using store::Money;

struct OrderCase {
    int node;
    const char* a;
    const char* b;        // side B through slot 2, or nullptr
    const char* qty;
    const char* flanges;  // the proposed flange count, or nullptr for no flange line
    const char* flangeSpec;
    double cena;          // price of the sheet grade of the chosen thickness
    const char* stoimost; // the unit price worked out by hand, or nullptr
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "node " << c.node << ", quantity " << c.qty; }

class CombinedOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CombinedOrder, AddsTheLineAndItsFlanges) {
    const OrderCase& c = GetParam();
    TempDir dir;
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path());
    test_common::BindOrderButtons(u, s.order);
    orders::BindComposition(u); // the composition display itself takes the click
    s.Select(c.node, c.a, c.b, {});

    const std::string partSpec = s.ctx.ItemSpec;
    const double norma = s.ctx.NormaArea;
    const double sheetLen = s.ctx.SheetLen;
    const int pieceMode = s.ctx.PieceMode;
    ASSERT_TRUE(s.form.ChkFlanges.checked);
    ASSERT_GT(norma, 0);

    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    store::Table& lines = s.core.db.ClientDataSet1;
    const int before = lines.RecordCount();
    const size_t asked = s.core.prompt.asked.size();
    s.core.prompt.Answer(c.qty);
    s.core.prompt.Cancel(); // the flange box, if any: take the proposal
    orders::AddClik(u, s.order);

    // The quantity box of the part, then the flange box with its proposal.
    const auto& boxes = s.core.prompt.asked;
    ASSERT_EQ(boxes.size(), asked + (c.flanges ? 2 : 1));
    EXPECT_EQ(boxes[asked].caption, partSpec);
    EXPECT_EQ(boxes[asked].preset, "0");
    if (c.flanges) {
        EXPECT_NE(boxes[asked + 1].caption.find(c.flangeSpec), std::string::npos) << boxes[asked + 1].caption;
        EXPECT_EQ(boxes[asked + 1].preset, c.flanges);
    }

    ASSERT_EQ(lines.RecordCount(), before + (c.flanges ? 2 : 1));
    lines.First();
    for (int i = 0; i < before; ++i) lines.Next();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), c.node);
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), c.qty);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), partSpec.substr(0, 50));
    EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(c.cena * norma));
    const Money unit = lines.FieldByName("Stoimost").AsMoney();
    EXPECT_GT(unit, Money());
    if (c.stoimost) {
        EXPECT_EQ(unit.toFixed4(), c.stoimost);
    }
    Money total = unit * store::StrToFloat(c.qty);
    if (c.flanges) {
        lines.Next();
        EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), orders::kFlangeProduct);
        EXPECT_EQ(lines.FieldByName("KolEd").AsString(), c.flanges);
        EXPECT_NE(lines.FieldByName("IzdName").AsString().find(c.flangeSpec), std::string::npos);
        total += lines.FieldByName("Stoimost").AsMoney() * store::StrToFloat(c.flanges);
    }
    EXPECT_EQ(s.order.OrderTotal, total);

    // The part is back as it was, made with flanges again.
    EXPECT_EQ(s.ctx.ProductType, c.node);
    EXPECT_EQ(s.ctx.DrawProductName, calc::RoutineNameForNode(c.node));
    if (c.node == kTapRoundRect) {
        // The flange routine ran (and proposed no flanges); it set the second
        // size, which the round tap's item text repeats.
        EXPECT_EQ(s.ctx.ItemSpec, " d200*d200 t 0,55");
    } else {
        EXPECT_EQ(s.ctx.ItemSpec, partSpec);
    }
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, norma);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, sheetLen);
    EXPECT_EQ(s.ctx.PieceMode, pieceMode);
    EXPECT_FALSE(s.order.FlangeAdding);
    EXPECT_TRUE(s.form.ChkFlanges.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Items, CombinedOrder,
    ::testing::Values(
        // One flange per one-metre piece: 2,5 m are 3 pieces.
        OrderCase{kAdapter, "200", nullptr, "2,5", "3", "200 X 200", 500, "201.2210"},
        OrderCase{kTapRectRound, "300", "200", "3", "3", "300 X 200", 500, "272.6929"},
        OrderCase{kTransition, "500", "300", "1", "1", "500 X 300", 600, nullptr},
        OrderCase{kTeeRectRound, "300", "200", "2", "2", "300 X 200", 500, nullptr},
        // Two flanges per piece: 2,5 m are 3 pieces, 6 flanges.
        OrderCase{kTeeRoundRect, "300", "200", "2,5", "6", "300 X 200", 500, "251.8011"},
        OrderCase{kTeeRoundRect, "300", "200", "3", "6", "300 X 200", 500, "251.8011"},
        // No flanges per piece: no flange line, no flange box.
        OrderCase{kTapRoundRect, "200", nullptr, "4", nullptr, "", 500, "89.0650"}));

} // namespace
