#pragma once
// The cutting patterns of an order: one DXF per line, each part computed
// again from the sizes its line keeps, with the line's quantity multiplied
// into the counts.
#include <functional>
#include <string>
#include <vector>

#include "core/unit1.h"
#include "patterns/pattern.h"
#include "store/catalogue.h"

namespace patterns {

struct OrderPatterns {
    std::vector<std::string> written;   // paths, in line order
    // Lines without a file: "строка 12 (Отвод …)" and why.
    std::vector<std::pair<std::string, std::string>> skipped;
};

// Progress of a long run: lines done and lines in all; false stops the run
// after the line under way (what was written stays).
using LineProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The pattern of one order line, its counts multiplied by the quantity.
struct LinePattern {
    double nzap = 0;
    double qty = 0;
    std::string name;     // the line's item text
    PartPattern pattern;  // with allowances unless asked for net
};

struct OrderLinePatterns {
    std::vector<LinePattern> lines;  // lines with sheet pieces, in order
    std::vector<std::pair<std::string, std::string>> skipped;
};

// Every visible line of `db.ClientDataSet1` computed again from the sizes it
// keeps (see WriteOrderPatterns), without writing anything; the cursor of the
// lines stays where it was. Raises store::Error when there are no lines.
OrderLinePatterns CollectOrderPatterns(store::Catalogue& db, const std::string& dataDir, bool net,
                                       const std::function<void(calc::Unit1&)>& bindMore,
                                       const std::string& pictureDir, const LineProgress& progress = {});

// The file of line `nzap` of order `order`: "7-12.dxf".
std::string OrderLineFileName(long long order, double nzap);

// Writes the patterns of every visible line of `db.ClientDataSet1` (the lines
// of order `order`) into `outDir` as ORDER-NZAP.dxf, replacing files of the
// same name. A line without kept sizes, or whose part has no piece cut from
// sheet, is skipped with the reason; a line whose sizes no longer compute
// (a table changed since) is skipped with the calculator's message. The
// window's state is not touched: the parts are computed on a calculator of
// their own over the same tables. Raises store::Error when the order has no
// lines or a file cannot be written.
OrderPatterns WriteOrderPatterns(store::Catalogue& db, const std::string& dataDir, long long order,
                                 const std::string& outDir, bool net,
                                 const std::function<void(calc::Unit1&)>& bindMore,
                                 const std::string& pictureDir, const LineProgress& progress = {});

} // namespace patterns
