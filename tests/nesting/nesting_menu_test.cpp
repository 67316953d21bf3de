// The window's "Раскрой заказа…" command: for the open order it writes one
// DXF per sheet into nesting/ of the data folder and shows per gauge the
// sheets, the utilisation and the coefficient's area, once; without an open
// order it says so and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QMenu>

#include "app/tform1.h"
#include "tests/app/app_fixture.h"
#include "tests/common/process_run.h"

namespace {

using app_test::DataDir;
using app_test::StartedWindow;

QAction* NestCommand(StartedWindow& w) {
    QAction* a = w.window->findChild<QAction*>("NNestOrder");
    EXPECT_NE(a, nullptr);
    auto* menu = w.window->findChild<QMenu*>("N32");
    EXPECT_TRUE(menu && menu->actions().contains(a)) << "the command sits in the Действие menu";
    return a;
}

std::size_t SheetFiles(const std::string& dir) {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".dxf") ++n;
    return n;
}

TEST(NestingMenu, WritesTheSheetsAndShowsEachGauge) {
    DataDir data;
    test_common::ImportTakeoff(data.Path(), "7", "16;200;;90;;2\n22;400;200;;;1\n");
    if (HasFatalFailure()) return;

    StartedWindow w(data.Path());
    // Without an open order: refused, nothing written.
    QAction* nest = NestCommand(w);
    ASSERT_NE(nest, nullptr);
    nest->trigger();
    StartedWindow::Settle();
    EXPECT_EQ(SheetFiles(data.File("nesting")), 0u);

    store::Table& lines = w.core().db.ClientDataSet1;
    lines.SetFilter("NZakaza=7");
    lines.SetFiltered(true);
    lines.First();
    const std::size_t before = w.prompt.Texts("message").size();
    nest->trigger();
    StartedWindow::Settle();
    ASSERT_EQ(w.prompt.Texts("message").size(), before + 1);
    EXPECT_TRUE(w.prompt.Exceptions().empty());
    const std::string shown = w.prompt.Texts("message").back();
    EXPECT_EQ(shown.rfind("Раскрой заказа № 7 на листы 1250 × 2500 мм", 0), 0u) << shown;
    EXPECT_NE(shown.find("0,55 мм"), std::string::npos) << shown;
    EXPECT_NE(shown.find("использование"), std::string::npos) << shown;
    EXPECT_NE(shown.find("по коэффициенту"), std::string::npos) << shown;
    EXPECT_NE(shown.find(data.File("nesting")), std::string::npos) << shown;
    EXPECT_GE(SheetFiles(data.File("nesting")), 2u);  // two gauges, a sheet each at least
    // The order stays open as it was.
    EXPECT_TRUE(lines.Filtered());
    EXPECT_EQ(lines.Filter(), "NZakaza=7");
}

} // namespace
