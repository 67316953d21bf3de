// The seven parts end to end: added to an order with their composition, and
// run through ozmira-calc with --quote; a refused run adds nothing.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include "calc/routines.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"
#include "tests/common/calc_tool.h"
#include "tests/common/order_buttons.h"

namespace {

using taps_test::Session;

// One row feeds both suites below, the order test and the tool test, so a part added to kParts is
// checked on both paths. An empty name means the product name is not pinned: only the end of the
// item text is compared.
struct PartCase {
    int node;
    const char* d;
    const char* routine;
    const char* name; // the product name the composition puts in front
    const char* sizeText; // the size part of the item text
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of PartCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.routine << " d " << c.d; }

// Each sizeText starts with a space because it is joined straight onto the name: "Врезка" and "
// d200*d200 t 0,55" give "Врезка d200*d200 t 0,55".
const PartCase kParts[] = {
    {taps_test::kTap, "200", "DrawRoundTap", "Врезка", " d200*d200 t 0,55"},
    {taps_test::kTapApron, "200", "DrawRoundTapApron", "Врезка с фартуком", " d200*d200 L260 H200 t 0,55"},
    {taps_test::kPassage, "200", "DrawPassageUnit", "", " d200 L500 t 1,0"},
    {taps_test::kDamper, "200", "DrawRoundDamper", "Дроссель-клапан", " d200 t 0,55"},
    {taps_test::kGate, "200", "DrawRoundGate", "", " d200 t 0,55"},
    {taps_test::kSilencer, "200", "DrawRoundSilencer", "", " d200 L900 t 0,55"},
    {taps_test::kGrille, "200", "DrawRoundGrille", "", " d200 * 30 t 1,2"},
};

class RoundPartInOrder : public ::testing::TestWithParam<PartCase> {};

TEST_P(RoundPartInOrder, AddsAPricedLine) {
    const PartCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path().toStdString());
    test_common::BindOrderButtons(u, s.order);
    orders::BindComposition(u);

    // Select runs the routine, so the composition has to be bound before it; otherwise the item
    // text read below would lack the product name.
    s.Select(c.node, c.d);
    EXPECT_EQ(s.ctx.DrawProductName, c.routine);
    EXPECT_FALSE(s.ctx.RunFailed);
    // The composition puts the product's name in front of the size part.
    const std::string itemText = s.ctx.ItemSpec;
    // Stops the case when the text is shorter than the expected ending: the unsigned subtraction
    // in the next check would wrap round and substr would throw.
    ASSERT_GE(itemText.size(), std::string(c.sizeText).size());
    EXPECT_EQ(itemText.substr(itemText.size() - std::string(c.sizeText).size()), c.sizeText);
    if (*c.name) {
        EXPECT_EQ(itemText, std::string(c.name) + c.sizeText);
    }

    // Each answer has to be set before the click that asks for it, one for N8Click and one for
    // AddClik.
    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    s.core.prompt.Answer("2");
    orders::AddClik(u, s.order);
    EXPECT_TRUE(s.core.prompt.errors.empty());

    store::Table& lines = s.core.db.ClientDataSet1;
    // FieldByName reads the current record, so the cursor is first moved to the line just added.
    lines.Last();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), c.node);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), itemText); // under 50 characters
    EXPECT_GT(lines.FieldByName("Stoimost").AsFloat(), 0);
    EXPECT_GT(s.order.OrderTotal.toDouble(), 0);
    // A round part has no flange line.
    EXPECT_FALSE(s.form.ChkFlanges.checked);
    EXPECT_EQ(s.ctx.ProductType, c.node);
}

INSTANTIATE_TEST_SUITE_P(Items, RoundPartInOrder, ::testing::ValuesIn(kParts));

TEST(RoundPartInOrderRefused, NothingIsAddedAfterARefusedRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session s;
    calc::Unit1& u = s.core.unit;
    s.core.db.SetDataDir(dir.path().toStdString());
    test_common::BindOrderButtons(u, s.order);
    s.Select(taps_test::kTap, "200");
    s.core.prompt.Answer("Альфа");
    orders::N8Click(u, s.order);
    // Select has already left a good result for 200. The refused edit must make that result
    // unusable, or AddClik could still add the earlier run.
    EXPECT_THROW(s.EditSlot(s.form.EdtD2, "100"), calc::InputError);
    const store::Money total = s.order.OrderTotal;
    s.core.prompt.Answer("1");
    // The click may throw kNotCalculated or return quietly; both pass as long as the total and the
    // number of lines stay as they were.
    try {
        orders::AddClik(u, s.order);
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()), orders::kNotCalculated);
    }
    EXPECT_EQ(s.order.OrderTotal, total);
    EXPECT_EQ(s.core.db.ClientDataSet1.RecordCount(), 0);
}

// ---- ozmira-calc ------------------------------------------------------------------

using calctool::RunTool;
using calctool::ToolRun;

class RoundPartInTool : public ::testing::TestWithParam<PartCase> {};

TEST_P(RoundPartInTool, QuotesThePart) {
    const PartCase& c = GetParam();
    calc::EnsureGuiApplication();
    const ToolRun r = RunTool({QString::number(c.node), "--d", c.d, "--quote"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json.value("DrawProduct").toString().toStdString(), c.routine);
    const std::string itemText = r.json.value("ItemSpec").toString().toStdString();
    EXPECT_EQ(itemText.substr(itemText.size() - std::string(c.sizeText).size()), c.sizeText);
    const QJsonObject quote = r.json.value("quote").toObject();
    EXPECT_GT(quote.value("price").toString().toDouble(), 0);
    EXPECT_GT(quote.value("Stoimost").toString().toDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, RoundPartInTool, ::testing::ValuesIn(kParts));

TEST(RoundPartInToolSizes, WorkedExamplesThroughTheOptions) {
    calc::EnsureGuiApplication();
    // The tap 100 into a 200 duct, given through slot 2.
    ToolRun r = RunTool({"5", "--d", "100", "--d2", "200", "--quote"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(r.json.value("AreaS").toDouble(), 0.036);
    EXPECT_DOUBLE_EQ(r.json.value("NormaArea").toDouble(), 0.043);
    // The passage unit 200 at a pitch of 45 degrees.
    r = RunTool({"23", "--d", "200", "--angle", "45", "--quote"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With H 200 and L 500, e = 200 / cos 45 = 282,8: 0,3142 + 0,6828 * 0,6 - pi 0,2414^2 = 0,541.
    EXPECT_DOUBLE_EQ(r.json.value("AreaS").toDouble(), 0.541);
    EXPECT_DOUBLE_EQ(r.json.value("NormaArea").toDouble(), 0.653);
    // The gate with its lengths typed.
    r = RunTool({"26", "--d", "100", "--L", "400", "--Nn", "50", "--Nv", "60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The default lengths 320, 70 and 70 give 0,151 for this diameter, so 0,172 shows that the
    // typed ones reached the routine.
    EXPECT_DOUBLE_EQ(r.json.value("AreaS").toDouble(), 0.172);
    // A refused input: exit status 1 and the message.
    r = RunTool({"6", "--d", "200", "--d2", "250", "--quote"});
    // Node 6 refuses a d2 above d, while node 5 above takes d 100 with d2 200: the slots are not
    // ruled alike.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.toStdString().find("Диаметр врезки dmin должен быть не больше диаметра воздуховода dmax"),
              std::string::npos);
}

} // namespace
