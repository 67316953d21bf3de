// The commands of the editing views run with their data work, one after the
// other as a user opens and closes the views: each shows and hides exactly
// its controls, sets the toolbar width and window colour, and leaves the
// tables open or closed, filtered or not, as its view needs.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/controlnames.h"
#include "tests/app/view_cases.h"
#include "views_fixture.h"

namespace views_test {
namespace {

using app_test::Contains;
using app_test::ViewCase;

const ViewCase& CaseOf(const std::string& command) {
    for (const ViewCase& vc : app_test::ViewCases())
        if (command == vc.command) return vc;
    throw std::runtime_error("no view case " + command);
}

struct State {
    std::map<std::string, std::pair<bool, bool>> controls; // visible, enabled
    int toolbarWidth;
    ui::WindowColor colour;
};

State Take(app::Form1& f) {
    State s{{}, f.form.PanelToolbarWidth, f.form.Color};
    for (const app::NamedControl& c : app::AllControls(f.form))
        s.controls[c.name] = {c.control->visible, c.control->enabled};
    return s;
}

class ViewCommands : public ViewsFixture {
protected:
    // Runs a command and checks that it changed exactly its controls.
    void Run(const std::string& command) {
        SCOPED_TRACE(command);
        const ViewCase& vc = CaseOf(command);
        const State before = Take(f());
        (f().*vc.run)();
        EXPECT_TRUE(prompt().errors.empty()) << prompt().errors.front();
        const State after = Take(f());
        for (const auto& [name, state] : before.controls) {
            const bool visible = Contains(vc.shows, name) ? true
                                 : Contains(vc.hides, name) ? false
                                                            : state.first;
            const bool enabled = Contains(vc.enables, name) ? true
                                 : Contains(vc.disables, name) ? false
                                                               : state.second;
            EXPECT_EQ(after.controls.at(name).first, visible) << name;
            EXPECT_EQ(after.controls.at(name).second, enabled) << name;
        }
        EXPECT_EQ(after.toolbarWidth, vc.toolbarWidth ? vc.toolbarWidth : before.toolbarWidth);
        EXPECT_EQ(after.colour, vc.colour.value_or(before.colour));
    }
};

TEST_F(ViewCommands, MaterialsAndProductsViewsOpenAndClose) {
    store::Table& grades = db().ClientDataSet4;
    store::Table& products = db().ClientDataSet8;
    Run("N11");
    EXPECT_TRUE(grades.Filtered());
    EXPECT_EQ(grades.Filter(), "KodMat=1");
    Run("N15"); // the products view hides the materials grids
    EXPECT_FALSE(products.Filtered());
    Run("N11");
    Run("N12");
    EXPECT_FALSE(grades.Filtered());
    EXPECT_EQ(grades.Filter(), "");
    Run("N15");
    Run("N17");
    EXPECT_TRUE(products.Filtered());
    EXPECT_EQ(products.Filter(), "KodIzd=1");
}

TEST_F(ViewCommands, PayrollWorkersAndStaffViewsOpenAndClose) {
    store::Table& workers = db().ClientDataSet10;
    store::Table& work = db().ClientDataSet11;
    store::Table& staff = db().ClientDataSet12;
    Run("N18");
    EXPECT_TRUE(workers.Active());
    EXPECT_TRUE(work.Active());
    Run("N19");
    EXPECT_FALSE(workers.Active());
    EXPECT_FALSE(work.Active());
    Run("N21");
    EXPECT_TRUE(workers.Active());
    EXPECT_FALSE(work.Active());
    Run("N22");
    EXPECT_FALSE(workers.Active());
    Run("N37");
    EXPECT_TRUE(staff.Active());
    Run("N39");
    EXPECT_FALSE(staff.Active());
    Run("N18");
    EXPECT_TRUE(workers.Active());
    EXPECT_TRUE(work.Active());
}

} // namespace
} // namespace views_test
