// Nesting quality and time on fixed round-duct orders: the sheets the plan
// takes against the lower bound (total piece area over the sheet's area,
// rounded up, per gauge) and against shelves of bounding boxes, with the
// time the search had. The parts come from real runs of the calculator.
//
// Counters: pieces, orderings (tried in all), sheets, lower_bound, shelf, sheets_over_bound
// (sheets / lower bound), sheets_over_shelf (sheets / shelf), utilisation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <QFileInfo>

#include "core/headless.h"
#include "core/replay.h"
#include "nesting/nest.h"
#include "nesting/order_nest.h"
#include "patterns/build.h"
#include "patterns/from_run.h"

namespace {

struct Line {
    int node;
    const char* d;
    const char* d2;     // "" when the part has none
    const char* angle;  // "" when the part has none
    int qty;
};

// One unit of the part, with allowances.
patterns::PartPattern PartOf(const Line& l) {
    calc::HeadlessCore core;
    core.unit.pictureDir = QFileInfo(QStringLiteral(OZMIRA_DEMO_PICTURE)).absolutePath().toStdString();
    core.Start();
    calc::ReplaySteps s;
    s.node = l.node;
    s.d = l.d;
    if (*l.d2) s.clicks.emplace_back("EdtD2", l.d2);
    if (*l.angle) s.angle = l.angle;
    calc::RunSteps(core, s);
    return patterns::BuildPattern(patterns::SizesFromRun(core.unit.ctx, core.form), false);
}

std::vector<nesting::GaugeDemands> OrderOf(const std::vector<Line>& lines) {
    std::vector<patterns::LinePattern> parts;
    double nzap = 0;
    for (const Line& l : lines) {
        patterns::LinePattern lp;
        lp.nzap = ++nzap;
        lp.qty = l.qty;
        lp.pattern = PartOf(l);
        for (patterns::Piece& p : lp.pattern.pieces) p.count *= l.qty;
        if (!lp.pattern.pieces.empty()) parts.push_back(std::move(lp));
    }
    return nesting::GroupByGauge(parts);
}

// Elbows (16), tees (22) and straight ducts (2) as a ventilation job has them.
const std::vector<std::vector<Line>> kOrders = {
    // About 40 pieces.
    {{16, "200", "", "90", 3}, {16, "315", "", "45", 2}, {22, "400", "200", "", 2}, {2, "315", "", "", 2}},
    // About 100 pieces.
    {{16, "160", "", "90", 6}, {16, "200", "", "90", 6}, {16, "250", "", "60", 4}, {22, "315", "160", "", 4},
     {22, "250", "200", "", 3}, {2, "200", "", "", 4}, {16, "315", "", "90", 2}},
    // About 200 pieces.
    {{16, "160", "", "90", 10}, {16, "200", "", "90", 10}, {16, "250", "", "90", 8}, {16, "315", "", "45", 6},
     {16, "400", "", "90", 3}, {22, "400", "250", "", 4}, {22, "315", "200", "", 4}, {22, "200", "160", "", 6},
     {2, "250", "", "", 6}},
};

void NestOrder(benchmark::State& state, std::size_t order, double seconds) {
    const std::vector<nesting::GaugeDemands> gauges = OrderOf(kOrders[order]);
    nesting::Options o;
    o.seconds = seconds;
    int sheets = 0, bound = 0, shelf = 0, pieces = 0, orderings = 0;
    double area = 0, sheetArea = 0;
    std::string label;
    for (auto _ : state) {
        sheets = bound = shelf = pieces = orderings = 0;
        area = sheetArea = 0;
        label.clear();
        for (const nesting::GaugeDemands& g : gauges) {
            const nesting::Plan plan = nesting::Nest(g.demands, o);
            const int gaugeBound = nesting::LowerBound(g.demands, o), gaugeShelf = nesting::ShelfSheets(g.demands, o);
            // Per gauge: sheets / lower bound / shelf.
            label += (label.empty() ? "" : " ") + g.thickness + ":" + std::to_string(plan.sheets.size()) + "/" +
                     std::to_string(gaugeBound) + "/" + std::to_string(gaugeShelf);
            sheets += static_cast<int>(plan.sheets.size());
            orderings += plan.orderings;
            pieces += plan.pieces;
            area += plan.pieceArea;
            sheetArea += plan.sheetArea;
            bound += gaugeBound;
            shelf += gaugeShelf;
        }
    }
    state.SetLabel(label);
    state.counters["gauges"] = static_cast<double>(gauges.size());
    state.counters["pieces"] = pieces;
    state.counters["orderings"] = orderings;
    state.counters["sheets"] = sheets;
    state.counters["lower_bound"] = bound;
    state.counters["shelf"] = shelf;
    state.counters["sheets_over_bound"] = bound ? static_cast<double>(sheets) / bound : 0;
    state.counters["sheets_over_shelf"] = shelf ? static_cast<double>(sheets) / shelf : 0;
    state.counters["utilisation"] = sheetArea > 0 ? area / sheetArea : 0;
}

} // namespace

int main(int argc, char** argv) {
    calc::EnsureGuiApplication();
    for (std::size_t k = 0; k < kOrders.size(); ++k)
        for (double seconds : {2.0, 10.0})
            benchmark::RegisterBenchmark(
                ("NestOrder/" + std::to_string(k) + "/seconds_per_gauge:" + std::to_string(static_cast<int>(seconds)))
                    .c_str(),
                [k, seconds](benchmark::State& st) { NestOrder(st, k, seconds); })
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
