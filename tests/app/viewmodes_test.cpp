// The menu commands on the control models: each view-mode command shows,
// hides, enables and disables exactly its controls; the commands of later
// subsystems run their hooks; menu items that click buttons click them.
#include <gtest/gtest.h>

#include <map>

#include "app/controlnames.h"
#include "app/guard.h"
#include "app_fixture.h"
#include "view_cases.h"

namespace app_test {
namespace {

// Plain copies of the values, not pointers to the controls, so a snapshot keeps the old state
// after a command has changed the form. The map allows lookup by name and comparing all controls
// with one ==.
struct Snapshot {
    std::map<std::string, std::pair<bool, bool>> controls; // visible, enabled
    int toolbarWidth;
    ui::WindowColor colour;
};

// Covers what AllControls lists; a control left out of that list would go unnoticed by the
// comparisons built on this.
Snapshot Take(app::Form1& f) {
    Snapshot s{{}, f.form.PanelToolbarWidth, f.form.Color};
    for (const app::NamedControl& c : app::AllControls(f.form))
        s.controls[c.name] = {c.control->visible, c.control->enabled};
    return s;
}

// Every control turned the other way, so that a command that leaves a control
// alone can be told from one that sets it to where it already was.
void Invert(app::Form1& f) {
    // This relies on a control occurring once in AllControls: a second visit would flip it back to
    // where it was.
    for (const app::NamedControl& c : app::AllControls(f.form)) {
        c.control->visible = !c.control->visible;
        c.control->enabled = !c.control->enabled;
    }
    // 999 is a width no row of ViewCases sets, so a width that was left alone cannot be mistaken
    // for one that was set.
    f.form.PanelToolbarWidth = 999;
    // Swaps between the two colours the table uses. N22 sets DkShadow3D, which is also the start
    // colour, so its change can be seen only when the run begins from the other one.
    f.form.Color = f.form.Color == ui::WindowColor::DkShadow3D ? ui::WindowColor::GradientInactiveCaption
                                                               : ui::WindowColor::DkShadow3D;
}

// Works out the expected state from the old one: a listed control takes the listed value, the rest
// keep theirs. For N31 with DBGrid2 at (true, true), it expects (false, true) there and no other
// difference.
void ExpectApplied(const ViewCase& vc, const Snapshot& before, const Snapshot& after) {
    for (const auto& [name, state] : before.controls) {
        SCOPED_TRACE(name);
        // The show list is looked up before the hide list, so a name in both would count as shown.
        // The same holds for enables before disables.
        const bool visible = Contains(vc.shows, name) ? true : Contains(vc.hides, name) ? false : state.first;
        const bool enabled = Contains(vc.enables, name) ? true : Contains(vc.disables, name) ? false : state.second;
        EXPECT_EQ(after.controls.at(name).first, visible);
        EXPECT_EQ(after.controls.at(name).second, enabled);
    }
    // Width 0 falls back to the old width: after Invert, N11 must leave 999 while N21 must give
    // 1250.
    EXPECT_EQ(after.toolbarWidth, vc.toolbarWidth ? vc.toolbarWidth : before.toolbarWidth);
    EXPECT_EQ(after.colour, vc.colour.value_or(before.colour));
}

class ViewMode : public ::testing::TestWithParam<ViewCase> {
protected:
    DataDir data;
};

TEST_P(ViewMode, ChangesExactlyItsControls) {
    const ViewCase& vc = GetParam();
    {
        // ExpectApplied walks the controls and not the lists, so a misspelt name in a row would
        // match nothing and pass unseen. Resolving the names against a fresh set of controls
        // catches that first.
        ui::FormControls names;
        for (const auto* list : {&vc.shows, &vc.hides, &vc.enables, &vc.disables})
            for (const std::string& name : *list) ASSERT_NE(app::ControlByName(names, name), nullptr) << name;
    }
    // DBGrid1 is visible at the start, so a run from there cannot prove that N12 shows it; the
    // inverted run, where it begins hidden, does.
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "from every control inverted" : "from the start state");
        // Built inside the loop so that the second run does not inherit what the first one
        // changed.
        StartedCore s(data.Path());
        if (inverted) Invert(s.form);
        const Snapshot before = Take(s.form);
        (s.form.*vc.run)();
        ExpectApplied(vc, before, Take(s.form));
    }
}

