/*
 * Recomputes the lines of an order from their stored sizes and turns them into cutting patterns,
 * one DXF file per line. CollectOrderPatterns copies the lines out of the table, runs them one
 * after another through a single calculator, and sorts each into the results or the skipped list
 * with a reason. WriteOrderPatterns starts writing only when that collection has ended, so a run
 * stopped through the progress callback still writes the lines collected until then.
 */
#include "patterns/order_patterns.h"

#include <cmath>
#include <filesystem>

#include "core/replay.h"
#include "orders/line_sizes.h"
#include "orders/takeoff_run.h"
#include "patterns/build.h"
#include "patterns/export.h"
#include "patterns/from_run.h"
#include "store/datafolder.h"
#include "store/error.h"
#include "store/numtext.h"

namespace patterns {

std::string OrderLineFileName(long long order, double nzap) {
    return std::to_string(order) + "-" + store::FloatToStr(nzap) + ".dxf";
}

OrderLinePatterns CollectOrderPatterns(store::Catalogue& db, const std::string& dataDir, bool net,
                                       const std::function<void(calc::Unit1&)>& bindMore,
                                       const std::string& pictureDir, const LineProgress& progress) {
    store::Table& lines = db.ClientDataSet1;
    struct Line {
        double nzap = 0, qty = 0;
        std::string name;
    };
    std::vector<Line> todo;
    // The lines are read through the cursor, which goes back where it was.
    const int at = lines.RecNo();
    for (lines.First(); !lines.Eof(); lines.Next())
        todo.push_back({lines.FieldByName("NZap").AsFloat(), lines.FieldByName("KolEd").AsFloat(),
                        lines.FieldByName("IzdName").AsString()});
    // The cursor is put back before the check for an empty order, so it is restored on that error
    // too.
    if (at >= 0) lines.MoveTo(at);
    if (todo.empty()) throw store::Error("В заказе нет строк: выкраивать нечего.");

    store::Table sizes;
    orders::LoadLineSizes(dataDir, sizes);
    orders::TakeoffWorker calc(db, bindMore, pictureDir);
    OrderLinePatterns result;
    for (std::size_t k = 0; k < todo.size(); ++k) {
        const Line& line = todo[k];
        const std::string label = "строка " + store::FloatToStr(line.nzap) + " (" + line.name + ")";
        const std::optional<calc::PartInputs> in = orders::LineInputs(sizes, line.nzap);
        if (!in) {
            result.skipped.push_back({label, "строка добавлена без размеров изделия, выкройку не построить"});
        } else {
            PartPattern p;
            bool computed = true;
            // One try covers both the replay and the building of the pattern, so a failure in
            // either skips this line only and the loop goes on.
            try {
                calc::Replay(calc.core, *in, bindMore);
                p = BuildPattern(SizesFromRun(calc.core.unit.ctx, calc.core.form), net);
            } catch (const std::exception& e) {
                result.skipped.push_back({label, std::string("размеры строки не рассчитываются: ") + e.what()});
                computed = false;
            }
            // After a failure p has no pieces either; without the flag the line would be listed as
            // skipped twice.
            if (computed && p.pieces.empty()) {
                result.skipped.push_back({label, NoSheetReason(p, "; ")});
            } else if (computed) {
                // A quantity in running metres or a part of a piece still
                // takes whole pieces.
                const int units = std::max(1, static_cast<int>(std::ceil(line.qty - 1e-9)));
                // Subtracting 1e-9 stops rounding noise from adding a unit: 3.0000000001 gives 3,
                // while 2.5 also gives 3, so a piece needed twice per unit is counted 6 times. A
                // quantity of 0 still counts as one unit.
                for (Piece& piece : p.pieces) piece.count *= units;
                result.lines.push_back({line.nzap, line.qty, line.name, std::move(p)});
            }
        }
        // Called for skipped lines as well, so the count done reaches the total unless the run is
        // stopped.
        if (progress && !progress(k + 1, todo.size())) break;
    }
    return result;
}

OrderPatterns WriteOrderPatterns(store::Catalogue& db, const std::string& dataDir, long long order,
                                 const std::string& outDir, bool net,
                                 const std::function<void(calc::Unit1&)>& bindMore,
                                 const std::string& pictureDir, const LineProgress& progress) {
    store::MakeFolder(outDir);
    OrderLinePatterns all = CollectOrderPatterns(db, dataDir, net, bindMore, pictureDir, progress);
    OrderPatterns result;
    result.skipped = std::move(all.skipped);
    for (LinePattern& line : all.lines) {
        PartPattern& p = line.pattern;
        // Must come before LayOut, which begins the sheet's title with the item text.
        p.item = p.item + " | заказ № " + std::to_string(order) + ", строка " + store::FloatToStr(line.nzap) +
                 ", количество " + store::FloatToStr(line.qty);
        const std::string file = (std::filesystem::path(outDir) / OrderLineFileName(order, line.nzap)).string();
        WriteFileWhole(file, DxfBytes(LayOut(p)));
        // Recorded only after the write has returned, so the list holds no path whose writing
        // threw. Such an exception ends the run, and the files written earlier stay in the folder.
        result.written.push_back(file);
    }
    return result;
}

} // namespace patterns
