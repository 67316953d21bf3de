// The nesting engine on pieces of known shapes: every piece placed once, as
// itself (same area and outline length), inside the margin, no two closer
// than the gap; the sheet count against what the shapes allow; a piece
// larger than the sheet named with its size; a stop, before or after a plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "nesting/nest.h"
#include "store/error.h"
#include "tests/patterns/patterns_checks.h"

namespace {

using patterns::Contour;
using patterns::Piece;
using Poly = std::vector<std::pair<double, double>>;

Piece RectPiece(const std::string& name, double w, double h) {
    Piece p;
    p.name = name;
    p.outer = patterns::Rect(0, 0, w, h);
    return p;
}

// An L: a w × h rectangle less its upper right (w - t) × (h - t) corner.
Piece LPiece(const std::string& name, double w, double h, double t) {
    Piece p;
    p.name = name;
    p.outer.v = {{0, 0, 0}, {w, 0, 0}, {w, t, 0}, {t, t, 0}, {t, h, 0}, {0, h, 0}};
    return p;
}

// A ring: a disc of radius r with a hole of radius ri, from arcs.
Piece RingPiece(const std::string& name, double r, double ri) {
    Piece p;
    p.name = name;
    p.outer.v = {{r, 0, 1}, {-r, 0, 1}};       // two half circles, ccw
    Contour hole;
    hole.v = {{ri, 0, -1}, {-ri, 0, -1}};       // cw
    p.holes.push_back(hole);
    return p;
}

// A band with one edge bulging out and the other in, as an elbow's segment.
Piece BandPiece(const std::string& name, double len, double w, double sag) {
    Piece p;
    p.name = name;
    const double b = 2 * sag / len;  // tan(θ/4) ≈ sag / (len / 2) for a shallow arc
    p.outer.v = {{0, 0, b}, {len, 0, 0}, {len, w, -b}, {0, w, 0}};
    return p;
}

// Least distance between two outlines, 0 when one holds a point of the other.
double Distance(const Poly& a, const Poly& b) {
    using pattern_checks::DistanceToPolygon;
    using pattern_checks::InsidePolygon;
    if (InsidePolygon(a, b[0].first, b[0].second) || InsidePolygon(b, a[0].first, a[0].second)) return 0;
    double best = 1e18;
    for (const auto& [x, y] : a) best = std::min(best, DistanceToPolygon(b, x, y));
    for (const auto& [x, y] : b) best = std::min(best, DistanceToPolygon(a, x, y));
    return best;
}

// Checks a plan against its demands and options; returns the faults found.
std::vector<std::string> Faults(const nesting::Plan& plan, const std::vector<nesting::Demand>& demands,
                                const nesting::Options& o) {
    std::vector<std::string> faults;
    std::map<int, int> placed;
    double area = 0;
    for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
        const auto& sheet = plan.sheets[s];
        std::vector<Poly> outlines;
        std::vector<patterns::Box> boxes;
        for (const nesting::PlacedPiece& pp : sheet.pieces) {
            ++placed[pp.demand];
            const Piece& want = demands.at(pp.demand).piece;
            if (std::abs(patterns::NetArea(pp.piece) - patterns::NetArea(want)) > 1e-6 * patterns::NetArea(want))
                faults.push_back("area changed: " + pp.mark);
            if (std::abs(patterns::Perimeter(pp.piece.outer) - patterns::Perimeter(want.outer)) > 1e-6)
                faults.push_back("outline changed: " + pp.mark);
            if (pp.piece.holes.size() != want.holes.size()) faults.push_back("holes lost: " + pp.mark);
            const patterns::Box b = patterns::Bounds(pp.piece.outer);
            if (b.x0 < o.margin - 1e-6 || b.y0 < o.margin - 1e-6 || b.x1 > o.sheetWidth - o.margin + 1e-6 ||
                b.y1 > o.sheetLength - o.margin + 1e-6)
                faults.push_back("outside the margin: " + pp.mark);
            area += patterns::NetArea(pp.piece);
            outlines.push_back(patterns::Flatten(pp.piece.outer, 0.01));
            boxes.push_back(b);
        }
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j) {
                const patterns::Box &a = boxes[i], &b = boxes[j];
                if (b.x0 - a.x1 >= o.gap || a.x0 - b.x1 >= o.gap || b.y0 - a.y1 >= o.gap || a.y0 - b.y1 >= o.gap)
                    continue;
                if (Distance(outlines[i], outlines[j]) < o.gap - 1e-6)
                    faults.push_back("closer than the gap on sheet " + std::to_string(s + 1) + ": " +
                                     sheet.pieces[i].mark + " and " + sheet.pieces[j].mark);
            }
    }
    for (std::size_t d = 0; d < demands.size(); ++d)
        if (placed[static_cast<int>(d)] != demands[d].count)
            faults.push_back(demands[d].mark + " placed " + std::to_string(placed[static_cast<int>(d)]) + " times, not " +
                             std::to_string(demands[d].count));
    if (std::abs(area - plan.pieceArea) > 1e-6 * area) faults.push_back("piece area misreported");
    if (std::abs(plan.sheetArea - o.sheetWidth * o.sheetLength * static_cast<double>(plan.sheets.size())) > 1e-6)
        faults.push_back("sheet area misreported");
    if (plan.sheetArea > 0 && std::abs(plan.utilisation - plan.pieceArea / plan.sheetArea) > 1e-12)
        faults.push_back("utilisation misreported");
    return faults;
}

