#include "patterns/geometry_extra.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace patterns {

Contour PolygonOf(const std::vector<Point>& pts) {
    Contour c;
    c.v.reserve(pts.size());
    for (const auto& [x, y] : pts) c.v.push_back({x, y, 0});
    return c;
}

std::vector<Point> OffsetEdges(const std::vector<Point>& pts, const std::vector<double>& allow) {
    const size_t n = pts.size();
    if (allow.size() != n) throw std::invalid_argument("OffsetEdges: one allowance per edge");
    // Outward is to the right of an edge of a counter-clockwise polygon.
    const double sign = Area(PolygonOf(pts)) >= 0 ? 1.0 : -1.0;
    struct Line {
        double px, py, dx, dy; // a point of the moved edge and its unit direction
        double nx, ny;         // outward unit normal
    };
    std::vector<Line> lines(n);
    for (size_t i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % n];
        const double len = std::hypot(q.first - p.first, q.second - p.second);
        Line l{};
        if (len > 0) {
            l.dx = (q.first - p.first) / len;
            l.dy = (q.second - p.second) / len;
        }
        l.nx = sign * l.dy;
        l.ny = -sign * l.dx;
        l.px = p.first + l.nx * allow[i];
        l.py = p.second + l.ny * allow[i];
        lines[i] = l;
    }
    std::vector<Point> out;
    for (size_t j = 0; j < n; ++j) {
        const size_t i = (j + n - 1) % n; // the edge that ends at vertex j
        const Point& v = pts[j];
        if (allow[i] == 0 && allow[j] == 0) {
            out.push_back(v);
            continue;
        }
        const Line& a = lines[i];
        const Line& b = lines[j];
        const Point endA{v.first + a.nx * allow[i], v.second + a.ny * allow[i]};
        const Point startB{v.first + b.nx * allow[j], v.second + b.ny * allow[j]};
        const double cross = a.dx * b.dy - a.dy * b.dx;
        bool mitred = false;
        if (std::fabs(cross) > 1e-9) {
            // a.p + t·a.d = b.p + u·b.d
            const double t = ((b.px - a.px) * b.dy - (b.py - a.py) * b.dx) / cross;
            const Point x{a.px + t * a.dx, a.py + t * a.dy};
            const double reach = std::hypot(x.first - v.first, x.second - v.second);
            if (reach <= 2 * std::max(allow[i], allow[j]) + 1e-9) {
                out.push_back(x);
                mitred = true;
            }
        }
        if (!mitred) {
            out.push_back(endA);
            if (std::hypot(endA.first - startB.first, endA.second - startB.second) > 1e-9) {
                // Between a moved and an unmoved edge the step passes through the corner.
                if (allow[i] == 0 || allow[j] == 0) out.push_back(v);
                out.push_back(startB);
            }
        }
    }
    // A bevel through the corner may repeat it; drop repeats.
    std::vector<Point> clean;
    for (const Point& p : out)
        if (clean.empty() || std::hypot(p.first - clean.back().first, p.second - clean.back().second) > 1e-9)
            clean.push_back(p);
    while (clean.size() > 1 && std::hypot(clean.front().first - clean.back().first,
                                          clean.front().second - clean.back().second) <= 1e-9)
        clean.pop_back();
    return clean;
}

Piece PolyPiece(const std::string& name, int count, const std::vector<Point>& pts,
                const std::vector<double>& allow, bool net) {
    Piece p;
    p.name = name;
    p.count = count;
    if (net) {
        p.outer = PolygonOf(pts);
        return p;
    }
    p.outer = PolygonOf(OffsetEdges(pts, allow));
    for (size_t i = 0; i < pts.size(); ++i) {
        if (allow[i] <= 0) continue;
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        p.folds.push_back({a.first, a.second, b.first, b.second});
    }
    return p;
}

Piece RectPiece(const std::string& name, int count, double w, double h, const Margins& m, bool net,
                const std::vector<double>& corners) {
    Piece p;
    p.name = name;
    p.count = count;
    const Margins z = net ? Margins{} : m;
    p.outer = Rect(-z.left, -z.bottom, w + z.left + z.right, h + z.bottom + z.top);
    for (double x : corners) p.folds.push_back({x, -z.bottom, x, h + z.top});
    if (z.left > 0) p.folds.push_back({0, -z.bottom, 0, h + z.top});
    if (z.right > 0) p.folds.push_back({w, -z.bottom, w, h + z.top});
    if (z.bottom > 0) p.folds.push_back({0, 0, w, 0});
    if (z.top > 0) p.folds.push_back({0, h, w, h});
    return p;
}

