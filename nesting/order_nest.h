#pragma once
// Nesting of an order: the pieces of every line (with allowances, times the
// line's quantity) grouped by material and thickness, each gauge laid on
// sheets of its own, one DXF per sheet, and beside it what the coefficient
// model of the order claims for the same lines.
#include <functional>
#include <string>
#include <vector>

#include "core/unit1.h"
#include "nesting/nest.h"
#include "patterns/order_patterns.h"
#include "store/catalogue.h"

namespace nesting {

struct GaugeResult {
    std::string material;
    std::string thickness;        // as the lines give it, "0,55"
    std::vector<double> lines;    // NZap of the lines laid out here
    Plan plan;
    // Sheet area the order's consumption records claim for these lines:
    // each record's norm (blank area × coefficient) times the line's quantity,
    // over the records of a grade of this thickness. m².
    double coefficientArea = 0;
    std::vector<std::string> files;  // DXF of each sheet, once written
};

struct OrderNest {
    std::vector<GaugeResult> gauges;
    std::vector<std::pair<std::string, std::string>> skipped;  // lines without sheet pieces, why
};

// Progress of the whole run: a phrase of what is under way, and the
// fraction done (0…1). False stops the run.
using RunProgress = std::function<bool(const std::string& what, double fraction)>;

// The pieces of the order lines grouped by gauge, in the order the gauges
// first appear: the demands of each gauge, marked "NZAP name".
struct GaugeDemands {
    std::string material, thickness;
    std::vector<double> lines;
    std::vector<Demand> demands;
};
std::vector<GaugeDemands> GroupByGauge(const std::vector<patterns::LinePattern>& lines);

// Computes every line of the open order (db.ClientDataSet1 filtered to it)
// again from its kept sizes and nests each gauge. Raises store::Error when
// the order has no line with pieces cut from sheet ("nothing to nest"), or a
// piece fits no sheet; raises Cancelled when stopped.
OrderNest NestOrder(store::Catalogue& db, const std::string& dataDir, long long order, const Options& options,
                    const std::function<void(calc::Unit1&)>& bindMore, const std::string& pictureDir,
                    const RunProgress& progress = {});

// The folder nesting/ of the data folder, made when missing.
std::string NestingFolder(const std::string& dataDir);

// Writes one DXF per sheet into `outDir` ("7-0,55-1.dxf": order, thickness,
// sheet; a second material of the same thickness adds its number), each with
// the sheet's outline on layer SHEET, the placed contours on CUT and a mark
// "NZAP name" on MARK per piece. Earlier sheet files of the same order that
// this plan no longer has are removed. Fills `files` of every gauge.
void WriteSheets(OrderNest& nest, long long order, const Options& options, const std::string& outDir);

} // namespace nesting
