#pragma once
// Building blocks of the flat developments: polygons with allowances on
// chosen edges, strips with a shaped lower edge, and the unfolding of a chain
// of triangles in space onto the plane.
#include <array>
#include <string>
#include <vector>

#include "patterns/pattern.h"

namespace patterns {

// A closed contour through the points, all segments straight.
Contour PolygonOf(const std::vector<Point>& pts);

// The outline of a polygon whose edge i (from pts[i] to pts[i+1], the last
// edge back to pts[0]) is moved outwards by allow[i]. Corners between moved
// edges are mitred, or bevelled where the mitre would reach farther than
// twice the larger allowance from the corner. Works for either orientation.
std::vector<Point> OffsetEdges(const std::vector<Point>& pts, const std::vector<double>& allow);

// A piece of straight edges: the net polygon, or with `net` false the polygon
// with its allowances and a fold line on every net edge that carries one.
Piece PolyPiece(const std::string& name, int count, const std::vector<Point>& pts,
                const std::vector<double>& allow, bool net);

// A rectangle w × h with its lower left net corner at the origin and the
// allowances on its left, right, bottom and top edges (ignored when `net`),
// each with its fold line. `corners` are the x of fold lines across the
// rectangle where its faces fold (the corners of a box), drawn across the
// allowances too.
struct Margins {
    double left = 0, right = 0, bottom = 0, top = 0;
};
Piece RectPiece(const std::string& name, int count, double w, double h, const Margins& m,
                bool net, const std::vector<double>& corners = {});

// A strip whose upper edge is straight at y = top and whose lower edge is the
// chain `bottom` from left to right (bulges describe arcs), running below
// the upper edge. With allowances, left and right are added at the ends,
// `top` above, and every segment of the lower edge is moved outwards by
// `bottom` (an arc to its concentric arc, so it stays an arc). Fold
// lines on the net edges that carry an allowance (a lower arc as chords), and
// across the strip at the chain vertices listed in `cornerVertices`.
Piece ProfileStrip(const std::string& name, int count, const std::vector<Vertex>& bottom, double top,
                   const Margins& m, bool net, const std::vector<size_t>& cornerVertices = {});

// ---- unfolding of triangles in space ------------------------------------------
struct P3 {
    double x = 0, y = 0, z = 0;
};
double Dist(const P3& a, const P3& b);
// Area of the triangle a b c in space.
double TriangleArea(const P3& a, const P3& b, const P3& c);

// Lays a chain of triangles flat, each sharing an edge with one laid before
// it. Vertex 0 goes to the origin, vertex 1 on the positive y axis, and the
// first triangle's third vertex to the right of them; every later triangle
// names two laid vertices and a new one, which goes to the other side of
// their edge from `away` (a laid vertex of the neighbouring triangle).
class Unfolder {
public:
    explicit Unfolder(std::vector<P3> vertices);
    void First(size_t a, size_t b, size_t c);
    void Next(size_t a, size_t b, size_t c, size_t away);
    const Point& At(size_t i) const { return flat_[i]; }

private:
    std::vector<P3> v_;
    std::vector<Point> flat_;
    std::vector<bool> laid_;
    void Place(size_t a, size_t b, size_t c, int side);
};

} // namespace patterns
