/*
 * Measures, moves and samples the contours that patterns are made of. A contour is a closed ring
 * of vertices, each with the bulge of the segment leaving it, and the last one joins the first.
 * ArcOf turns such a segment into a centre, radius and sweep, and Area, Perimeter and Flatten
 * build on it, as Bounds does through Flatten. Translate, Rotate, Orient and Clean change their
 * argument in place. SampleCurve stands apart and turns a function of one parameter into points.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "patterns/pattern.h"

namespace patterns {

namespace {

// Also guards ArcOf: a segment whose ends coincide has no chord to build an arc on.
bool Same(const Vertex& a, const Vertex& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

} // namespace

// Needs distinct ends and a non-zero bulge, or it divides by zero. The bulge is the tangent of a
// quarter of the sweep, positive for counter-clockwise. From (0,0) to (2,0) with bulge 1 the sweep
// is pi, the radius 1 and the centre (1,0), so the arc runs below the chord, to the right of its
// direction.
Arc ArcOf(const Vertex& a, const Vertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    const double theta = 4 * std::atan(a.bulge);
    const double r = c / (2 * std::sin(std::fabs(theta) / 2));
    // Centre: from the chord's midpoint along its left normal.
    const double off = (c / 2) * (1 - a.bulge * a.bulge) / (2 * a.bulge);
    const double nx = -dy / c, ny = dx / c;
    Arc arc;
    arc.cx = (a.x + b.x) / 2 + nx * off;
    arc.cy = (a.y + b.y) / 2 + ny * off;
    arc.r = r;
    arc.a0 = std::atan2(a.y - arc.cy, a.x - arc.cx);
    arc.sweep = theta;
    return arc;
}

// A step s leaves a gap of r(1 - cos(s/2)) between chord and arc, solved here for tol. With r =
// 100 and tol = 0.5 the step is about 0.2, so a quarter turn takes 8 steps. A radius within tol
// gets quarter-turn steps.
int ArcSteps(double r, double sweep, double tol, int minSteps) {
    // The largest step whose chord stays within tol of the arc.
    const double step = r > tol ? 2 * std::acos(1 - tol / r) : kPi / 2;
    return std::max(minSteps, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
}

// Two counter-clockwise half circles, since an arc from a vertex back to itself would have no
// chord.
Contour Circle(double cx, double cy, double r) {
    Contour c;
    c.v = {{cx + r, cy, 1}, {cx - r, cy, 1}};
    return c;
}

// Joins the points as an open chain; repeated neighbours are skipped so that no fold has zero
// length.
void AddFolds(Piece& p, const std::vector<std::pair<double, double>>& pts) {
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i] != pts[i - 1])
            p.folds.push_back({pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second});
}

std::string MmText(double v) {
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", v);
        for (char* c = buf; *c; ++c)
            if (*c == '.') *c = ',';
    }
    return buf;
}

// Counter-clockwise from the lower left corner for positive w and h.
Contour Rect(double x0, double y0, double w, double h) {
    Contour c;
    c.v = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
    return c;
}

// Signed: positive for a counter-clockwise contour. The sum holds twice the area until the return,
// so the piece between chord and arc is added doubled too. For a circle of radius 1 the chords
// give 0 and each half adds pi, and 2 pi halved is pi.
double Area(const Contour& c) {
    const size_t n = c.v.size();
    double a = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = c.v[i];
        const Vertex& q = c.v[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
        if (p.bulge != 0 && !Same(p, q)) {
            const Arc arc = ArcOf(p, q);
            const double t = std::fabs(arc.sweep);
            a += 2 * std::copysign(arc.r * arc.r / 2 * (t - std::sin(t)), arc.sweep);
        }
    }
    return a / 2;
}

double Perimeter(const Contour& c) {
    const size_t n = c.v.size();
    double len = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = c.v[i];
        const Vertex& q = c.v[(i + 1) % n];
        if (p.bulge != 0 && !Same(p, q)) {
            const Arc arc = ArcOf(p, q);
            len += arc.r * std::fabs(arc.sweep);
        } else {
            len += std::hypot(q.x - p.x, q.y - p.y);
        }
    }
    return len;
}

// Absolute values make the winding of the contours irrelevant; holes are expected to lie inside
// the outer contour without overlapping.
double NetArea(const Piece& p) {
    double a = std::fabs(Area(p.outer));
    for (const Contour& h : p.holes) a -= std::fabs(Area(h));
    return a;
}

// Each segment adds its start and inner points but not its end, which the next one adds. The first
// point is therefore not repeated, and ProfileStrip relies on this to flatten an open chain.
std::vector<std::pair<double, double>> Flatten(const Contour& c, double tol) {
    std::vector<std::pair<double, double>> out;
    const size_t n = c.v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = c.v[i];
        const Vertex& q = c.v[(i + 1) % n];
        out.emplace_back(p.x, p.y);
        if (p.bulge == 0 || Same(p, q)) continue;
        const Arc arc = ArcOf(p, q);
        const int k = ArcSteps(arc.r, arc.sweep, tol);
        for (int j = 1; j < k; ++j) {
            const double a = arc.a0 + arc.sweep * j / k;
            out.emplace_back(arc.cx + arc.r * std::cos(a), arc.cy + arc.r * std::sin(a));
        }
    }
    return out;
}

// Flattening first lets arcs that bow out past their vertices count, to within 0.01. An empty
// contour returns an inverted box, with x0 above x1.
Box Bounds(const Contour& c) {
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const auto& [x, y] : Flatten(c, 0.01)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

Box Bounds(const Piece& p) { return Bounds(p.outer); }

// Bulges stay as they are here and in Rotate, because they depend only on an arc's shape.
void Translate(Piece& p, double dx, double dy) {
    const auto move = [&](Contour& c) {
        for (Vertex& v : c.v) {
            v.x += dx;
            v.y += dy;
        }
    };
    move(p.outer);
    for (Contour& h : p.holes) move(h);
    for (Segment& s : p.folds) {
        s.x1 += dx; s.x2 += dx;
        s.y1 += dy; s.y2 += dy;
    }
}

// Turns about the origin, not the piece's centre, counter-clockwise for positive degrees, so the
// piece usually changes place too.
void Rotate(Piece& p, double deg) {
    const double a = deg * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
    const auto turn = [&](double& x, double& y) {
        const double nx = x * cs - y * sn, ny = x * sn + y * cs;
        x = nx;
        y = ny;
    };
    for (Vertex& v : p.outer.v) turn(v.x, v.y);
    for (Contour& h : p.holes)
        for (Vertex& v : h.v) turn(v.x, v.y);
    for (Segment& s : p.folds) {
        turn(s.x1, s.y1);
        turn(s.x2, s.y2);
    }
}

// Reversing makes each segment start at its other end, so the bulge comes from the neighbouring
// vertex with its sign flipped. With n = 4 and k = 3 the index is 3, the old closing segment; the
// 2n keeps the unsigned subtraction from going below zero.
void Orient(Contour& c, bool ccw) {
    if ((Area(c) > 0) == ccw || c.v.size() < 2) return;
    const size_t n = c.v.size();
    std::vector<Vertex> r(n);
    for (size_t k = 0; k < n; ++k) {
        r[k] = c.v[n - 1 - k];
        r[k].bulge = -c.v[(2 * n - 2 - k) % n].bulge;
    }
    c.v = std::move(r);
}

// Of two coinciding neighbours the earlier goes, because the later one holds the bulge of the
// segment that remains. The scan restarts after each removal and also compares the last vertex
// with the first.
void Clean(Contour& c) {
    bool removed = true;
    while (removed && c.v.size() > 1) {
        removed = false;
        for (size_t i = 0; i < c.v.size(); ++i) {
            const size_t j = (i + 1) % c.v.size();
            if (Same(c.v[i], c.v[j])) {
                c.v.erase(c.v.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
}

namespace {

// Measures to the endless line through a and b; when those coincide it takes the distance to a
// instead of dividing by zero.
double DistanceToChord(const Point& p, const Point& a, const Point& b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::hypot(dx, dy);
    if (len < 1e-12) return std::hypot(p.first - a.first, p.second - a.second);
    return std::fabs((p.first - a.first) * dy - (p.second - a.second) * dx) / len;
}

void Subdivide(const std::function<Point(double)>& f, double t0, const Point& p0, double t1,
               const Point& p1, double tol, int depth, std::vector<Point>& out) {
    // Three inner samples guard against an S-bend whose midpoint lies on the chord.
    const double tm = (t0 + t1) / 2;
    const Point pm = f(tm), pa = f((t0 + tm) / 2), pb = f((tm + t1) / 2);
    const double err = std::max({DistanceToChord(pm, p0, p1), DistanceToChord(pa, p0, p1),
                                 DistanceToChord(pb, p0, p1)});
    // At depth 0 the span is accepted even above tol, which bounds the recursion on curves that
    // never flatten.
    if (depth > 0 && err > tol) {
        // p0 may refer to an element of `out`, so it must not be read after this call, whose
        // push_back can move the storage. Going left half first keeps the points in order.
        Subdivide(f, t0, p0, tm, pm, tol, depth - 1, out);
        Subdivide(f, tm, pm, t1, p1, tol, depth - 1, out);
    } else {
        out.push_back(p1);
    }
}

} // namespace

// Returns at least nine points, both ends included. Subdivide adds only the end of a span, so the
// start is put in first.
std::vector<Point> SampleCurve(const std::function<Point(double)>& f, double t0, double t1,
                               double tol) {
    std::vector<Point> out{f(t0)};
    // At least eight spans, so that a curve is never taken for its chord.
    const int spans = 8;
    for (int i = 0; i < spans; ++i) {
        const double a = t0 + (t1 - t0) * i / spans, b = t0 + (t1 - t0) * (i + 1) / spans;
        Subdivide(f, a, out.back(), b, f(b), tol, 18, out);
    }
    return out;
}

} // namespace patterns
