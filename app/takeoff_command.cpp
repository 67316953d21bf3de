// The window's takeoff commands without their dialogs.
#include "app/takeoff_command.h"

#include "app/form1.h"
#include "labour/labour.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/takeoff.h"

namespace app {

orders::ImportSummary ImportTakeoffIntoOrder(Form1& core, const std::string& csv,
                                             const orders::Progress& progress) {
    // Without an open order the summary returned is empty and the csv is not even parsed.
    if (!orders::RequireOrder(core.unit)) return {};
    const store::Takeoff takeoff = store::ReadTakeoff(csv);

    // Declared outside the block so that it outlives the worker, which is destroyed before the
    // panel's order is refreshed.
    orders::ImportSummary summary;
    {
        orders::TakeoffWorker worker(
            core.db,
            orders::BindDisplays,
            core.unit.pictureDir);
        const ui::FormControls& f = core.form;
        // The values are matched by position, so their order must follow the fields of pricing.
        // The percentages go in as the text typed in the panel, not as numbers.
        worker.pricing = {f.EdtProfit.text, f.EdtFot.text, f.EdtOpz.text, f.EdtNds.text,
                          f.ChkWork.checked};
        summary = orders::ImportTakeoff(worker, takeoff, false, progress);
    }
    // The order's total and labels with the new lines.
    orders::DBGrid2CellClick(core.unit, core.order);
    return summary;
}

// Reads the order straight from the database object; no worker or panel values are involved.
std::string ExportOpenOrder(Form1& core) {
    if (!orders::RequireOrder(core.unit)) return {};
    return orders::ExportTakeoff(core.db);
}

std::string ImportedText(const orders::ImportSummary& s) {
    return "Добавлено строк: " + std::to_string(s.lines) + " на " + s.total.toText() + "руб.";
}

} // namespace app
