// Adding the calculated item to the open order: the quantity prompt, the line
// and its consumption records, keys over all orders, the total; removing a
// line with its records; the work records of the clicked line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/routines.h"
#include "orders/add.h"
#include "orders/orders.h"
#include "orders_fixture.h"
#include "store/numtext.h"

namespace {

using orders_test::AddRow;
using orders_test::OrdersFixture;
using store::Money;

// Each test drives the add through queued prompt answers and then checks the tables, the total and
// the files. The percentages and the item are set by each test itself, so a test that skips
// ExamplePercentages should only rely on material and work prices, not on the final price.
class AddItem : public OrdersFixture {
protected:
    // The percentages of the worked example: profit 20, payroll fund 25,
    // overheads 25, VAT 20.
    void ExamplePercentages() {
        u.form.EdtProfit.text = "20";
        u.form.EdtFot.text = "25";
        u.form.EdtOpz.text = "25";
        u.form.EdtNds.text = "20";
    }
    // A straight duct of 300 whose sheet (0,8 m2 of grade 0,55 at 500) costs 400.
    void DuctOfFourHundred() { SetItem(2, 300, 0.8, " d300 t 0,55"); }

    store::Table& lines() { return core.db.ClientDataSet1; }
    // The two tables are linked by number: KodIzd of a consumption record holds the NZap of its
    // line, while KodIzd of a line holds the product type.
    store::Table& records() { return core.db.ClientDataSet5; }
};

TEST_F(AddItem, WritesTheLineWithItsPricesAndTheSheetRecord) {
    NewOrder("Альфа");
    ExamplePercentages();
    DuctOfFourHundred();
    Add("2");

    // The first box belongs to NewOrder, so the quantity box is at index 1.
    ASSERT_EQ(core.prompt.asked.size(), 2u);
    EXPECT_EQ(core.prompt.asked[1].caption, " d300 t 0,55");
    EXPECT_EQ(core.prompt.asked[1].prompt, "Введите количество в кв.м");
    EXPECT_EQ(core.prompt.asked[1].preset, "0");

    ASSERT_EQ(lines().RecordCount(), 1);
    lines().First();
    EXPECT_EQ(lines().FieldByName("NZap").AsInteger(), 1);
    EXPECT_EQ(lines().FieldByName("Nzakaza").AsInteger(), 1);
    // The product type given to SetItem, not a key of the line.
    EXPECT_EQ(lines().FieldByName("KodIzd").AsInteger(), 2);
    EXPECT_EQ(lines().FieldByName("IzdName").AsString(), " d300 t 0,55");
    EXPECT_EQ(lines().FieldByName("EdIzm").AsString(), "кв.м");
    EXPECT_EQ(lines().FieldByName("KolEd").AsString(), "2");
    EXPECT_EQ(lines().FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(400));
    // A fifth of the material, 400 × 0,2, because 300 lies in the middle size band and the labour
    // box is not checked.
    EXPECT_EQ(lines().FieldByName("CenaWork1ed").AsMoney(), Money::fromDouble(80));
    // Price of one unit, whatever the quantity. Work 80 brings a payroll fund of 20, which makes
    // 500 with the material; overheads are 125, profit is 20 % of 625 = 125, and VAT is 20 % of
    // 750 = 150, giving 900.
    EXPECT_EQ(lines().FieldByName("Stoimost").AsMoney(), Money::fromDouble(900));

    // The filter is taken off first, so that the count covers the whole table and a stray record
    // of another line would show.
    records().SetFiltered(false);
    ASSERT_EQ(records().RecordCount(), 1);
    records().First();
    EXPECT_EQ(records().FieldByName("KodZapisi").AsInteger(), 1);
    EXPECT_EQ(records().FieldByName("NZakaza").AsInteger(), 1);
    // Here 1 is the NZap of the line just added; the line's own KodIzd is 2.
    EXPECT_EQ(records().FieldByName("KodIzd").AsInteger(), 1);
    EXPECT_EQ(records().FieldByName("KodMat").AsString(), "1");
    EXPECT_EQ(records().FieldByName("KodProf").AsString(), "1");
    EXPECT_EQ(records().FieldByName("Norma").AsString(), "0,8");
    EXPECT_TRUE(records().FieldByName("S").IsNull());

    // Quantity 2 adds twice the unit price to the total.
    EXPECT_EQ(order.OrderTotal, Money::fromDouble(1800));
    EXPECT_EQ(u.form.LblTotal.caption, "1800руб.");

    // Both tables are saved; the files hold what the tables hold.
    for (const char* name : {"zakaz.cds", "norma.cds"}) {
        ASSERT_TRUE(std::filesystem::exists(File(name))) << name;
    }
    // A separate table is loaded from disk, so these checks see what was written and not what is
    // still in memory.
    store::Table reread;
    reread.LoadFromFile(File("zakaz.cds").string());
    ASSERT_EQ(reread.RecordCount(), 1);
    EXPECT_EQ(reread.FieldByName("Stoimost").AsMoney(), Money::fromDouble(900));
    reread.LoadFromFile(File("norma.cds").string());
    ASSERT_EQ(reread.RecordCount(), 1);
    EXPECT_EQ(reread.FieldByName("Norma").AsString(), "0,8");
}

// The missing order is reported as an error box before the quantity is asked for. Nothing is
// thrown, unlike the refusals of a bad quantity.
TEST_F(AddItem, NoOrderOpenAddsNothing) {
    DuctOfFourHundred();
    orders::AddClik(u, order);
    ASSERT_EQ(core.prompt.errors.size(), 1u);
    EXPECT_EQ(core.prompt.errors[0], "Не выбран заказ.");
    EXPECT_TRUE(core.prompt.asked.empty());
    EXPECT_EQ(lines().RecordCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(File("zakaz.cds")));
}

// "0" ends the add quietly; any other quantity that is not above zero is
// refused with a message, and nothing is written.
TEST_F(AddItem, ZeroAddsNothingAndOtherQuantitiesBelowOneHundredthAreRefused) {
    NewOrder("Альфа");
    DuctOfFourHundred();
    // Zero arrives in two ways, typed and by cancelling the box, which yields its preset. Both
    // must return without an exception.
    Add("0");
    core.prompt.Cancel();  // the preset "0"
    orders::AddClik(u, order);
    EXPECT_EQ(lines().RecordCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(File("zakaz.cds")));
    EXPECT_EQ(order.QtyEntered, "0");

    // "0,0" and "00" are zero in value and still refused: only the exact text "0" is the quiet way
    // out, so the comparison has to stay on the text and not on the number.
    for (const char* quantity : {"0,0", "-1", "-0,5", "00"}) {
        core.prompt.Answer(quantity);
        try {
            orders::AddClik(u, order);
            ADD_FAILURE() << quantity << " was added";
        } catch (const store::Error& e) {
            EXPECT_STREQ(e.what(), orders::kQuantityPositive) << quantity;
        }
        EXPECT_EQ(lines().RecordCount(), 0) << quantity;
        EXPECT_FALSE(std::filesystem::exists(File("zakaz.cds"))) << quantity;
        EXPECT_FALSE(std::filesystem::exists(File("Norma.cds"))) << quantity;
        EXPECT_EQ(order.OrderTotal, Money());
    }
}

// Percentages typed below zero can drive the price under zero: such a line
// is refused whole. A price of exactly 0 (nothing priced) is still written.
TEST_F(AddItem, APriceBelowZeroIsRefusedAndNothingIsWritten) {
    NewOrder("Альфа");
    ExamplePercentages();
    // With material 400, work 80, payroll 20 and overheads 125 the cost is 625. A profit of -200 %
    // takes off 1250, leaving -625, and VAT makes it -750.
    u.form.EdtProfit.text = "-200";
    DuctOfFourHundred();
    core.prompt.Answer("1");
    try {
        orders::AddClik(u, order);
        ADD_FAILURE() << "a negative price was written";
    } catch (const store::Error& e) {
        // The message is put together from the item text between two fixed parts, so the user can
        // tell which item was refused.
        EXPECT_EQ(std::string(e.what()),
                  std::string(orders::kPriceNegative) + " d300 t 0,55. " + orders::kPriceCheck);
    }
    EXPECT_EQ(lines().RecordCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(File("zakaz.cds")));
    EXPECT_EQ(order.OrderTotal, Money());

    // With no sheet consumed the material is 0, and so is the work, being a share of it. The
    // refusal must therefore test for below zero, not for zero or less.
    SetItem(2, 300, 0, " d300 t 0,55"); // no sheet consumed: price 0
    ExamplePercentages();
    Add("1");
    EXPECT_EQ(lines().RecordCount(), 1);
}

// NZap and KodZapisi are unique over the whole tables and do not start again with each order.
// Going back to the first order must give its second line number 4, not 2.
TEST_F(AddItem, LineNumbersAndRecordKeysRunOverAllOrders) {
    DuctOfFourHundred();
    NewOrder("Альфа");
    Add("1");
    NewOrder("Бета");
    Add("1");
    Add("3");
    // Back to the first order.
    core.db.ClientDataSet2.First();
    // The click opens the order under the cursor of the orders table, so the cursor has to be
    // moved first.
    orders::DBGrid2CellClick(u, order);
    Add("1");

    // Lines of both orders are wanted, whichever order is open.
    lines().SetFiltered(false);
    ASSERT_EQ(lines().RecordCount(), 4);
    const int wantOrder[] = {1, 2, 2, 1};
    int i = 0;
    for (lines().First(); !lines().Eof(); lines().Next(), ++i) {
        EXPECT_EQ(lines().FieldByName("NZap").AsInteger(), i + 1);
        EXPECT_EQ(lines().FieldByName("Nzakaza").AsInteger(), wantOrder[i]);
    }
    records().SetFiltered(false);
    ASSERT_EQ(records().RecordCount(), 4);
    i = 0;
    for (records().First(); !records().Eof(); records().Next(), ++i) {
        EXPECT_EQ(records().FieldByName("KodZapisi").AsInteger(), i + 1);
        // Each add makes one line and one record here, so both numberings run in step and the
        // record of line i + 1 carries that same number.
        EXPECT_EQ(records().FieldByName("KodIzd").AsInteger(), i + 1);
        EXPECT_EQ(records().FieldByName("NZakaza").AsInteger(), wantOrder[i]);
    }
}

TEST_F(AddItem, KeysContinueFromTheTablesAsLoaded) {
    // Lines and records of earlier runs, the lines out of number order.
    AddRow(lines(), {{"NZap", "41"}, {"Nzakaza", "9"}, {"KolEd", "1"}});
    AddRow(lines(), {{"NZap", "17"}, {"Nzakaza", "3"}, {"KolEd", "1"}});
    AddRow(records(), {{"KodZapisi", "120"}, {"KodIzd", "41"}});
    NewOrder("Альфа");
    DuctOfFourHundred();
    Add("1");
    lines().Last();
    // The next number is the highest plus one: 41 gives 42. Counting on from the last row, 17,
    // would give 18 and could later run into the existing 41.
    EXPECT_EQ(lines().FieldByName("NZap").AsInteger(), 42);
    records().SetFiltered(false);
    records().Last();
    EXPECT_EQ(records().FieldByName("KodZapisi").AsInteger(), 121);
    // The record must take the new line's number 42; record keys have their own sequence, going
    // from 120 to 121.
    EXPECT_EQ(records().FieldByName("KodIzd").AsInteger(), 42);
}

TEST_F(AddItem, WorkPriceFromLabourWhenChecked) {
    NewOrder("Альфа");
    ExamplePercentages();
    DuctOfFourHundred();
    u.ctx.WorkSum = 0.5;
    u.form.ChkWork.checked = true;
    Add("1");
    lines().First();
    // The labour sum replaces the share of the material, which would have been 80 for this duct.
    EXPECT_EQ(lines().FieldByName("CenaWork1ed").AsMoney(), Money::fromDouble(70));
    // material 400, work 70, payroll 17,5, overheads 121,875, profit 121,875,
    // price 731,25, VAT 146,25.
    EXPECT_EQ(lines().FieldByName("Stoimost").AsMoney(), Money::fromDouble(877.5));
}

TEST_F(AddItem, WorkShareFollowsTheSizeBands) {
    NewOrder("Альфа");
    ExamplePercentages();
    struct Case {
        double d;
        double work;
    };
    // The sizes sit on both sides of each band edge. The material is 400 throughout, so work is 40
    // % below 200 and from 630 up, and 20 % from 200 to just under 630.
    for (const Case& c : {Case{199, 160}, Case{200, 80}, Case{629, 80}, Case{630, 160}}) {
        SetItem(2, c.d, 0.8, "d");
        Add("1");
        lines().Last();
        EXPECT_EQ(lines().FieldByName("CenaWork1ed").AsMoney(), Money::fromDouble(c.work)) << c.d;
    }
}

TEST_F(AddItem, ItemTextIsCutToFiftyCharacters) {
    NewOrder("Альфа");
    DuctOfFourHundred();
    u.ctx.ItemSpec = std::string("Воздуховод прямошовный") + " d300 t 0,55 длинное описание изделия";
    Add("1");
    lines().First();
    // The limit counts characters, not bytes: the Cyrillic letters take two bytes each in UTF-8,
    // so a cut at 50 bytes would end much earlier and might split a letter.
    EXPECT_EQ(lines().FieldByName("IzdName").AsString(), orders::CutText(u.ctx.ItemSpec, 50));
    EXPECT_EQ(lines().FieldByName("IzdName").AsString(),
              "Воздуховод прямошовный d300 t 0,55 длинное описани");
}

TEST_F(AddItem, SpiralDuctRecordsTheRollStrip) {
    // A grade with the same thickness text, 0,55, but under material 15. The spiral duct has to
    // pick this one and not the sheet grade with codes 1 and 1 that the straight duct records.
    AddRow(core.db.ClientDataSet4, {{"KodProf", "9"}, {"Profile", "0,55"}, {"KodMat", "15"}, {"Cena", "300"}});
    NewOrder("Альфа");
    SetItem(3, 200, 0.66, " d200 t 0,55");
    Add("1");
    records().SetFiltered(false);
    records().First();
    EXPECT_EQ(records().FieldByName("KodMat").AsString(), "15");
    EXPECT_EQ(records().FieldByName("KodProf").AsString(), "9");
    lines().First();
    // The strip's own price is used: 0,66 × 300 = 198. At the sheet price of 500 it would be 330.
    EXPECT_EQ(lines().FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(198));
}

TEST_F(AddItem, StraightDuctOfTwoHundredFromTheTree) {
    u.BindPanelHandlers();
    NewOrder("Альфа");
    // Queued before the tree change, which asks for the diameter. The consumption is then
    // calculated by the product routine instead of being handed in through SetItem.
    core.prompt.Answer("200");
    u.TreeView1Change(2);
    EXPECT_EQ(u.form.CmbThickness.text, "0,55");
    EXPECT_EQ(u.form.EdtKnt.text, "1,2");
    EXPECT_DOUBLE_EQ(u.ctx.NormaArea, 0.761);
    Add("1");
    lines().First();
    EXPECT_EQ(lines().FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(500 * 0.761));
    records().SetFiltered(false);
    records().First();
    EXPECT_EQ(records().FieldByName("Norma").AsString(), "0,761");
}

TEST_F(AddItem, CompositionRecordsFollowTheSheet) {
    // The flexible insert gets one part: 3 rivets (formula 1) of a grade priced 2.
    AddRow(core.db.ClientDataSet3, {{"KodMat", "16"}, {"MatName", "Заклепка"}, {"UdVes", "1"}});
    AddRow(core.db.ClientDataSet4, {{"KodProf", "8"}, {"Profile", "4x8"}, {"KodMat", "16"}, {"Cena", "2"}});
    // The rows are chained by their keys: product 7 has part 20, the composition row gives part 20
    // the grade 8, and grade 8 belongs to material 16. A break in the chain leaves the part
    // without a price.
    AddRow(core.db.ClientDataSet9, {{"KodDet", "20"}, {"KodIzd", "7"}, {"NameDet", "Заклепка"}});
    AddRow(core.db.ClientDataSet7, {{"KodSost", "50"}, {"KodProf", "8"}, {"KodDet", "20"}, {"Kol", "3"},
                                    {"MinR", "0"}, {"MaxR", "4000"}, {"Formula", "1"}});
    NewOrder("Альфа");
    SetItem(7, 300, 0.5, " d300");
    u.ctx.NormaMode = "B";
    Add("1");
    records().SetFiltered(false);
    // The sheet record is written first and the part's record second, so Last finds the part.
    ASSERT_EQ(records().RecordCount(), 2);
    records().Last();
    EXPECT_EQ(records().FieldByName("KodZapisi").AsInteger(), 2);
    EXPECT_EQ(records().FieldByName("KodMat").AsString(), "16");
    EXPECT_EQ(records().FieldByName("KodProf").AsString(), "8");
    EXPECT_EQ(records().FieldByName("Norma").AsString(), "3");
    lines().First();
    // The sheet costs 0,5 × 500 = 250 and the part 3 × 2 = 6; both go into the material price of
    // the line.
    EXPECT_EQ(lines().FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(250 + 6));
    EXPECT_EQ(lines().FieldByName("EdIzm").AsString(), "шт.");
}

TEST_F(AddItem, DeletingALineRemovesItsRecordsAndWorkRecords) {
    NewOrder("Альфа");
    ExamplePercentages();
    DuctOfFourHundred();
    Add("1");
    Add("2");
    store::Table& work = core.db.ClientDataSet11;
    // Three work records for the line to be deleted and one for the line that stays, to show that
    // the removal goes by NZap and takes them all.
    for (int k = 1; k <= 3; ++k)
        AddRow(work, {{"KodZp", std::to_string(k)}, {"Nomer", "7"}, {"NZap", "2"}, {"Kol", "1"}});
    AddRow(work, {{"KodZp", "4"}, {"Nomer", "7"}, {"NZap", "1"}, {"Kol", "1"}});
    EXPECT_EQ(order.OrderTotal, Money::fromDouble(2700));

    lines().Last();
    orders::DBGrid1CellClick(u);
    EXPECT_EQ(work.Filter(), "Nzap=2");
    EXPECT_TRUE(work.Filtered());
    EXPECT_EQ(work.RecordCount(), 3);

    // The button is used rather than a direct call to DelClik, so its binding is tested as well.
    u.form.BtnDel.Click();
    // The line is taken off with its quantity: 2700 - 2 × 900 = 900.
    EXPECT_EQ(order.OrderTotal, Money::fromDouble(900));
    EXPECT_EQ(u.form.LblTotal.caption, "900руб.");
    work.SetFiltered(false);
    ASSERT_EQ(work.RecordCount(), 1);
    work.First();
    EXPECT_EQ(work.FieldByName("NZap").AsInteger(), 1);
    ASSERT_EQ(lines().RecordCount(), 1);
    lines().First();
    EXPECT_EQ(lines().FieldByName("NZap").AsInteger(), 1);
    EXPECT_FALSE(records().Filtered());
    ASSERT_EQ(records().RecordCount(), 1);
    records().First();
    EXPECT_EQ(records().FieldByName("KodIzd").AsInteger(), 1);

    // Each table is saved.
    store::Table reread;
    reread.LoadFromFile(File("Zarplata.cds").string());
    EXPECT_EQ(reread.RecordCount(), 1);
    reread.LoadFromFile(File("norma.cds").string());
    EXPECT_EQ(reread.RecordCount(), 1);
    reread.LoadFromFile(File("zakaz.cds").string());
    EXPECT_EQ(reread.RecordCount(), 1);
}

TEST_F(AddItem, DeletingWithoutAnOpenOrderChangesNothing) {
    // The table has a current row, yet without an open order it must not be deleted.
    AddRow(lines(), {{"NZap", "1"}, {"Nzakaza", "1"}, {"KolEd", "1"}, {"Stoimost", "5"}});
    orders::DelClik(u, order);
    ASSERT_EQ(core.prompt.errors.size(), 1u);
    EXPECT_EQ(core.prompt.errors[0], "Не выбран заказ.");
    EXPECT_EQ(lines().RecordCount(), 1);
}

} // namespace
