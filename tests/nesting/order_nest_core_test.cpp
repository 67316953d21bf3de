// The nesting of an order as the window runs it: the coefficient area of
// each gauge is what the materials summary shows for the same sheet grade;
// a stop while the lines are computed, or once the search runs, gives none.
#include <gtest/gtest.h>

#include <map>

#include <QFileInfo>

#include "core/headless.h"
#include "labour/labour.h"
#include "nesting/order_nest.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/materials.h"
#include "store/numtext.h"
#include "store/shipped.h"
#include "tests/common/process_run.h"
#include "tests/common/temp_dir.h"

namespace {

std::string PictureDir() {
    return QFileInfo(QStringLiteral(OZMIRA_DEMO_PICTURE)).absolutePath().toStdString();
}

struct OpenOrder {
    calc::HeadlessCore core;
    explicit OpenOrder(const TempDir& data, int order) {
        core.LoadTables(data.path(), store::ShippedFolder("catalogue"));
        core.db.SetDataDir(data.path());
        core.unit.pictureDir = PictureDir();
        core.Start(orders::BindDisplays);
        store::Table& lines = core.db.ClientDataSet1;
        lines.SetFilter("");
        lines.SetFilter("NZakaza=" + std::to_string(order));
        lines.SetFiltered(true);
        lines.First();
    }
};

TEST(OrderNestCore, CoefficientAreaIsTheMaterialsSummarysAndAStopIsCancelled) {
    calc::EnsureGuiApplication();
    TempDir data;
    test_common::ImportTakeoff(data.path(), "7", "16;200;;90;;2\n16;250;;45;;3\n22;400;200;;;1\n");
    OpenOrder open(data, 7);
    nesting::Options o;
    o.seconds = 1;

    // The materials summary of the same order, by grade: "Лист0,55" -> m².
    orders::N45Click(open.core.unit);
    std::map<std::string, double> summary;
    const ui::StringGrid& grid = open.core.form.StringGrid1;
    for (std::size_t row = 1; row < grid.cells.size(); ++row)
        if (!grid.cells[row][1].empty()) summary[grid.cells[row][1]] = store::StrToFloat(grid.cells[row][3]);

    std::vector<std::string> phases;
    const nesting::OrderNest nest = nesting::NestOrder(
        open.core.db, data.path(), 7, o, orders::BindDisplays, PictureDir(), [&](const std::string& what, double f) {
            EXPECT_GE(f, 0);
            EXPECT_LE(f, 1);
            if (phases.empty() || phases.back() != what) phases.push_back(what);
            return true;
        });
    ASSERT_GE(nest.gauges.size(), 2u);
    for (const nesting::GaugeResult& g : nest.gauges) {
        SCOPED_TRACE(g.material);
        ASSERT_TRUE(summary.count(g.material));
        EXPECT_NEAR(g.coefficientArea, summary[g.material], 1e-9);
        EXPECT_GT(g.plan.pieces, 0);
    }
    EXPECT_EQ(phases.front(), "Расчёт строк заказа");
    EXPECT_EQ(phases.back(), "Готово");

    // Stopped while the lines are computed: no plan at all.
    EXPECT_THROW(nesting::NestOrder(open.core.db, data.path(), 7, o, orders::BindDisplays, PictureDir(),
                                    [](const std::string&, double) { return false; }),
                 nesting::Cancelled);
    // Stopped as soon as the search runs: none either.
    nesting::Options slow = o;
    slow.seconds = 60;
    EXPECT_THROW(nesting::NestOrder(open.core.db, data.path(), 7, slow, orders::BindDisplays, PictureDir(),
                                    [](const std::string& what, double) { return what.rfind("Раскрой", 0) != 0; }),
                 nesting::Cancelled);
}

} // namespace
