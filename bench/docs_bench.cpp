// Document benchmarks: an invoice (the widest order document) of 1 000 and
// 10 000 lines written from an open order into the template the build packs,
// and the spreadsheet layer alone filling as many rows. Writing a document
// takes time in proportion to its lines; a 10 000-line invoice stays well
// under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "documents/documents.h"
#include "documents/workbook.h"
#include "store/catalogue.h"
#include "store/money.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The folder the benchmarks write into, removed at exit.
TempDir& Dir() {
    static TempDir dir;
    return dir;
}

std::string Template(const char* name) {
    return (fs::path(OZMIRA_TEMPLATES_DIR) / (std::string(name) + ".xlsx")).string();
}

// A catalogue whose order 1 has `lines` lines, opened as the orders grid
// opens an order; made once per size.
store::Catalogue& OrderOf(int lines) {
    static std::map<int, std::unique_ptr<store::Catalogue>> made;
    auto it = made.find(lines);
    if (it != made.end()) return *it->second;
    auto db = std::make_unique<store::Catalogue>();
    db->SetDataDir(Dir().path());
    static const char* const names[] = {"Отвод d=200 90гр", "Воздуховод 500х300 L=1250",
                                        "Переход 400х200/250", "Врезка d=160 в d=315"};
    store::Table& t = db->ClientDataSet1;
    for (int i = 0; i < lines; ++i) {
        t.Append();
        t.FieldByName("NZap").SetAsString(std::to_string(i + 1));
        t.FieldByName("Nzakaza").SetAsString("1");
        t.FieldByName("KodIzd").SetAsString(std::to_string(i % 49));
        t.FieldByName("IzdName").SetAsString(names[i % 4]);
        t.FieldByName("Stoimost").SetAsString(std::to_string(100 + i % 97) + ",25");
        t.FieldByName("KolEd").SetAsString(std::to_string(1 + i % 7));
        t.Post();
    }
    t.SetFilter("NZakaza=1");
    t.SetFiltered(true);
    return *made.emplace(lines, std::move(db)).first->second;
}

// The whole invoice: the template read, every line written, the file saved.
void BM_Invoice(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    store::Catalogue& db = OrderOf(lines);
    docs::Places places;
    places.dataDir = Dir().path();
    places.installedTemplates = OZMIRA_TEMPLATES_DIR;
    const std::string out = Dir() / ("invoice" + std::to_string(lines) + ".xlsx");
    for (auto _ : state) {
        docs::MakeDocument(db, docs::Document::Invoice, "", places, out);
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

// The spreadsheet layer alone: the invoice's six cells on each of `lines` rows.
void BM_FillRows(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        docs::Workbook book(Template("Schet"));
        for (int n = 1; n <= lines; ++n) {
            const int row = n + 2;
            book.SetInteger(row, 1, n);
            book.SetText(row, 2, "Воздуховод 500х300 L=1250");
            book.SetText(row, 3, "шт.");
            book.SetText(row, 4, "3");
            book.SetMoney(row, 5, store::Money::fromUnits(1002500));
            book.SetMoney(row, 6, store::Money::fromUnits(3007500));
        }
        benchmark::DoNotOptimize(book.SheetPart());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(BM_Invoice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
