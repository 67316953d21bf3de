// The measures of contours with arcs, and the accuracy of the polylines that
// stand in for curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "patterns/pattern.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Contours, CircleOfTwoHalfArcs) {
    patterns::Contour c;
    c.v = {{50, 0, 1}, {-50, 0, 1}};
    EXPECT_NEAR(patterns::Area(c), kPi * 2500, 1e-6);
    EXPECT_NEAR(patterns::Perimeter(c), kPi * 100, 1e-9);
    patterns::Orient(c, false);
    EXPECT_NEAR(patterns::Area(c), -kPi * 2500, 1e-6);
    EXPECT_EQ(c.v[0].bulge, -1);
    const patterns::Box b = patterns::Bounds(c);
    EXPECT_NEAR(b.w(), 100, 0.02);
    EXPECT_NEAR(b.h(), 100, 0.02);
}

TEST(Contours, ReversedContourKeepsItsArcs) {
    // A rectangle with a quarter-circle bulging out of its top edge.
    patterns::Contour c;
    const double b = std::tan(kPi / 2 / 4); // a 90-degree arc
    c.v = {{0, 0, 0}, {100, 0, 0}, {100, 50, b}, {0, 50, 0}};
    const double area = patterns::Area(c), perimeter = patterns::Perimeter(c);
    patterns::Orient(c, false);
    EXPECT_NEAR(patterns::Area(c), -area, 1e-9);
    EXPECT_NEAR(patterns::Perimeter(c), perimeter, 1e-9);
    // The arc over a 100 mm chord with 90 degrees: radius 100/√2; the segment
    // outside the chord is r²/2·(θ − sin θ).
    const double r = 100 / std::sqrt(2.0);
    EXPECT_NEAR(area, 5000 + r * r / 2 * (kPi / 2 - 1), 1e-6);
}

TEST(Contours, CleanDropsRepeatedPoints) {
    patterns::Contour c;
    c.v = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    patterns::Clean(c);
    EXPECT_EQ(c.v.size(), 4u);
}

// No point of the curve is farther than the tolerance from the polyline.
TEST(Curves, SampledCurveStaysWithinTolerance) {
    const auto f = [](double t) { return patterns::Point{t, 60 * std::sin(t / 40) + 25 * std::cos(t / 7)}; };
    for (double tol : {0.05, 0.02}) {
        const auto pts = patterns::SampleCurve(f, 0, 600, tol);
        size_t seg = 0;
        double worst = 0;
        for (double t = 0; t <= 600; t += 0.01) {
            const auto [x, y] = f(t);
            while (seg + 2 < pts.size() && pts[seg + 1].first < x) ++seg;
            const auto& a = pts[seg];
            const auto& b = pts[seg + 1];
            const double dx = b.first - a.first, dy = b.second - a.second;
            const double u = std::clamp(((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            worst = std::max(worst, std::hypot(a.first + u * dx - x, a.second + u * dy - y));
        }
        EXPECT_LE(worst, tol) << "tolerance " << tol;
    }
}

TEST(Curves, FlattenedArcStaysWithinTolerance) {
    patterns::Contour c;
    c.v = {{1000, 0, 1}, {-1000, 0, 1}};
    const auto pts = patterns::Flatten(c, 0.05);
    double worst = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
        worst = std::max(worst, 1000 - std::hypot(mx, my)); // sagitta at the chord's middle
    }
    EXPECT_LE(worst, 0.05);
    EXPECT_GT(worst, 0.01); // and not needlessly fine
}

} // namespace