Piece ProfileStrip(const std::string& name, int count, const std::vector<Vertex>& bottom, double top,
                   const Margins& m, bool net, const std::vector<size_t>& cornerVertices) {
    if (bottom.size() < 2) throw std::invalid_argument("ProfileStrip: the lower edge needs two points");
    Piece p;
    p.name = name;
    p.count = count;
    const Margins z = net ? Margins{} : m;
    const Vertex& first = bottom.front();
    const Vertex& last = bottom.back();
    const double w = last.x - first.x;
    // The lower edge moved outwards (down, to the right of its left-to-right
    // run) by the bottom allowance: a straight segment along its normal, an
    // arc to the concentric arc, so the flange is SeamB wide everywhere;
    // where two moved segments part, a straight step joins them.
    struct Moved {
        Vertex a, b;
    };
    std::vector<Moved> moved;
    for (size_t i = 0; i + 1 < bottom.size(); ++i) {
        const Vertex& a = bottom[i];
        const Vertex& b = bottom[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy);
        if (c < 1e-12) continue;
        const double nx = dy / c, ny = -dx / c; // outward: right of the run
        Moved mv{{a.x + nx * z.bottom, a.y + ny * z.bottom, 0}, {b.x + nx * z.bottom, b.y + ny * z.bottom, 0}};
        if (a.bulge != 0 && z.bottom > 0) {
            const Arc arc = ArcOf(a, b);
            const double cx = arc.cx, cy = arc.cy, r = arc.r;
            // A clockwise arc (negative bulge) bows inwards, its centre lies
            // outside: moving outwards shrinks it.
            const double r2 = a.bulge < 0 ? r - z.bottom : r + z.bottom;
            if (r2 <= 0) throw std::invalid_argument("ProfileStrip: the allowance is wider than the arc's radius");
            const double k = r2 / r;
            mv.a = {cx + (a.x - cx) * k, cy + (a.y - cy) * k, 0};
            mv.b = {cx + (b.x - cx) * k, cy + (b.y - cy) * k, 0};
        }
        mv.a.bulge = a.bulge;
        moved.push_back(mv);
    }
    if (moved.empty()) throw std::invalid_argument("ProfileStrip: the lower edge has no length");
    p.outer.v.push_back({first.x - z.left, moved.front().a.y, 0});
    for (size_t i = 0; i < moved.size(); ++i) {
        const Vertex& a = moved[i].a;
        const Vertex& back = p.outer.v.back();
        if (std::hypot(back.x - a.x, back.y - a.y) < 1e-9) p.outer.v.back().bulge = a.bulge;
        else p.outer.v.push_back(a);
        const Vertex& b = moved[i].b;
        const bool joined = i + 1 < moved.size() && std::hypot(moved[i + 1].a.x - b.x, moved[i + 1].a.y - b.y) < 1e-9;
        if (!joined) p.outer.v.push_back({b.x, b.y, 0});
    }
    const Vertex end = p.outer.v.back();
    if (std::fabs(end.x - (last.x + z.right)) > 1e-9) p.outer.v.push_back({last.x + z.right, end.y, 0});
    p.outer.v.push_back({last.x + z.right, top + z.top, 0});
    p.outer.v.push_back({first.x - z.left, top + z.top, 0});
    for (size_t k : cornerVertices) {
        const Vertex& c = bottom.at(k);
        p.folds.push_back({c.x, c.y - z.bottom, c.x, top + z.top});
    }
    if (z.left > 0) p.folds.push_back({first.x, first.y, first.x, top});
    if (z.right > 0) p.folds.push_back({last.x, last.y, last.x, top});
    if (z.top > 0) p.folds.push_back({first.x, top, first.x + w, top});
    if (z.bottom > 0) {
        // The lower edge as chords (its arcs split within 0.05 mm).
        Contour chain;
        chain.v = bottom;
        chain.v.back().bulge = 0;
        // Flatten closes the contour; the chain ends at its last vertex.
        AddFolds(p, Flatten(chain, 0.05));
    }
    return p;
}

double Dist(const P3& a, const P3& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

double TriangleArea(const P3& a, const P3& b, const P3& c) {
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
}

Unfolder::Unfolder(std::vector<P3> vertices)
    : v_(std::move(vertices)), flat_(v_.size()), laid_(v_.size(), false) {}

void Unfolder::First(size_t a, size_t b, size_t c) {
    flat_[a] = {0, 0};
    flat_[b] = {0, Dist(v_[a], v_[b])};
    laid_[a] = laid_[b] = true;
    Place(a, b, c, -1); // to the right of a→b
}

void Unfolder::Next(size_t a, size_t b, size_t c, size_t away) {
    if (!laid_[a] || !laid_[b] || !laid_[away])
        throw std::logic_error("Unfolder: a triangle must join laid vertices");
    const Point& pa = flat_[a];
    const Point& pb = flat_[b];
    const Point& q = flat_[away];
    const double s = (pb.first - pa.first) * (q.second - pa.second) - (pb.second - pa.second) * (q.first - pa.first);
    Place(a, b, c, s > 0 ? -1 : 1);
}

void Unfolder::Place(size_t a, size_t b, size_t c, int side) {
    const Point& pa = flat_[a];
    const Point& pb = flat_[b];
    const double ab = std::hypot(pb.first - pa.first, pb.second - pa.second);
    const double ra = Dist(v_[a], v_[c]), rb = Dist(v_[b], v_[c]);
    // Foot of c on ab at distance t from a, and its height h off the edge.
    const double t = (ra * ra - rb * rb + ab * ab) / (2 * ab);
    const double h = std::sqrt(std::max(0.0, ra * ra - t * t));
    const double ux = (pb.first - pa.first) / ab, uy = (pb.second - pa.second) / ab;
    // side +1: to the left of a→b (normal (-uy, ux)), -1: to the right.
    flat_[c] = {pa.first + ux * t - side * uy * h, pa.second + uy * t + side * ux * h};
    laid_[c] = true;
}

} // namespace patterns
