#pragma once
// Building blocks of the round developments: a length of cylinder cut by two
// curves, and sectors of a cone.
#include <functional>

#include "patterns/pattern.h"

namespace patterns::round {

// A length of cylinder of girth G developed by parallel lines: x runs along
// the girth from the longitudinal seam (0 to G), y along the generators. The
// bottom and top edges are y = bottom(x) and y = top(x), given for x in
// [0, G]. Allowances: `seam` beyond x = G (the edges continue round the
// girth), `below` under the bottom edge and `above` over the top edge, each
// with its fold line on the net edge.
struct CylinderCut {
    double girth = 0;
    std::function<double(double)> bottom = [](double) { return 0.0; };
    std::function<double(double)> top = [](double) { return 0.0; };
    bool flatBottom = true, flatTop = true; // straight edges need no sampling
    double seam = 0, below = 0, above = 0;
};
Piece Cylinder(const std::string& name, int count, const CylinderCut& c);

// A closed curve sampled from f(t), t in [t0, t1], as a contour.
Contour ClosedCurve(const std::function<Point(double)>& f, double t0, double t1);

// The annular sector between radii r0 < r1 about the origin, from angle a0 to
// a1 (radians, a1 > a0); r0 = 0 gives a circular sector. `seam` widens the
// sector by a strip of that width along its edge at a0.
Piece Sector(const std::string& name, int count, double r0, double r1, double a0, double a1,
             double seam = 0);

} // namespace patterns::round
