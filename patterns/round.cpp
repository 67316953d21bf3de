// The developments of the round parts: cylinders and cylinders cut by planes
// or by another cylinder by parallel lines, cones by radial lines.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/round/rules.h"
#include "patterns/build.h"
#include "patterns/round_pieces.h"
#include "store/numtext.h"

namespace patterns {

using namespace round;

namespace {



// A straight length of duct: girth × length, the seam allowance beyond the
// girth and `ends` at the bottom and top edge.
Piece Tube(const std::string& name, int count, double girth, double length, double seam,
           double below = 0, double above = 0) {
    CylinderCut c;
    c.girth = girth;
    c.top = [length](double) { return length; };
    c.seam = std::max(seam, 0.0);
    c.below = below;
    c.above = above;
    return Cylinder(name, count, c);
}

void StraightDuct(const PartSizes& s, bool net, PartPattern& out) {
    const double g = kPi * s.d;
    const double length = s.hasL && s.L > 0 ? s.L : 1000;
    // The blank is BlankWidth × length: the girth plus the seam allowance.
    out.pieces.push_back(Tube("Воздуховод", 1, g, length, net ? 0 : s.BlankWidth - g));
}

void Sleeve(const PartSizes& s, bool net, double madeOn, const char* name, PartPattern& out) {
    const double g = kPi * madeOn;
    out.pieces.push_back(Tube(name, 1, g, s.LenStd, net ? 0 : s.BlankWidth - g));
}

void SpiralDuct(const PartSizes& s, PartPattern& out) {
    out.notFlat.push_back({"Лента спирально-навивного воздуховода",
                           "137 × " + MmText(s.BlankWidth) + " мм на 1 м, d" + MmText(s.d), 1});
}

void FlexInsert(const PartSizes& s, PartPattern& out) {
    out.notFlat.push_back({"Ткань гибкой вставки", MmText(s.BlankWidth) + " × " + MmText(s.L) + " мм", 1});
}

void Plug(const PartSizes& s, bool net, PartPattern& out) {
    const double r = s.d / 2, h = s.L;
    Piece disc;
    disc.name = "Донышко";
    disc.outer = Circle(0, 0, net ? r : r + s.SeamA / 3.0);
    if (!net) {
        // The fold of the allowance ring is the disc's own rim.
        auto rim = Flatten(Circle(0, 0, r));
        rim.push_back(rim.front());
        AddFolds(disc, rim);
    }
    out.pieces.push_back(disc);
    const double g = kPi * s.d;
    // The rim's blank: BlankWidth × Round(h + 2·SeamA/3).
    const double b = store::RoundToInt(h + s.SeamA / 3.0 * 2);
    out.pieces.push_back(net ? Tube("Обечайка", 1, g, h, 0)
                             : Tube("Обечайка", 1, g, h, s.BlankWidth - g, 0, b - h));
}

void Clamp(const PartSizes& s, PartPattern& out) {
    const double n = calc::round::ClampHalfRing(s.d);
    const double w = calc::round::ClampStripWidth(s.d);
    Piece strip;
    strip.name = "Полухомут";
    strip.count = 2;
    strip.outer = Rect(0, 0, n, w);
    out.pieces.push_back(strip);
}

// The segmented elbow: n joints give n − 1 pieces, two end pieces of half a
// gore with their straight ends and middle gores of equal angle, at least as
// many as keep every gore within 30 degrees.
void Elbow(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, r = d / 2, R = s.d2, alpha = s.angle;
    if (R < r)
        throw std::runtime_error("Радиус R=" + MmText(R) + " меньше половины диаметра d" + MmText(d) +
                                 ": колено из звеньев не развернуть");
    const int joints = s.SeamCount;
    int middle = std::max(joints - 3, 0);
    middle = std::max(middle, static_cast<int>(std::ceil(alpha / 30 - 1e-9)) - 1);
    const double theta = alpha / (middle + 1) * kPi / 180;
    const double t = std::tan(theta / 2);
    const double g = kPi * d;
    // The seam is on the throat: x = 0 is the generator nearest the bend axis.
    const auto rho = [=](double x) { return R - r * std::cos(2 * kPi * x / g); };
    const double seam = net ? 0 : s.BlankWidth - g;
    const double a = net ? 0 : s.SeamA;
    const int total = middle + 2;
    CylinderCut first;
    first.girth = g;
    first.bottom = [](double) { return 0.0; };
    first.top = [=](double x) { return s.Nn + rho(x) * t; };
    first.flatTop = alpha == 0;
    first.seam = seam;
    first.below = a;
    out.pieces.push_back(Cylinder("Колено 1", 1, first));
    if (middle > 0) {
        CylinderCut mid;
        mid.girth = g;
        mid.bottom = [=](double x) { return -rho(x) * t; };
        mid.top = [=](double x) { return rho(x) * t; };
        mid.flatBottom = mid.flatTop = false;
        mid.seam = seam;
        mid.below = a;
        out.pieces.push_back(Cylinder("Колено 2", middle, mid));
    }
    CylinderCut last;
    last.girth = g;
    last.bottom = [=](double x) { return -rho(x) * t; };
    last.top = [=](double) { return s.Nv; };
    last.flatBottom = alpha == 0;
    last.seam = seam;
    last.below = a;
    last.above = a;
    out.pieces.push_back(Cylinder("Колено " + std::to_string(total), 1, last));
}

// The concentric reducer: the frustum as an annular sector, the straight
// ends as separate sleeves.
void Transition(const PartSizes& s, bool net, PartPattern& out) {
    const double D = s.d, D2 = s.d2, L = s.L;
    const double phi = std::atan(L / ((D - D2) / 2));
    const double Rb = (D / 2) / std::cos(phi), Rs = (D2 / 2) / std::cos(phi);
    const double theta = kPi * D / Rb;
    const double a = net ? 0 : s.SeamA;
    // A joint allowance goes on the sleeve of each end, or on the cone's rim
    // where that end has no sleeve.
    const double rimOut = s.Nn > 0 ? 0 : a, rimIn = s.Nv > 0 ? 0 : a;
    Piece cone = Sector("Развертка конуса", 1, Rs - rimIn, Rb + rimOut, kPi / 2 - theta / 2,
                        kPi / 2 + theta / 2, net ? 0 : s.SeamB);
    out.pieces.push_back(cone);
    if (s.Nn > 0)
        out.pieces.push_back(Tube("Патрубок d" + MmText(D), 1, kPi * D, s.Nn, net ? 0 : s.SeamB, 0, a));
    if (s.Nv > 0)
        out.pieces.push_back(Tube("Патрубок d" + MmText(D2), 1, kPi * D2, s.Nv, net ? 0 : s.SeamB, 0, a));
}

// The umbrella: a conical cap of slant Rc sloping 20 degrees, cut from a
// disc of radius Rc, and the pipe stub.
void Umbrella(const PartSizes& s, bool net, PartPattern& out) {
    const double Rc = calc::round::UmbrellaCapRadius(s.d);
    if (net) {
        const double theta = 2 * kPi * std::cos(calc::round::kCapSlope);
        out.pieces.push_back(Sector("Колпак", 1, 0, Rc, kPi / 2 - theta / 2, kPi / 2 + theta / 2));
    } else {
        Piece cap;
        cap.name = "Колпак";
        cap.outer = Circle(0, 0, Rc);
        out.pieces.push_back(cap);
    }
    const double g = kPi * s.d;
    if (s.Nn > 0) out.pieces.push_back(Tube("Патрубок", 1, g, s.Nn, net ? 0 : s.SeamB));
}

// The opening a branch of radius r2 cuts in a duct of radius R, on the
// duct's development: centred at girth position `u` and length position `y`.
Contour Opening(double R, double r2, double u, double y) {
    return ClosedCurve(
        [=](double psi) {
            const double w = r2 * std::sin(psi);
            return Point{u + R * std::asin(std::clamp(w / R, -1.0, 1.0)), y + r2 * std::cos(psi)};
        },
        0, 2 * kPi);
}

// A branch of radius r2 on a duct of radius R, its end at height H above the
// duct's axis, cut to the saddle of the duct. The seam runs along the duct's
// axis, where the saddle is highest; `seam` and `below` are its allowances.
Piece Branch(const std::string& name, int count, double R, double r2, double H, double seam,
             double below) {
    const double g2 = 2 * kPi * r2;
    const double low = std::sqrt(R * R - r2 * r2); // height of the saddle's lowest points
    CylinderCut br;
    br.girth = g2;
    br.bottom = [=](double x) {
        const double sn = std::sin(2 * kPi * x / g2);
        return std::sqrt(R * R - r2 * r2 * sn * sn) - low;
    };
    br.flatBottom = false;
    br.top = [=](double) { return H - low; };
    br.seam = seam;
    br.below = below;
    return Cylinder(name, count, br);
}

// Tee and cross: the main duct with the opening of each branch, and the
// branch cut to the saddle of the main duct.
void TeeOrCross(const PartSizes& s, bool net, int branches, PartPattern& out) {
    const double d = s.d, d2 = s.d2, R = d / 2, r2 = d2 / 2, L = s.L, H = s.Nn;
    const double g = kPi * d, g2 = kPi * d2;
    // The blanks' girths: the tee's main duct and every branch with a 10 mm
    // seam, the cross's main duct with SeamB.
    const double m = store::RoundToInt(branches == 1 ? g + 10 : g + s.SeamB);
    const double m2 = store::RoundToInt(g2 + 10);
    Piece main = Tube("Магистраль", 1, g, L, net ? 0 : m - g);
    for (int b = 0; b < branches; ++b) {
        // The tee's opening lies opposite the seam; the cross's two openings
        // face each other a half girth apart.
        const double centre = branches == 1 ? g / 2 : g * (b == 0 ? 0.25 : 0.75);
        main.holes.push_back(Opening(R, r2, centre, L / 2));
    }
    out.pieces.push_back(main);
    out.pieces.push_back(
        Branch("Ответвление", branches, R, r2, H, net ? 0 : m2 - g2, net ? 0 : s.SeamB));
}

// The tap: a pipe of diameter d cut to the saddle of the duct d2 it is set
// into, its collar g + Nn above the duct's top.
void Tap(const PartSizes& s, bool net, PartPattern& out) {
    const double R = s.d2 / 2, r = s.d / 2, g = kPi * s.d;
    const double o = store::RoundToInt(g + s.SeamB);
    out.pieces.push_back(Branch("Врезка", 1, R, r, R + s.Nn, net ? 0 : o - g, 0));
}

// The tap with apron: the saddle plate rolled to the duct, with the opening,
// and the branch on it.
void TapApron(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, d2 = s.d2, R = d / 2, r2 = d2 / 2, H = s.Nn, L = s.L;
    const double gAllow = calc::round::CollarAllowance(d, d2);
    const double alpha = calc::round::CoverageAngle(d, d2);
    const double a = store::RoundToInt(kPi * R * alpha / 180);
    const double width = 2 * gAllow + a;
    Piece apron;
    apron.name = "Фартук";
    apron.outer = Rect(0, 0, width, L);
    apron.holes.push_back(Opening(R, r2, width / 2, L / 2));
    out.pieces.push_back(apron);
    const double g2 = kPi * d2;
    const double m2 = store::RoundToInt(g2 + s.SeamB);
    out.pieces.push_back(Branch("Ответвление", 1, R, r2, H, net ? 0 : m2 - g2, net ? 0 : s.SeamB));
}

// The passage unit: the pipe and the flat roof plate with the elliptical
// opening the pipe makes on a roof of pitch β.
void PassageUnit(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, H = s.Nn, L = s.L;
    const double e = d / std::cos(s.angle * kPi / 180);
    out.pieces.push_back(Tube("Труба", 1, kPi * d, L, net ? 0 : s.SeamB));
    Piece plate;
    plate.name = "Фартук кровельный";
    const double w = 2 * H + e, h = 2 * H + d;
    plate.outer = Rect(0, 0, w, h);
    plate.holes.push_back(ClosedCurve(
        [=](double t) { return Point{w / 2 + e / 2 * std::cos(t), h / 2 + d / 2 * std::sin(t)}; }, 0,
        2 * kPi));
    out.pieces.push_back(plate);
}

void Damper(const PartSizes& s, bool net, PartPattern& out) {
    const double g = kPi * s.d;
    out.pieces.push_back(Tube("Корпус", 1, g, s.L, net ? 0 : s.BlankWidth - g));
}

// The gate: two pipe stubs, two plates with the pipe's opening, and the
// 8 mm strips that close the plates' edges. With allowances the stubs carry
// their seam and a 24 mm collar, the plates a 24 mm flange along one long
// and one short edge.
void Gate(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, L = s.L, g = kPi * d, w = d + 80;
    const double seam = net ? 0 : s.SeamB, collar = net ? 0 : 24;
    if (s.Nn > 0) out.pieces.push_back(Tube("Патрубок Nn", 1, g, s.Nn, seam, 0, collar));
    if (s.Nv > 0) out.pieces.push_back(Tube("Патрубок Nv", 1, g, s.Nv, seam, 0, collar));
    Piece plate;
    plate.name = "Пластина";
    plate.count = 2;
    if (net) {
        plate.outer = Rect(0, 0, w, L);
    } else {
        const double f = 24;
        // The corner between the two flanges is notched so both fold.
        plate.outer.v = {{0, -f, 0}, {w, -f, 0}, {w, 0, 0}, {w + f, 0, 0}, {w + f, L, 0}, {0, L, 0}};
        plate.folds = {{0, 0, w, 0}, {w, 0, w, L}};
    }
    plate.holes.push_back(Circle(w / 2, L / 2, d / 2));
    out.pieces.push_back(plate);
    Piece longStrip;
    longStrip.name = "Планка " + MmText(L) + "×8";
    longStrip.count = 2;
    longStrip.outer = Rect(0, 0, L, 8);
    out.pieces.push_back(longStrip);
    Piece shortStrip;
    shortStrip.name = "Планка " + MmText(w) + "×8";
    shortStrip.count = 2;
    shortStrip.outer = Rect(0, 0, w, 8);
    out.pieces.push_back(shortStrip);
}

// The silencer: the casing, its two end rings and the nipples; the
// perforated inner pipe comes with the composition.
void Silencer(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, d2 = s.d2, g = kPi * d;
    const double seam = net ? 0 : s.BlankWidth - g;
    if (s.Nn > 0) out.pieces.push_back(Tube("Ниппель Np1", 1, g, s.Nn, seam));
    if (s.Nv > 0) out.pieces.push_back(Tube("Ниппель Np2", 1, g, s.Nv, seam));
    out.pieces.push_back(Tube("Кожух", 1, kPi * d2, s.L, 0));
    Piece ring;
    ring.name = "Кольцо торцевое";
    ring.count = 2;
    ring.outer = Circle(0, 0, d2 / 2);
    ring.holes.push_back(Circle(0, 0, d / 2));
    out.pieces.push_back(ring);
}

// The grille: the collar band and the slats, slats of equal length counted
// together.
void Grille(const PartSizes& s, PartPattern& out) {
    const double d = s.d;
    const int n = static_cast<int>(calc::round::GrilleSpans(d));
    const double w = d < 315 ? 30 : 50, step = d / n;
    out.pieces.push_back(Tube("Обечайка", 1, kPi * d, w, 0));
    std::vector<std::pair<double, int>> slats; // length, count
    for (int i = 1; i < n; ++i) {
        const double len =
            store::RoundToInt(2 * std::sqrt(2 * (d / 2) * i * step - (i * step) * (i * step)));
        auto it = std::find_if(slats.begin(), slats.end(), [&](const auto& p) { return p.first == len; });
        if (it != slats.end()) ++it->second;
        else slats.push_back({len, 1});
    }
    for (const auto& [len, count] : slats) {
        Piece slat;
        slat.name = "Ламель " + MmText(len);
        slat.count = count;
        slat.outer = Rect(0, 0, len, 60);
        out.pieces.push_back(slat);
    }
}

// The offset: two straight ends cut obliquely and the middle piece between
// two parallel oblique cuts. The ends are i long on the inside of the bends;
// the middle piece's walls pass through the inner corners, so it leans δ
// against the axis and every cut runs T = d·tan(δ/2) along the duct.
void Offset(const PartSizes& s, bool net, PartPattern& out) {
    const double d = s.d, i = s.Nv, H = s.Nn, L = s.L;
    const double D = std::sqrt((H - d) * (H - d) + (L - 2 * i) * (L - 2 * i));
    const double E = std::sqrt(D * D - d * d);
    const double delta = std::atan((H - d) / (L - 2 * i)) + std::atan(d / E);
    const double T = d * std::tan(delta / 2);
    const double g = kPi * d;
    const double a = net ? 0 : s.SeamA;
    // The seam lies on the outside of the first bend.
    const auto wave = [=](double x) { return T * (1 + std::cos(2 * kPi * x / g)) / 2; };
    CylinderCut end;
    end.girth = g;
    end.top = [=](double x) { return i + wave(x); };
    end.flatTop = false;
    end.seam = a;
    out.pieces.push_back(Cylinder("Утка, конец", 2, end));
    CylinderCut mid;
    mid.girth = g;
    mid.bottom = [=](double x) { return -wave(x); };
    mid.top = [=](double x) { return E + T - wave(x); };
    mid.flatBottom = mid.flatTop = false;
    mid.seam = a;
    mid.below = a;
    mid.above = a;
    out.pieces.push_back(Cylinder("Утка, середина", 1, mid));
}

} // namespace

bool BuildRoundPattern(const PartSizes& s, bool net, PartPattern& out) {
    switch (s.node) {
    case 2: StraightDuct(s, net, out); return true;
    case 5: Tap(s, net, out); return true;
    case 6: TapApron(s, net, out); return true;
    case 9: Damper(s, net, out); return true;
    case 21: Grille(s, out); return true;
    case 23: PassageUnit(s, net, out); return true;
    case 24: Offset(s, net, out); return true;
    case 26: Gate(s, net, out); return true;
    case 27: Silencer(s, net, out); return true;
    case 3: SpiralDuct(s, out); return true;
    case 7: FlexInsert(s, out); return true;
    case 10: Plug(s, net, out); return true;
    case 11: Umbrella(s, net, out); return true;
    case 12: TeeOrCross(s, net, 2, out); return true;
    case 13: Sleeve(s, net, s.d + 3, "Муфта", out); return true;
    case 15: Sleeve(s, net, s.d - 3, "Ниппель", out); return true;
    case 16: Elbow(s, net, out); return true;
    case 18: Transition(s, net, out); return true;
    case 22: TeeOrCross(s, net, 1, out); return true;
    case 25: Clamp(s, out); return true;
    default: return false;
    }
}

} // namespace patterns
