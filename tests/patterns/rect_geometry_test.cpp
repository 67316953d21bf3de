// The building blocks of the flat developments: allowance outlines, strips
// with a shaped lower edge, the unfolding of triangles in space.
#include <gtest/gtest.h>

#include <cmath>

#include "patterns/geometry_extra.h"
#include "rect_checks.h"

namespace {

using namespace rectcheck;
using patterns::Point;

double PolyArea(const std::vector<Point>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& [x0, y0] = p[i];
        const auto& [x1, y1] = p[(i + 1) % p.size()];
        a += x0 * y1 - x1 * y0;
    }
    return a / 2;
}

TEST(OffsetEdges, MovesChosenEdgesOutwardsInEitherOrientation) {
    const std::vector<Point> ccw = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    struct Case {
        std::vector<double> allow;
        double area; // of the outline
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 5000},
        {{5, 5, 5, 5}, 110 * 60},
        {{0, 10, 0, 0}, 110 * 50},           // right edge only
        {{3, 0, 7, 0}, 100 * 60},            // bottom and top
        {{0, 4, 0, 6}, 110 * 50},            // right and left
    };
    for (const Case& c : cases) {
        const auto out = patterns::OffsetEdges(ccw, c.allow);
        EXPECT_NEAR(PolyArea(out), c.area, 1e-9);
        // The same polygon walked clockwise: edge i of the reversed list is
        // edge n−2−i of the original.
        std::vector<Point> cw(ccw.rbegin(), ccw.rend());
        std::vector<double> allow(4);
        for (int i = 0; i < 4; ++i) allow[static_cast<size_t>(i)] = c.allow[static_cast<size_t>((4 - 2 - i + 4) % 4)];
        EXPECT_NEAR(std::fabs(PolyArea(patterns::OffsetEdges(cw, allow))), c.area, 1e-9);
    }
}

TEST(OffsetEdges, SharpCornerIsBevelledNotSpiked) {
    // A sliver triangle whose apex angle is about 2.3°: a mitre would reach
    // 250 mm beyond the apex for a 5 mm allowance.
    const std::vector<Point> tri = {{0, 0}, {500, -10}, {500, 10}};
    const auto out = patterns::OffsetEdges(tri, {5, 0, 5});
    const Contour outline = patterns::PolygonOf(out);
    for (const auto& [x, y] : out) EXPECT_GT(x, -11) << "no spike past the apex";
    for (const auto& [x, y] : tri) EXPECT_TRUE(Inside(outline, x, y));
    EXPECT_GT(PolyArea(out), PolyArea(tri));
}

TEST(ProfileStrip, ArcStaysArcAndAllowancesFrame) {
    // A strip 300 long whose lower edge rises in an arc over its first 100 mm.
    const double b = -std::tan(kPi / 12); // 60° arc
    const std::vector<patterns::Vertex> bottom = {{0, -80, b}, {100, -80, 0}, {300, -80, 0}};
    const Piece net = patterns::ProfileStrip("Полоса", 1, bottom, 0, {6, 0, 6, 0}, true, {1});
    const Piece full = patterns::ProfileStrip("Полоса", 1, bottom, 0, {6, 0, 6, 0}, false, {1});
    // The arc's chord 100 at 60° is a radius-100 arc whose segment sits above the chord.
    const double segment = 100 * 100 / 2.0 * (kPi / 3 - std::sin(kPi / 3));
    EXPECT_NEAR(patterns::Area(net.outer), 300 * 80 - segment, 1e-6);
    for (const auto& [x, y] : patterns::Flatten(net.outer)) EXPECT_TRUE(Inside(full.outer, x, y, 0.002));
    // With allowances the blank is 306 × 86 and the flange along the arc is
    // the concentric arc 6 mm nearer the centre (50, −80 − 100·cos 30°).
    const auto box = patterns::Bounds(full);
    EXPECT_NEAR(box.w(), 306, 1e-9);
    EXPECT_NEAR(box.h(), 86, 1e-9);
    int arcs = 0;
    for (size_t i = 0; i < full.outer.v.size(); ++i) {
        if (full.outer.v[i].bulge == 0) continue;
        ++arcs;
        Contour one;
        one.v = {full.outer.v[i], full.outer.v[(i + 1) % full.outer.v.size()]};
        one.v[1].bulge = 0;
        for (const auto& [x, y] : patterns::Flatten(one, 0.01))
            EXPECT_NEAR(std::hypot(x - 50, y - (-80 - 100 * std::cos(kPi / 6))), 94, 1e-6);
    }
    EXPECT_EQ(arcs, 1);
    // The corner fold crosses the allowance; the lower fold follows the arc in chords.
    ASSERT_FALSE(full.folds.empty());
    EXPECT_NEAR(full.folds[0].y1, -86, 1e-9);
    EXPECT_NEAR(full.folds[0].y2, 0, 1e-9);
    double lower = 0;
    for (const auto& f : full.folds)
        if (f.y1 < -1 && f.y2 < -1) lower += std::hypot(f.x2 - f.x1, f.y2 - f.y1);
    EXPECT_NEAR(lower, 100 * kPi / 3 + 200, 0.05);
    EXPECT_EQ(net.folds.size(), 1u); // the corner only
}

TEST(Unfolder, KeepsEveryEdgeLengthOfTheChain) {
    // A fan of triangles about an apex over a helix-like curve.
    std::vector<patterns::P3> v = {{0, 0, 0}};
    for (int k = 0; k <= 20; ++k) v.push_back({100 * std::cos(k * 0.1), 100 * std::sin(k * 0.1), 200 + 3.0 * k});
    patterns::Unfolder u(v);
    u.First(0, 1, 2);
    for (size_t k = 2; k < 21; ++k) u.Next(0, k, k + 1, k - 1);
    double space = 0;
    for (size_t k = 1; k + 1 < v.size(); ++k) {
        const auto& a = u.At(k);
        const auto& b = u.At(k + 1);
        EXPECT_NEAR(std::hypot(a.first - b.first, a.second - b.second), patterns::Dist(v[k], v[k + 1]), 1e-9);
        EXPECT_NEAR(std::hypot(a.first - u.At(0).first, a.second - u.At(0).second), patterns::Dist(v[k], v[0]), 1e-9);
        space += patterns::TriangleArea(v[0], v[k], v[k + 1]);
    }
    std::vector<Point> fan = {u.At(0)};
    for (size_t k = 1; k < v.size(); ++k) fan.push_back(u.At(k));
    const double flat = std::fabs(PolyArea(fan));
    // Laid flat without overlap: the fan's area is the triangles' area.
    EXPECT_NEAR(flat, space, 1e-6);
}

TEST(MmText, WholeMillimetresPlainOtherwiseDecimalComma) {
    EXPECT_EQ(patterns::MmText(470), "470");
    EXPECT_EQ(patterns::MmText(1630), "1630");
    EXPECT_EQ(patterns::MmText(1256.6), "1256,6");
}

} // namespace

namespace {

TEST(ShapeChecks, SelfCrossingFindsABowTie) {
    EXPECT_TRUE(rectcheck::SelfCrossing(patterns::PolygonOf({{0, 0}, {10, 10}, {10, 0}, {0, 10}})));
    EXPECT_FALSE(rectcheck::SelfCrossing(patterns::PolygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}})));
    // A contour that runs back along itself touches itself.
    EXPECT_TRUE(rectcheck::SelfCrossing(patterns::PolygonOf({{0, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 5}, {0, 5}})));
}

} // namespace