using HookMember = std::function<void()> app::Form1::Hooks::*;

// The hook holding the data work of each command whose view switching the
// window does itself (the labour editing view and the materials summary switch
// their own view inside their subsystem's handler).
const std::map<std::string, HookMember>& DataHooks() {
    using H = app::Form1::Hooks;
    // The keys must equal ViewCase::command, since the rows are both filtered and looked up by it.
    // The values are pointers to members because each test has a form of its own to apply them to.
    static const std::map<std::string, HookMember> hooks = {
        {"N11", &H::N11Click}, {"N12", &H::N12Click}, {"N15", &H::N15Click}, {"N17", &H::N17Click},
        {"N21", &H::N21Click}, {"N22", &H::N22Click}, {"N37", &H::N37Click}, {"N39", &H::N39Click},
        {"N18", &H::N18Click}, {"N19", &H::N19Click},
    };
    return hooks;
}

// Keeps the order of the table. A key in DataHooks without a row in ViewCases gets no test and no
// error, so a new hook needs both entries.
std::vector<ViewCase> CasesWithDataWork() {
    std::vector<ViewCase> out;
    for (const ViewCase& vc : ViewCases())
        if (DataHooks().count(vc.command)) out.push_back(vc);
    return out;
}

// A suite of its own, since it runs over a subset of the rows that ViewMode takes.
class DataWork : public ::testing::TestWithParam<ViewCase> {
protected:
    DataDir data;
};

// Fixes the order inside a command: the data work comes first and the view switches after it. If a
// handler switched the view before calling its hook, the failing half of this test would find
// controls already changed.
TEST_P(DataWork, FailingLeavesTheViewAloneAndSucceedingSwitchesIt) {
    const ViewCase& vc = GetParam();
    StartedCore s(data.Path());
    // A reference into this form's hooks, so assigning to it below replaces the handler the form
    // will call.
    std::function<void()>& hook = s.form.hooks.*DataHooks().at(vc.command);
    int runs = 0;
    hook = [&] {
        ++runs;
        throw store::Error("Cannot open file \"SostavWorke.cds\". No such file or directory");
    };
    const Snapshot before = Take(s.form);
    // Guard is expected to stop the exception, hand its text to the prompt and return false, so a
    // failed command ends as a message.
    EXPECT_FALSE(app::Guard(s.prompt, [&] { (s.form.*vc.run)(); }));
    EXPECT_EQ(runs, 1);
    // ASSERT and not EXPECT, because the next line reads element 0.
    ASSERT_EQ(s.prompt.Exceptions().size(), 1u);
    EXPECT_EQ(s.prompt.Exceptions()[0], "Cannot open file \"SostavWorke.cds\". No such file or directory");
    const Snapshot after = Take(s.form);
    EXPECT_EQ(after.controls, before.controls);
    EXPECT_EQ(after.toolbarWidth, before.toolbarWidth);
    EXPECT_EQ(after.colour, before.colour);

    // Now the hook succeeds. The failed run changed nothing, so the first snapshot still describes
    // the state this second run starts from, and runs goes from 1 to 2.
    hook = [&] { ++runs; };
    (s.form.*vc.run)();
    EXPECT_EQ(runs, 2);
    ExpectApplied(vc, before, Take(s.form));
}

// GoogleTest wants test names that are unique in the suite and made of letters, digits and
// underscores; the command names satisfy both.
INSTANTIATE_TEST_SUITE_P(Commands, DataWork, ::testing::ValuesIn(CasesWithDataWork()),
                         [](const auto& info) { return std::string(info.param.command); });

INSTANTIATE_TEST_SUITE_P(Commands, ViewMode, ::testing::ValuesIn(ViewCases()),
                         [](const auto& info) { return std::string(info.param.command); });

