// ozmira-calc: runs one catalogue node through the calculator the way a user
// would in the window, without the window, and prints the calculation state,
// the panel and the labels of the sketch as one JSON object.
//
//   ozmira-calc NODE [--data DIR] [--d X] [--answer X]... [--t TEXT]
//               [--keep-thickness] [--knt TEXT] [--d2 X] [--L X] [--Nn X]
//               [--5 X] [--Nv X] [--SmY X] [--angle X] [--png FILE]
//               [--quote [--profit P] [--fot F] [--opz O] [--nds N] [--work]]
//               [--pattern FILE [--net]]
//   ozmira-calc --batch FILE [--data DIR] [--profit P] [--fot F] [--opz O]
//               [--nds N] [--work] [--json]
//
// The options take effect in this order whatever their order on the command
// line: --keep-thickness (checked before the selection, since the thickness
// is chosen during it), the selection of NODE as the first selection after
// start-up (its size prompt answered with --d, later prompts with the
// --answer values in order, presets accepted when none is left), --t, --knt,
// then the slot clicks --d2, --L, --Nn, --5, --Nv, --SmY answered with their
// values, --angle, and one repaint. An error a handler raises is printed on
// standard error and the exit status is 1; a bad command line gives 2.
// No table is saved. A table file the data folder lacks is read from the
// shipped catalogue (beside the program, or share/ozmira/catalogue of the
// installation), or keeps its built-in rows when the catalogue does not ship
// it, as the window would start on that folder.
//
// --quote adds a "quote" object: what adding the item to an order would price
// for one unit (material, work, payroll, overheads, profit, price, vat,
// Stoimost, each with a decimal point and four decimals). The percentages are
// texts as typed into the panel (decimal comma), the panel's defaults when
// not given; --work checks ChkWork (labour counted from WorkSum).
//
// --pattern writes the cutting patterns of one unit of the computed part to
// FILE, as DXF, SVG or PDF by its extension, with the allowances of the
// blank unless --net is given. A part with no piece cut from sheet exits 3
// naming what it is made of; a refused size exits 1 and writes nothing.
//
// --batch prices every row of a takeoff file (see store/takeoff.h), each row
// a fresh selection of its node on one calculator (the tables are loaded
// once): per row the item, the unit price, the line sum and the main results,
// then the total; --json prints {"rows": [...], "total": ...} with each row's
// "quote" exactly as --quote prints it. Every row is checked; any fault is
// listed on standard error by line and column and the exit status is 1.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/headless.h"
#include "tools/quiet_qt.h"
#include "core/replay.h"
#include "store/error.h"
#include "store/numtext.h"
#include "store/shipped.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/cost.h"
#include "orders/order_state.h"
#include "orders/takeoff_run.h"
#include "store/takeoff.h"
#include "labour/labour.h"
#include "patterns/build.h"
#include "patterns/export.h"
#include "patterns/from_run.h"

