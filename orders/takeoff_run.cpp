// Pricing a takeoff, adding it to an order and writing an order as a takeoff.
#include "orders/takeoff_run.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/replay.h"
#include "calc/routines.h"
#include "orders/add.h"
#include "orders/line_sizes.h"
#include "orders/orders.h"
#include "store/catalogue.h"
#include "store/cdsfile.h"
#include "store/numtext.h"

namespace fs = std::filesystem;

namespace orders {

namespace {

// The column a step of the replay takes its text from.
std::string ColumnOfStep(const std::string& step, const calc::ReplaySteps& s) {
    if (step == "select") return s.d ? "d" : "node";
    if (step == "t" || step == "knt" || step == "angle") return step;
    for (const std::string& slot : calc::SlotNames())
        if (calc::SlotControlName(slot) == step) return slot;
    // The repaint after the last input: the last column entered.
    if (s.angle) return "angle";
    if (!s.clicks.empty()) {
        for (const std::string& slot : calc::SlotNames())
            if (calc::SlotControlName(slot) == s.clicks.back().first) return slot;
    }
    if (s.knt) return "knt";
    if (s.t) return "t";
    return s.d ? "d" : "node";
}

RowFault RowError(std::size_t line, const std::string& column, const std::string& message) {
    return RowFault(store::TakeoffIssue{line, column, message});
}

void ApplyPricing(calc::Unit1& u, const PricingPanel& p) {
    if (p.profit) u.form.EdtProfit.SetText(*p.profit);
    if (p.fot) u.form.EdtFot.SetText(*p.fot);
    if (p.opz) u.form.EdtOpz.SetText(*p.opz);
    if (p.nds) u.form.EdtNds.SetText(*p.nds);
    u.form.ChkWork.checked = p.work;
}

// The price of one unit of the part on the panel, refused as the add refuses it.
CostBreakdown UnitCost(calc::Unit1& u, std::size_t line) {
    CostBreakdown c;
    try {
        c = QuoteUnit(u).cost;
    } catch (const std::exception& e) {
        throw RowError(line, "", e.what());
    }
    const store::Money zero;
    if (c.Stoimost < zero || c.material < zero || c.work < zero)
        throw RowError(line, "", kPriceNegative + u.ctx.ItemSpec + ". " + kPriceCheck);
    return c;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files an import writes, as they were before it: put back whole (or
// removed when there was none) should writing the new ones fail half-way.
struct FileSnapshot {
    std::string path;
    std::optional<std::string> bytes;
    void Restore() const {
        std::error_code ec;
        if (bytes)
            store::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        else
            fs::remove(path, ec);
    }
};

struct TempFolder {
    fs::path dir;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ozmira-import-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw store::Error("Временная папка для импорта не создана.");
        dir = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

} // namespace

calc::PartInputs InputsOf(const store::TakeoffRow& row) {
    calc::PartInputs in;
    in.node = row.node;
    in.slotValues = row.slotValues;
    in.thickness = row.t;
    in.knt = row.knt;
    in.angle = row.angle;
    in.flanges = row.flanges.value_or(false);
    return in;
}

TakeoffWorker::TakeoffWorker(store::Catalogue& db, std::function<void(calc::Unit1&)> bind,
                             std::string pictureDir)
    : kept([&db] {
          std::vector<store::TableState> states;
          for (store::Table* t : {&db.ClientDataSet8, &db.ClientDataSet9, &db.ClientDataSet7, &db.ClientDataSet4,
                                  &db.ClientDataSet3, &db.ClientDataSet14, &db.ClientDataSet15, &db.ClientDataSet16})
              states.emplace_back(*t);
          return states;
      }()),
      core(db), bindMore(std::move(bind)) {
    core.unit.pictureDir = std::move(pictureDir);
}

TakeoffWorker::~TakeoffWorker() {
    for (store::TableState& s : kept) s.Restore();
}

void TakeoffWorker::Compute(const store::TakeoffRow& row) {
    if (calc::IsDemoNode(row.node))
        throw RowError(row.line, "node",
                       "у изделия «" + std::string(store::ProductTree()[static_cast<std::size_t>(row.node)].caption) +
                           "» нет расчёта");
    calc::ReplaySteps steps = calc::StepsOf(InputsOf(row));
    if (!row.flanges) steps.flanges.reset(); // the part's own default
    std::string step;
    try {
        core.Restart(bindMore);
        calc::RunSteps(core, steps, &step);
    } catch (const calc::SlotNotUsable&) {
        const std::string column = ColumnOfStep(step, steps);
        throw RowError(row.line, column, "у этого изделия " + column + " не вводится");
    } catch (const std::exception& e) {
        throw RowError(row.line, ColumnOfStep(step, steps), e.what());
    }
    if (!core.prompt.errors.empty())
        throw RowError(row.line, ColumnOfStep(step, steps), core.prompt.errors.front());
    if (core.unit.ctx.RunFailed) throw RowError(row.line, ColumnOfStep(step, steps), kNotCalculated);
    if (row.flanges && *row.flanges && !core.form.ChkFlanges.enabled)
        throw RowError(row.line, "flanges", "фланцы к этому изделию не добавляются");
    ApplyPricing(core.unit, pricing);
}

namespace {

// Computes and prices one row (its sum left out); a fault raises RowFault.
RowQuote QuoteRow(TakeoffWorker& w, const store::TakeoffRow& row) {
    w.Compute(row);
    RowQuote q;
    q.line = row.line;
    q.node = row.node;
    q.ItemSpec = w.core.unit.ctx.ItemSpec;
    q.qty = row.qty;
    q.AreaS = w.core.unit.ctx.AreaS;
    q.NormaArea = w.core.unit.ctx.NormaArea;
    q.MassKg = w.core.unit.ctx.MassKg;
    q.cost = UnitCost(w.core.unit, row.line);
    return q;
}

} // namespace

BatchResult PriceTakeoff(TakeoffWorker& w, const store::Takeoff& t, const Progress& progress) {
    BatchResult out;
    out.issues = t.issues;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const store::TakeoffRow& row = t.rows[i];
        try {
            RowQuote q = QuoteRow(w, row);
            q.sum = q.cost.Stoimost * store::StrToFloat(row.qty);
            out.total += q.sum;
            out.rows.push_back(std::move(q));
        } catch (const RowFault& e) {
            out.issues.push_back(e.issue);
        }
        if (progress && !progress(i + 1, t.rows.size())) break;
    }
    // In file order: the reader's faults and the rows' faults interleaved by line.
    std::stable_sort(out.issues.begin(), out.issues.end(),
                     [](const store::TakeoffIssue& a, const store::TakeoffIssue& b) { return a.line < b.line; });
    return out;
}

void CreateOrder(store::Catalogue& db, double number, const std::string& firm) {
    store::Table& heads = db.ClientDataSet2;
    heads.SetFilter("");
    heads.Last();
    const double last = static_cast<double>(heads.FieldByName("Nzakaza").AsInteger());
    if (number <= last)
        throw store::Error("Заказа № " + store::FloatToStr(number) +
                           " нет, а новый заказ получает номер больше последнего (" +
                           store::FloatToStr(last) + ").");
    InsertOrder(db, number, firm);
    heads.Post();
    OpenOrderLines(db, number);
}

ImportSummary ImportTakeoff(TakeoffWorker& w, const store::Takeoff& t, bool saveOrders,
                            const Progress& progress) {
    if (!t.Ok()) throw store::TakeoffError(store::IssuesText(t.issues));
    if (t.rows.empty()) throw store::TakeoffError("Спецификация не принята: в ней нет ни одной строки.");
    store::Catalogue& db = w.core.unit.db;
    if (!db.ClientDataSet1.Filtered()) throw store::Error(kNoOrderText);

    // Every row computed and priced before anything is added. The progress
    // goes over both passes.
    const std::size_t steps = t.rows.size() * 2;
    // Only the faults count here: an amount too large for a sum is refused
    // by the add itself, with the row's line.
    std::vector<store::TakeoffIssue> issues;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        try {
            QuoteRow(w, t.rows[i]);
        } catch (const RowFault& e) {
            issues.push_back(e.issue);
        }
        if (progress && !progress(i + 1, steps)) throw store::Error("Импорт прерван, заказ не изменен.");
    }
    if (!issues.empty()) throw store::TakeoffError(store::IssuesText(issues));

    // The adds save into a folder of their own; the data folder is written
    // only once every row is in.
    const std::string dataDir = db.DataDir();
    // The tables an add changes, with their rows and the row each is on
    // (the orders table's row is the order the adds go to).
    const int tables[] = {store::TableId::OrderLines, store::TableId::Orders, store::TableId::Consumption};
    std::vector<std::vector<uint8_t>> before;
    std::vector<int> positions;
    for (int n : tables) {
        before.push_back(db.ByNumber(n).SaveToPacket());
        positions.push_back(db.ByNumber(n).RecNo());
    }
    std::vector<FileSnapshot> files;
    for (const char* name : {"Norma.cds", "Zakaz.cds", "zakazOpen.cds", kLineSizesFile}) {
        const std::string path = store::ResolveDataFile(dataDir, name);
        files.push_back({path, ReadFile(path)});
    }
    TempFolder temp;
    if (files.back().bytes) {
        std::ofstream out(temp.dir / kLineSizesFile, std::ios::binary);
        out << *files.back().bytes;
        if (!out) throw store::Error("Временная копия таблицы размеров не записана.");
    }

    ImportSummary summary;
    bool writing = false;
    try {
        db.SetDataDir(temp.dir.string());
        const double firstLine = store::NextKey([&] {
            store::Table& lines = db.ClientDataSet1;
            const bool filtered = lines.Filtered();
            lines.SetFiltered(false);
            lines.Last();
            const double last = lines.IsEmpty() ? 0 : lines.FieldByName("NZap").AsFloat();
            lines.SetFiltered(filtered);
            return last;
        }());
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const store::TakeoffRow& row = t.rows[i];
            w.Compute(row);
            w.core.prompt.ClearAnswers();
            w.core.prompt.Answer(row.qty); // the quantity; the flanges take their proposal
            try {
                AddClik(w.core.unit, w.order);
            } catch (const std::exception& e) {
                throw RowError(row.line, "", e.what());
            }
            if (!w.core.prompt.errors.empty()) throw RowError(row.line, "", w.core.prompt.errors.front());
            if (progress && !progress(t.rows.size() + i + 1, steps))
                throw store::Error("Импорт прерван, заказ не изменен.");
        }
        // What was added: the lines from the first new number on.
        store::Table& lines = db.ClientDataSet1;
        for (lines.First(); !lines.Eof(); lines.Next())
            if (lines.FieldByName("NZap").AsFloat() >= firstLine) {
                ++summary.lines;
                summary.total += LineValue(lines);
            }

        db.SetDataDir(dataDir);
        writing = true;
        store::Table sizes;
        LoadLineSizes(temp.dir.string(), sizes);
        sizes.SaveToFile(files[3].path);
        if (saveOrders) db.Save(store::TableId::Orders, "zakazOpen.cds");
        db.Save(store::TableId::Consumption, "Norma.cds");
        db.Save(store::TableId::OrderLines, "Zakaz.cds");
    } catch (...) {
        db.SetDataDir(dataDir);
        for (std::size_t i = 0; i < std::size(tables); ++i) {
            store::Table& table = db.ByNumber(tables[i]);
            table.LoadFromPacket(before[i].data(), before[i].size(), table.Name());
            if (positions[i] >= 0 && positions[i] < table.RecordCount()) table.MoveTo(positions[i]);
        }
        if (writing) {
            try {
                for (const FileSnapshot& f : files) f.Restore();
            } catch (...) {
                // The error that stopped the import is the one to report.
            }
        }
        throw;
    }
    return summary;
}

std::string ExportTakeoff(store::Catalogue& db) {
    const std::map<double, calc::PartInputs> sizes = AllLineInputs(db.DataDir());
    std::vector<store::TakeoffLine> out;
    store::Table& lines = db.ClientDataSet1;
    // The lines are read through the cursor, which goes back where it was.
    const int at = lines.RecNo();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        store::TakeoffLine l;
        l.qty = lines.FieldByName("KolEd").AsString();
        const auto found = sizes.find(lines.FieldByName("NZap").AsFloat());
        if (found == sizes.end()) {
            l.node = std::string(store::kNoSizesMark) + lines.FieldByName("IzdName").AsString();
        } else {
            const calc::PartInputs& in = found->second;
            l.node = std::to_string(in.node);
            l.slotValues = in.slotValues;
            l.angle = in.angle;
            l.t = in.thickness;
            l.knt = in.knt;
            // A product's flanges are a line of their own in the order and in the export.
            l.flanges = false;
        }
        out.push_back(std::move(l));
    }
    if (at >= 0) lines.MoveTo(at);
    return store::WriteTakeoff(out);
}

} // namespace orders