TEST(ViewModes, StartStateIsTheOrderView) {
    DataDir data;
    StartedCore s(data.Path());
    const std::vector<std::string> shown = {
        "TreeView1", "PaintBox1", "DBGrid1", "StringGrid1", "StringGrid2", "PanelToolbar",
        "PanelOptions", "PanelParams"};
    // Names are checked both ways: one found in shown must be visible, another one, such as
    // DBGrid2, must be hidden. A control missing from this list is not checked here.
    for (const std::string grid : {"DBGrid1", "DBGrid2", "DBGrid3", "DBGrid4", "DBGrid5", "DBGrid7",
                                   "DBGrid8", "DBGrid9", "DBGrid10", "DBGrid11", "DBGrid12",
                                   "DBGrid14", "DBGrid15", "DBGrid16", "material", "profil",
                                   "sostav", "Detal", "Button6", "Button1", "TreeView1",
                                   "PaintBox1", "StringGrid1", "StringGrid2", "PanelToolbar",
                                   "PanelOptions", "PanelParams"})
        EXPECT_EQ(app::ControlByName(s.form.form, grid)->visible, Contains(shown, grid)) << grid;
    // The same width and colour that N19 sets when it closes its mode.
    EXPECT_EQ(s.form.form.PanelToolbarWidth, 487);
    EXPECT_EQ(s.form.form.Color, ui::WindowColor::DkShadow3D);
}

// Commands and events whose whole work belongs to a subsystem: each runs its
// hook once and changes nothing of the view by itself (the subsystems' own
// handlers are emptied out here, so that only the window's part runs).
TEST(LaterHandlers, RunTheirHooksOnly) {
    DataDir data;
    StartedCore s(data.Path());
    app::Form1& f = s.form;
    app::Form1::Hooks& h = f.hooks;
    // The hooks are held by address, so they must belong to the same form the commands are run on.
    const std::vector<std::pair<void (app::Form1::*)(), std::function<void()>*>> cases = {
        {&app::Form1::N8Click, &h.N8Click},           {&app::Form1::N10Click, &h.N10Click},
        {&app::Form1::N13Click, &h.N13Click},         {&app::Form1::N42Click, &h.N42Click},
        {&app::Form1::xl1Click, &h.xl1Click},         {&app::Form1::N33Click, &h.N33Click},
        {&app::Form1::N34Click, &h.N34Click},         {&app::Form1::N35Click, &h.N35Click},
        {&app::Form1::DBGrid1CellClick, &h.DBGrid1CellClick},
        {&app::Form1::DBGrid2CellClick, &h.DBGrid2CellClick},
        {&app::Form1::DBGrid3CellClick, &h.DBGrid3CellClick},
        {&app::Form1::DBGrid10DblClick, &h.DBGrid10DblClick},
        {&app::Form1::DBGrid15CellClick, &h.DBGrid15CellClick},
        {&app::Form1::DBGrid16TitleClick, &h.DBGrid16TitleClick},
        {&app::Form1::StringGrid2Click, &h.StringGrid2Click},
    };
    // The binding copies the pair, but hook is a pointer, so the assignment still reaches the
    // form's own hook.
    for (auto [command, hook] : cases) *hook = nullptr;
    const Snapshot before = Take(f);
    for (auto [command, hook] : cases) {
        // Calling an empty std::function throws std::bad_function_call, so this fails for a
        // handler that does not test its hook before calling it.
        EXPECT_NO_THROW((f.*command)()); // empty hook: nothing happens
        // The hook captures this local by reference, so it is emptied again before the local goes
        // out of scope at the end of the pass.
        int runs = 0;
        *hook = [&] { ++runs; };
        (f.*command)();
        EXPECT_EQ(runs, 1);
        *hook = nullptr;
    }
    EXPECT_EQ(Take(f).controls, before.controls);
}

