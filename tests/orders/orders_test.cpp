// Orders: a new order with its number and firm, opening an order with its
// total, all orders, and the grid of orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "orders/orders.h"
#include "orders_fixture.h"
#include "store/numtext.h"

namespace {

using orders_test::AddRow;
using orders_test::OrdersFixture;
using orders_test::Values;

// Every test gets its own core, data folder and order state from the fixture, so order numbers
// start from an empty table each time and nothing saved by one test reaches another.
class Orders : public OrdersFixture {};

TEST_F(Orders, FirstOrderOfAnEmptyTableIsNumberOne) {
    NewOrder("Вентстрой");
    store::Table& heads = core.db.ClientDataSet2;
    // The filter comes off first so that the count covers every row of the table and not just
    // those a filter lets through.
    heads.SetFiltered(false);
    ASSERT_EQ(heads.RecordCount(), 1);
    heads.First();
    EXPECT_EQ(heads.FieldByName("NZakaza").AsInteger(), 1);
    EXPECT_EQ(heads.FieldByName("Firma").AsString(), "Вентстрой");
    EXPECT_EQ(heads.FieldByName("Dta").AsDate(), store::Today());
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 1 \"Вентстрой\"");
    // A new order leaves the total label empty, while TotalCaption would print a zero amount as
    // "0руб.".
    EXPECT_EQ(u.form.LblTotal.caption, "");
    EXPECT_EQ(order.OrderTotal, store::Money());
    // The new order is open: the lines are filtered to it.
    EXPECT_TRUE(core.db.ClientDataSet1.Filtered());
    EXPECT_EQ(core.db.ClientDataSet1.Filter(), "NZakaza=1");
    EXPECT_TRUE(u.form.BtnAdd.enabled);
    EXPECT_TRUE(u.form.BtnDel.enabled);
    // Saved at once, and found again on the next load.
    ASSERT_TRUE(std::filesystem::exists(File("ZakazOpen.cds")));
    // A second table loads the file, so these checks see what was written to disk and not the rows
    // still in memory.
    store::Table reread;
    reread.LoadFromFile(File("ZakazOpen.cds").string());
    EXPECT_EQ(reread.RecordCount(), 1);
    EXPECT_EQ(reread.FieldByName("Firma").AsString(), "Вентстрой");
}

// With rows 1 to 7 the new order must be 7 + 1 = 8. Counting on from the one row that matches the
// filter would give 4, a number already taken. The new order also clears the filter text, so all 8
// rows show.
TEST_F(Orders, NextNumberFollowsTheHighestWhateverTheGridFilter) {
    store::Table& heads = core.db.ClientDataSet2;
    for (int n = 1; n <= 7; ++n)
        AddRow(heads, {{"NZakaza", std::to_string(n)}, {"Firma", "Ф" + std::to_string(n)}});
    heads.SetFilter("NZakaza=3");
    NewOrder("Новая");
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 8 \"Новая\"");
    EXPECT_EQ(heads.Filter(), "");
    EXPECT_EQ(heads.RecordCount(), 8);
    heads.Last();
    EXPECT_EQ(heads.FieldByName("NZakaza").AsInteger(), 8);
    EXPECT_EQ(core.db.ClientDataSet1.Filter(), "NZakaza=8");
}

TEST_F(Orders, NumbersBelowOneCountAsNoOrder) {
    AddRow(core.db.ClientDataSet2, {{"NZakaza", "0"}, {"Firma", "нулевой"}});
    NewOrder("Первая");
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 1 \"Первая\"");
}

// Both passes share one core, so the list of prompts grows from 1 to 2 entries. The prompt opens
// with "0" in it, which means that accepting it unchanged is the same as the second pass: no order
// row, no line filter, no file and no caption.
TEST_F(Orders, CancelOrZeroCreatesNothing) {
    for (bool cancel : {true, false}) {
        if (cancel) {
            core.prompt.Cancel();
        } else {
            core.prompt.Answer("0");
        }
        orders::N8Click(u, order);
        ASSERT_EQ(core.prompt.asked.size(), cancel ? 1u : 2u);
        EXPECT_EQ(core.prompt.asked.back().caption, "Имя фирмы");
        EXPECT_EQ(core.prompt.asked.back().prompt, "Введите название фирмы");
        EXPECT_EQ(core.prompt.asked.back().preset, "0");
    }
    EXPECT_EQ(core.db.ClientDataSet2.RecordCount(), 0);
    EXPECT_FALSE(core.db.ClientDataSet1.Filtered());
    EXPECT_FALSE(std::filesystem::exists(File("ZakazOpen.cds")));
    EXPECT_EQ(u.form.LblOrder.caption, "");
}

