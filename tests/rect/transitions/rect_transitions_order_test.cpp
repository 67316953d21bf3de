// The five parts added to an order end to end: the line priced from the sheet
// (or, for the flexible insert, from the parts of its composition), and the
// flange line the cost model derives from flanges per piece; and ozmira-calc
// pricing them with --quote on a data folder.
#include <gtest/gtest.h>


#include <string>

#include "calc/frame.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/catalogue.h"
#include "store/money.h"
#include "tests/common/temp_dir.h"
#include "tests/rect/rect_fixture.h"
#include "tests/common/calc_tool.h"
#include "tests/common/order_buttons.h"

namespace {

using rect_test::Session;
using store::Money;

void AddRow(store::Table& t, std::initializer_list<std::pair<const char*, const char*>> values) {
    t.Append();
    for (const auto& [field, text] : values) t.FieldByName(field).SetAsString(text);
    t.Post();
}

// The products of the five parts and of the flange; the flexible insert has a
// fabric band of (A + B) x 2 m, the flange a bus bar of ((A + B) x 2 - 120) mm
// weighed at 7,85 kg a metre.
void AddProducts(store::Catalogue& db) {
    AddRow(db.ClientDataSet8, {{"KodIzd", "37"}, {"NameIzd", "Фланец "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet8, {{"KodIzd", "38"}, {"NameIzd", "Адаптер пр "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet8, {{"KodIzd", "41"}, {"NameIzd", "Г.вставка "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet8, {{"KodIzd", "43"}, {"NameIzd", "Заглушка "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet8, {{"KodIzd", "45"}, {"NameIzd", "Зонт пр "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet8, {{"KodIzd", "46"}, {"NameIzd", "Переход пр "}, {"EdIzm", "шт."}});
    AddRow(db.ClientDataSet3, {{"KodMat", "20"}, {"MatName", "Ткань"}, {"EdIzm", "кв.м"}, {"UdVes", "1"}});
    AddRow(db.ClientDataSet4, {{"KodProf", "20"}, {"Profile", "ТК"}, {"KodMat", "20"}, {"Cena", "100"}, {"Ves", "0,5"}});
    AddRow(db.ClientDataSet4, {{"KodProf", "21"}, {"Profile", "20x4"}, {"KodMat", "2"}, {"Cena", "50"}, {"Ves", "1"}});
    AddRow(db.ClientDataSet9, {{"KodDet", "40"}, {"KodIzd", "41"}, {"NameDet", "Ткань"}});
    AddRow(db.ClientDataSet9, {{"KodDet", "41"}, {"KodIzd", "37"}, {"NameDet", "Шина"}});
    AddRow(db.ClientDataSet7, {{"KodSost", "40"}, {"KodProf", "20"}, {"KodDet", "40"}, {"Kol", "1"},
                               {"MinR", "0"}, {"MaxR", "4000"}, {"Formula", "23"}});
    AddRow(db.ClientDataSet7, {{"KodSost", "41"}, {"KodProf", "21"}, {"KodDet", "41"}, {"Kol", "1"},
                               {"MinR", "0"}, {"MaxR", "4000"}, {"Formula", "17"}});
}

struct OrderCase {
    int node;
    const char* name;
    const char* qty;
    double material; // of one unit
    double work;     // 0,2 x material x labour factor
    const char* flanges; // proposed and taken; "" for none
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "node " << c.node << ", quantity " << c.qty; }

class RectOrderLine : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RectOrderLine, PricedLineAndItsFlanges) {
    const OrderCase& c = GetParam();
    TempDir dir;
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path());
    AddProducts(s.core.db);
    test_common::BindOrderButtons(u, s.order);
    orders::BindComposition(u);
    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);

    s.Select(c.node, "500", "300");
    ASSERT_TRUE(s.form.ChkFlanges.checked);
    const std::string item = s.ctx.ItemSpec;
    EXPECT_EQ(item.rfind(c.name, 0), 0u) << item;
    const size_t before = s.core.prompt.asked.size();
    s.core.prompt.Answer(c.qty);
    s.core.prompt.Cancel(); // the flange box, if any: take the proposal
    orders::AddClik(u, s.order);
    EXPECT_TRUE(s.core.prompt.errors.empty());

    store::Table& lines = s.core.db.ClientDataSet1;
    const bool withFlanges = std::string(c.flanges) != "";
    ASSERT_EQ(lines.RecordCount(), withFlanges ? 2 : 1);
    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), before + (withFlanges ? 2 : 1));
    EXPECT_EQ(asked[before].caption, item);
    EXPECT_EQ(asked[before].prompt, "Введите количество в шт.");

    lines.First();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), c.node);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), item); // within 50 characters
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), c.qty);
    EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(c.material));
    EXPECT_EQ(lines.FieldByName("CenaWork1ed").AsMoney(), Money::fromDouble(c.work));
    EXPECT_GT(lines.FieldByName("Stoimost").AsMoney(), lines.FieldByName("CenaMat1Ed").AsMoney());
    if (withFlanges) {
        EXPECT_EQ(asked[before + 1].preset, c.flanges);
        EXPECT_EQ(asked[before + 1].caption, "Фланец 500 X 300");
        lines.Next();
        EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), 37);
        EXPECT_EQ(lines.FieldByName("KolEd").AsString(), c.flanges);
        // A bus bar of 1,48 m at 7,85 kg a metre and 50 a kilogram.
        EXPECT_EQ(lines.FieldByName("CenaMat1Ed").AsMoney(), Money::fromDouble(50 * 1.48 * 7.85));
        EXPECT_GT(lines.FieldByName("Stoimost").AsMoney(), Money());
    }
    // The part is back with its flanges box checked.
    EXPECT_EQ(s.ctx.ProductType, c.node);
    EXPECT_EQ(s.ctx.ItemSpec, item);
    EXPECT_TRUE(s.form.ChkFlanges.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RectOrderLine,
    ::testing::Values(
        // Sheet 0,7 at 600 times the consumption; one flange per piece of 1000.
        OrderCase{46, "Переход пр 500*300-450*250 L=300 t 0,7", "3", 600 * 0.73, 0.2 * 600 * 0.73 * 1.5, "3"},
        OrderCase{38, "Адаптер пр 500*300 /100*100(ш100) H200  t 0,7", "2", 600 * 0.666, 0.2 * 600 * 0.666 * 1.2, "2"},
        OrderCase{45, "Зонт пр 500*300 t 0,7", "1", 600 * 0.806, 0.2 * 600 * 0.806 * 1.5, "1"},
        // The plug fits into the duct: no flange.
        OrderCase{43, "Заглушка 500*300 t 0,7", "4", 600 * 0.346, 0.2 * 600 * 0.346, ""},
        // The insert: no sheet consumption, the fabric 1,6 m2 at 100; two
        // flanges per piece.
        OrderCase{41, "Г.вставка 500*300", "2", 160, 0.2 * 160, "4"}));

