// The order materials summary: consumption and cost per grade of the open
// order, the total row, and the switch back to the labour summary.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/headless.h"
#include "orders/materials.h"
#include "orders_fixture.h"
#include "store/error.h"

namespace {

using orders_test::AddRow;
using orders_test::ClearRows;

class MaterialsSummary : public ::testing::Test {
protected:
    MaterialsSummary() {
        calc::EnsureGuiApplication();
        core.Start();
        ClearRows(core.db.ClientDataSet5); // the built-in empty record
        ui::StringGrid& grid = core.form.StringGrid1;
        grid.Resize(5, 50);
        const char* header[] = {"№", "Материал", "Ед.изм.", "Расход", "Цена"};
        for (int c = 0; c < 5; ++c) grid.Cell(c, 0) = header[c];
        // Left-overs of an earlier summary.
        for (int r = 1; r < 50; ++r)
            for (int c = 0; c < 5; ++c) grid.Cell(c, r) = "old";
        core.form.StringGrid1.visible = false;
        core.form.StringGrid2.visible = true;
    }

    void AddLine(const std::string& nzap, const std::string& order, const std::string& qty) {
        AddRow(core.db.ClientDataSet1, {{"NZap", nzap}, {"Nzakaza", order}, {"KodIzd", "2"},
                                        {"IzdName", "Воздуховод"}, {"KolEd", qty}});
    }
    void AddRecord(const std::string& key, const std::string& order, const std::string& line,
                   const std::string& prof, const std::string& norma) {
        AddRow(core.db.ClientDataSet5, {{"KodZapisi", key}, {"NZakaza", order}, {"KodIzd", line},
                                        {"KodMat", "1"}, {"KodProf", prof}, {"Norma", norma}});
    }
    // Opens an order: the order lines filtered to it, the cursor on its first line.
    void OpenOrder(const std::string& order) {
        core.db.ClientDataSet1.SetFilter("NZakaza=" + order);
        core.db.ClientDataSet1.SetFiltered(true);
    }
    std::vector<std::string> Row(int r) const { return core.form.StringGrid1.cells.at(r); }

    calc::HeadlessCore core;
};

TEST_F(MaterialsSummary, OneRowPerGradeWithItsConsumptionAndCost) {
    AddLine("1", "5", "2");
    AddLine("2", "5", "3");
    AddLine("3", "6", "10");
    AddRecord("1", "5", "1", "1", "0,75");
    AddRecord("2", "5", "2", "1", "0,5");
    AddRecord("3", "6", "3", "1", "1"); // another order
    AddRecord("4", "5", "1", "2", "0,25");
    OpenOrder("5");

    orders::N45Click(core.unit);

    // Grade 1 (sheet 0,55 at 500): 0,75 x 2 + 0,5 x 3 = 3; grade 2 (0,7 at
    // 600): 0,25 x 2 = 0,5; grades without consumption have no row.
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"1", "Лист0,55", "кв.м", "3", "1500"}));
    EXPECT_EQ(Row(2), (V{"2", "Лист0,7", "кв.м", "0,5", "300"}));
    EXPECT_EQ(Row(3), (V{"", "", "", "Итого", "1800руб."}));
    for (int r = 4; r < 50; ++r) EXPECT_EQ(Row(r), V(5, "")) << r;
    EXPECT_EQ(Row(0), (V{"№", "Материал", "Ед.изм.", "Расход", "Цена"}));
    EXPECT_TRUE(core.form.StringGrid1.visible);
    EXPECT_FALSE(core.form.StringGrid2.visible);

    // The order stays open; the grades are filtered again, the materials not.
    EXPECT_EQ(core.db.ClientDataSet1.Filter(), "NZakaza=5");
    EXPECT_TRUE(core.db.ClientDataSet1.Filtered());
    EXPECT_EQ(core.db.ClientDataSet1.RecordCount(), 2);
    EXPECT_TRUE(core.db.ClientDataSet4.Filtered());
    EXPECT_FALSE(core.db.ClientDataSet3.Filtered());
}

