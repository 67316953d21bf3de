#pragma once
// The calculator's core: the tables, the control models, the sketch surface
// and the session (Unit1) over them, with the prompt service the session
// shows its dialogs through. The window, ozmira-calc, ozmira-docs, the
// takeoff worker and the tests all assemble the calculator this one way; they
// differ only in the prompt service they pass, whose catalogue it works on and
// how missing or unreadable table files are treated at start-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/surface.h"
#include "core/unit1.h"
#include "store/catalogue.h"
#include "store/startup.h"
#include "ui/controls.h"
#include "ui/ui.h"

namespace calc {

// Holds the catalogue of a core that has none lent to it. A base ahead of
// Core, so that the catalogue is made before the core and goes after it.
class CatalogueHolder {
protected:
    explicit CatalogueHolder(store::Catalogue* lent)
        : owned_(lent ? nullptr : std::make_unique<store::Catalogue>()), held_(lent ? *lent : *owned_) {}
    store::Catalogue& Held() { return held_; }

private:
    std::unique_ptr<store::Catalogue> owned_;
    store::Catalogue& held_;
};

struct Core {
    Core(store::Catalogue& db, ui::Prompter& prompt);
    Core(const Core&) = delete;             // the session and its handlers point into it
    Core& operator=(const Core&) = delete;

    store::Catalogue& db;
    ui::FormControls form;
    Canvas canvas;
    Unit1 unit;

    // What LoadTables found: tables whose file existed but could not be read
    // (they stay closed) and tables whose missing file was written from the
    // built-in rows.
    std::vector<int> unreadableTables;
    std::vector<int> createdFiles;

    // Loads the start-up tables from the catalogue's data folder as `how`
    // says. Errors the load goes on after are shown through the session's
    // prompt service unless `how` reports them itself.
    void LoadTables(store::StartupLoad how);

    // ---- start-up, in the order the window takes it ----------------------------
    // LenNv 140, the parameter panel's handlers bound, LengthsEdited cleared.
    void BindPanel();
    // The session's start state (D2Edited, NormaMode, SizeD 100, ProductType
    // 1, the panel reset, the demo picture as DrawProduct), then the product
    // filters: the products table shows the selected product (ProductType is
    // a group node, so none) and the product operations that product's
    // operations. A table that could not be loaded is left alone.
    void EnterStartState();
    // BindPanel, `bindMore` (the composition display, the labour summary...
    // of the subsystems linked in), EnterStartState.
    void Start(const std::function<void(Unit1&)>& bindMore = {});
};

} // namespace calc
