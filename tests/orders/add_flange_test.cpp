// The flanges of a rectangular or combined product added as a second line,
// with the proposed count of whole pieces times flanges per piece.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "orders/add.h"
#include "orders_fixture.h"
#include "store/error.h"

namespace {

using orders_test::OrdersFixture;
using store::Money;

struct PresetCase {
    double qty;
    double sheetLen;
    int pieceMode;
    double flanges;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << c.qty << " m in pieces of " << c.sheetLen << ", " << c.pieceMode << " per piece";
}

class FlangePresetTable : public ::testing::TestWithParam<PresetCase> {};

TEST_P(FlangePresetTable, WholePiecesRoundedUpTimesFlangesPerPiece) {
    const PresetCase& c = GetParam();
    EXPECT_DOUBLE_EQ(orders::FlangePreset(c.qty, c.sheetLen, c.pieceMode), c.flanges);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlangePresetTable,
                         ::testing::Values(PresetCase{3, 1250, 2, 6}, PresetCase{2.5, 1250, 2, 4},
                                           PresetCase{0, 1250, 2, 0}, PresetCase{1, 1000, 2, 2},
                                           PresetCase{1.001, 1000, 2, 4}, PresetCase{0.3, 2500, 1, 1},
                                           PresetCase{5, 2500, 2, 4}, PresetCase{4, 1250, 0, 0}));

TEST(FlangePreset, PieceLengthZeroIsAnErrorSayingWhy) {
    try {
        orders::FlangePreset(1, 0, 2);
        ADD_FAILURE() << "flanges counted without a piece length";
    } catch (const store::Error& e) {
        EXPECT_STREQ(e.what(), orders::kNoPieceLength);
    }
}

class AddFlanges : public OrdersFixture {
protected:
    // A rectangular duct 500 x 300 made in pieces of 1250 with two flanges each.
    void RectDuct() {
        SetItem(36, 500, 1.6, " 500 X 300 t 0,7");
        u.ctx.SizeD2 = 300;
        u.ctx.D2Edited = true; // B as the user typed it
        u.form.EdtD.text = "500";
        u.form.EdtD2.text = "300";
        u.ctx.SheetLen = 1250;
        u.ctx.PieceMode = 2;
        u.form.ChkFlanges.checked = true;
        u.ctx.DrawProduct = [this] { ++productRuns; };
        u.ctx.DrawProductName = "DrawRectDuct";
    }

