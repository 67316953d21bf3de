#pragma once
// Checks shared by the tests of the rectangular and combined developments:
// the shape rules every piece obeys, and the comparison of the pieces drawn
// with and without allowances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "patterns/build.h"
#include "patterns/pattern.h"

namespace rectcheck {

using patterns::Contour;
using patterns::PartPattern;
using patterns::PartSizes;
using patterns::Piece;

inline constexpr double kPi = std::numbers::pi;

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 Sub(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Norm(const V3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
inline double Len(const V3& a, const V3& b) { return Norm(Sub(a, b)); }
// Area of a triangle in space: half the cross product of two of its sides.
inline double Tri(const V3& a, const V3& b, const V3& c) { return Norm(Cross(Sub(b, a), Sub(c, a))) / 2; }
// Area of a planar quadrilateral a b c d in space, as two triangles.
inline double Quad(const V3& a, const V3& b, const V3& c, const V3& d) { return Tri(a, b, c) + Tri(a, c, d); }

// Sizes of a rectangular or combined part with the allowances the thickness
// rule gives it: 24/6 below 1 mm, 40/25 from 1 mm, the thickness by side A.
inline PartSizes Sizes(int node, double A, double B) {
    PartSizes s;
    s.node = node;
    s.d = A;
    s.d2 = B;
    const long a = std::lround(A);
    const double thickness = a <= 350 ? 0.55 : a <= 1199 ? 0.7 : a <= 1399 ? 1.0 : a <= 1799 ? 1.2 : 1.5;
    s.SeamA = thickness < 1 ? 24 : 40;
    s.SeamB = thickness < 1 ? 6 : 25;
    const double std = A <= 250 ? 140 : A < 500 ? 180 : 200;
    s.LenStd = std;
    s.LenNn = s.LenNv = std / 2;
    return s;
}

inline double DistToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether (x, y) lies inside the contour or within `tol` of its boundary
// (arcs are split into chords within 0.001 mm).
inline bool Inside(const Contour& c, double x, double y, double tol = 1e-6) {
    const auto poly = patterns::Flatten(c, 0.001);
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& [xi, yi] = poly[i];
        const auto& [xj, yj] = poly[j];
        if (DistToSegment(x, y, xi, yi, xj, yj) <= tol) return true;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Whether segments ab and cd cross or touch (within a hair).
inline bool SegmentsMeet(const patterns::Point& a, const patterns::Point& b, const patterns::Point& c,
                         const patterns::Point& d) {
    const auto orient = [](const patterns::Point& p, const patterns::Point& q, const patterns::Point& r) {
        return (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
    };
    const double d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    const double eps = 1e-7;
    return DistToSegment(a.first, a.second, c.first, c.second, d.first, d.second) < eps ||
           DistToSegment(b.first, b.second, c.first, c.second, d.first, d.second) < eps ||
           DistToSegment(c.first, c.second, a.first, a.second, b.first, b.second) < eps ||
           DistToSegment(d.first, d.second, a.first, a.second, b.first, b.second) < eps;
}

// Whether the contour's boundary crosses or touches itself anywhere but at
// the joints of neighbouring segments.
inline bool SelfCrossing(const Contour& c) {
    const auto p = patterns::Flatten(c, 0.05);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // the closing segment meets the first
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Every piece: a closed counter-clockwise outer contour of at least three
// vertices, no zero-length segment (the closing one included), holes
// clockwise and inside it, fold lines of some length inside it.
inline void CheckShapes(const PartPattern& p) {
    for (const Piece& piece : p.pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_GE(piece.count, 1);
        ASSERT_GE(piece.outer.v.size(), 3u);
        EXPECT_GT(patterns::Area(piece.outer), 0);
        const auto segmentsOk = [](const Contour& c) {
            for (size_t i = 0; i < c.v.size(); ++i) {
                const auto& a = c.v[i];
                const auto& b = c.v[(i + 1) % c.v.size()];
                if (std::hypot(a.x - b.x, a.y - b.y) < 1e-6) return false;
            }
            return true;
        };
        EXPECT_TRUE(segmentsOk(piece.outer));
        EXPECT_FALSE(SelfCrossing(piece.outer));
        for (const Contour& h : piece.holes) {
            EXPECT_TRUE(segmentsOk(h));
            EXPECT_LT(patterns::Area(h), 0);
            for (const auto& [x, y] : patterns::Flatten(h)) EXPECT_TRUE(Inside(piece.outer, x, y, 0.002));
        }
        for (const auto& f : piece.folds) {
            EXPECT_GT(std::hypot(f.x2 - f.x1, f.y2 - f.y1), 1e-6);
            EXPECT_TRUE(Inside(piece.outer, f.x1, f.y1, 0.002));
            EXPECT_TRUE(Inside(piece.outer, f.x2, f.y2, 0.002));
        }
    }
}

// The pattern drawn both ways: the same pieces in the same order, each
// outline with allowances containing its net outline and at least as large,
// with the same holes.
inline void CheckAllowances(const PartPattern& net, const PartPattern& full) {
    ASSERT_EQ(net.pieces.size(), full.pieces.size());
    for (size_t i = 0; i < net.pieces.size(); ++i) {
        const Piece& n = net.pieces[i];
        const Piece& f = full.pieces[i];
        SCOPED_TRACE(n.name);
        EXPECT_EQ(n.name, f.name);
        EXPECT_EQ(n.count, f.count);
        EXPECT_GE(patterns::Area(f.outer), patterns::Area(n.outer) - 1e-6);
        for (const auto& [x, y] : patterns::Flatten(n.outer)) EXPECT_TRUE(Inside(f.outer, x, y, 0.002)) << x << " " << y;
        ASSERT_EQ(n.holes.size(), f.holes.size());
        for (size_t h = 0; h < n.holes.size(); ++h)
            EXPECT_NEAR(patterns::Area(n.holes[h]), patterns::Area(f.holes[h]), 1e-6);
    }
    EXPECT_EQ(net.notFlat.size(), full.notFlat.size());
}

// Sum of the pieces' net areas times their counts.
inline double Surface(const PartPattern& p) {
    double a = 0;
    for (const Piece& piece : p.pieces) a += patterns::NetArea(piece) * piece.count;
    return a;
}

inline const Piece& Find(const PartPattern& p, const std::string& name) {
    for (const Piece& piece : p.pieces)
        if (piece.name == name) return piece;
    ADD_FAILURE() << "no piece " << name;
    static const Piece none;
    return none;
}

// Length of the straight or arc segment of contour c that starts at vertex i.
inline double EdgeLength(const Contour& c, size_t i) {
    Contour one;
    one.v = {c.v[i], c.v[(i + 1) % c.v.size()]};
    one.v[1].bulge = 0;
    // The two-vertex contour walks the segment there and straight back.
    const auto& a = c.v[i];
    const auto& b = c.v[(i + 1) % c.v.size()];
    return patterns::Perimeter(one) - std::hypot(b.x - a.x, b.y - a.y);
}

// Builds the part both ways and runs every shape and allowance check;
// returns the net pattern.
// The pattern of a part as the pattern builder gives it.
inline PartPattern Build(const PartSizes& s, bool net) { return patterns::BuildPattern(s, net); }

inline PartPattern BuildChecked(const PartSizes& s, PartPattern* withAllowances = nullptr) {
    const PartPattern net = Build(s, true);
    const PartPattern full = Build(s, false);
    CheckShapes(net);
    CheckShapes(full);
    CheckAllowances(net, full);
    if (withAllowances) *withAllowances = full;
    return net;
}

// Simpson's rule over [a, b] with n (even) spans.
template <class F>
double Integrate(F f, double a, double b, int n = 2000) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

} // namespace rectcheck
