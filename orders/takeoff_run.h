#pragma once
// Pricing a takeoff (store/takeoff.h) row by row on one calculator over the
// loaded tables, each row a fresh selection of its node; adding all its rows
// to an order through the add path (all or nothing); and writing an order
// back as a takeoff from the sizes its lines keep.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/headless.h"
#include "calc/part_inputs.h"
#include "orders/cost.h"
#include "orders/order_state.h"
#include "store/table_state.h"
#include "store/takeoff.h"

namespace orders {

// The panel's pricing inputs: texts as typed into the panel (decimal comma),
// the panel's own values when not given.
struct PricingPanel {
    std::optional<std::string> profit, fot, opz, nds;
    bool work = false; // ChkWork: labour counted from WorkSum
};

// Progress of a long run: rows done and rows in all; returns false to stop.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// A fault of one row, raised with its line and column.
class RowFault : public store::Error {
public:
    explicit RowFault(store::TakeoffIssue i) : store::Error(i.Text()), issue(std::move(i)) {}
    store::TakeoffIssue issue;
};

// The inputs a takeoff row gives the part (empty cells are no input).
calc::PartInputs InputsOf(const store::TakeoffRow& row);

// A calculator of its own (panel, prompts, sketch) over the tables of `db`:
// the rows of a takeoff are computed on it without touching the window's panel.
// The tables a computation re-filters and walks (products, parts, composition
// rules, grades, materials, product operations, operations, norms) are put
// back as they were when the worker goes, for the part on the window's panel.
struct TakeoffWorker {
    TakeoffWorker(store::Catalogue& db, std::function<void(calc::Unit1&)> bindMore,
                  std::string pictureDir);
    ~TakeoffWorker();
    TakeoffWorker(const TakeoffWorker&) = delete;
    TakeoffWorker& operator=(const TakeoffWorker&) = delete;

    // Taken before anything else is built, masters before their details so
    // that each detail is put back on its master's row.
    std::vector<store::TableState> kept;

    calc::HeadlessCore core; // the calculator's core on `db`
    OrderState order; // the worker's own: the window's total is worked out anew after an import
    std::function<void(calc::Unit1&)> bindMore;
    PricingPanel pricing;

    // Computes `row` as the first selection after a fresh start-up and puts
    // the pricing inputs on the panel. A fault raises RowFault.
    void Compute(const store::TakeoffRow& row);
};

struct RowQuote {
    std::size_t line = 0;
    int node = -1;
    std::string ItemSpec, qty;
    double AreaS = 0, NormaArea = 0, MassKg = 0;
    CostBreakdown cost;   // one unit
    store::Money sum;     // cost.Stoimost x qty, as an order line's value
};

struct BatchResult {
    std::vector<RowQuote> rows;                // the rows priced, in file order
    std::vector<store::TakeoffIssue> issues;   // every fault of the file and of the rows
    store::Money total;                        // the sum of the rows priced
};

// Prices every row of `t` (the rows the reader refused are among the issues).
BatchResult PriceTakeoff(TakeoffWorker& w, const store::Takeoff& t, const Progress& progress = {});

// The order-lines table open on an order and the orders table on its row:
// creates order `number` for `firm`, dated today, and opens it, as "Новый"
// does, without saving. The number must be above every existing one.
void CreateOrder(store::Catalogue& db, double number, const std::string& firm);

struct ImportSummary {
    std::size_t lines = 0;   // order lines added (flange lines included)
    store::Money total;      // their value
};

// Adds every row of `t` to the order open in the worker's tables through the
// add handler (its consumption records, flanges as a line of their own where
// asked), each row a fresh selection of its node answered with its quantity.
// All or nothing: every row is computed and priced first and any fault
// raises store::TakeoffError listing every faulty row; a fault while adding
// puts every table back in memory and on disk as it was. The files are
// written only once all rows are in. `saveOrders`: the orders table changed
// too (a new order) and is saved with them.
ImportSummary ImportTakeoff(TakeoffWorker& w, const store::Takeoff& t, bool saveOrders,
                            const Progress& progress = {});

// The lines of the order open in `db` as a takeoff, from the sizes kept in
// the sizes table of its data folder; a line without them is written by its item
// text after store::kNoSizesMark, which an import refuses.
std::string ExportTakeoff(store::Catalogue& db);

} // namespace orders
