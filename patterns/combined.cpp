// The developments of the combined round-and-rectangular parts: round
// collars as rectangles of girth π·d, rectangular branches cut to a round
// duct (their lower edge an arc of the duct's radius), the opening such a
// branch leaves in the developed duct, and the round-to-rectangular
// transition laid out by triangulation.
#include <cmath>
#include <numbers>

#include "patterns/build.h"
#include "patterns/geometry_extra.h"
#include "patterns/rect_common.h"

namespace patterns {

namespace {

using rectsizes::CheckSides;
using rectsizes::Require;
using rectsizes::SideB;
using rectsizes::Slot;

// ---- 29: adapter ------------------------------------------------------------------
// A box A × B of length L, an end plate with the round opening, a spigot d × Ld.
void Adapter(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double L = Slot(s.hasL, s.L, 100), Ld = Slot(s.hasNn, s.Nn, 70), d = Slot(s.hasNv, s.Nv, 80);
    Require(L > 0 && d > 0 && Ld >= 0, "размеры адаптера должны быть больше нуля");
    Require(d < A && d < B, "патрубок не помещается на торцевой панели");
    const double sA = s.SeamA, sB = s.SeamB;
    // The wall wrap: the seam at one end, a flange of two thirds of SeamA to
    // the end plate.
    out.pieces.push_back(RectPiece("Обечайка", 1, 2 * (A + B), L, {sB, 0, 0, sA * 2 / 3}, net,
                                   {A, A + B, 2 * A + B}));
    // The end plate: a sixth of SeamA folded on each edge.
    const double e = sA / 6;
    Piece plate = RectPiece("Торцевая панель", 1, A, B, {e, e, e, e}, net);
    plate.holes.push_back(Circle(A / 2, B / 2, d / 2));
    out.pieces.push_back(plate);
    if (Ld > 0) out.pieces.push_back(RectPiece("Патрубок", 1, kPi * d, Ld, {sB, 0, sB, 0}, net));
}

// ---- 30: round tap for a rectangular duct ------------------------------------------
void TapRoundRect(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, H = Slot(s.hasL, s.L, 100);
    Require(d > 0 && H > 0, "размеры врезки должны быть больше нуля");
    const double sB = s.SeamB;
    out.pieces.push_back(RectPiece("Патрубок", 1, kPi * d, H, {sB, 0, sB, 0}, net));
}

// ---- 31, 33: rectangular branch cut to a round duct -----------------------------------
// The strip round the branch's perimeter, starting with a face of width
// `across` (across the duct, its lower edge an arc of the duct's radius),
// then a face `along` (straight lower edge), and again. The branch is H high
// at its middle. Returns the saddle height.
double SaddleStrip(const std::string& name, double across, double along, double d, double H,
                   double sB, bool net, PartPattern& out) {
    const double R = d / 2;
    const double phi = 2 * std::asin(across / d); // the arc's angle at the duct's axis
    const double sag = R * (1 - std::cos(phi / 2));
    const double y = -(H + sag);
    const double b = -std::tan(phi / 4); // the arc rises towards the strip's middle
    std::vector<Vertex> bottom = {
        {0, y, b},
        {across, y, 0},
        {across + along, y, b},
        {2 * across + along, y, 0},
        {2 * (across + along), y, 0},
    };
    out.pieces.push_back(ProfileStrip(name, 1, bottom, 0, {sB, 0, sB, 0}, net, {1, 2, 3}));
    return sag;
}

void TapRectRound(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double d = Slot(s.hasNn, s.Nn, std::nearbyint(A)), H = Slot(s.hasL, s.L, 50);
    Require(d > 0 && H > 0, "размеры врезки должны быть больше нуля");
    Require(A <= d, "врезка шире воздуховода");
    SaddleStrip("Обечайка врезки", A, B, d, H, s.SeamB, net, out);
}

// ---- 33: tee, round run with a rectangular branch -------------------------------------
void TeeRectRound(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double d = Slot(s.hasNn, s.Nn, std::nearbyint(A)), H = Slot(s.hasL, s.L, 50);
    const double L = Slot(s.has5, s.s5, std::nearbyint(A + 100));
    Require(d > 0 && H > 0 && L > 0, "размеры тройника должны быть больше нуля");
    Require(B <= d, "ответвление шире воздуховода");
    Require(A < L, "ответвление длиннее воздуховода");
    const double sB = s.SeamB;
    // B lies across the run, A along it.
    SaddleStrip("Ответвление", B, A, d, H, sB, net, out);
    // The run with its seam opposite the branch; the opening is the part of
    // the girth the branch covers, R·φ wide, and A long.
    const double girth = kPi * d, w = d / 2 * 2 * std::asin(B / d);
    Piece run = RectPiece("Корпус", 1, girth, L, {sB, 0, 0, 0}, net);
    run.holes.push_back(Rect((girth - w) / 2, (L - A) / 2, w, A));
    out.pieces.push_back(run);
}

// ---- 34: tee, rectangular run with a round branch ---------------------------------------
void TeeRoundRect(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double d = Slot(s.hasNn, s.Nn, 80), H = Slot(s.hasL, s.L, 50), L = Slot(s.has5, s.s5, 180);
    Require(d > 0 && H > 0 && L > 0, "размеры тройника должны быть больше нуля");
    Require(d < B && d < L, "ответвление не помещается на стенке");
    const double sB = s.SeamB;
    // Two L-shaped halves of the run, one with the branch's opening in its B face.
    Piece open = RectPiece("Стенка с отверстием", 1, A + B, L, {0, sB, 0, 0}, net, {A});
    open.holes.push_back(Circle(A + B / 2, L / 2, d / 2));
    out.pieces.push_back(open);
    out.pieces.push_back(RectPiece("Стенка", 1, A + B, L, {0, sB, 0, 0}, net, {A}));
    out.pieces.push_back(RectPiece("Патрубок", 1, kPi * d, H, {0, 0, sB, 0}, net));
}

// ---- 32: round-to-rectangular transition -------------------------------------------------
// The body between the rectangle A × B (z = 0) and the circle d (z = L) is
// four flat triangles (a side and the circle's nearest point) and four
// oblique cone quarters (a corner and a quarter of the circle). It is made
// as two equal halves with their seams on the middles of the B sides.
void Transition(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double L = Slot(s.hasL, s.L, 300), Nn = Slot(s.hasNn, s.Nn, 25), Nv = Slot(s.hasNv, s.Nv, 50);
    const double d = Slot(s.has5, s.s5, 80);
    Require(d > 0 && L > 0 && Nn >= 0 && Nv >= 0, "размеры перехода должны быть больше нуля");
    const double sB = s.SeamB, r = d / 2;

    const int n = ArcSteps(r, kPi / 2, 0.02, 8);
    // Vertices: 0 middle of the right B side, 1 and 2 the corners of the A
    // side, 3 middle of the left B side, then the circle from angle 0 to −π.
    std::vector<P3> v = {{A / 2, 0, 0}, {A / 2, -B / 2, 0}, {-A / 2, -B / 2, 0}, {-A / 2, 0, 0}};
    const size_t t0 = v.size();
    for (int k = 0; k <= 2 * n; ++k) {
        const double th = -kPi / 2 * k / n;
        v.push_back({r * std::cos(th), r * std::sin(th), L});
    }
    const auto T = [&](int k) { return t0 + static_cast<size_t>(k); };
    Unfolder u(v);
    u.First(0, T(0), 1);                                           // half of the right B side's triangle
    for (int k = 0; k < n; ++k) u.Next(1, T(k), T(k + 1), k == 0 ? 0 : T(k - 1)); // first corner
    u.Next(1, T(n), 2, T(n - 1));                                  // the A side's triangle
    for (int k = n; k < 2 * n; ++k) u.Next(2, T(k), T(k + 1), k == n ? 1 : T(k - 1)); // second corner
    u.Next(2, T(2 * n), 3, T(2 * n - 1));                          // half of the left B side's triangle

    std::vector<Point> pts = {u.At(0), u.At(1), u.At(2), u.At(3)};
    for (int k = 2 * n; k >= 0; --k) pts.push_back(u.At(T(k)));
    std::vector<double> allow(pts.size(), 0.0);
    allow.back() = sB; // the seam from the circle back to the middle of the B side
    Piece half = PolyPiece("Развертка перехода", 2, pts, allow, net);
    // The body folds along the lines between the flat triangles and the cones.
    const std::pair<size_t, size_t> lines[] = {{1, T(0)}, {1, T(n)}, {2, T(n)}, {2, T(2 * n)}};
    for (const auto& [a, b] : lines) {
        const Point& p = u.At(a);
        const Point& q = u.At(b);
        half.folds.push_back({p.first, p.second, q.first, q.second});
    }
    out.pieces.push_back(half);
    if (Nn > 0)
        out.pieces.push_back(RectPiece("Патрубок прямоугольный", 1, 2 * (A + B), Nn, {sB, 0, 0, sB}, net,
                                       {A, A + B, 2 * A + B}));
    if (Nv > 0) out.pieces.push_back(RectPiece("Патрубок круглый", 1, kPi * d, Nv, {sB, 0, sB, 0}, net));
}

} // namespace

bool BuildCombinedPattern(const PartSizes& s, bool net, PartPattern& out) {
    switch (s.node) {
    case 29: Adapter(s, net, out); return true;
    case 30: TapRoundRect(s, net, out); return true;
    case 31: TapRectRound(s, net, out); return true;
    case 32: Transition(s, net, out); return true;
    case 33: TeeRectRound(s, net, out); return true;
    case 34: TeeRoundRect(s, net, out); return true;
    default: return false;
    }
}

} // namespace patterns
