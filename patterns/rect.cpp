// The developments of the rectangular parts: flat faces at their true size,
// boxes as strips folded at their corners, the elbow's cheeks with their
// heel arc, the trapezoid faces of a transition and of a hip-roof umbrella.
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

// Two L-shaped halves of a box A × B of length `len`, each one A face and one
// B face folded at their common corner. The seam allowance of a half is
// split as a lock (two thirds) on one long edge and a flange (one third) on
// the other, so that the blank is (A + B + allowance) × len.
Piece BoxHalf(const std::string& name, int count, double A, double B, double len, double allowance,
              bool net) {
    return RectPiece(name, count, A + B, len, {allowance * 2 / 3, allowance / 3, 0, 0}, net, {A});
}

// A rectangular plate w × h with a rectangular opening ow × oh at its centre.
Piece PlateWithOpening(const std::string& name, int count, double w, double h, double ow, double oh) {
    Piece p = RectPiece(name, count, w, h, {}, true);
    p.holes.push_back(Rect((w - ow) / 2, (h - oh) / 2, ow, oh));
    return p;
}

// ---- 36: straight duct ----------------------------------------------------------
void Duct(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double len = Slot(s.hasL, s.L, s.SheetLen > 0 ? s.SheetLen : 1000);
    Require(len > 0, "длина звена должна быть больше нуля");
    const double W = s.BlankWidth > 0 ? s.BlankWidth : A + B + s.SeamA;
    out.pieces.push_back(BoxHalf("Стенка", 2, A, B, len, W - (A + B), net));
}

// ---- 37: flange -------------------------------------------------------------------
// A frame of rolled flange profile with four corner pieces: not cut from sheet.
void Flange(const PartSizes& s, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    // The bars stop 15 mm short of the opening's corners at each end.
    const double a = A - 30, b = B - 30;
    if (a == b) {
        out.notFlat.push_back({"Шина фланцевая", "профиль, длина " + MmText(a) + " мм", 4});
    } else {
        out.notFlat.push_back({"Шина фланцевая", "профиль, длина " + MmText(a) + " мм", 2});
        out.notFlat.push_back({"Шина фланцевая", "профиль, длина " + MmText(b) + " мм", 2});
    }
    out.notFlat.push_back({"Уголок фланца", "для рамки " + MmText(A) + " × " + MmText(B) + " мм", 4});
}

// ---- 38: adapter --------------------------------------------------------------------
// A box A × B of length LA closed at one end, with a collar C × D on one of
// its B faces (C along the box, D across it).
void Adapter(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double C = Slot(s.hasL, s.L, 100), D = Slot(s.has5, s.s5, 100);
    const double LA = Slot(s.hasNn, s.Nn, 200), hC = Slot(s.hasNv, s.Nv, 100);
    Require(C > 0 && D > 0 && LA > 0 && hC >= 0, "размеры адаптера должны быть больше нуля");
    Require(D < B && C < LA, "патрубок не помещается на стенке");
    const double sA = s.SeamA, sB = s.SeamB;
    // Each wall half: a seam allowance on one long edge and a flange for the
    // end panel along the closed end.
    const Margins wall{0, sB, 0, sA};
    Piece open = RectPiece("Стенка с отверстием", 1, A + B, LA, wall, net, {A});
    open.holes.push_back(Rect(A + (B - D) / 2, (LA - C) / 2, D, C));
    out.pieces.push_back(open);
    out.pieces.push_back(RectPiece("Стенка", 1, A + B, LA, wall, net, {A}));
    out.pieces.push_back(RectPiece("Торцевая панель", 1, A, B, {}, net));
    if (hC > 0)
        out.pieces.push_back(RectPiece("Патрубок", 1, 2 * (C + D), hC, {sA, sA, sB, 0}, net,
                                       {C, C + D, 2 * C + D}));
}

// ---- 39, 40: taps --------------------------------------------------------------------
void Tap(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double H = Slot(s.hasL, s.L, 100);
    Require(H > 0, "высота врезки должна быть больше нуля");
    const double sB = s.SeamB;
    // One strip round the whole perimeter: the seam at one end, the flange to
    // the duct along the lower edge.
    out.pieces.push_back(RectPiece("Обечайка врезки", 1, 2 * (A + B), H, {sB, 0, sB, 0}, net,
                                   {A, A + B, 2 * A + B}));
}

