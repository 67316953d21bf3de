// The nesting of an order as the window runs it: the coefficient area of
// each gauge is what the materials summary shows for the same sheet grade;
// a stop while the lines are computed, or before the search has its first
// plan, gives none.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <QFileInfo>
#include <QProcess>

#include "calc/headless.h"
#include "labour/labour.h"
#include "nesting/order_nest.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/materials.h"
#include "store/numtext.h"
#include "store/shipped.h"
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
        core.u.pictureDir = PictureDir();
        core.Start(orders::BindDisplays);
        store::Table& lines = core.db.ClientDataSet1;
        lines.SetFilter("");
        lines.SetFilter("NZakaza=" + std::to_string(order));
        lines.SetFiltered(true);
        lines.First();
    }
};

void Import(const TempDir& data, const std::string& rows) {
    {
        std::ofstream t(data / "takeoff.csv");
        t << "node;d;d2;angle;t;qty\n" << rows;
    }
    QProcess p;
    p.start(OZMIRA_DOCS_EXE, {"import", "7", QString::fromStdString(data / "takeoff.csv"), "--data",
                              QString::fromStdString(data.path()), "--firm", "Вента"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST(OrderNestCore, CoefficientAreaIsTheMaterialsSummarysAndAStopKeepsThePlan) {
    calc::EnsureGuiApplication();
    TempDir data;
    Import(data, "16;200;;90;;2\n16;250;;45;;3\n22;400;200;;;1\n");
    OpenOrder open(data, 7);
    nesting::Options o;
    o.seconds = 1;

    // The materials summary of the same order, by grade: "Лист0,55" -> m².
    orders::N45Click(open.core.u);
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
