// The four parts on their way to an order: the composition display they
// click, a line added to an open order with its price, the refusal after a
// failed calculation, and ozmira-calc run on their nodes with --quote.

#include <regex>
#include <string>

#include "branch_fixture.h"
#include "orders/add.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/error.h"
#include "store/money.h"
#include "tests/common/temp_dir.h"
#include "tests/common/calc_tool.h"
#include "tests/common/order_buttons.h"

namespace branch_test {
namespace {

using store::Money;

// A session whose Button6 runs the composition display and whose BtnAdd adds
// to orders kept in a folder of its own.
struct OrderSession : Session {
    // The base Session and dir exist before this body runs, so the database already has its folder
    // when the order and composition handlers are bound to the unit.
    OrderSession() {
        core.db.SetDataDir(dir.path());
        test_common::BindOrderButtons(core.unit, order);
        orders::BindComposition(core.unit);
    }
    // Selects the part of `node` with sizes d and d2.
    void SelectPart(int node, const std::string& d, const std::string& d2) {
        // The transition prompts for dmin while it is being selected, so both answers have to be
        // queued first. The umbrella takes d alone and ignores d2. A tee or cross starts with d2
        // equal to d and gets another d2 through slot 2 afterwards.
        if (node == kTransition) SelectTransition(d, d2);
        else if (node == kUmbrella) Select(node, d);
        else SelectBranched(node, d, d2);
    }
    // Narrows the product table to the records whose KodIzd is the node and reads the name from
    // the first one. The filter stays set on the table after the call.
    std::string ProductName(int node) {
        store::Table& products = core.db.ClientDataSet8;
        products.SetFilter("KodIzd=" + std::to_string(node));
        products.SetFiltered(true);
        products.First();
        return products.FieldByName("NameIzd").AsString();
    }
    TempDir dir;
};

// Sizes are strings because they are given as prompt answers. For the umbrella d2 only fills the
// field.
struct PartCase {
    int node;
    const char* d;
    const char* d2;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PartCase.
void PrintTo(const PartCase& c, std::ostream* os) { *os << "node " << c.node << ", " << c.d << "/" << c.d2; }

class PartInOrder : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartInOrder, CompositionThenAPricedLine) {
    const PartCase& k = GetParam();
    OrderSession s;
    s.SelectPart(k.node, k.d, k.d2);
    ASSERT_FALSE(s.ctx.RunFailed);

    // The composition display put the product name in front of the item text
    // and wrote it under the table.
    const std::string name = s.ProductName(k.node);
    // An empty name would make the prefix check below pass for whatever text is there, since rfind
    // of an empty string at 0 returns 0.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(s.ctx.ItemSpec.rfind(name, 0), 0u) << s.ctx.ItemSpec;
    EXPECT_EQ(s.ctx.MaterialSpec, "Лист" + s.form.CmbThickness.text);
    ASSERT_TRUE(s.TextAt(275, 227));
    EXPECT_EQ(s.TextAt(275, 227)->text, s.ctx.ItemSpec);

    // Both are copied before the order handlers run, so the order line is compared with what the
    // calculation itself produced.
    const std::string item = s.ctx.ItemSpec;
    const double norma = s.ctx.NormaArea;
    // Answers are queued before the handler that consumes them: the first for opening the order,
    // then the quantity 2, which must come back in KolEd and as the factor of OrderTotal.
    s.core.prompt.Answer("Альфа");
    orders::N8Click(s.core.unit, s.order);
    s.core.prompt.Answer("2");
    orders::AddClik(s.core.unit, s.order);
    EXPECT_TRUE(s.core.prompt.errors.empty());

    store::Table& lines = s.core.db.ClientDataSet1;
    ASSERT_EQ(lines.RecordCount(), 1); // no flange line for a round part
    lines.First();
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), k.node);
    EXPECT_EQ(lines.FieldByName("IzdName").AsString(), item);
    EXPECT_EQ(lines.FieldByName("KolEd").AsString(), "2");
    const Money material = lines.FieldByName("CenaMat1Ed").AsMoney();
    EXPECT_GT(material.units(), 0);
    EXPECT_GT(lines.FieldByName("Stoimost").AsMoney().units(), 0);
    // In mode A the price is exact: the transition 200/100 consumes 0,206, so its material costs
    // 0,206 * 500 = 103. In another mode the sheet's cost is only a lower bound.
    if (s.ctx.NormaMode == "A") {
        // The sheet alone: grade 0,55 at 500 a square metre.
        EXPECT_EQ(material, Money::fromDouble(norma * 500));
    } else {
        EXPECT_GE(material.units(), Money::fromDouble(norma * 500).units());
    }
    EXPECT_EQ(s.order.OrderTotal, lines.FieldByName("Stoimost").AsMoney() * 2);
}

