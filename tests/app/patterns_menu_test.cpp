// The pattern command of the "Действие" menu: the part on screen's patterns,
// refused with one message when the part has no piece cut from sheet or its
// calculation failed.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app_fixture.h"

namespace {

using app_test::DataDir;
using app_test::StartedWindow;

QAction* PatternCommand(StartedWindow& w) {
    QAction* a = w.window->findChild<QAction*>("NPatternsPart");
    EXPECT_NE(a, nullptr);
    auto* menu = w.window->findChild<QMenu*>("N32");
    EXPECT_TRUE(menu && menu->actions().contains(a)) << "the command sits in the Действие menu";
    return a;
}

TEST(PatternsMenu, PartWithoutSheetPiecesIsNamedOnce) {
    DataDir data;
    data.FillWithBuiltIns();
    StartedWindow w(data.Path());
    w.prompt.Answer("200");
    w.core().unit.TreeView1Change(3); // spiral duct: wound from strip
    StartedWindow::Settle();
    const size_t before = w.prompt.Exceptions().size();
    PatternCommand(w)->trigger();
    StartedWindow::Settle();
    ASSERT_EQ(w.prompt.Exceptions().size(), before + 1);
    const std::string shown = w.prompt.Exceptions().back();
    EXPECT_EQ(shown.rfind("У изделия нет деталей из листа.", 0), 0u) << shown;
    EXPECT_NE(shown.find("137 ×"), std::string::npos) << shown;
}

TEST(PatternsMenu, FailedCalculationIsRefused) {
    DataDir data;
    data.FillWithBuiltIns();
    StartedWindow w(data.Path());
    w.prompt.Answer("200");
    w.core().unit.TreeView1Change(2);
    w.core().unit.ctx.RunFailed = true;
    const size_t before = w.prompt.Exceptions().size();
    PatternCommand(w)->trigger();
    ASSERT_EQ(w.prompt.Exceptions().size(), before + 1);
    EXPECT_EQ(w.prompt.Exceptions().back(),
              "Изделие не рассчитано: исправьте его размеры, затем сохраняйте выкройки.");
}

} // namespace