TEST(RectOrder, AFailedRunKeepsThePartOutOfTheOrder) {
    TempDir dir;
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path());
    test_common::BindOrderButtons(u, s.order);
    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    s.Select(46, "600", "400");
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "0"), calc::InputError);
    EXPECT_THROW(orders::AddClik(u, s.order), store::Error);
    EXPECT_EQ(s.core.db.ClientDataSet1.RecordCount(), 0);
}

// Selecting the five nodes one after the other at a middle size: each runs
// its own routine without an error, and the slots another part showed are
// hidden again.
TEST(RectWalk, EachNodeRunsItsOwnRoutine) {
    Session s;
    s.core.prompt.Answer("600");
    const std::pair<int, const char*> nodes[] = {{46, "DrawRectTransition"}, {38, "DrawRectAdapter"},
                                                 {45, "DrawRectUmbrella"},   {43, "DrawRectPlug"},
                                                 {41, "DrawRectFlexInsert"}};
    for (const auto& [node, routine] : nodes) {
        SCOPED_TRACE(node);
        const size_t clicks = s.clicks.size();
        s.core.unit.TreeView1Change(node);
        EXPECT_EQ(s.ctx.DrawProductName, routine);
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_GT(s.ctx.AreaS, 0);
        EXPECT_GT(s.clicks.size(), clicks);
        EXPECT_EQ(s.form.EdtD2.text, "600");
    }
    EXPECT_FALSE(s.form.EdtNn.visible);
    EXPECT_FALSE(s.form.EdtNv.visible);
    EXPECT_FALSE(s.form.EdtSmY.visible);
    EXPECT_FALSE(s.form.Edt5.visible);
}

// ---- ozmira-calc ------------------------------------------------------------------

using ToolRun = calctool::ShellRun;

// The text of a "key": "value" pair of the output.
std::string Field(const std::string& out, const std::string& key) {
    const std::string open = "\"" + key + "\": \"";
    const auto at = out.find(open);
    if (at == std::string::npos) return {};
    const auto start = at + open.size();
    return out.substr(start, out.find('"', start) - start);
}

struct CliCase {
    int node;
    const char* args;
    const char* routine;
    const char* item;
    const char* material;
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.node << " " << c.args; }

class RectCalcTool : public ::testing::TestWithParam<CliCase> {};

TEST_P(RectCalcTool, QuotesTheItem) {
    const CliCase& c = GetParam();
    // A data folder with the products and their composition.
    TempDir dir;
    {
        calc::HeadlessCore core;
        AddProducts(core.db);
        core.db.SetDataDir(dir.path());
        for (int n : store::StartupLoadOrder()) core.db.Save(n);
    }
    const ToolRun r = calctool::RunShell(std::to_string(c.node) + " --data \"" + dir.path() + "\" " + c.args + " --quote");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("\"DrawProduct\": \"") + c.routine + "\""), std::string::npos) << r.out;
    EXPECT_EQ(Field(r.out, "ItemSpec"), c.item);
    EXPECT_EQ(Field(r.out, "material"), c.material);
    EXPECT_GT(std::stod(Field(r.out, "Stoimost")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, RectCalcTool,
    ::testing::Values(
        CliCase{46, "--d 600 --d2 400 --L 300 --5 200", "DrawRectTransition", "Переход пр 600*400-300*200 L=300 t 0,7",
                "463.2000"},
        CliCase{38, "--d 500 --d2 300 --Nv 150", "DrawRectAdapter", "Адаптер пр 500*300 /100*100(ш150) H200  t 0,7",
                "415.8000"},
        CliCase{45, "--d 500 --d2 300", "DrawRectUmbrella", "Зонт пр 500*300 t 0,7", "483.6000"},
        CliCase{43, "--d 500 --d2 300 --L 100", "DrawRectPlug", "Заглушка 500*300 t 0,7", "231.0000"},
        CliCase{41, "--d 500 --d2 300", "DrawRectFlexInsert", "Г.вставка 500*300", "160.0000"}));

TEST(RectCalcTool, SizeTheFormulasCannotTakeIsAnError) {
    // A collar wider than the adapter's wall.
    const ToolRun r = calctool::RunShell("38 --d 500 --d2 300 --5 400");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Размер D должен быть не больше размера B"), std::string::npos) << r.out;
}

} // namespace