void TapApron(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double H = Slot(s.hasL, s.L, 100);
    const double C = Slot(s.hasNn, s.Nn, std::round(A + 100)), D = Slot(s.hasNv, s.Nv, std::round(B + 100));
    Require(H > 0, "высота врезки должна быть больше нуля");
    Require(C > A && D > B, "фартук меньше отверстия врезки");
    const double sB = s.SeamB;
    // Two half-perimeter strips, each with one seam and the flange to the apron.
    out.pieces.push_back(RectPiece("Обечайка врезки", 2, A + B, H, {sB, 0, sB, 0}, net, {A}));
    out.pieces.push_back(PlateWithOpening("Фартук", 1, C, D, A, B));
}

// ---- 41: flexible insert -----------------------------------------------------------
void FlexInsert(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double H = Slot(s.hasL, s.L, A < 500 ? 350 : 450);
    Require(H > 0, "высота вставки должна быть больше нуля");
    const double sB = s.SeamB;
    // The metal edges are 70 mm wide; the fabric is the band between them.
    const double edge = std::min(70.0, H / 2);
    out.pieces.push_back(RectPiece("Полоса металлическая", 2, 2 * (A + B), edge, {sB, 0, 0, 0}, net,
                                   {A, A + B, 2 * A + B}));
    if (H - 2 * edge > 0) {
        // The fabric overlaps itself by 24 mm at its joint.
        const double girth = 2 * (A + B) + sB + 24;
        out.notFlat.push_back({"Ткань гибкой вставки", "лента " + MmText(girth) + " × " + MmText(H - 2 * edge) + " мм", 1});
    }
}

// ---- 42: damper -----------------------------------------------------------------------
void Damper(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double L = Slot(s.hasL, s.L, std::round(B));
    Require(L > 0, "длина клапана должна быть больше нуля");
    Require(A > 3 && B > 3, "сечение клапана слишком мало");
    const double W = s.BlankWidth > 0 ? s.BlankWidth : std::round(A + B + s.SeamA);
    out.pieces.push_back(BoxHalf("Стенка", 2, A, B, L, W - (A + B), net));
    // The blade clears the walls by 1.5 mm all round; a strip stiffens it.
    out.pieces.push_back(RectPiece("Заслонка", 1, A - 3, B - 3, {}, net));
    out.pieces.push_back(RectPiece("Планка заслонки", 1, B - 3, 15, {}, net));
}

// ---- 43: plug --------------------------------------------------------------------------
double PlugDepth(double A) {
    const double a = std::nearbyint(A);
    if (a < 250) return 40;
    if (a < 400) return 60;
    if (a < 710) return 80;
    if (a < 900) return 100;
    if (a < 1120) return 125;
    if (a < 1250) return 160;
    if (a < 1800) return 200;
    return 240;
}

void Plug(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double H = Slot(s.hasL, s.L, PlugDepth(A));
    Require(H > 0, "глубина заглушки должна быть больше нуля");
    const double sB = s.SeamB;
    out.pieces.push_back(RectPiece("Обечайка", 1, 2 * (A + B), H, {sB, 0, sB, 0}, net,
                                   {A, A + B, 2 * A + B}));
    const double h = sB / 2.0;
    out.pieces.push_back(RectPiece("Дно", 1, A, B, {h, h, h, h}, net));
}

// ---- 44: elbow -----------------------------------------------------------------------------
// Sharp throat, heel radius A about the throat corner, straight legs hn and hv.
void Elbow(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double hn = Slot(s.hasNn, s.Nn, s.LenNn), hv = Slot(s.hasNv, s.Nv, s.LenNv);
    const double deg = s.angle;
    Require(deg > 0 && deg < 180, "угол отвода должен быть больше 0 и меньше 180 градусов");
    Require(hn >= 0 && hv >= 0, "прямые участки не могут быть отрицательными");
    const double a = deg * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    const double sA = s.SeamA;

    // The cheek, throat corner at the origin, the lower leg below it, the
    // bend turning towards the throat side (+x).
    Piece cheek;
    cheek.name = "Щека";
    cheek.count = 2;
    cheek.outer.v = {
        {0, -hn, 0},
        {0, 0, 0},
        {hv * sn, hv * cs, 0},
        {hv * sn - A * cs, hv * cs + A * sn, 0},
        {-A * cs, A * sn, std::tan(a / 4)}, // the heel arc, counter-clockwise about the throat
        {-A, 0, 0},
        {-A, -hn, 0},
    };
    out.pieces.push_back(cheek);
    // The heel wrapper: legs and arc in one strip, the seam allowances on both
    // long edges (its seams with the two cheeks).
    out.pieces.push_back(RectPiece("Спинка", 1, hn + hv + A * a, B, {0, 0, sA, sA}, net));
    // The throat wrapper folds at the throat corner.
    out.pieces.push_back(RectPiece("Шейка", 1, hn + hv, B, {}, net, {hn}));
}