namespace {

const char* const kUsage =
    "usage: ozmira-calc NODE [--data DIR] [--d X] [--answer X]... [--t TEXT]\n"
    "                   [--keep-thickness] [--knt TEXT] [--d2 X] [--L X] [--Nn X]\n"
    "                   [--5 X] [--Nv X] [--SmY X] [--angle X] [--png FILE]\n"
    "                   [--quote [--profit P] [--fot F] [--opz O] [--nds N] [--work]]\n"
    "                   [--pattern FILE [--net]]\n"
    "       ozmira-calc --batch FILE [--data DIR] [--profit P] [--fot F] [--opz O]\n"
    "                   [--nds N] [--work] [--json]\n";

struct Options {
    int node = -1;
    std::optional<std::string> data, d, t, knt, angle, png;
    std::vector<std::string> answers;
    bool keepThickness = false;
    // --quote and the panel's pricing inputs it reads.
    bool quote = false, work = false;
    std::optional<std::string> profit, fot, opz, nds;
    std::optional<std::string> pattern;
    bool net = false;
    // --batch FILE and --json.
    std::optional<std::string> batch;
    bool json = false;
    // Slot clicks in the order they are applied: slot name and answer.
    std::vector<std::pair<std::string, std::optional<std::string>>> slotAnswers = {
        {"EdtD2", {}}, {"EdtL", {}}, {"EdtNn", {}}, {"Edt5", {}}, {"EdtNv", {}}, {"EdtSmY", {}}};
};

[[noreturn]] void usageError(const std::string& why) {
    std::cerr << "ozmira-calc: " << why << "\n" << kUsage;
    std::exit(2);
}

Options parseArgs(int argc, char** argv) {
    Options o;
    bool haveNode = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usageError(a + " needs a value");
            return argv[++i];
        };
        const auto slotOption = [&](const char* slot) {
            for (auto& s : o.slotAnswers)
                if (s.first == slot) s.second = value();
        };
        if (a == "--data") o.data = value();
        else if (a == "--d") o.d = value();
        else if (a == "--answer") o.answers.push_back(value());
        else if (a == "--t") o.t = value();
        else if (a == "--keep-thickness") o.keepThickness = true;
        else if (a == "--knt") o.knt = value();
        else if (a == "--d2") slotOption("EdtD2");
        else if (a == "--L") slotOption("EdtL");
        else if (a == "--Nn") slotOption("EdtNn");
        else if (a == "--5") slotOption("Edt5");
        else if (a == "--Nv") slotOption("EdtNv");
        else if (a == "--SmY") slotOption("EdtSmY");
        else if (a == "--angle") o.angle = value();
        else if (a == "--png") o.png = value();
        else if (a == "--quote") o.quote = true;
        else if (a == "--profit") o.profit = value();
        else if (a == "--fot") o.fot = value();
        else if (a == "--opz") o.opz = value();
        else if (a == "--nds") o.nds = value();
        else if (a == "--work") o.work = true;
        else if (a == "--pattern") o.pattern = value();
        else if (a == "--net") o.net = true;
        else if (a == "--batch") o.batch = value();
        else if (a == "--json") o.json = true;
        else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (!haveNode && !a.empty() && a[0] != '-') {
            int n = -1;
            const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), n);
            if (ec != std::errc() || end != a.data() + a.size() || n < 0 || n > 48)
                usageError("NODE must be a tree node from 0 to 48, not '" + a + "'");
            o.node = n;
            haveNode = true;
        } else {
            usageError("unknown argument '" + a + "'");
        }
    }
    if (o.batch) {
        if (haveNode) usageError("--batch takes no NODE");
        if (o.d || o.t || o.knt || o.angle || o.png || o.keepThickness || o.quote || o.pattern || o.net ||
            !o.answers.empty())
            usageError("--batch takes only --data, --profit, --fot, --opz, --nds, --work and --json");
        for (const auto& s : o.slotAnswers)
            if (s.second) usageError("--batch takes the sizes from the file");
        return o;
    }
    if (o.json) usageError("--json goes with --batch");
    if (!haveNode) usageError("no NODE given");
    if (!o.quote && (o.profit || o.fot || o.opz || o.nds || o.work))
        usageError("--profit, --fot, --opz, --nds and --work go with --quote");
    if (o.net && !o.pattern) usageError("--net goes with --pattern");
    return o;
}

// ---- JSON ----------------------------------------------------------------------

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c); // UTF-8 passes through
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string jsonBool(bool b) { return b ? "true" : "false"; }

// Writes "key": value pairs separated by commas.
class JsonObject {
public:
    JsonObject& add(const std::string& key, const std::string& rawValue) {
        out_ << (first_ ? "" : ",") << "\n  " << jsonString(key) << ": " << rawValue;
        first_ = false;
        return *this;
    }
    std::string str() const { return "{" + out_.str() + "\n}"; }

private:
    std::ostringstream out_;
    bool first_ = true;
};