// The limit counts characters, not bytes: the Cyrillic name keeps 25 letters and spaces, although
// each Cyrillic letter takes two bytes in UTF-8. The caption shows the cut name, the same text as
// the stored one.
TEST_F(Orders, FirmIsCutToTwentyFiveCharacters) {
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"Общество с ограниченной ответственностью", "Общество с ограниченной о"},
        {"ООО \"Ромашка\"", "ООО \"Ромашка\""},
    };
    // The orders pile up in one table, so the expected number rises with each case and the newest
    // order is the last row.
    int number = 0;
    for (const Case& c : cases) {
        NewOrder(c.typed);
        ++number;
        store::Table& heads = core.db.ClientDataSet2;
        heads.Last();
        EXPECT_EQ(heads.FieldByName("Firma").AsString(), c.stored);
        EXPECT_EQ(u.form.LblOrder.caption, "Заказ № " + std::to_string(number) + " \"" + c.stored + "\"");
    }
    EXPECT_EQ(orders::CutText("абв", 0), "");
    EXPECT_EQ(orders::CutText("абв", 2), "аб");
    EXPECT_EQ(orders::CutText("абв", 5), "абв");
}

// Lines of orders 1 and 2 as they would have been added.
void AddLine(store::Table& lines, int nzap, int order, const char* qty, const char* price) {
    // Quantity and price are texts with a decimal comma, as SetAsString expects. The order field
    // is spelled Nzakaza here and NZakaza in the filters, and the tests rely on both reaching the
    // same field.
    AddRow(lines, {{"NZap", std::to_string(nzap)}, {"Nzakaza", std::to_string(order)}, {"KodIzd", "2"},
                   {"IzdName", "Воздуховод"}, {"EdIzm", "кв.м"}, {"KolEd", qty}, {"Stoimost", price}});
}

TEST_F(Orders, OpeningAnOrderSumsItsLines) {
    store::Table& heads = core.db.ClientDataSet2;
    AddRow(heads, {{"NZakaza", "1"}, {"Firma", "Альфа"}});
    AddRow(heads, {{"NZakaza", "2"}, {"Firma", "Бета"}});
    store::Table& lines = core.db.ClientDataSet1;
    AddLine(lines, 1, 1, "2", "100");
    AddLine(lines, 2, 2, "7", "1000");
    AddLine(lines, 3, 1, "1,5", "10");

    // The cursor of the heads table chooses the order that the click opens, so it has to be moved
    // first.
    heads.First();
    orders::DBGrid2CellClick(u, order);
    // Order 1 has 2 x 100 + 1,5 x 10 = 215; the line of order 2 stored between them is left out.
    EXPECT_EQ(order.OrderTotal, store::Money::fromDouble(215));
    EXPECT_EQ(u.form.LblTotal.caption, "215руб.");
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 1 \"Альфа\"");
    EXPECT_EQ(lines.Filter(), "NZakaza=1");
    EXPECT_TRUE(lines.Filtered());
    EXPECT_EQ(lines.RecordCount(), 2);

    heads.Last();
    orders::DBGrid2CellClick(u, order);
    // The total starts afresh on each opening: 7 x 1000 = 7000, not 7215.
    EXPECT_EQ(u.form.LblTotal.caption, "7000руб.");
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 2 \"Бета\"");
}