// ---- 45: umbrella -------------------------------------------------------------------------
void Umbrella(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double h = Slot(s.has5, s.s5, std::nearbyint(A * 1.8 / 2 * std::tan(20 * kPi / 180)));
    const double Np = Slot(s.hasNn, s.Nn, s.LenNn > 0 ? s.LenNn : 50);
    Require(h > 0, "высота зонта должна быть больше нуля");
    const double sB = s.SeamB;
    // Base 1.8A × 1.8B, ridge A along the A side at rise h.
    const double Y = std::hypot(0.9 * B, h);   // slant height of a long face
    const double X = std::hypot(0.4 * A, h);   // slant height of an end face
    out.pieces.push_back(PolyPiece("Скат", 2, {{0, 0}, {1.8 * A, 0}, {1.4 * A, Y}, {0.4 * A, Y}},
                                   {0, sB, 0, sB}, net));
    out.pieces.push_back(PolyPiece("Скат торцевой", 2, {{0, 0}, {1.8 * B, 0}, {0.9 * B, X}}, {0, 0, 0}, net));
    if (Np > 0)
        out.pieces.push_back(RectPiece("Патрубок", 1, 2 * (A + B), Np, {sB, 0, 0, 0}, net,
                                       {A, A + B, 2 * A + B}));
}

// ---- 46: transition ---------------------------------------------------------------------
// One face of the transition with its two collars: the collar `bottom` wide
// and Np high, the trapezoid up to the edge `top` wide at `offset` from the
// left and `height` above, the far collar on it. Allowance `side` along both
// side edges (collars included).
Piece TransitionFace(const std::string& name, int count, double bottom, double top, double offset,
                     double height, double Np, double side, bool net) {
    std::vector<Point> pts;
    std::vector<double> allow;
    const auto add = [&](double x, double y, double a) {
        pts.emplace_back(x, y);
        allow.push_back(a);
    };
    if (Np > 0) {
        add(0, -Np, 0);
        add(bottom, -Np, side);
    }
    add(bottom, 0, side);
    if (Np > 0) add(offset + top, height, side);
    add(offset + top, height + (Np > 0 ? Np : 0), 0);
    add(offset, height + (Np > 0 ? Np : 0), side);
    if (Np > 0) add(offset, height, side);
    add(0, 0, Np > 0 ? side : 0);
    if (Np <= 0) allow.back() = 0; // the lower edge
    Piece p = PolyPiece(name, count, pts, allow, net);
    if (Np > 0) {
        p.folds.push_back({0, 0, bottom, 0});
        p.folds.push_back({offset, height, offset + top, height});
    }
    return p;
}

void Transition(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double C = Slot(s.hasL, s.L, std::nearbyint(A - 50)), D = Slot(s.has5, s.s5, std::nearbyint(B - 50));
    const double L = Slot(s.hasNn, s.Nn, 300);
    const double smx = Slot(s.hasNv, s.Nv, std::nearbyint((A - C) / 2));
    const double smy = Slot(s.hasSmY, s.SmY, std::nearbyint((B - D) / 2));
    const double Np = s.LenNn > 0 ? s.LenNn : 50;
    Require(C > 0 && D > 0 && L > 0, "размеры перехода должны быть больше нуля");
    const double sB = s.SeamB;
    // True heights of the four trapezoids (A–C faces at y = 0 and y = B, B–D
    // faces at x = 0 and x = A).
    const double h1 = std::hypot(L, smy), h2 = std::hypot(smy + D - B, L);
    const double h3 = std::hypot(L, smx), h4 = std::hypot(C + smx - A, L);
    // The A faces carry the seam allowances of the four corner seams.
    if (std::fabs(h1 - h2) < 1e-9) {
        out.pieces.push_back(TransitionFace("Боковина", 2, A, C, smx, h1, Np, sB, net));
    } else {
        out.pieces.push_back(TransitionFace("Боковина 1", 1, A, C, smx, h1, Np, sB, net));
        out.pieces.push_back(TransitionFace("Боковина 2", 1, A, C, smx, h2, Np, sB, net));
    }
    if (std::fabs(h3 - h4) < 1e-9) {
        out.pieces.push_back(TransitionFace("Стенка", 2, B, D, smy, h3, Np, 0, net));
    } else {
        out.pieces.push_back(TransitionFace("Стенка 1", 1, B, D, smy, h3, Np, 0, net));
        out.pieces.push_back(TransitionFace("Стенка 2", 1, B, D, smy, h4, Np, 0, net));
    }
}

