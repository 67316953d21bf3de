// Adding an elbow, an offset or a tap to an order: the priced line of the
// part, and the flange line the add proposes from the piece length and the
// flanges per piece the part's routine leaves (the elbow leaves those of the
// part calculated before it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QTemporaryDir>

#include "bends_fixture.h"
#include "orders/add.h"
#include "orders/orders.h"
#include "store/error.h"
#include "store/money.h"
#include "store/numtext.h"
#include "tests/common/order_buttons.h"

namespace {

using bends_test::kElbow;
using bends_test::kOffset;
using bends_test::kTap;
using bends_test::kTapApron;
using bends_test::Session;

constexpr int kDuct = 36;

struct AddCase {
    const char* name;
    int before;          // node calculated before the part (0: none)
    const char* beforeA; // its sides
    const char* beforeB;
    int node;
    const char* a;
    const char* b;
    double sheetLen;  // piece length the add counts with
    int pieceMode;    // flanges per piece
    const char* qty;
    const char* proposed; // flanges proposed
    int64_t cena;     // the sheet grade's price for the chosen thickness
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class RectBendAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RectBendAdd, PricedLineAndFlangesProposed) {
    const AddCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path().toStdString());
    test_common::BindOrderButtons(u, s.order);

    if (c.before) {
        s.Select(c.before, c.beforeA, c.beforeB);
        bends_test::SelectNext(s, c.node, c.a, c.b);
    } else {
        s.Select(c.node, c.a, c.b);
    }
    ASSERT_TRUE(s.form.ChkFlanges.checked);
    ASSERT_FALSE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, c.sheetLen);
    EXPECT_EQ(s.ctx.PieceMode, c.pieceMode);
    const std::string partSpec = s.ctx.ItemSpec;
    const double norma = s.ctx.NormaArea;

    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    const size_t before = s.core.prompt.asked.size();
    s.core.prompt.Answer(c.qty);
    s.core.prompt.Cancel(); // the flange box: take the proposal
    orders::AddClik(u, s.order);

    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), before + 2);
    EXPECT_EQ(asked[before].caption, partSpec);
    EXPECT_EQ(asked[before].preset, "0");
    EXPECT_EQ(asked[before + 1].caption, std::string(c.a) + " X " + c.b);
    EXPECT_EQ(asked[before + 1].preset, c.proposed);

    // The part's line: its item text, quantity and a price from the sheet;
    // then the flange line with the proposed count.
    store::Table& lines = u.db.ClientDataSet1;
    ASSERT_EQ(lines.RecordCount(), 2);
    lines.Last();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsFloat(), orders::kFlangeProduct);
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), c.proposed);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), std::string(c.a) + " X " + c.b);
    bool found = false;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (lines.FieldByName("KodIzd").AsFloat() != c.node) continue;
        found = true;
        EXPECT_EQ(lines.FieldByName("IzdName").AsString(), partSpec);
        EXPECT_DOUBLE_EQ(lines.FieldByName("KolEd").AsFloat(), store::StrToFloat(c.qty));
        EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney(),
                  store::Money::fromUnits(static_cast<int64_t>(test_common::Even(c.cena * norma * 10000))));
        EXPECT_GT(lines.FieldByName("Stoimost").AsMoney().units(), 0);
    }
    EXPECT_TRUE(found);

    // The part is back, with its own piece and routine, flanges checked again.
    EXPECT_EQ(s.ctx.ProductType, c.node);
    EXPECT_EQ(s.ctx.ItemSpec, partSpec);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, c.sheetLen);
    EXPECT_TRUE(s.form.ChkFlanges.checked);
    EXPECT_EQ(s.ctx.DrawProductName, calc::RoutineNameForNode(c.node));
}

INSTANTIATE_TEST_SUITE_P(
    Items, RectBendAdd,
    ::testing::Values(
        // Offsets and taps: one piece of 1000 per item, two flanges per offset, one per tap.
        AddCase{"Offset", 0, "", "", kOffset, "500", "300", 1000, 2, "3", "6", 600},
        AddCase{"OffsetHalfPiece", 0, "", "", kOffset, "300", "200", 1000, 2, "2,5", "6", 500},
        AddCase{"Tap", 0, "", "", kTap, "500", "300", 1000, 1, "3", "3", 600},
        AddCase{"TapApron", 0, "", "", kTapApron, "200", "200", 1000, 1, "2", "2", 500},
        // The elbow keeps the piece of the part before it: pieces of 1250 with
        // two flanges after the wide duct (3 items: 2,4 pieces, up to 3), 1000
        // with two after the offset.
        AddCase{"ElbowAfterDuct", kDuct, "1000", "600", kElbow, "500", "300", 1250, 2, "3", "6", 600},
        AddCase{"ElbowAfterOffset", kOffset, "500", "300", kElbow, "1400", "1000", 1000, 2, "2", "4", 800},
        AddCase{"ElbowAfterTap", kTap, "500", "300", kElbow, "500", "300", 1000, 1, "4", "4", 600}),
    [](const auto& info) { return std::string(info.param.name); });

// Right after start-up no part has set a piece length: the elbow's own line is
// added, its flange line is refused with the reason.
TEST(RectBendAdd, ElbowFirstAfterStartUpAddsItsLineWithoutFlanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path().toStdString());
    test_common::BindOrderButtons(u, s.order);
    s.Select(kElbow, "500", "300");
    s.core.prompt.Answer("Бета");
    orders::N8Click(u, s.order);
    s.core.prompt.Answer("1");
    try {
        orders::AddClik(u, s.order);
        ADD_FAILURE() << "flanges added without a piece length";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(orders::kFlangesNotAdded, 0), 0u) << e.what();
    }
    EXPECT_EQ(u.db.ClientDataSet1.RecordCount(), 1);
    EXPECT_EQ(u.db.ClientDataSet1.FieldByName("KodIzd").AsFloat(), kElbow);
    EXPECT_TRUE(s.form.ChkFlanges.checked);
}

} // namespace
