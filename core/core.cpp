// The calculator's core and its start-up.
#include "core/core.h"

namespace calc {

// unit is handed form and canvas by reference, so Core must declare both before it: members are
// built in declaration order.
Core::Core(store::Catalogue& db_, ui::Prompter& prompt) : db(db_), unit(db_, form, prompt, canvas) {}

void Core::LoadTables(store::StartupLoad how) {
    if (!how.report) how.report = [this](const std::string& message) { unit.prompt.ShowException(message); };
    store::StartupLoadResult r = store::LoadStartupTables(db, how);
    // Appended, so a second load adds to what the first one found.
    unreadableTables.insert(unreadableTables.end(), r.unreadable.begin(), r.unreadable.end());
    createdFiles.insert(createdFiles.end(), r.created.begin(), r.created.end());
}

void Core::BindPanel() {
    unit.ctx.LenNv = 140;
    unit.BindPanelHandlers();
    unit.ctx.LengthsEdited = false;
}

void Core::EnterStartState() {
    unit.InstallStartState();
    store::Table& products = db.ClientDataSet8;
    store::Table& productOps = db.ClientDataSet14;
    // Stays 0 when the products table is closed or its filter leaves no row; the operations filter
    // then reads KeyIzd=0.
    int64_t kodIzd = 0;
    if (products.Active()) {
        products.SetFilter("KodIzd=" + std::to_string(unit.ctx.ProductType));
        products.SetFiltered(true);
        if (!products.IsEmpty()) kodIzd = products.FieldByName("KodIzd").AsInteger();
    }
    if (productOps.Active()) {
        productOps.SetFilter("");
        productOps.SetFilter("KeyIzd=" + std::to_string(kodIzd));
        productOps.SetFiltered(true);
    }
}

void Core::Start(const std::function<void(Unit1&)>& bindMore) {
    BindPanel();
    // Runs before the start state is entered, so that hooks set here are already in place during
    // that step.
    if (bindMore) bindMore(unit);
    EnterStartState();
}

} // namespace calc