// ---- 47: offset ----------------------------------------------------------------------------
void Offset(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double H = Slot(s.hasNn, s.Nn, std::nearbyint(A + 100));
    const double L = Slot(s.hasL, s.L, std::nearbyint(2 * A + 200));
    const double i = Slot(s.hasNv, s.Nv, 100);
    Require(H > 0 && i >= 0 && L - 2 * i > 0, "смещение и длина утки не дают формы");
    // The inclined part is a straight duct of section A at angle θ whose walls
    // pass through the inner corners (i, A) and (L − i, H).
    const double run = L - 2 * i;
    const double g = std::hypot(H - A, run);
    Require(g > A, "смещение и длина утки не дают формы");
    const double sl = std::sqrt(g * g - A * A);
    const double theta = std::atan2(H - A, run) + std::atan2(A, sl);
    const double m = H / std::sin(theta); // each inclined wall
    const double o = m - sl;              // the longer straight end of each wall beyond i
    Require(o >= 0 && m > 0 && theta < kPi / 2 + 1e-12, "смещение и длина утки не дают формы");
    out.pieces.push_back(PolyPiece("Боковина", 2,
                                   {{0, 0}, {i + o, 0}, {L - i, H}, {L, H}, {L, H + A}, {L - i - o, H + A}, {i, A}, {0, A}},
                                   std::vector<double>(8, 0.0), true));
    const double len = 2 * i + o + m, sB = s.SeamB;
    out.pieces.push_back(RectPiece("Стенка верхняя", 1, len, B, {0, 0, sB, sB}, net, {i, i + m}));
    out.pieces.push_back(RectPiece("Стенка нижняя", 1, len, B, {0, 0, sB, sB}, net, {i + o, i + o + m}));
}

// ---- 48: silencer ---------------------------------------------------------------------------
void Silencer(const PartSizes& s, bool net, PartPattern& out) {
    const double A = s.d, B = SideB(s);
    CheckSides(A, B);
    const double L = Slot(s.hasL, s.L, 900);
    const double i = Slot(s.has5, s.s5, s.LenNn);
    const double A2 = Slot(s.hasNn, s.Nn, A + 100), B2 = Slot(s.hasNv, s.Nv, B + 100);
    Require(L > 0 && i > 0, "длины шумоглушителя должны быть больше нуля");
    Require(A2 > A && B2 > B, "корпус должен быть больше патрубка");
    const double sB = s.SeamB;
    out.pieces.push_back(RectPiece("Обечайка корпуса", 1, 2 * (A2 + B2), L, {sB, 0, 0, 0}, net,
                                   {A2, A2 + B2, 2 * A2 + B2}));
    // The collar blank: the routine's width (girth with an allowance at each
    // end) and a flange to the end panel.
    const double W = s.BlankWidth > 0 ? s.BlankWidth : 2 * std::nearbyint(A + B + sB);
    const double end = (W - 2 * (A + B)) / 2;
    out.pieces.push_back(RectPiece("Патрубок", 2, 2 * (A + B), i, {end, end, 0, sB}, net,
                                   {A, A + B, 2 * A + B}));
    out.pieces.push_back(PlateWithOpening("Торцевая панель", 2, A2, B2, A, B));
}

} // namespace

bool BuildRectPattern(const PartSizes& s, bool net, PartPattern& out) {
    switch (s.node) {
    case 36: Duct(s, net, out); return true;
    case 37: Flange(s, out); return true;
    case 38: Adapter(s, net, out); return true;
    case 39: Tap(s, net, out); return true;
    case 40: TapApron(s, net, out); return true;
    case 41: FlexInsert(s, net, out); return true;
    case 42: Damper(s, net, out); return true;
    case 43: Plug(s, net, out); return true;
    case 44: Elbow(s, net, out); return true;
    case 45: Umbrella(s, net, out); return true;
    case 46: Transition(s, net, out); return true;
    case 47: Offset(s, net, out); return true;
    case 48: Silencer(s, net, out); return true;
    default: return false;
    }
}

} // namespace patterns
