// Every product node on a data folder made by `ozmira-tables init
// --catalogue`, at a middle size: ozmira-calc quotes a price above zero, and
// the window's core adds the item to an order, writing the line and its
// consumption records (the sheet, and one per part when the product's parts
// are priced). Nodes still showing the demo picture are skipped, so every
// routine is walked as soon as the node-to-routine table names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "orders/add.h"
#include "core/headless.h"
#include "calc/routines.h"
#include "store/catalogue.h"
#include "store/numtext.h"
#include "tests/shipped/run.h"

namespace {

// Sizes in the middle of what the workshop makes: the main size, and the
// answer to a second size prompt (a smaller diameter, or the side B).
constexpr const char* kSize = "400";
constexpr const char* kSecondSize = "200";

std::vector<int> ProductNodes() {
    std::vector<int> nodes;
    for (const store::TreeNode& n : store::ProductTree())
        if (!n.group) nodes.push_back(n.index);
    return nodes;
}

// Whether the node has a routine of its own: the demo picture stands for
// routines not built yet, and is the routine of nodes 8, 14, 19 and 20.
bool HasRoutine(int node) {
    return calc::RoutineForNode(node) != calc::DrawDemoPicture && node != 8 && node != 14 &&
           node != 19 && node != 20;
}

std::string InitCatalogue(const TempDir& dir) {
    const ProgramRun r = RunProgram(OZMIRA_TABLES_TOOL, {"init", "--catalogue", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    return dir.path();
}

class EveryNode : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!HasRoutine(GetParam())) GTEST_SKIP() << "node " << GetParam() << " shows the demo picture";
    }
};

TEST_P(EveryNode, QuotesAPriceAboveZero) {
    TempDir dir;
    InitCatalogue(dir);
    const ProgramRun r = RunProgram(OZMIRA_CALC_TOOL, {std::to_string(GetParam()), "--data", dir.path(),
                                                      "--d", kSize, "--answer", kSecondSize, "--quote"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string price = JsonText(r.out, "Stoimost");
    ASSERT_FALSE(price.empty()) << r.out;
    EXPECT_GT(std::stod(price), 0) << r.out;
}

TEST_P(EveryNode, AddingItWritesTheLineAndItsConsumptionRecords) {
    const int node = GetParam();
    TempDir dir;
    InitCatalogue(dir);
    calc::EnsureGuiApplication();
    calc::ScriptedPrompter prompt;
    app::Form1 f(prompt);
    f.SetDataDir(dir.path());
    f.pictureDirs = {dir.path(), OZMIRA_DEMO_DIR};
    f.FormCreate();
    ASSERT_TRUE(prompt.errors.empty()) << prompt.errors.front();
    ASSERT_TRUE(f.createdFiles.empty()); // the folder held every table

    prompt.Answer("Вентмонтаж");
    f.N8Click();
    prompt.Answer(kSize);
    prompt.Answer(kSecondSize);
    f.unit.TreeView1Change(node);
    f.FormPaint();
    ASSERT_TRUE(prompt.errors.empty()) << prompt.errors.front();
    const bool partsPriced = f.unit.ctx.NormaMode != "A";
    prompt.ClearAnswers();
    prompt.Answer("2");
    try {
        f.N5Click();
    } catch (const store::Error& e) {
        // A part that keeps the piece length of the part before it has none
        // right after start-up: its line is added, its flanges are refused
        // saying why.
        EXPECT_EQ(f.unit.ctx.SheetLen, 0) << e.what();
        EXPECT_EQ(std::string(e.what()), std::string(orders::kFlangesNotAdded) + orders::kNoPieceLength);
    }
    ASSERT_TRUE(prompt.errors.empty()) << prompt.errors.front();

    // The product's line, first of the order (a flange line may follow it).
    store::Table& lines = f.db.ClientDataSet1;
    lines.SetFiltered(false);
    lines.First();
    ASSERT_FALSE(lines.Eof());
    EXPECT_EQ(lines.FieldByName("KodIzd").AsInteger(), node);
    EXPECT_EQ(lines.FieldByName("KolEd").AsFloat(), 2);
    EXPECT_GT(lines.FieldByName("Stoimost").AsMoney().units(), 0);
    const std::string nzap = lines.FieldByName("NZap").AsString();

    // Its records on file: the sheet, then one per part when parts are priced.
    store::Table parts("parts");
    parts.LoadFromFile(store::ResolveDataFile(dir.path(), "Detali.cds"));
    parts.SetFilter("KodIzd=" + std::to_string(node));
    parts.SetFiltered(true);
    store::Table records("records");
    records.LoadFromFile(store::ResolveDataFile(dir.path(), "norma.cds"));
    records.SetFilter("KodIzd=" + nzap);
    records.SetFiltered(true);
    EXPECT_EQ(records.RecordCount(), 1 + (partsPriced ? parts.RecordCount() : 0));
    double consumed = 0;
    for (records.First(); !records.Eof(); records.Next()) {
        EXPECT_FALSE(records.FieldByName("KodMat").AsString().empty());
        EXPECT_FALSE(records.FieldByName("KodProf").AsString().empty());
        const double norma = store::StrToFloat(records.FieldByName("Norma").AsString());
        EXPECT_GE(norma, 0);
        consumed += norma;
    }
    EXPECT_GT(consumed, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogue, EveryNode, ::testing::ValuesIn(ProductNodes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "node" + std::to_string(info.param);
                         });

} // namespace