std::string routineName(const std::string& name, bool installed) {
    return installed && !name.empty() ? jsonString(name) : "null";
}

// `quote` is the raw JSON of the quote object, empty when none was asked for.
// `order` is the order state of the session: the calculator adds nothing to an
// order, so it reports the state a session starts with.
std::string report(const calc::HeadlessCore& core, const orders::OrderState& order,
                   const std::string& quote = {}) {
    const calc::CalcContext& c = core.unit.ctx;
    const ui::FormControls& f = core.form;
    JsonObject j;
    j.add("SizeD", jsonNumber(c.SizeD))
        .add("SizeD2", jsonNumber(c.SizeD2))
        .add("ProductType", std::to_string(c.ProductType))
        .add("DrawProduct", routineName(c.DrawProductName, bool(c.DrawProduct)))
        .add("AreaS", jsonNumber(c.AreaS))
        .add("AreaExtra", jsonNumber(c.AreaExtra))
        .add("NormaArea", jsonNumber(c.NormaArea))
        .add("MassKg", jsonNumber(c.MassKg))
        .add("BlankWidth", jsonNumber(c.BlankWidth))
        .add("BlankLength", jsonNumber(c.BlankLength))
        .add("LenNn", jsonNumber(c.LenNn))
        .add("LenNv", jsonNumber(c.LenNv))
        .add("LenStd", jsonNumber(c.LenStd))
        .add("SeamA", std::to_string(c.SeamA))
        .add("SeamB", std::to_string(c.SeamB))
        .add("SeamCount", std::to_string(c.SeamCount))
        .add("QtyFactor", jsonNumber(c.QtyFactor))
        .add("SheetLen", jsonNumber(c.SheetLen))
        .add("PieceMode", std::to_string(c.PieceMode))
        .add("NormaMode", jsonString(c.NormaMode))
        .add("ItemSpec", jsonString(c.ItemSpec))
        .add("MaterialSpec", jsonString(c.MaterialSpec))
        .add("AreaAux", jsonNumber(c.AreaAux))
        .add("WorkSum", jsonNumber(c.WorkSum))
        .add("OrderTotal", jsonNumber(order.OrderTotal.toDouble()))
        .add("QtyEntered", jsonString(order.QtyEntered))
        .add("FlangeAdding", jsonBool(order.FlangeAdding))
        .add("SavedDrawProduct",
             routineName(order.SavedDrawProductName, bool(order.SavedDrawProduct)))
        .add("SizeDAsked", jsonBool(c.SizeDAsked))
        .add("SizeD2Asked", jsonBool(c.SizeD2Asked))
        .add("LengthsEdited", jsonBool(c.LengthsEdited))
        .add("D2Edited", jsonBool(c.D2Edited))
        .add("LblArea", jsonString(f.LblArea.caption))
        .add("LblNorma", jsonString(f.LblNorma.caption))
        .add("CmbThickness", jsonString(f.CmbThickness.text))
        .add("CmbAngle", jsonString(f.CmbAngle.text))
        .add("EdtKnt", jsonString(f.EdtKnt.text))
        .add("ChkFlanges", "{\"checked\": " + jsonBool(f.ChkFlanges.checked) +
                               ", \"enabled\": " + jsonBool(f.ChkFlanges.enabled) + "}");
    const std::pair<const char*, std::pair<const ui::Edit*, const ui::Label*>> panelSlots[] = {
        {"EdtD", {&f.EdtD, &f.LblD}},    {"EdtD2", {&f.EdtD2, &f.LblD2}},
        {"EdtL", {&f.EdtL, &f.LblL}},    {"EdtNn", {&f.EdtNn, &f.LblNn}},
        {"Edt5", {&f.Edt5, &f.Lbl5}},    {"EdtNv", {&f.EdtNv, &f.LblNv}},
        {"EdtSmY", {&f.EdtSmY, &f.LblSmY}},
    };
    for (const auto& [name, controls] : panelSlots) {
        const auto& [edit, label] = controls;
        j.add(name, "{\"text\": " + jsonString(edit->text) +
                        ", \"caption\": " + jsonString(label->caption) +
                        ", \"visible\": " + jsonBool(edit->visible) +
                        ", \"enabled\": " + jsonBool(edit->enabled) + "}");
    }
    std::string labels = "[";
    bool first = true;
    for (const calc::DrawnText& t : core.canvas.Texts()) {
        labels += (first ? "\n    " : ",\n    ");
        labels += "{\"text\": " + jsonString(t.text) + ", \"x\": " + std::to_string(t.x) +
                  ", \"y\": " + std::to_string(t.y) +
                  ", \"orientation\": " + std::to_string(t.orientation) +
                  ", \"height\": " + std::to_string(t.height) + "}";
        first = false;
    }
    labels += first ? "]" : "\n  ]";
    j.add("labels", labels);
    if (!quote.empty()) j.add("quote", quote);
    return j.str();
}

