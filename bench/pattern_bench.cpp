// Cutting patterns: one part's development written to DXF, per node, and the
// patterns of a 1 000-line order (the parts cycling through every node that
// is cut from sheet), reported as the time per part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QFileInfo>

#include "core/headless.h"
#include "calc/routines.h"
#include "patterns/build.h"
#include "patterns/export.h"
#include "patterns/from_run.h"
#include "store/catalogue.h"

namespace {

// The sizes a run of `node` at a typical size leaves.
patterns::PartSizes SizesOf(int node) {
    calc::HeadlessCore core;
    core.unit.pictureDir = QFileInfo(QStringLiteral(OZMIRA_DEMO_PICTURE)).absolutePath().toStdString();
    core.Start();
    core.prompt.Answer(node > 28 ? "500" : "250");
    core.prompt.Answer(node > 28 ? "300" : "160");
    core.unit.TreeView1Change(node);
    return patterns::SizesFromRun(core.unit.ctx, core.form);
}

std::vector<patterns::PartSizes>& SheetParts() {
    static std::vector<patterns::PartSizes> parts = [] {
        std::vector<patterns::PartSizes> v;
        for (const store::TreeNode& n : store::ProductTree()) {
            if (n.group || !calc::RoutineForNode(n.index)) continue;
            patterns::PartSizes s = SizesOf(n.index);
            if (!patterns::BuildPattern(s, false).pieces.empty()) v.push_back(s);
        }
        return v;
    }();
    return parts;
}

void PartToDxf(benchmark::State& state, patterns::PartSizes s) {
    size_t bytes = 0;
    for (auto _ : state) {
        const patterns::PartPattern p = patterns::BuildPattern(s, false);
        bytes = patterns::DxfBytes(patterns::LayOut(p)).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["dxf_bytes"] = static_cast<double>(bytes);
}

void OrderOf1000Lines(benchmark::State& state) {
    const auto& parts = SheetParts();
    for (auto _ : state) {
        size_t total = 0;
        for (int line = 0; line < 1000; ++line) {
            patterns::PartPattern p = patterns::BuildPattern(parts[line % parts.size()], false);
            for (patterns::Piece& piece : p.pieces) piece.count *= 1 + line % 5; // the line's quantity
            total += patterns::DxfBytes(patterns::LayOut(p)).size();
        }
        benchmark::DoNotOptimize(total);
    }
    // items_per_second inverted is the time per part.
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

int main(int argc, char** argv) {
    calc::EnsureGuiApplication();
    for (const patterns::PartSizes& s : SheetParts())
        benchmark::RegisterBenchmark(("PartToDxf/node" + std::to_string(s.node)).c_str(),
                                     [s](benchmark::State& st) { PartToDxf(st, s); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OrderOf1000Lines", OrderOf1000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
