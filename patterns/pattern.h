#pragma once
// The cutting patterns of a computed part: every piece cut from flat sheet,
// at 1:1 in millimetres, with its count per unit, outer contour, holes and
// fold lines. Plain C++: the exporters and the nesting read this model.
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace patterns {

// A point of a closed contour. `bulge` describes the segment from this point
// to the next one as in DXF: 0 for a straight segment, tan(θ/4) for an arc of
// included angle θ, positive counter-clockwise.
struct Vertex {
    double x = 0, y = 0;
    double bulge = 0;
};

// A closed contour: the last vertex joins the first.
struct Contour {
    std::vector<Vertex> v;
};

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Piece {
    std::string name;            // "Колено 1", "Развертка конуса", ...
    int count = 1;               // pieces of this shape per unit of the part
    Contour outer;               // counter-clockwise
    std::vector<Contour> holes;  // clockwise
    std::vector<Segment> folds;  // fold lines (BEND layer)
};

// A part of the item that is not cut from flat sheet (strip wound into a
// spiral duct, fabric, bought-in pieces): named, with its sizes in words.
struct NonFlat {
    std::string name;
    std::string sizes;
    int count = 1;
};

struct PartPattern {
    std::string item;       // the item's description (ItemSpec)
    std::string thickness;  // as typed, decimal comma ("0,55")
    std::string material;   // the sheet material line
    bool net = false;       // drawn without allowances
    std::vector<Piece> pieces;
    std::vector<NonFlat> notFlat;
};

// The sizes a part was computed from, with the results of its run that the
// developments need. Lengths in mm. A slot the part did not show reads 0.
struct PartSizes {
    int node = -1;
    double d = 0;       // main size: diameter or side A
    double d2 = 0;      // second size: diameter or side B
    double L = 0, Nn = 0, Nv = 0, s5 = 0, SmY = 0;  // panel slots 3, 4, 5, 6, 7 as numbers
    bool hasL = false, hasNn = false, hasNv = false, has5 = false, hasSmY = false;
    double angle = 0;   // degrees
    int SeamA = 0, SeamB = 0, SeamCount = 0;
    double BlankWidth = 0, LenNn = 0, LenNv = 0, LenStd = 0, SheetLen = 0;
    std::string thicknessText, itemSpec, materialSpec;
};

// ---- geometry helpers shared by the developments ------------------------------

inline constexpr double kPi = std::numbers::pi;

// The arc of the segment from a to b with a.bulge ≠ 0: centre, radius, the
// angle of a seen from the centre, and the signed sweep (positive
// counter-clockwise).
struct Arc {
    double cx, cy, r, a0, sweep;
};
Arc ArcOf(const Vertex& a, const Vertex& b);
// Chords to split an arc of radius r and sweep (radians) into so that none
// is farther than `tol` from the arc; at least `minSteps`.
int ArcSteps(double r, double sweep, double tol, int minSteps = 1);
// A full circle of radius r about (cx, cy), as two half arcs.
Contour Circle(double cx, double cy, double r);
// Fold lines along the polyline through `pts` (repeated points skipped).
void AddFolds(Piece& p, const std::vector<std::pair<double, double>>& pts);
// A length in mm as piece names and notes show it: whole millimetres
// without decimals, else one decimal after a comma ("12,5").
std::string MmText(double v);

// A rectangle [x0, x0+w] × [y0, y0+h], counter-clockwise.
Contour Rect(double x0, double y0, double w, double h);
// Signed area (positive counter-clockwise), arcs included.
double Area(const Contour& c);
// Length of the contour, arcs included.
double Perimeter(const Contour& c);
// Net area of a piece: outer less its holes.
double NetArea(const Piece& p);
// Axis-aligned bounds of a contour, arcs included.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};
Box Bounds(const Contour& c);
Box Bounds(const Piece& p);
// Moves a piece (contours and folds) by (dx, dy).
void Translate(Piece& p, double dx, double dy);
// Rotates a piece by `deg` degrees about the origin.
void Rotate(Piece& p, double deg);
// The contour as a polyline with arcs split so that no point is farther than
// `tol` mm from the true arc (for exporters and collision tests that need
// straight segments only).
std::vector<std::pair<double, double>> Flatten(const Contour& c, double tol = 0.05);
// Makes the contour counter-clockwise (ccw = true) or clockwise.
void Orient(Contour& c, bool ccw);
// Removes zero-length segments and repeated closing points.
void Clean(Contour& c);

// Points of the smooth curve f(t), t from t0 to t1, both ends included, so
// close together that no point of the curve is farther than `tol` mm from the
// polyline through them. Developments use it for every curve that is not an arc.
using Point = std::pair<double, double>;
std::vector<Point> SampleCurve(const std::function<Point(double)>& f, double t0, double t1,
                               double tol = 0.02);

} // namespace patterns
