/*
 * Holds the table of view commands that parameterised tests run one row at a time. A row pairs a
 * Form1 member function with the names of the controls it is expected to touch, and a control
 * named in none of the lists must stay as it was. V builds a row, ViewCases hands out the shared
 * table, and Contains is the lookup that turns the lists into an expected state. Controls are
 * named by plain strings, so the compiler does not notice a misspelt one; a test has to resolve
 * the names first.
 */
#pragma once
// The view-mode commands with exactly the controls each shows, hides, enables
// and disables, the toolbar width and window colour it sets.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/form1.h"

namespace app_test {

struct ViewCase {
    const char* command;             // the handler, also the menu item's name where there is one
    void (app::Form1::*run)();
    // Visibility and enabled state are separate, so one name may stand in two lists: N41 both
    // shows and enables BtnAddOp.
    std::vector<std::string> shows, hides, enables, disables;
    int toolbarWidth = 0;            // 0: left as it was
    // Empty means the command must leave the window colour alone.
    std::optional<ui::WindowColor> colour;
    // False for handlers reached through a grid event. There is no menu item to trigger for them,
    // so the window test calls run itself.
    bool isMenuItem = true;
};

// Test parameters print as the command's name.
inline void PrintTo(const ViewCase& vc, std::ostream* os) {
    *os << vc.command;
}

// The defaults let a row stop after its last real value. A row that is no menu item has to spell
// out width 0 and an empty colour to reach the last argument.
inline ViewCase V(const char* command, void (app::Form1::*run)(), std::vector<std::string> shows,
                  std::vector<std::string> hides, std::vector<std::string> enables = {},
                  std::vector<std::string> disables = {}, int toolbarWidth = 0,
                  std::optional<ui::WindowColor> colour = {}, bool isMenuItem = true) {
    // The braces fill the fields by position, so this order has to follow the declaration order in
    // ViewCase.
    return {command, run, std::move(shows), std::move(hides), std::move(enables),
            std::move(disables), toolbarWidth, colour, isMenuItem};
}

// Built on the first call and returned by reference, so test files that include this header walk
// the same rows.
inline const std::vector<ViewCase>& ViewCases() {
    using C = ui::WindowColor;
    // Many rows come as an opening and a closing command, but closing need not undo everything.
    // N21 hides StringGrid1 and N22 does not list it, so after N21 and N22 it is expected to be
    // still hidden.
    static const std::vector<ViewCase> cases = {
        V("Cl", &app::Form1::ClClick, {"DBGrid2"}, {}, {}, {}),
        V("N31", &app::Form1::N31Click, {}, {"DBGrid2"}, {}, {}),
        V("DBGrid2TitleClick", &app::Form1::DBGrid2TitleClick, {}, {"DBGrid2"}, {}, {}, 0, {}, false),
        V("N11", &app::Form1::N11Click,
         {"DBGrid3", "DBGrid4", "material", "profil"},
         {"DBGrid1", "DBGrid7", "DBGrid8", "DBGrid9", "BtnAddProduct", "BtnDelProduct", "sostav", "Detal"},
         {}, {"BtnAdd", "BtnDel"}),
        V("N12", &app::Form1::N12Click,
         {"DBGrid1"},
         {"DBGrid7", "DBGrid8", "DBGrid9", "BtnAddProduct", "BtnDelProduct", "Detal", "sostav",
          "DBGrid3", "DBGrid4", "material", "profil"},
         {"BtnAdd", "BtnDel"}, {}),
        V("N15", &app::Form1::N15Click,
         {"DBGrid8", "DBGrid9", "DBGrid7", "BtnAddProduct", "BtnDelProduct", "Detal", "sostav"},
         {"DBGrid1", "DBGrid3", "DBGrid4", "profil", "material"},
         {}, {"BtnAdd", "BtnDel"}),
        V("N17", &app::Form1::N17Click,
         {"DBGrid1"},
         {"DBGrid3", "DBGrid4", "DBGrid7", "DBGrid8", "DBGrid9", "material", "profil",
          "BtnAddProduct", "BtnDelProduct", "Detal", "sostav"},
         {"BtnAdd", "BtnDel"}, {}),
        V("N21", &app::Form1::N21Click,
         {"DBGrid10"},
         {"DBGrid12", "DBGrid5", "PanelOptions", "PanelParams", "TreeView1", "StringGrid1"},
         {}, {}, 1250, C::GradientInactiveCaption),
        V("N22", &app::Form1::N22Click,
         {"PanelOptions", "PanelParams", "TreeView1"}, {"DBGrid10"},
         {}, {}, 552, C::DkShadow3D),
        V("N37", &app::Form1::N37Click,
         {"DBGrid12"},
         {"DBGrid10", "DBGrid5", "PanelOptions", "PanelParams", "TreeView1", "StringGrid1"},
         {}, {}, 1250, C::GradientInactiveCaption),
        V("N39", &app::Form1::N39Click,
         {"PanelOptions", "PanelParams", "TreeView1"}, {"DBGrid12"},
         {}, {}, 552, C::DkShadow3D),
        V("N18", &app::Form1::N18Click,
         {"DBGrid10", "DBGrid11"},
         {"StringGrid1", "StringGrid2", "DBGrid5", "PanelOptions", "PanelParams", "TreeView1"},
         {}, {}, 1135, C::GradientInactiveCaption),
        V("N19", &app::Form1::N19Click,
         {"PanelOptions", "PanelParams", "TreeView1", "StringGrid1", "StringGrid2"},
         {"DBGrid10", "DBGrid11"},
         {}, {}, 487, C::DkShadow3D),
        V("N41", &app::Form1::N41Click,
         {"DBGrid15", "BtnAddOp"}, {},
         {"BtnAddOp", "BtnDelOp"}, {"BtnAdd", "BtnDel"}),
        V("N43", &app::Form1::N43Click,
         {}, {"DBGrid15", "DBGrid16"},
         {"BtnAdd", "BtnDel"}, {"BtnDelOp", "BtnAddOp"}),
        V("N45", &app::Form1::N45Click, {"StringGrid1"}, {"StringGrid2"}, {}, {}),
        V("StringGrid1Click", &app::Form1::StringGrid1Click, {"StringGrid1"}, {"StringGrid2"},
         {}, {}, 0, {}, false),
        V("N46", &app::Form1::N46Click, {"StringGrid2"}, {"StringGrid1"}, {}, {}),
    };
    return cases;
}

// Exact, case-sensitive comparison. An empty list gives false, which ExpectApplied reads as "not
// touched by this list".
inline bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

} // namespace app_test
