/*
 * Turns contours into polygons and reports, as test failures, any piece that could not be cut as
 * drawn. ExpectWellFormed walks the pieces, checks the outer contour, then passes each hole to
 * ExpectContains. That one accepts a point by the inside test first and falls back on the distance
 * to the edge, because the inside test may go either way for points on the boundary.
 */
#pragma once
// Checks every development must pass, whatever the part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patterns/pattern.h"

namespace pattern_checks {

// Counts the edges crossed by a ray to the right; an odd count is inside. For a square from 0 to
// 10, (5, 5) crosses one edge and (-5, 5) two. Comparing yi > y with yj > y counts a shared vertex
// once and skips level edges, which would divide by zero.
inline bool InsidePolygon(const std::vector<patterns::Point>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& [xi, yi] = poly[i];
        const auto& [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

inline double DistanceToPolygon(const std::vector<patterns::Point>& poly, double x, double y) {
    double best = 1e300;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& [ax, ay] = poly[j];
        const auto& [bx, by] = poly[i];
        const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
        // Clamping keeps the nearest point on the edge itself; a zero-length edge is measured from
        // its one point.
        const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(ax + t * dx - x, ay + t * dy - y));
    }
    return best;
}

// Every point of `inner` lies inside `outer` or on its edge.
inline void ExpectContains(const patterns::Contour& outer, const patterns::Contour& inner,
                           const std::string& what) {
    // Flattened ten times finer than the 0.01 slack below, so the chords of an arc do not put a
    // touching point outside.
    const auto o = patterns::Flatten(outer, 0.001);
    int outside = 0;
    for (const auto& [x, y] : patterns::Flatten(inner, 0.05))
        if (!InsidePolygon(o, x, y) && DistanceToPolygon(o, x, y) > 0.01) ++outside;
    EXPECT_EQ(outside, 0) << what << ": net outline leaves the outline with allowances";
}

// Closed contours without zero-length segments, outer contours counter-
// clockwise with their holes clockwise and inside them, counts above zero.
inline void ExpectWellFormed(const patterns::PartPattern& p) {
    for (const patterns::Piece& piece : p.pieces) {
        EXPECT_GT(piece.count, 0) << piece.name;
        EXPECT_FALSE(piece.name.empty());
        // A failed ASSERT leaves this lambda alone, so the piece's other contours are still
        // checked.
        const auto check = [&](const patterns::Contour& c, bool ccw) {
            // Two vertices suffice because two half arcs make a circle.
            ASSERT_GE(c.v.size(), 2u) << piece.name;
            if (c.v.size() == 2) {
                EXPECT_NE(c.v[0].bulge, 0) << piece.name << ": two straight segments enclose nothing";
            }
            for (size_t i = 0; i < c.v.size(); ++i) {
                const auto& a = c.v[i];
                const auto& b = c.v[(i + 1) % c.v.size()];
                EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 1e-6) << piece.name << ": zero-length segment";
            }
            EXPECT_EQ(patterns::Area(c) > 0, ccw) << piece.name << ": orientation";
        };
        check(piece.outer, true);
        for (const patterns::Contour& h : piece.holes) {
            check(h, false);
            ExpectContains(piece.outer, h, piece.name + " hole");
        }
        EXPECT_GT(patterns::NetArea(piece), 0) << piece.name;
    }
}

} // namespace pattern_checks
