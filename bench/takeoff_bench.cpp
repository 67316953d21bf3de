// A 1 000-row takeoff: read, then priced row by row on one calculator over
// tables loaded once (each row a fresh selection of its node), and the same
// rows added to an order in a scratch data folder. The time per row is to be
// compared with one recompute of a part (calc_bench).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QFileInfo>

#include "core/headless.h"
#include "labour/labour.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/takeoff_run.h"
#include "store/catalogue.h"
#include "store/takeoff.h"

namespace {

// Rows of several kinds of part, round and rectangular, with angles, second
// sizes and flanges, 1 000 in all.
std::string Takeoff(int rows) {
    const char* kinds[] = {
        "2;200;;;;;2,5;;", "16;250;;;45;;3;;", "36;500;300;;;;4;yes;", "46;400;300;;;;1;no;",
        "10;315;;;;;5;;",  "44;600;400;;60;;2;no;", "18;400;200;;;;1;;", "22;315;200;;;;2;;",
    };
    std::string csv = "node;d;d2;L;angle;t;qty;flanges;note\n";
    for (int i = 0; i < rows; ++i) csv += std::string(kinds[i % std::size(kinds)]) + "\n";
    return csv;
}

std::string PictureDir() {
    return QFileInfo(QStringLiteral(OZMIRA_DEMO_PICTURE)).absolutePath().toStdString();
}

void ReadRows(benchmark::State& state) {
    const std::string csv = Takeoff(1000);
    for (auto _ : state) benchmark::DoNotOptimize(store::ReadTakeoff(csv).rows.size());
    state.SetItemsProcessed(state.iterations() * 1000);
}

void PriceRows(benchmark::State& state) {
    const store::Takeoff t = store::ReadTakeoff(Takeoff(1000));
    store::Catalogue db;
    orders::TakeoffWorker worker(db, orders::BindDisplays, PictureDir());
    for (auto _ : state) {
        const orders::BatchResult r = orders::PriceTakeoff(worker, t);
        if (!r.issues.empty()) state.SkipWithError(r.issues.front().Text().c_str());
        benchmark::DoNotOptimize(r.total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t.rows.size()));
}

void ImportRows(benchmark::State& state) {
    const store::Takeoff t = store::ReadTakeoff(Takeoff(static_cast<int>(state.range(0))));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ozmira-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store::Catalogue db;
        db.SetDataDir(dir.string());
        orders::CreateOrder(db, 1, "Стенд");
        orders::TakeoffWorker worker(db, orders::BindDisplays, PictureDir());
        state.ResumeTiming();
        benchmark::DoNotOptimize(orders::ImportTakeoff(worker, t, true).lines);
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t.rows.size()));
}

} // namespace

BENCHMARK(ReadRows)->Unit(benchmark::kMillisecond);
BENCHMARK(PriceRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    calc::EnsureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