// ---- the run --------------------------------------------------------------------

// The folder Demo5.bmp is taken from: the data folder when it has one, else
// the shipped pictures (beside the program, where the build draws them, or
// share/ozmira/pictures of the installation).
std::string pictureDir(const Options& o) {
    if (o.data) {
        const std::string p = store::ResolveDataFile(*o.data, "Demo5.bmp");
        if (QFileInfo::exists(QString::fromStdString(p))) return *o.data;
    }
    return store::ShippedFolder("pictures");
}

std::string costJson(const orders::CostBreakdown& c);

// The unit price the add handler would compute, from the panel as the options
// leave it; writes nothing.
std::string quoteJson(calc::HeadlessCore& core, const Options& o) {
    if (o.profit) core.form.EdtProfit.SetText(*o.profit);
    if (o.fot) core.form.EdtFot.SetText(*o.fot);
    if (o.opz) core.form.EdtOpz.SetText(*o.opz);
    if (o.nds) core.form.EdtNds.SetText(*o.nds);
    core.form.ChkWork.checked = o.work;
    return costJson(orders::QuoteUnit(core.unit).cost);
}

// The quote object: every amount of one unit with a decimal point and four decimals.
std::string costJson(const orders::CostBreakdown& c) {
    const std::pair<const char*, store::Money> amounts[] = {
        {"material", c.material}, {"work", c.work},     {"payroll", c.payroll},
        {"overheads", c.overheads}, {"profit", c.profit}, {"price", c.price},
        {"vat", c.vat},           {"Stoimost", c.Stoimost}};
    std::string out = "{";
    for (const auto& [key, amount] : amounts)
        out += std::string(out.size() > 1 ? ", " : "") + jsonString(key) + ": " +
               jsonString(amount.toFixed4());
    return out + "}";
}

// The cutting patterns of the computed part into --pattern's file.
int writePattern(const calc::HeadlessCore& core, const Options& o) {
    const patterns::PartPattern p =
        patterns::BuildPattern(patterns::SizesFromRun(core.unit.ctx, core.form), o.net);
    if (p.pieces.empty()) {
        std::cerr << "ozmira-calc: " << core.unit.ctx.ItemSpec << ": " << patterns::NoSheetReason(p, "; ")
                  << "\n";
        return 3;
    }
    patterns::WritePattern(p, *o.pattern);
    return 0;
}

