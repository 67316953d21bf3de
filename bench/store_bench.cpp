// Table store benchmarks on the order-lines layout of ClientDataSet1:
// loading a table file, saving it, and the handlers' filter-then-walk
// sequence ("NZakaza=" n, then Next until Eof) for 1 000, 10 000 and
// 100 000 lines. The data is made here and the files go to a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/numtext.h"
#include "store/table.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLinesPerOrder = 20;

// The folder the benchmarks write into, removed at exit.
TempDir& Dir() {
    static TempDir dir;
    return dir;
}

// The field list of the order lines, taken from the catalogue's built-in packet.
std::vector<store::FieldDef> OrderLineFields() {
    const std::vector<uint8_t> p = store::BuiltInPacket(1);
    return store::ReadPacket(p.data() + 4, p.size() - 4).fields;
}

store::Cell Num(double v) {
    store::Cell c;
    c.nullFlag = 0;
    c.num = v;
    return c;
}

store::Cell Text(std::string s) {
    store::Cell c;
    c.nullFlag = 0;
    c.str = std::move(s);
    return c;
}

// A file of `lines` order lines, twenty to an order, written once per size.
const std::string& OrderLinesFile(int lines) {
    static std::map<int, std::string> files;
    auto it = files.find(lines);
    if (it != files.end()) return it->second;

    static const char* const names[] = {"Отвод d=200 90гр", "Воздуховод 500х300 L=1250",
                                        "Переход 400х200/250", "Врезка d=160 в d=315"};
    std::vector<store::Row> rows;
    rows.reserve(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const double mat = 100 + (i % 97) * 3.1416;
        const double work = 40 + (i % 13) * 1.25;
        rows.push_back({Num(i + 1), Num(i / kLinesPerOrder + 1), Num(i % 49), Text(names[i % 4]),
                        Text("шт."), Num(store::RoundTo(mat, 0.0001)), Num(store::RoundTo(work, 0.0001)),
                        Num(store::RoundTo(mat + work, 0.0001)), Num(1 + i % 7)});
    }
    std::vector<const store::Row*> order;
    for (const auto& r : rows) order.push_back(&r);
    const std::vector<uint8_t> bytes = store::WritePacket(OrderLineFields(), false, 1033, order);
    const std::string path = Dir() / ("zakaz" + std::to_string(lines) + ".cds");
    store::WriteFileAtomic(path, bytes.data(), bytes.size());
    return files.emplace(lines, path).first->second;
}

// A table set up as ClientDataSet1: ordered by NZap, unfiltered.
void OpenOrderLines(store::Table& t, int lines) {
    t.SetIndexFieldNames("NZap");
    t.LoadFromFile(OrderLinesFile(lines));
}

void BM_Load(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    OrderLinesFile(lines);
    store::Table t("ClientDataSet1");
    for (auto _ : state) {
        OpenOrderLines(t, lines);
        benchmark::DoNotOptimize(t.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_Save(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    store::Table t("ClientDataSet1");
    OpenOrderLines(t, lines);
    const std::string out = Dir() / ("saved" + std::to_string(lines) + ".cds");
    for (auto _ : state) {
        t.MergeChangeLog();
        t.SaveToFile(out);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

// The handlers' sequence: clear the filter text, set "NZakaza=" n, switch
// Filtered on, then read the visible lines with Next until Eof.
void BM_FilterThenWalk(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int orders = (lines + kLinesPerOrder - 1) / kLinesPerOrder;
    store::Table t("ClientDataSet1");
    OpenOrderLines(t, lines);
    int order = 0;
    for (auto _ : state) {
        const int n = order % orders + 1;
        order += 7;
        t.SetFilter("");
        t.SetFilter("NZakaza=" + store::FloatToStr(n));
        t.SetFiltered(true);
        double total = 0;
        int seen = 0;
        for (; !t.Eof(); t.Next()) {
            total += t.FieldByName("Stoimost").AsFloat() * t.FieldByName("KolEd").AsFloat();
            ++seen;
        }
        benchmark::DoNotOptimize(total);
        if (seen != kLinesPerOrder) state.SkipWithError("unexpected number of lines in an order");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

// One filter pass: a new filter text while Filtered is already on.
void BM_FilterPass(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int orders = (lines + kLinesPerOrder - 1) / kLinesPerOrder;
    store::Table t("ClientDataSet1");
    OpenOrderLines(t, lines);
    t.SetFiltered(true);
    int order = 0;
    for (auto _ : state) {
        const int n = order % orders + 1;
        order += 7;
        t.SetFilter("NZakaza=" + store::FloatToStr(n));
        benchmark::DoNotOptimize(t.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterThenWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
