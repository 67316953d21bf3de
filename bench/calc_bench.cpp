// One full recompute per product node, as every repaint of the window runs
// it: the part routine with its sketch, the composition display it clicks
// and the labour summary, each when it is built. Sizes are typical ones of
// the catalogue; the built-in tables are used.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QFileInfo>

#include "core/headless.h"
#include "calc/routines.h"
#include "store/catalogue.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "labour/labour.h"

namespace {

// A core with `node` selected at size d, ready to recompute. A routine that
// asks for a second, smaller size (the round transition) gets `smaller`.
std::unique_ptr<calc::HeadlessCore> SelectedCore(int node, const std::string& d,
                                                 const std::string& smaller) {
    auto core = std::make_unique<calc::HeadlessCore>();
    core->unit.pictureDir = QFileInfo(QStringLiteral(OZMIRA_DEMO_PICTURE)).absolutePath().toStdString();
    core->Start(orders::BindDisplays);
    core->prompt.Answer(d);
    core->prompt.Answer(smaller);
    core->unit.TreeView1Change(node);
    return core;
}

void Recompute(benchmark::State& state, int node) {
    const auto core = SelectedCore(node, node > 28 ? "500" : "250", node > 28 ? "300" : "160");
    for (auto _ : state) {
        core->unit.RunDrawProduct();
        core->unit.RunLabourSummary();
        benchmark::DoNotOptimize(core->unit.ctx.MassKg);
    }
    state.SetLabel(core->unit.ctx.DrawProductName);
}

} // namespace

int main(int argc, char** argv) {
    calc::EnsureGuiApplication();
    for (const store::TreeNode& n : store::ProductTree()) {
        if (n.group || !calc::RoutineForNode(n.index)) continue;
        benchmark::RegisterBenchmark(("Recompute/node" + std::to_string(n.index)).c_str(),
                                     [i = n.index](benchmark::State& s) { Recompute(s, i); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