// Menu items and buttons that run another control's handler.
TEST(LaterHandlers, ButtonsAndMenuItemsReachTheirHandlers) {
    DataDir data;
    StartedCore s(data.Path());
    app::Form1& f = s.form;
    app::Form1::Hooks& h = f.hooks;
    std::vector<std::string> log;
    // The name is captured by value because the parameter is gone by the time a hook runs; log is
    // captured by reference so that all the hooks write to the same list.
    auto record = [&](const char* name) { return [&log, name] { log.push_back(name); }; };
    // Hooks filled in after start-up still reach the bound controls.
    h.AddClik = record("AddClik");         h.AddTr = record("AddTr");
    h.AddIzd = record("AddIzd");           h.DelTr = record("DelTr");
    h.DelClik = record("DelClik");         h.IzdDel = record("IzdDel");
    h.AddWork = record("AddWork");         h.delWork = record("delWork");
    h.Zarplata = record("Zarplata");       h.Naryad = record("Naryad");
    h.AddWorker = record("AddWorker");     h.DelWorker = record("DelWorker");
    h.Spisok = record("Spisok");           h.EdtFam = record("EdtFam");
    h.materialClick = record("materialClick"); h.profilClick = record("profilClick");
    h.sostavClick = record("sostavClick"); h.DetalClick = record("DetalClick");
    h.Button6Click = record("Button6Click");

    const std::vector<std::pair<ui::Button*, std::string>> buttons = {
        {&f.form.BtnAdd, "AddClik"},         {&f.form.BtnAddOp, "AddTr"},
        {&f.form.BtnAddProduct, "AddIzd"},   {&f.form.BtnDelOp, "DelTr"},
        {&f.form.BtnDel, "DelClik"},         {&f.form.BtnDelProduct, "IzdDel"},
        {&f.form.BtnAddWork, "AddWork"},     {&f.form.BtnDelWork, "delWork"},
        {&f.form.BtnPayroll, "Zarplata"},    {&f.form.BtnWorkOrder, "Naryad"},
        {&f.form.BtnAddWorker, "AddWorker"}, {&f.form.BtnDelWorker, "DelWorker"},
        {&f.form.BtnList, "Spisok"},         {&f.form.material, "materialClick"},
        {&f.form.profil, "profilClick"},     {&f.form.sostav, "sostavClick"},
        {&f.form.Detal, "DetalClick"},       {&f.form.Button6, "Button6Click"},
    };
    for (auto& [button, handler] : buttons) {
        // Cleared before each click, so comparing the whole list proves that the right hook ran,
        // that it ran once and that no other recorded hook ran with it.
        log.clear();
        // Some of these buttons, such as material, are hidden in the start state; the click is
        // expected to reach the hook all the same.
        button->Click();
        EXPECT_EQ(log, std::vector<std::string>{handler});
    }
    EXPECT_FALSE(static_cast<bool>(f.form.Button1.OnClick)); // it has no effect

    log.clear();
    // Setting the text from code must fire the change hook once for the whole text, not once for
    // each of its two letters.
    f.form.EdtFamily.SetText("Ив");
    EXPECT_EQ(log, std::vector<std::string>{"EdtFam"});

    // The whole list is compared, so the order counts too: N16 must run AddIzd, then DetalClick,
    // then sostavClick.
    const std::vector<std::pair<void (app::Form1::*)(), std::vector<std::string>>> menu = {
        {&app::Form1::N5Click, {"AddClik"}},
        {&app::Form1::N6Click, {"DelClik"}},
        {&app::Form1::N16Click, {"AddIzd", "DetalClick", "sostavClick"}},
        {&app::Form1::N23Click, {"AddWorker"}},
        {&app::Form1::N38Click, {"AddWorker"}},
        {&app::Form1::N26Click, {"AddWork"}},
    };
    // Menu items run the handler whether or not the button is enabled.
    f.form.BtnAdd.enabled = f.form.BtnDel.enabled = false;
    for (auto& [command, expected] : menu) {
        log.clear();
        (f.*command)();
        EXPECT_EQ(log, expected);
    }
}

} // namespace
} // namespace app_test
