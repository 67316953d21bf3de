// The window's takeoff commands without their dialogs.
#include "app/takeoff_command.h"

#include <vector>

#include "app/form1.h"
#include "labour/labour.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/takeoff.h"

namespace app {

namespace {

// The filters the rows' calculator moves on the shared tables, put back
// for the part on the window's panel.
struct FilterState {
    explicit FilterState(store::Catalogue& db) {
        for (int n : {4, 7, 8, 9, 14}) {
            store::Table& t = db.ByNumber(n);
            saved.push_back({&t, t.Filter(), t.Filtered()});
        }
    }
    ~FilterState() {
        for (const Saved& s : saved) {
            s.table->SetFilter(s.filter);
            s.table->SetFiltered(s.filtered);
        }
    }
    struct Saved {
        store::Table* table;
        std::string filter;
        bool filtered;
    };
    std::vector<Saved> saved;
};

} // namespace

orders::ImportSummary ImportTakeoffIntoOrder(Form1& core, const std::string& csv,
                                             const orders::Progress& progress) {
    if (!orders::RequireOrder(core.unit)) return {};
    const store::Takeoff takeoff = store::ReadTakeoff(csv);
    if (!takeoff.Ok()) throw store::TakeoffError(store::IssuesText(takeoff.issues));

    orders::ImportSummary summary;
    {
        const FilterState filters(core.db);
        orders::TakeoffWorker worker(
            core.db,
            orders::BindDisplays,
            core.unit.pictureDir);
        const ui::FormControls& f = core.form;
        worker.pricing = {f.EdtProfit.text, f.EdtFot.text, f.EdtOpz.text, f.EdtNds.text,
                          f.ChkWork.checked};
        summary = orders::ImportTakeoff(worker, takeoff, false, progress);
    }
    // The order's total and labels with the new lines.
    orders::DBGrid2CellClick(core.unit);
    return summary;
}

std::string ExportOpenOrder(Form1& core) {
    if (!orders::RequireOrder(core.unit)) return {};
    return orders::ExportTakeoff(core.db, core.DataDir());
}

std::string ImportedText(const orders::ImportSummary& s) {
    return "Добавлено строк: " + std::to_string(s.lines) + " на " + s.total.toText() + "руб.";
}

} // namespace app
