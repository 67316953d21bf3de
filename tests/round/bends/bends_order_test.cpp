// An elbow or an offset added to an open order: one priced line with the
// product's name, its sheet record, the order total; round parts bring no
// flange line. A part whose last run was refused cannot be added.
#include <string>

#include "bends_fixture.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/error.h"
#include "store/money.h"
#include "tests/common/temp_dir.h"
#include "tests/common/order_buttons.h"

namespace bends_test {
namespace {

using store::Money;

struct OrderSession : Session {
    OrderSession() {
        core.db.SetDataDir(dir.path());
        test_common::BindOrderButtons(core.unit, order);
        orders::BindComposition(core.unit);
        core.prompt.Answer("Альфа");
        orders::N8Click(core.unit, order);
    }
    // The lines of the open order.
    store::Table& Lines() { return core.db.ClientDataSet1; }
    TempDir dir;
};

struct OrderCase {
    int node;
    const char* d;
    const char* r; // slot 2 of the elbow, nullptr for none
    const char* lineName;
    const char* norma;
    // The unit price worked out by hand: material = norma x 500 (sheet 0,55),
    // work = material x factor / 5 (factor doubled below d 200), payroll
    // 27,5 %, overheads 35 %, profit 10 %, VAT 18 %, each to 0,0001.
    const char* material;
    const char* work;
    const char* stoimost;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "node " << c.node << ", d " << c.d; }

class BendOrderLine : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BendOrderLine, OnePricedLineWithItsSheetRecord) {
    const OrderCase& c = GetParam();
    OrderSession s;
    s.Select(c.node, c.d);
    if (c.r) s.EditSlot(s.form.EdtD2, c.r);
    EXPECT_EQ(s.ctx.ItemSpec, c.lineName); // the product name put in front
    EXPECT_EQ(s.ctx.MaterialSpec, "Лист0,55");
    EXPECT_FALSE(s.form.ChkFlanges.checked);

    s.core.prompt.Answer("2");
    orders::AddClik(s.core.unit, s.order);
    EXPECT_TRUE(s.core.prompt.errors.empty());
    EXPECT_EQ(s.core.prompt.asked.back().caption, c.lineName);
    EXPECT_EQ(s.core.prompt.asked.back().prompt, "Введите количество в шт.");

    store::Table& lines = s.Lines();
    ASSERT_EQ(lines.RecordCount(), 1); // no flange line for a round part
    lines.First();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), c.node);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), c.lineName);
    EXPECT_EQ(lines.FieldByName("EdIzm").AsString(), "шт.");
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), "2");
    EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney().toFixed4(), c.material);
    EXPECT_EQ(lines.FieldByName("CenaWork1ed").AsMoney().toFixed4(), c.work);
    const Money unit = lines.FieldByName("Stoimost").AsMoney();
    EXPECT_EQ(unit.toFixed4(), c.stoimost);
    EXPECT_GT(unit.units(), 0);
    EXPECT_EQ(s.order.OrderTotal, unit * 2.0);

    store::Table& records = s.core.db.ClientDataSet5;
    records.SetFilter("KodIzd=" + lines.FieldByName("NZap").AsString());
    records.SetFiltered(true);
    ASSERT_EQ(records.RecordCount(), 1);
    EXPECT_EQ(records.FieldByName("KodProf").AsString(), "1");
    EXPECT_EQ(records.FieldByName("Norma").AsString(), c.norma);
}

INSTANTIATE_TEST_SUITE_P(Items, BendOrderLine,
                         ::testing::Values(
                             // 0,719 x 500 = 359,5; work 71,9; payroll 19,7725; overheads 157,9104;
                             // profit 60,9083; price 669,9912; VAT 120,5984.
                             OrderCase{kElbow, "200", "450", "Отвод d200*90гр.R450 t 0,55", "0,719",
                                       "359.5000", "71.9000", "790.5896"},
                             // d 100: factor 2. 0,141 x 500 = 70,5; work 28,2; payroll 7,755;
                             // overheads 37,25925 -> 37,2592; profit 14,3714; price 158,0856;
                             // VAT 28,4554.
                             OrderCase{kElbow, "100", nullptr, "Отвод d100*90гр.R100 t 0,55",
                                       "0,141", "70.5000", "28.2000", "186.5410"},
                             // 0,592 x 500 = 296; work 59,2; payroll 16,28; overheads 130,018;
                             // profit 50,1498; price 551,6478; VAT 99,2966. The name is the
                             // catalogue's for product code 24.
                             OrderCase{kOffset, "200", nullptr, "Хомут d200 L600 H300 t 0,55",
                                       "0,592", "296.0000", "59.2000", "650.9444"}));

TEST(BendOrderLine, ARefusedRunKeepsThePartOutOfTheOrder) {
    for (int node : {kElbow, kOffset}) {
        SCOPED_TRACE(node);
        OrderSession s;
        s.Select(node, "200");
        s.core.prompt.Answer("0");
        EXPECT_THROW(s.form.EdtD.Click(), calc::InputError);
        try {
            orders::AddClik(s.core.unit, s.order);
            ADD_FAILURE() << "added after a refused run";
        } catch (const store::Error& e) {
            EXPECT_EQ(std::string(e.what()), orders::kNotCalculated);
        }
        EXPECT_EQ(s.Lines().RecordCount(), 0);

        // Corrected, it goes in.
        s.core.prompt.Answer("200");
        s.form.EdtD.Click();
        s.core.prompt.Answer("1");
        orders::AddClik(s.core.unit, s.order);
        EXPECT_EQ(s.Lines().RecordCount(), 1);
    }
}

} // namespace
} // namespace bends_test