    store::Table& lines() { return core.db.ClientDataSet1; }
    int productRuns = 0;
};

TEST_F(AddFlanges, ProposesTheFlangesOfTheQuantityAdded) {
    struct Case {
        const char* qty;
        const char* preset;
    };
    NewOrder("Альфа");
    int expectedLines = 0;
    for (const Case& c : {Case{"3", "6"}, Case{"2,5", "4"}}) {
        RectDuct();
        productRuns = 0;
        core.prompt.Answer(c.qty);
        core.prompt.Cancel(); // take the proposal
        orders::AddClik(u, order);
        expectedLines += 2;

        const auto& flangeBox = core.prompt.asked.back();
        EXPECT_EQ(flangeBox.preset, c.preset) << c.qty;
        ASSERT_EQ(lines().RecordCount(), expectedLines);
        lines().Last();
        EXPECT_EQ(lines().FieldByName("KodIzd").AsInteger(), 37);
        EXPECT_EQ(lines().FieldByName("KolEd").AsString(), c.preset);
        EXPECT_EQ(lines().FieldByName("NZap").AsInteger(), expectedLines);
        lines().Prior();
        EXPECT_EQ(lines().FieldByName("KodIzd").AsInteger(), 36);
        EXPECT_EQ(lines().FieldByName("KolEd").AsString(), c.qty);

        // The product is put back and made with flanges again.
        EXPECT_EQ(u.ctx.ProductType, 36);
        EXPECT_EQ(u.ctx.DrawProductName, "DrawRectDuct");
        EXPECT_EQ(productRuns, 1);
        EXPECT_FALSE(order.FlangeAdding);
        EXPECT_TRUE(u.form.ChkFlanges.checked);
    }
}

TEST_F(AddFlanges, FlangeLineIsPricedThroughTheFlangeRoutine) {
    NewOrder("Альфа");
    RectDuct();
    core.prompt.Answer("1");
    core.prompt.Answer("2");
    orders::AddClik(u, order);
    ASSERT_EQ(lines().RecordCount(), 2);
    lines().Last();
    // The flange has no sheet of its own: its consumption and material are 0.
    EXPECT_EQ(lines().FieldByName("CenaMat1Ed").AsMoney(), Money());
    EXPECT_NE(lines().FieldByName("IzdName").AsString().find("500 X 300"), std::string::npos)
        << lines().FieldByName("IzdName").AsString();
    // The quantity box of the flanges is captioned with the flange's text.
    EXPECT_NE(core.prompt.asked.back().caption.find("500 X 300"), std::string::npos)
        << core.prompt.asked.back().caption;
    store::Table& records = core.db.ClientDataSet5;
    records.SetFiltered(false);
    ASSERT_EQ(records.RecordCount(), 2);
    records.Last();
    EXPECT_EQ(records.FieldByName("KodIzd").AsInteger(), 2);
    EXPECT_EQ(records.FieldByName("Norma").AsString(), "0");
}

TEST_F(AddFlanges, NoFlangesForZeroOrUncheckedOrRound) {
    NewOrder("Альфа");
    // Quantity 0,0 is refused: no line, no flanges proposed, no second box.
    RectDuct();
    core.prompt.Answer("0,0");
    EXPECT_THROW(orders::AddClik(u, order), store::Error);
    EXPECT_EQ(lines().RecordCount(), 0);
    EXPECT_EQ(core.prompt.asked.size(), 2u);
    // Flanges answered with 0: only the product line.
    RectDuct();
    core.prompt.Answer("1");
    core.prompt.Answer("0");
    orders::AddClik(u, order);
    EXPECT_EQ(lines().RecordCount(), 1);
    EXPECT_TRUE(u.form.ChkFlanges.checked);
    // Unchecked: only the product line, and the box is checked again afterwards.
    RectDuct();
    u.form.ChkFlanges.checked = false;
    core.prompt.Answer("1");
    orders::AddClik(u, order);
    EXPECT_EQ(lines().RecordCount(), 2);
    EXPECT_TRUE(u.form.ChkFlanges.checked);
    // A round product leaves the box as it was.
    SetItem(2, 300, 0.8, " d300");
    u.form.ChkFlanges.checked = false;
    core.prompt.Answer("1");
    orders::AddClik(u, order);
    EXPECT_EQ(lines().RecordCount(), 3);
    EXPECT_FALSE(u.form.ChkFlanges.checked);
    lines().SetFiltered(false);
    for (lines().First(); !lines().Eof(); lines().Next())
        EXPECT_NE(lines().FieldByName("KodIzd").AsInteger(), 37);
}

TEST_F(AddFlanges, FailedFlangesLeaveTheProductLineComplete) {
    NewOrder("Альфа");
    u.form.EdtProfit.text = "20";
    u.form.EdtFot.text = "25";
    u.form.EdtOpz.text = "25";
    u.form.EdtNds.text = "20";
    RectDuct();
    u.ctx.NormaArea = 0.8;
    u.form.CmbThickness.text = "0,55";
    core.prompt.Answer("3");
    core.prompt.Answer("шесть");
    try {
        orders::AddClik(u, order);
        FAIL() << "the flange quantity is not a number";
    } catch (const store::Error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind(orders::kFlangesNotAdded, 0), 0u) << message;
        EXPECT_NE(message.find("шесть"), std::string::npos) << message;
    }
    ASSERT_EQ(lines().RecordCount(), 1);
    lines().First();
    EXPECT_EQ(lines().FieldByName("KodIzd").AsInteger(), 36);
    EXPECT_EQ(lines().FieldByName("Stoimost").AsMoney(), Money::fromDouble(900));
    EXPECT_EQ(order.OrderTotal, Money::fromDouble(2700));
    store::Table& records = core.db.ClientDataSet5;
    records.SetFiltered(false);
    EXPECT_EQ(records.RecordCount(), 1);
    // The product is back in place.
    EXPECT_EQ(u.ctx.ProductType, 36);
    EXPECT_EQ(u.ctx.DrawProductName, "DrawRectDuct");
    EXPECT_FALSE(order.FlangeAdding);
    EXPECT_TRUE(u.form.ChkFlanges.checked);
    // What is on file is the product line.
    store::Table reread;
    reread.LoadFromFile(File("zakaz.cds").string());
    EXPECT_EQ(reread.RecordCount(), 1);
}

} // namespace