struct Case {
    const char* name;
    std::vector<nesting::Demand> demands;
    int sheets;  // what even the first ordering's plan takes at most
};

nesting::Demand D(Piece p, int count) { return {p, count, "1 " + p.name}; }

TEST(Nest, EveryPieceOnceInsideTheMarginAndApartByTheGap) {
    const std::vector<Case> cases = {
        // Four fill one sheet two by two; the fifth takes a second.
        {"rectangles", {D(RectPiece("Лист", 600, 1200), 5)}, 2},
        // Long strips fit only along the sheet.
        {"strips", {D(RectPiece("Полоса", 100, 2000), 11)}, 1},
        // L shapes nest into each other turned by 180°.
        {"ells", {D(LPiece("Уголок", 500, 500, 100), 12)}, 1},
        // Rings with holes and bands with arcs, mixed sizes.
        {"mixed",
         {D(RingPiece("Фланец", 200, 150), 6), D(BandPiece("Колено 1", 900, 150, 40), 6),
          D(RectPiece("Заглушка", 300, 300), 9)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nesting::Options o;
        o.seconds = 0.5;
        const nesting::Plan plan = nesting::Nest(c.demands, o);
        for (const std::string& f : Faults(plan, c.demands, o)) ADD_FAILURE() << f;
        EXPECT_LE(static_cast<int>(plan.sheets.size()), c.sheets);
        EXPECT_GE(static_cast<int>(plan.sheets.size()), nesting::LowerBound(c.demands, o));
        EXPECT_GE(plan.orderings, 1);
    }
}

TEST(Nest, GapMarginAndSheetSizeAreHonoured) {
    const std::vector<nesting::Demand> demands = {D(BandPiece("Колено 2", 700, 120, 30), 10),
                                                  D(LPiece("Уголок", 300, 200, 50), 8)};
    struct Opt {
        double w, l, gap, margin;
    };
    for (const Opt& x : {Opt{1000, 2000, 5, 10}, Opt{1250, 2500, 20, 0}, Opt{800, 1500, 0, 25}}) {
        nesting::Options o;
        o.sheetWidth = x.w;
        o.sheetLength = x.l;
        o.gap = x.gap;
        o.margin = x.margin;
        o.seconds = 0.3;
        SCOPED_TRACE(std::to_string(x.w) + "x" + std::to_string(x.l));
        const nesting::Plan plan = nesting::Nest(demands, o);
        for (const std::string& f : Faults(plan, demands, o)) ADD_FAILURE() << f;
    }
}

TEST(Nest, RemnantCountsTheLastSheetByItsUsedLength) {
    nesting::Options o;
    o.seconds = 0.2;
    o.remnant = true;
    const std::vector<nesting::Demand> demands = {D(RectPiece("Лист", 1200, 500), 1)};
    const nesting::Plan plan = nesting::Nest(demands, o);
    ASSERT_EQ(plan.sheets.size(), 1u);
    // The piece lies across the sheet from the margin: 10 + 500 + 10 mm used.
    EXPECT_NEAR(plan.sheets[0].usedLength, 520, 1e-6);
    EXPECT_NEAR(plan.sheetArea, 1250 * 520, 1e-6);
    EXPECT_NEAR(plan.utilisation, 1200.0 * 500 / (1250 * 520), 1e-12);
}

TEST(Nest, APieceLargerThanTheSheetIsNamedWithItsSize) {
    nesting::Options o;
    const std::vector<nesting::Demand> demands = {D(RectPiece("Лист", 600, 600), 2),
                                                  {RectPiece("Развертка", 1300, 2600), 1, "12 Развертка"}};
    try {
        nesting::Nest(demands, o);
        FAIL() << "no error";
    } catch (const store::Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("«12 Развертка»"), std::string::npos) << m;
        EXPECT_NE(m.find("1300 × 2600 мм"), std::string::npos) << m;
        EXPECT_NE(m.find("1250 × 2500"), std::string::npos) << m;
    }
    // Turned it fits: 2400 long across a 2500 sheet's length.
    const std::vector<nesting::Demand> turned = {D(RectPiece("Полоса", 2400, 300), 1)};
    const nesting::Plan plan = nesting::Nest(turned, o);
    for (const std::string& f : Faults(plan, turned, o)) ADD_FAILURE() << f;
    EXPECT_EQ(plan.sheets[0].pieces[0].angle, 90);
}

TEST(Nest, StoppedIsCancelled) {
    const std::vector<nesting::Demand> demands = {D(RectPiece("Лист", 300, 400), 20)};
    nesting::Options o;
    o.seconds = 30;
    // Before any plan.
    EXPECT_THROW(nesting::Nest(demands, o, [](double, double, int) { return false; }), nesting::Cancelled);
    // As soon as there is a plan: it is not kept either.
    int calls = 0;
    EXPECT_THROW(nesting::Nest(demands, o,
                               [&](double, double, int best) {
                                   ++calls;
                                   return best == 0;
                               }),
                 nesting::Cancelled);
    EXPECT_GT(calls, 0);
}

TEST(Nest, BoundsOfQuality) {
    nesting::Options o;
    // 4 pieces of 600 × 1300 have just less than a sheet's area, but only
    // two lie side by side along the sheet in shelves: two sheets.
    const std::vector<nesting::Demand> tall = {D(RectPiece("Лист", 600, 1300), 4)};
    EXPECT_EQ(nesting::LowerBound(tall, o), 1);
    EXPECT_EQ(nesting::ShelfSheets(tall, o), 2);
    // 9 of 600 × 600: two across, four high on a sheet.
    const std::vector<nesting::Demand> squares = {D(RectPiece("Лист", 600, 600), 9)};
    EXPECT_EQ(nesting::LowerBound(squares, o), 2);
    EXPECT_EQ(nesting::ShelfSheets(squares, o), 2);
    const std::vector<nesting::Demand> none;
    EXPECT_EQ(nesting::LowerBound(none, o), 0);
    EXPECT_EQ(nesting::ShelfSheets(none, o), 0);
    EXPECT_TRUE(nesting::Nest(none, o).sheets.empty());
}

} // namespace