TEST_F(Orders, LineValuesAreRoundedBeforeTheyAreSummed) {
    AddRow(core.db.ClientDataSet2, {{"NZakaza", "1"}, {"Firma", "Альфа"}});
    store::Table& lines = core.db.ClientDataSet1;
    // 0,5 x 0,0001 = 0,00005 rounds to 0 (half to even) in each line.
    AddLine(lines, 1, 1, "0,5", "0,0001");
    AddLine(lines, 2, 1, "0,5", "0,0001");
    // 0,5 x 0,0003 = 0,00015 is one and a half units of 0,0001 and goes to the even neighbour, 2
    // units.
    AddLine(lines, 3, 1, "0,5", "0,0003");
    core.db.ClientDataSet2.First();
    orders::DBGrid2CellClick(u, order);
    // The lines give 0 + 0 + 2 units. Rounding halves up would give 1 + 1 + 2 = 4.
    EXPECT_EQ(order.OrderTotal, store::Money::fromUnits(2));
    EXPECT_EQ(u.form.LblTotal.caption, "0,0002руб.");
}

TEST_F(Orders, AnEmptyQuantityStopsTheTotalWithTheOrderOpen) {
    AddRow(core.db.ClientDataSet2, {{"NZakaza", "1"}, {"Firma", "Альфа"}});
    // KolEd is never set, so the line has a price but no quantity to convert.
    AddRow(core.db.ClientDataSet1, {{"NZap", "1"}, {"Nzakaza", "1"}, {"Stoimost", "5"}});
    // The old caption serves as a marker: opening sets the line filter first, then sums, and
    // writes the caption only after the sum succeeds. When the conversion throws, the filter is
    // already on and the label still shows the old text.
    u.form.LblOrder.caption = "прежний";
    core.db.ClientDataSet2.First();
    EXPECT_THROW(orders::DBGrid2CellClick(u, order), store::ConversionError);
    EXPECT_TRUE(core.db.ClientDataSet1.Filtered());
    EXPECT_EQ(u.form.LblOrder.caption, "прежний");
}

TEST_F(Orders, AllOrdersClosesTheOpenOrder) {
    NewOrder("Альфа");
    AddLine(core.db.ClientDataSet1, 1, 1, "1", "10");
    // A line of another order, hidden while order 1 is open; the count of 2 below shows that the
    // line filter is really off.
    AddLine(core.db.ClientDataSet1, 2, 2, "1", "20");
    core.db.ClientDataSet2.SetFilter("NZakaza=1");
    orders::N10Click(u);
    EXPECT_FALSE(core.db.ClientDataSet1.Filtered());
    EXPECT_FALSE(core.db.ClientDataSet2.Filtered());
    EXPECT_EQ(core.db.ClientDataSet1.RecordCount(), 2);
    EXPECT_FALSE(u.form.BtnAdd.enabled);
    EXPECT_FALSE(u.form.BtnDel.enabled);
    // The caption still names the last order, so it can't be used to tell whether an order is
    // open.
    EXPECT_EQ(u.form.LblOrder.caption, "Заказ № 1 \"Альфа\"");

    // The menu runs the add handler whatever the button's state: no order is chosen.
    u.form.BtnAdd.Click();
    u.form.BtnDel.Click();
    // Each click reports one error and changes no row. The size is asserted first because the
    // lines below index into the list.
    ASSERT_EQ(core.prompt.errors.size(), 2u);
    EXPECT_EQ(core.prompt.errors[0], "Не выбран заказ.");
    EXPECT_EQ(core.prompt.errors[1], "Не выбран заказ.");
    EXPECT_EQ(core.db.ClientDataSet1.RecordCount(), 2);
}

// These functions depend on their arguments alone, so no fixture is needed. A money unit is
// 0,0001: 8367714 units are 836,7714, and trailing zeros are dropped, as in "215руб.".
TEST(OrderTexts, CaptionsAsShown) {
    EXPECT_EQ(orders::OrderCaption("12", "Фирма"), "Заказ № 12 \"Фирма\"");
    EXPECT_EQ(orders::TotalCaption(store::Money::fromDouble(215)), "215руб.");
    EXPECT_EQ(orders::TotalCaption(store::Money::fromUnits(8367714)), "836,7714руб.");
    EXPECT_EQ(orders::TotalCaption(store::Money()), "0руб.");
}

} // namespace
