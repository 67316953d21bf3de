/*
 * Turns an order's sheet parts into cutting layouts, one set per material and thickness, and
 * writes every sheet of them as a DXF drawing. NestOrder collects the patterns of the order's
 * lines, groups their pieces by gauge, checks that each piece fits, then runs Nest on one group
 * after another and sets the area from the consumption records beside each plan. Its result goes
 * to WriteSheets, which draws the plans and fills in each gauge's file list. A stop asked for
 * through the progress callback leaves NestOrder as Cancelled, so the caller gets a result for all
 * gauges or none.
 */
#include "nesting/order_nest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "orders/materials.h"
#include "patterns/commands.h"
#include "patterns/export.h"
#include "store/datafolder.h"
#include "store/error.h"
#include "store/numtext.h"
#include "store/table_state.h"

namespace nesting {

namespace {

// A thickness as a number, or -1 when the text is none.
double Gauge(const std::string& text) {
    try {
        return store::StrToFloat(text);
    } catch (const std::exception&) {
        return -1;
    }
}

// Sheet area, m², the consumption records of order `order` claim for the
// lines `lines` names (NZap), over the grades of thickness `gauge`: what the
// materials summary shows for those grades.
double CoefficientArea(store::Catalogue& db, long long order, const std::vector<double>& lines, double gauge) {
    const std::set<double> only(lines.begin(), lines.end());
    const std::map<std::string, double> byGrade = orders::ConsumptionByGrade(db, std::to_string(order), &only);
    store::Table& grades = db.ClientDataSet4;
    std::set<std::string> gradeCodes;
    // The scan below drops the filter and moves the cursor of a table that belongs to the
    // catalogue, so its state is held here and put back as soon as the codes are gathered.
    store::TableState keepGrades(grades);
    grades.SetFiltered(false);
    for (grades.First(); !grades.Eof(); grades.Next())
        if (std::abs(Gauge(grades.FieldByName("Profile").AsString()) - gauge) < 1e-6)
            gradeCodes.insert(grades.FieldByName("KodProf").AsString());
    keepGrades.Restore();
    double area = 0;
    // The codes are a set, so a code met on several grade rows adds its area once; a grade without
    // consumption adds nothing.
    for (const std::string& code : gradeCodes) {
        const auto c = byGrade.find(code);
        if (c != byGrade.end()) area += c->second;
    }
    return area;
}

} // namespace

// Groups keep the order in which their first line appears, and the thickness text of that line.
// Thicknesses compare as numbers, so "1" and "1.0" share a group. Texts that are no number all
// read as -1, so those must also match letter for letter.
std::vector<GaugeDemands> GroupByGauge(const std::vector<patterns::LinePattern>& lines) {
    std::vector<GaugeDemands> gauges;
    for (const patterns::LinePattern& line : lines) {
        const patterns::PartPattern& p = line.pattern;
        auto g = std::find_if(gauges.begin(), gauges.end(), [&](const GaugeDemands& x) {
            return x.material == p.material && std::abs(Gauge(x.thickness) - Gauge(p.thickness)) < 1e-9 &&
                   (Gauge(x.thickness) >= 0 || x.thickness == p.thickness);
        });
        if (g == gauges.end()) {
            gauges.push_back({p.material, p.thickness, {}, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            g = gauges.end() - 1;
        }
        // Recorded before the pieces are looked at: a line whose pieces all have a zero count
        // still counts towards the gauge's consumption area.
        g->lines.push_back(line.nzap);
        for (const patterns::Piece& piece : p.pieces) {
            if (piece.count <= 0) continue;
            Demand d;
            d.piece = piece;
            d.count = piece.count;
            d.mark = store::FloatToStr(line.nzap) + " " + piece.name;
            g->demands.push_back(std::move(d));
        }
    }
    return gauges;
}

std::string NestingFolder(const std::string& dataDir) { return store::DataSubfolder(dataDir, "nesting"); }

// `order` serves only the consumption lookup; the lines come from `db` without it, so the two must
// speak of the same order.
OrderNest NestOrder(store::Catalogue& db, const std::string& dataDir, long long order, const Options& options,
                    const std::function<void(calc::Unit1&)>& bindMore, const std::string& pictureDir,
                    const RunProgress& progress) {
    // Computing the lines again is the first tenth of the way.
    bool stopped = false;
    patterns::OrderLinePatterns lines = patterns::CollectOrderPatterns(
        db, dataDir, false, bindMore, pictureDir, [&](std::size_t done, std::size_t total) {
            if (progress && !progress("Расчёт строк заказа", 0.1 * static_cast<double>(done) / static_cast<double>(total)))
                stopped = true;
            return !stopped;
        });
    // Checked before the lines are used, since a stopped collection may be incomplete.
    if (stopped) throw Cancelled{};
    OrderNest result;
    result.skipped = std::move(lines.skipped);
    std::vector<GaugeDemands> gauges = GroupByGauge(lines.lines);
    if (gauges.empty()) throw store::Error("В заказе нет деталей из листа: раскраивать нечего.");

    // A piece too large for the sheet is named before any search.
    for (const GaugeDemands& g : gauges) CheckFits(g.demands, options);
    // Each gauge has its share of the time, by its number of pieces.
    double allPieces = 0;
    for (const GaugeDemands& g : gauges)
        for (const Demand& d : g.demands) allPieces += d.count;
    double before = 0;
    for (const GaugeDemands& g : gauges) {
        double mine = 0;
        for (const Demand& d : g.demands) mine += d.count;
        Options o = options;
        // With 10 seconds and 30 of 40 pieces in this gauge, it gets 7.5. The floor of 1 avoids
        // dividing by zero when no gauge has pieces.
        o.seconds = options.seconds * mine / std::max(allPieces, 1.0);
        const std::string what = "Раскрой " + g.thickness + " мм" + (g.material.empty() ? "" : " " + g.material);
        // In the same case the first gauge runs from 0.1 over a share of 0.675, and the second
        // from 0.775 over 0.225, ending at 1.
        const double from = 0.1 + 0.9 * before / std::max(allPieces, 1.0), share = 0.9 * mine / std::max(allPieces, 1.0);
        GaugeResult r;
        r.material = g.material;
        r.thickness = g.thickness;
        r.lines = g.lines;
        // Nest finishes its first plan even when the time is up, so `spent` can pass `allowed`;
        // the cap keeps the bar inside this gauge's share.
        r.plan = Nest(g.demands, o, [&](double spent, double allowed, int) {
            return !progress || progress(what, from + share * std::min(1.0, spent / std::max(allowed, 1e-9)));
        });
        r.coefficientArea = CoefficientArea(db, order, g.lines, Gauge(g.thickness));
        result.gauges.push_back(std::move(r));
        before += mine;
    }
    // The answer is ignored: the work is done and there is nothing left to stop.
    if (progress) progress("Готово", 1.0);
    return result;
}

// `o` must hold the sheet size the plans were made with, because the sheet's outline and title are
// drawn from it and not from the plan.
void WriteSheets(OrderNest& nest, long long order, const Options& o, const std::string& outDir) {
    store::MakeFolder(outDir);
    // Takes the error when the folder cannot be opened for the sweep at the end; the loop then has
    // no entries and the sheets already written stand.
    std::error_code ec;
    std::map<std::string, int> perThickness;
    std::set<std::string> written;
    const std::string prefix = std::to_string(order) + "-";
    for (GaugeResult& g : nest.gauges) {
        // Gauges of one thickness but different material would get the same file names; the second
        // gets "-2" before its sheet number, the third "-3".
        const int same = ++perThickness[g.thickness];
        std::string base = prefix + patterns::FileNameFor(g.thickness, "");
        if (same > 1) base += "-" + std::to_string(same);
        g.files.clear();
        const int count = static_cast<int>(g.plan.sheets.size());
        for (int k = 0; k < count; ++k) {
            const SheetPlan& sp = g.plan.sheets[k];
            patterns::Sheet s;
            for (const PlacedPiece& pp : sp.pieces) {
                patterns::Placed pl;
                pl.piece = pp.piece;
                pl.mark = pp.mark;
                patterns::PlaceMark(pl.piece, pl.mark, 30, pl.textX, pl.textY, pl.textHeight);
                s.pieces.push_back(std::move(pl));
            }
            s.title = "Заказ № " + std::to_string(order) + " | лист " + std::to_string(k + 1) + " из " +
                      std::to_string(count) + " | " + store::FloatToStr(o.sheetWidth) + " × " +
                      store::FloatToStr(o.sheetLength) + " мм | толщина " + g.thickness + " мм" +
                      (g.material.empty() ? "" : " | " + g.material);
            s.titleX = 0;
            s.titleY = o.sheetLength + 10;
            s.titleHeight = 10;
            // Leaves room for the title above the sheet: on a 2500 mm sheet it stands at 2510, is
            // 10 high, and the bounds end at 2520.
            s.bounds = {0, 0, o.sheetWidth, o.sheetLength + 20};
            const std::string name = base + "-" + std::to_string(k + 1) + ".dxf";
            const std::string file = (std::filesystem::path(outDir) / name).string();
            patterns::WriteFileWhole(file, patterns::DxfBytes(s, {patterns::Rect(0, 0, o.sheetWidth, o.sheetLength)}, "SHEET"));
            written.insert(name);
            g.files.push_back(file);
        }
    }
    // Sheets of an earlier plan of this order that this one does not have.
    for (const auto& e : std::filesystem::directory_iterator(outDir, ec)) {
        const std::string name = e.path().filename().string();
        // A sheet's name has a dash after the order's (a line's pattern, "7-12.dxf", has not).
        const bool sheetFile = name.rfind(prefix, 0) == 0 && name.find('-', prefix.size()) != std::string::npos;
        // If order 7 had three sheets of a gauge and now has two, the file ending in "-3.dxf"
        // goes. This runs after the writing, when `written` holds every current name.
        if (sheetFile && e.path().extension() == ".dxf" && !written.count(name)) {
            // A file that cannot be removed is left where it is, without failing the whole export.
            std::error_code rm;
            std::filesystem::remove(e.path(), rm);
        }
    }
}

} // namespace nesting