TEST_F(MaterialsSummary, OrderWithoutConsumptionShowsOnlyTheTotal) {
    AddLine("1", "5", "2");
    AddRecord("1", "6", "1", "1", "0,75"); // of another order
    OpenOrder("5");
    orders::N45Click(core.unit);
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"", "", "", "Итого", "0руб."}));
    EXPECT_EQ(Row(2), V(5, ""));
}

// A fresh order with no line yet has no order number to look records up by:
// the summary is the total row alone, not a filter error.
TEST_F(MaterialsSummary, NewOrderWithoutLinesShowsOnlyTheTotal) {
    AddRecord("1", "6", "1", "1", "0,75"); // of another order
    OpenOrder("5");
    ASSERT_EQ(core.db.ClientDataSet1.RecordCount(), 0);
    orders::N45Click(core.unit);
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"", "", "", "Итого", "0руб."}));
    EXPECT_TRUE(core.db.ClientDataSet4.Filtered());
}

TEST_F(MaterialsSummary, ClickOnTheGridRunsTheSameCommand) {
    AddLine("1", "5", "4");
    AddRecord("1", "5", "1", "3", "0,5");
    OpenOrder("5");
    orders::StringGrid1Click(core.unit);
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"1", "Лист1,0", "кв.м", "2", "1400"}));
    EXPECT_EQ(Row(2), (V{"", "", "", "Итого", "1400руб."}));
}

TEST_F(MaterialsSummary, NormaThatIsNotANumberKeepsTheRowsWritten) {
    AddLine("1", "5", "2");
    AddRecord("1", "5", "1", "1", "0,5");
    AddRecord("2", "5", "1", "2", "x");
    OpenOrder("5");
    try {
        orders::N45Click(core.unit);
        ADD_FAILURE() << "no error raised";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"1", "Лист0,55", "кв.м", "1", "500"}));
    EXPECT_EQ(Row(2), V(5, ""));
}

// A blank grade row (appended in the grades grid and never filled in), a
// grade whose material code is empty and records that name no line or hold
// no consumption: the summary passes over what has no value.
TEST_F(MaterialsSummary, NullValuesArePassedOverInsteadOfFailingTheFilter) {
    store::Table& grades = core.db.ClientDataSet4;
    grades.SetFiltered(false);
    grades.Append();
    grades.Post();
    AddRow(grades, {{"KodProf", "77"}, {"Profile", "2,0"}, {"Cena", "100"}});
    AddLine("1", "5", "2");
    AddRecord("1", "5", "1", "1", "0,75");
    AddRow(core.db.ClientDataSet5, {{"KodZapisi", "2"}, {"NZakaza", "5"}, {"KodProf", "1"},
                                    {"Norma", "5"}});          // no line
    AddRow(core.db.ClientDataSet5, {{"KodZapisi", "3"}, {"NZakaza", "5"}, {"KodIzd", "1"},
                                    {"KodProf", "1"}});        // no consumption
    AddRecord("4", "5", "1", "77", "1");
    AddRow(core.db.ClientDataSet5, {{"KodZapisi", "5"}, {"NZakaza", "5"}, {"KodIzd", "1"},
                                    {"KodMat", "1"}, {"Norma", "3"}}); // no grade
    OpenOrder("5");

    orders::N45Click(core.unit);

    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"1", "Лист0,55", "кв.м", "1,5", "750"}));
    EXPECT_EQ(Row(2), (V{"2", "2,0", "", "2", "200"}));
    EXPECT_EQ(Row(3), (V{"", "", "", "Итого", "950руб."}));
}

TEST_F(MaterialsSummary, HideShowsTheLabourSummary) {
    AddLine("1", "5", "2");
    OpenOrder("5");
    orders::N45Click(core.unit);
    orders::N46Click(core.unit);
    EXPECT_FALSE(core.form.StringGrid1.visible);
    EXPECT_TRUE(core.form.StringGrid2.visible);
}

} // namespace