// The price of 500 belongs to grade 0,55, so a mode A case must use sizes that select it; a cross
// 315/315 would select 0,7.
INSTANTIATE_TEST_SUITE_P(Items, PartInOrder,
                         ::testing::Values(PartCase{kTransition, "200", "100"}, PartCase{kUmbrella, "200", "200"},
                                           PartCase{kTee, "200", "100"}, PartCase{kCross, "250", "250"}));

TEST(PartInOrder, NothingIsAddedAfterARefusedSize) {
    OrderSession s;
    // A successful calculation comes first, so the context holds complete results that the later
    // refusal must keep out of the order.
    s.SelectPart(kTee, "200", "100");
    s.core.prompt.Answer("Альфа");
    orders::N8Click(s.core.unit, s.order);
    EXPECT_THROW(s.EditSlot(s.form.EdtD2, "250"), calc::InputError);
    s.core.prompt.Answer("2");
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well.
    try {
        orders::AddClik(s.core.unit, s.order);
        FAIL() << "added";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()), orders::kNotCalculated);
    }
    EXPECT_EQ(s.core.db.ClientDataSet1.RecordCount(), 0);
}

// ---- ozmira-calc ------------------------------------------------------------------

using calctool::RunShell;
using ToolRun = calctool::ShellRun;

// Returns the value of the first match of key in the tool's output: the text between quotes,
// otherwise the bare characters up to a comma, line break or closing brace. A missing key gives an
// empty string, on which std::stod in the callers throws. The key goes into the pattern unescaped,
// and exactly one space must follow the colon.
std::string Field(const std::string& out, const std::string& key) {
    std::smatch m;
    const std::regex text("\"" + key + "\": \"([^\"]*)\"");
    if (std::regex_search(out, m, text)) return m[1].str();
    const std::regex number("\"" + key + "\": ([^,\n}]*)");
    return std::regex_search(out, m, number) ? m[1].str() : std::string();
}

struct ToolCase {
    const char* args;
    const char* routine;
    const char* itemSpec;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.args; }

class ToolQuote : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolQuote, RunsTheNodeAndPricesIt) {
    const ToolCase& k = GetParam();
    const ToolRun r = RunShell(k.args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Field(r.out, "DrawProduct"), k.routine);
    EXPECT_EQ(Field(r.out, "ItemSpec"), k.itemSpec);
    const double norma = std::stod(Field(r.out, "NormaArea"));
    const std::string material = Field(r.out, "material");
    if (Field(r.out, "NormaMode") == "A") {
        EXPECT_EQ(material, Money::fromDouble(norma * 500).toFixed4());
    }
    EXPECT_GT(std::stod(Field(r.out, "Stoimost")), 0);
}

// In the second transition the answer 315 is not below dmax 315, so the prompt repeats and takes
// 200. The tee's lengths are derived: L = 2 * 70 + 100 + 2 * 30 = 300 and H = 100 + 30 + 70 = 200.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ToolQuote,
    ::testing::Values(ToolCase{"18 --d 200 --answer 100 --quote", "DrawRoundTransition",
                               "Переход Тип1 d200*d100 t 0,55"},
                      ToolCase{"18 --d 315 --answer 315 --answer 200 --L 250 --Nn 100 --Nv 80 --quote",
                               "DrawRoundTransition", "Переход Тип1 d315*d200 t 0,55"},
                      ToolCase{"11 --d 100 --Nn 150 --Nv 60 --L 300 --quote", "DrawRoundUmbrella",
                               "Зонт d100 t 0,55"},
                      ToolCase{"22 --d 200 --d2 100 --quote", "DrawRoundTee",
                               "Узел прохода d200*d100 L300 H200 t 0,55"},
                      ToolCase{"12 --d 100 --quote", "DrawRoundCross", "Крестовина d100*d100 L300 H150 t 0,55"}));

TEST(ToolQuote, ARefusedSizeEndsWithItsMessage) {
    // Two answers are needed because the first 200 is not below dmax and is asked again; the
    // second is taken as it is and then refused by the calculation.
    const ToolRun equal = RunShell("18 --d 200 --answer 200 --answer 200 --quote");
    EXPECT_EQ(equal.status, 1);
    EXPECT_NE(equal.out.find("Диаметр dmin должен быть меньше диаметра dmax"), std::string::npos) << equal.out;
    // The tee gets its branch size from --d2 without a prompt. It accepts equal diameters, so only
    // a wider branch is refused, hence the different wording of the message.
    const ToolRun wider = RunShell("22 --d 200 --d2 300");
    EXPECT_EQ(wider.status, 1);
    EXPECT_NE(wider.out.find("Диаметр dmin должен быть не больше диаметра dmax"), std::string::npos) << wider.out;
}

} // namespace
} // namespace branch_test