int run(const Options& o) {
    calc::HeadlessCore core;
    if (o.data) core.LoadTables(*o.data, store::ShippedFolder("catalogue"));
    core.unit.pictureDir = pictureDir(o);
    // The composition display and the labour summary take part in a
    // recompute when they are built.
    core.Start(orders::BindDisplays);

    calc::ReplaySteps steps;
    steps.node = o.node;
    steps.d = o.d;
    steps.answers = o.answers;
    steps.keepThickness = o.keepThickness;
    steps.t = o.t;
    steps.knt = o.knt;
    for (const auto& [name, answer] : o.slotAnswers)
        if (answer) steps.clicks.emplace_back(name, *answer);
    steps.angle = o.angle;
    try {
        calc::RunSteps(core, steps);
    } catch (const calc::SlotNotUsable& e) {
        usageError(e.what());
    }

    if (o.png && !core.canvas.SavePng(*o.png)) {
        std::cerr << "ozmira-calc: cannot write " << *o.png << "\n";
        return 1;
    }
    std::string quote;
    if (o.quote) quote = quoteJson(core, o);
    std::cout << report(core, orders::OrderState{}, quote) << "\n";
    if (o.pattern) return writePattern(core, o);
    return 0;
}

// A number with a decimal comma, as shown to users.
std::string shownNumber(double v) { return store::FloatToStr(v); }

int runBatch(const Options& o) {
    std::string csv;
    try {
        csv = store::ReadTakeoffFile(*o.batch);
    } catch (const store::Error&) {
        std::cerr << "ozmira-calc: cannot read " << *o.batch << "\n";
        return 1;
    }
    calc::HeadlessCore core;
    if (o.data) core.LoadTables(*o.data, store::ShippedFolder("catalogue"));
    orders::TakeoffWorker worker(
        core.db,
        orders::BindDisplays,
        pictureDir(o));
    worker.pricing = {o.profit, o.fot, o.opz, o.nds, o.work};
    const orders::BatchResult r = orders::PriceTakeoff(worker, store::ReadTakeoff(csv));

    if (o.json) {
        std::string rows = "[";
        for (const orders::RowQuote& q : r.rows) {
            rows += std::string(rows.size() > 1 ? "," : "") + "\n    {\"line\": " + std::to_string(q.line) +
                    ", \"node\": " + std::to_string(q.node) + ", \"ItemSpec\": " + jsonString(q.ItemSpec) +
                    ", \"qty\": " + jsonNumber(store::StrToFloat(q.qty)) + ", \"AreaS\": " + jsonNumber(q.AreaS) +
                    ", \"NormaArea\": " + jsonNumber(q.NormaArea) + ", \"MassKg\": " + jsonNumber(q.MassKg) +
                    ", \"quote\": " + costJson(q.cost) + ", \"sum\": " + jsonString(q.sum.toFixed4()) + "}";
        }
        rows += r.rows.empty() ? "]" : "\n  ]";
        std::string errors = "[";
        for (const store::TakeoffIssue& i : r.issues)
            errors += std::string(errors.size() > 1 ? "," : "") + "\n    {\"line\": " + std::to_string(i.line) +
                      ", \"column\": " + jsonString(i.column) + ", \"message\": " + jsonString(i.message) + "}";
        errors += r.issues.empty() ? "]" : "\n  ]";
        JsonObject j;
        j.add("rows", rows).add("total", jsonString(r.total.toFixed4()));
        if (!r.issues.empty()) j.add("errors", errors);
        std::cout << j.str() << "\n";
    } else {
        for (const orders::RowQuote& q : r.rows)
            std::cout << "строка " << q.line << ": " << q.ItemSpec << "; цена " << q.cost.Stoimost.toText()
                      << "; количество " << q.qty << "; сумма " << q.sum.toText() << "; площадь "
                      << shownNumber(q.AreaS) << "; расход " << shownNumber(q.NormaArea) << "; масса "
                      << shownNumber(q.MassKg) << "\n";
        std::cout << "Итого: " << r.total.toText() << " руб., строк: " << r.rows.size() << "\n";
    }
    if (r.issues.empty()) return 0;
    std::cerr << store::IssuesText(r.issues) << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseArgs(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(tools::QuietQt);
    QGuiApplication app(argc, argv);
    try {
        return options.batch ? runBatch(options) : run(options);
    } catch (const std::exception& e) {
        // What the application's error box would show.
        std::cerr << e.what() << "\n";
        return 1;
    }
}
