#include "patterns/round_pieces.h"

#include <algorithm>
#include <cmath>

namespace patterns::round {

namespace {

// The edge y = f(x) from x = a to x = b (either direction), as points, f
// continuing periodically past the girth.
std::vector<Point> Edge(const std::function<double(double)>& f, double girth, double a, double b,
                        double shift, bool flat) {
    const auto at = [&](double x) {
        const double xm = x > girth ? x - girth : x;
        return f(xm) + shift;
    };
    if (flat) return {{a, at(a)}, {b, at(b)}};
    // Sample the net part and the seam strip separately: the edge is smooth
    // within [0, G] but may turn at the seam.
    std::vector<Point> pts;
    const auto run = [&](double from, double to) {
        const auto seg = SampleCurve([&](double x) { return Point{x, at(x)}; }, from, to);
        pts.insert(pts.end(), pts.empty() ? seg.begin() : seg.begin() + 1, seg.end());
    };
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (hi > girth + 1e-9 && lo < girth - 1e-9) {
        run(lo, girth);
        run(girth, hi);
    } else {
        run(lo, hi);
    }
    if (a > b) std::reverse(pts.begin(), pts.end());
    return pts;
}

} // namespace

Piece Cylinder(const std::string& name, int count, const CylinderCut& c) {
    Piece p;
    p.name = name;
    p.count = count;
    const double w = c.girth + c.seam;
    const auto bottom = Edge(c.bottom, c.girth, 0, w, -c.below, c.flatBottom);
    const auto top = Edge(c.top, c.girth, w, 0, c.above, c.flatTop);
    for (const Point& q : bottom) p.outer.v.push_back({q.first, q.second, 0});
    for (const Point& q : top) p.outer.v.push_back({q.first, q.second, 0});
    if (c.seam > 0) {
        p.folds.push_back({c.girth, c.bottom(c.girth) - c.below, c.girth, c.top(c.girth) + c.above});
    }
    if (c.below > 0) AddFolds(p, Edge(c.bottom, c.girth, 0, w, 0, c.flatBottom));
    if (c.above > 0) AddFolds(p, Edge(c.top, c.girth, 0, w, 0, c.flatTop));
    return p;
}

Contour ClosedCurve(const std::function<Point(double)>& f, double t0, double t1) {
    Contour c;
    auto pts = SampleCurve(f, t0, t1);
    pts.pop_back(); // the end repeats the start
    for (const Point& q : pts) c.v.push_back({q.first, q.second, 0});
    return c;
}

Piece Sector(const std::string& name, int count, double r0, double r1, double a0, double a1,
             double seam) {
    Piece p;
    p.name = name;
    p.count = count;
    // Arcs are split into spans of at most 90 degrees, each one bulge.
    const int spans = std::max(1, static_cast<int>(std::ceil((a1 - a0) / (kPi / 2) - 1e-9)));
    const double step = (a1 - a0) / spans, bulge = std::tan(step / 4);
    const auto at = [](double r, double a) { return Vertex{r * std::cos(a), r * std::sin(a), 0}; };
    for (int i = 0; i < spans; ++i) {
        Vertex v = at(r1, a0 + step * i);
        v.bulge = bulge;
        p.outer.v.push_back(v);
    }
    p.outer.v.push_back(at(r1, a1));
    if (r0 > 0) {
        for (int i = spans; i > 0; --i) {
            Vertex v = at(r0, a0 + step * i);
            v.bulge = -bulge;
            p.outer.v.push_back(v);
        }
        p.outer.v.push_back(at(r0, a0));
    } else {
        p.outer.v.push_back({0, 0, 0});
    }
    if (seam > 0) {
        // A strip of width `seam` outside the radial edge at a0.
        const double nx = std::sin(a0), ny = -std::cos(a0);
        const Vertex in = r0 > 0 ? at(r0, a0) : Vertex{0, 0, 0};
        const Vertex out = at(r1, a0);
        p.outer.v.push_back({in.x + nx * seam, in.y + ny * seam, 0});
        p.outer.v.push_back({out.x + nx * seam, out.y + ny * seam, 0});
        p.folds.push_back({in.x, in.y, out.x, out.y});
    }
    return p;
}

} // namespace patterns::round
