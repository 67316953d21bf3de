#pragma once
// Every control model of the main window by its name, so that the window,
// its binder and the tests can walk them without listing them again.
#include <string>
#include <vector>

#include "ui/controls.h"

namespace app {

struct NamedControl {
    const char* name;
    ui::Control* control;
};

// All controls of the window, in the order they are laid out and built.
std::vector<NamedControl> AllControls(ui::FormControls& f);
// The control of that name; nullptr when there is none.
ui::Control* ControlByName(ui::FormControls& f, const std::string& name);

} // namespace app
