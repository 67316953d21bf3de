// The developments of the round parts against the surfaces worked out from
// the geometry of each part: cylinders, cones, saddle-cut branches and the
// openings they make, gored elbows and offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "patterns/build.h"
#include "patterns_checks.h"

namespace {

using patterns::PartPattern;
using patterns::PartSizes;
using patterns::Piece;
constexpr double kPi = std::numbers::pi;

// The net area of all pieces times their counts.
double TotalArea(const PartPattern& p) {
    double a = 0;
    for (const Piece& piece : p.pieces) a += patterns::NetArea(piece) * piece.count;
    return a;
}

const Piece& Named(const PartPattern& p, const std::string& name) {
    for (const Piece& piece : p.pieces)
        if (piece.name == name) return piece;
    ADD_FAILURE() << "no piece " << name;
    static Piece none;
    return none;
}

// Simpson's rule with many panels: the reference integrals of the tests.
double Integrate(const std::function<double(double)>& f, double a, double b, int n = 20000) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

// The surface of a branch of radius r on a duct of radius R, its end H above
// the duct's axis: each generator runs from the duct's surface to the end.
double BranchSurface(double R, double r, double H) {
    return Integrate([&](double psi) { return (H - std::sqrt(R * R - r * r * std::sin(psi) * std::sin(psi))) * r; },
                     0, 2 * kPi);
}

// The area the opening of that branch takes from the duct's development:
// across the girth u = R·φ, the opening spans 2·√(r² − (R sin φ)²) along the duct.
double OpeningArea(double R, double r) {
    const double phiMax = std::asin(std::min(1.0, r / R));
    return Integrate([&](double phi) { return 2 * std::sqrt(std::max(0.0, r * r - R * R * std::sin(phi) * std::sin(phi))) * R; },
                     -phiMax, phiMax);
}

PartSizes Sizes(int node, double d, int seamA = 14, int seamB = 6) {
    PartSizes s;
    s.node = node;
    s.d = d;
    s.SeamA = seamA;
    s.SeamB = seamB;
    s.thicknessText = "0,55";
    s.itemSpec = "item";
    return s;
}

struct SurfaceCase {
    std::string what;
    PartSizes sizes;
    double expected; // mm², from the geometry
};

class NetSurface : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(NetSurface, PiecesTimesCountsMakeTheSurface) {
    const SurfaceCase& c = GetParam();
    const PartPattern p = patterns::BuildPattern(c.sizes, true);
    ASSERT_FALSE(p.pieces.empty());
    EXPECT_NEAR(TotalArea(p), c.expected, c.expected * 0.002) << c.what;
    pattern_checks::ExpectWellFormed(p);
}

// The cases: sizes as a run leaves them, surface from the part's geometry.
std::vector<SurfaceCase> SurfaceCases() {
    std::vector<SurfaceCase> cases;
    for (double d : {100.0, 279.0, 280.0, 800.0, 1250.0}) {
        PartSizes s = Sizes(2, d);
        s.L = 1000;
        s.hasL = true;
        s.BlankWidth = std::round((kPi * d + (d < 800 ? 6 : 12)) * 1000) / 1000;
        cases.push_back({"straight duct d" + std::to_string(d), s, kPi * d * 1000});
    }
    {
        PartSizes s = Sizes(15, 200);
        s.LenStd = 140;
        s.BlankWidth = 625;
        cases.push_back({"nipple on d - 3", s, kPi * 197 * 140});
        s.node = 13;
        s.BlankWidth = 644; // Round(π·203 + 6)
        cases.push_back({"coupling on d + 3", s, kPi * 203 * 140});
    }
    for (double d : {200.0, 249.0, 250.0, 1600.0}) {
        PartSizes s = Sizes(10, d);
        s.L = d < 250 ? 40 : d < 400 ? 60 : 200;
        s.BlankWidth = std::round(kPi * d + 6);
        cases.push_back({"plug: disc and rim", s, kPi * d * d / 4 + kPi * d * s.L});
    }
    for (double d : {499.0, 500.0}) {
        const double n = std::nearbyint((kPi * (d + 8) + 240) / 2), w = d >= 500 ? 50 : 30;
        cases.push_back({"clamp: two half-rings", Sizes(25, d), 2 * n * w});
    }
    // Transition: frustum of radii D/2, D2/2 over L, with both sleeves.
    for (auto [D, D2, L, Nn, Nv] : {std::array<double, 5>{400, 200, 373, 70, 70},
                                     std::array<double, 5>{200, 100, 50, 0, 0},
                                     std::array<double, 5>{1250, 1000, 200, 140, 140}}) {
        PartSizes s = Sizes(18, D);
        s.d2 = D2;
        s.L = L;
        s.Nn = Nn;
        s.Nv = Nv;
        const double slant = std::hypot(L, (D - D2) / 2);
        cases.push_back({"transition", s, kPi * (D / 2 + D2 / 2) * slant + kPi * D * Nn + kPi * D2 * Nv});
    }
    // Umbrella: a cone of slant Rc sloping 20 degrees, and the stub.
    for (double d : {200.0, 630.0}) {
        PartSizes s = Sizes(11, d);
        s.Nn = 140;
        const double Rc = std::nearbyint(d / 2 * 1.8 / std::cos(20 * kPi / 180));
        cases.push_back({"umbrella", s, kPi * (Rc * std::cos(20 * kPi / 180)) * Rc + kPi * d * 140});
    }
    // Tee and cross: the main duct less the openings, and the branches.
    for (auto [d, d2, L, H] : {std::array<double, 4>{200, 200, 400, 200}, std::array<double, 4>{400, 200, 480, 350},
                               std::array<double, 4>{1000, 100, 300, 700}}) {
        PartSizes s = Sizes(22, d);
        s.d2 = d2;
        s.L = L;
        s.Nn = H;
        const double main = kPi * d * L, open = OpeningArea(d / 2, d2 / 2), branch = BranchSurface(d / 2, d2 / 2, H);
        cases.push_back({"tee", s, main - open + branch});
        s.node = 12;
        cases.push_back({"cross", s, main - 2 * open + 2 * branch});
    }
    // Tap d into the duct d2: the collar g + Nn stands above the duct.
    for (auto [d, d2, collar] : {std::array<double, 3>{200, 200, 130}, std::array<double, 3>{100, 315, 110}}) {
        PartSizes s = Sizes(5, d);
        s.d2 = d2;
        s.Nn = collar;
        cases.push_back({"tap", s, BranchSurface(d2 / 2, d / 2, d2 / 2 + collar)});
    }
    // Tap with apron: the plate rolled to the duct, less the opening, and the branch.
    {
        PartSizes s = Sizes(6, 400);
        s.d2 = 200;
        s.L = 280;
        s.Nn = 330;
        const double alpha = 2 * std::atan(100 / std::sqrt(200.0 * 200 - 100 * 100)) * 180 / kPi;
        const double a = std::nearbyint(kPi * 200 * alpha / 180);
        cases.push_back({"tap with apron", s, (2 * 40 + a) * 280 - OpeningArea(200, 100) + BranchSurface(200, 100, 330)});
    }
    // Passage unit: the pipe and the plate less the ellipse of the pitched roof.
    {
        PartSizes s = Sizes(23, 300);
        s.L = 500;
        s.Nn = 200;
        s.angle = 30;
        const double e = 300 / std::cos(30 * kPi / 180);
        cases.push_back({"passage unit", s, kPi * 300 * 500 + (400 + e) * 700 - kPi * e / 2 * 150});
    }
    {
        PartSizes s = Sizes(9, 315);
        s.L = 495;
        cases.push_back({"damper body", s, kPi * 315 * 495});
    }
    {
        PartSizes s = Sizes(26, 200);
        s.L = 520;
        s.Nn = 70;
        s.Nv = 70;
        cases.push_back({"gate", s, kPi * 200 * 140 + 2 * 520 * 280 - 2 * kPi * 100 * 100 + 2 * 520 * 8 + 2 * 280 * 8});
    }
    {
        PartSizes s = Sizes(27, 200);
        s.d2 = 300;
        s.L = 900;
        s.Nn = 70;
        s.Nv = 90;
        cases.push_back({"silencer", s, kPi * 200 * 160 + kPi * 300 * 900 + 2 * kPi * (150.0 * 150 - 100 * 100)});
    }
    // Grille d 200: five spans of 40, four slats at 40, 80, 120, 160 from the edge.
    {
        double slats = 0;
        for (double y : {40.0, 80.0, 120.0, 160.0}) slats += std::nearbyint(2 * std::sqrt(200 * y - y * y)) * 60;
        cases.push_back({"grille", Sizes(21, 200), kPi * 200 * 30 + slats});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Round, NetSurface, ::testing::ValuesIn(SurfaceCases()),
                         [](const auto& info) { return std::to_string(info.index); });

// The gored elbow: its surface is the girth times the polygonal centre line,
// the ends plus 2·R·tan(θ/2) for each gore of angle θ (the end pieces are half
// gores); every gore is at most 30 degrees, and there are at least two pieces.
TEST(RoundElbow, GoresFollowTheBendAndMakeItsSurface) {
    struct Case {
        double d, R, alpha, Nn, Nv;
        int joints;
    };
    for (const Case& c : {Case{100, 100, 90, 70, 70, 5}, Case{200, 450, 90, 70, 70, 7},
                          Case{315, 315, 45, 90, 90, 3}, Case{200, 200, 15, 70, 70, 2},
                          Case{200, 200, 100, 70, 70, 5}, Case{400, 400, 0, 100, 100, 2}}) {
        PartSizes s = Sizes(16, c.d);
        s.d2 = c.R;
        s.angle = c.alpha;
        s.Nn = c.Nn;
        s.Nv = c.Nv;
        s.SeamCount = c.joints;
        s.BlankWidth = std::nearbyint(kPi * c.d + 6);
        const PartPattern p = patterns::BuildPattern(s, true);
        int pieces = 0, middle = 0;
        for (const Piece& piece : p.pieces) {
            pieces += piece.count;
            if (piece.name == "Колено 2") middle = piece.count;
        }
        EXPECT_GE(pieces, 2);
        const double gore = c.alpha / (middle + 1);
        EXPECT_LE(gore, 30 + 1e-9) << "d" << c.d << " α" << c.alpha;
        const double centre = c.Nn + c.Nv + 2 * (middle + 1) * c.R * std::tan(gore / 2 * kPi / 180);
        EXPECT_NEAR(TotalArea(p), kPi * c.d * centre, kPi * c.d * centre * 0.002);
        for (const Piece& piece : p.pieces)
            EXPECT_NEAR(patterns::Bounds(piece).w(), kPi * c.d, 0.1) << piece.name;
        pattern_checks::ExpectWellFormed(p);
    }
}

TEST(RoundElbow, RadiusBelowHalfTheDiameterIsRefused) {
    PartSizes s = Sizes(16, 200);
    s.d2 = 99;
    s.angle = 90;
    s.SeamCount = 5;
    EXPECT_THROW(patterns::BuildPattern(s, true), std::runtime_error);
}

// The offset, worked out in the side view: the lower end's top wall runs to
// the inner corner (i, d), the upper end's bottom wall starts at the inner
// corner (L − i, H); the middle piece, of width d, leans so that its walls
// pass through both corners. The lean is found by bisection here.
TEST(RoundOffset, SurfaceIsGirthTimesTheCentreLine) {
    for (auto [d, i, H, L] : {std::array<double, 4>{200, 100, 300, 600}, std::array<double, 4>{400, 100, 500, 1000},
                              std::array<double, 4>{100, 150, 200, 800}}) {
        const double vx = L - 2 * i, vy = H - d;
        // Distance across the strip between the corners for a lean δ.
        const auto across = [&](double delta) { return vx * std::sin(delta) - vy * std::cos(delta); };
        double lo = std::atan2(vy, vx), hi = kPi / 2;
        for (int k = 0; k < 200; ++k) {
            const double mid = (lo + hi) / 2;
            (across(mid) < d ? lo : hi) = mid;
        }
        const double delta = lo;
        // Centre line: each end to where its axis meets the mitre, plus the
        // middle's axis between the two mitres.
        const double endAxis = i + d / 2 * std::tan(delta / 2);
        const double middleAxis = vx * std::cos(delta) + vy * std::sin(delta) + d * std::tan(delta / 2);
        PartSizes s = Sizes(24, d);
        s.Nv = i;
        s.Nn = H;
        s.L = L;
        const PartPattern p = patterns::BuildPattern(s, true);
        const double expected = kPi * d * (2 * endAxis + middleAxis);
        EXPECT_NEAR(TotalArea(p), expected, expected * 0.002) << "d" << d;
        pattern_checks::ExpectWellFormed(p);
    }
}

// Edges that are joined have equal lengths: the branch's saddle edge and the
// opening it fits; the cone's rims and the sleeves they meet.
TEST(RoundJoints, BranchEdgeMatchesTheOpening) {
    for (auto [d, d2] : {std::array<double, 2>{400, 200}, std::array<double, 2>{200, 200}, std::array<double, 2>{800, 630}}) {
        PartSizes s = Sizes(22, d);
        s.d2 = d2;
        s.L = d2 + 300;
        s.Nn = d / 2 + 200;
        const PartPattern p = patterns::BuildPattern(s, true);
        const Piece& main = Named(p, "Магистраль");
        const Piece& branch = Named(p, "Ответвление");
        ASSERT_EQ(main.holes.size(), 1u);
        const double R = d / 2, r = d2 / 2, low = std::sqrt(R * R - r * r);
        // The branch outline: saddle edge + two seam sides + the flat end.
        const double side = s.Nn - low - (R - low);
        const double saddle = patterns::Perimeter(branch.outer) - kPi * d2 - 2 * side;
        EXPECT_NEAR(saddle, patterns::Perimeter(main.holes[0]), 0.5) << d << "/" << d2;
    }
}

TEST(RoundJoints, ConeRimsMatchTheSleeves) {
    PartSizes s = Sizes(18, 630);
    s.d2 = 400;
    s.L = 300;
    s.Nn = 100;
    s.Nv = 80;
    const PartPattern p = patterns::BuildPattern(s, true);
    const Piece& cone = Named(p, "Развертка конуса");
    const double phi = std::atan(300 / ((630.0 - 400) / 2));
    const double slant = (630.0 - 400) / 2 / std::cos(phi);
    // Perimeter = the two rims + the two radial edges.
    EXPECT_NEAR(patterns::Perimeter(cone.outer) - 2 * slant, kPi * 630 + kPi * 400, 0.1);
    EXPECT_NEAR(patterns::Bounds(Named(p, "Патрубок d630")).w(), kPi * 630, 0.1);
    EXPECT_NEAR(patterns::Bounds(Named(p, "Патрубок d400")).w(), kPi * 400, 0.1);
}

// With allowances every outline holds its net outline, and the straight duct
// is exactly its blank.
TEST(RoundAllowances, OutlinesHoldTheirNetOutlines) {
    std::vector<PartSizes> parts;
    for (const SurfaceCase& c : SurfaceCases()) parts.push_back(c.sizes);
    PartSizes elbow = Sizes(16, 200);
    elbow.d2 = 200;
    elbow.angle = 90;
    elbow.Nn = elbow.Nv = 70;
    elbow.SeamCount = 5;
    elbow.BlankWidth = 634;
    parts.push_back(elbow);
    PartSizes offset = Sizes(24, 200);
    offset.Nv = 100;
    offset.Nn = 300;
    offset.L = 600;
    parts.push_back(offset);
    for (PartSizes s : parts) {
        if (s.BlankWidth == 0) s.BlankWidth = std::nearbyint(kPi * s.d + s.SeamB);
        const PartPattern net = patterns::BuildPattern(s, true);
        const PartPattern full = patterns::BuildPattern(s, false);
        ASSERT_EQ(net.pieces.size(), full.pieces.size()) << s.node;
        for (size_t k = 0; k < net.pieces.size(); ++k) {
            EXPECT_EQ(net.pieces[k].name, full.pieces[k].name);
            EXPECT_EQ(net.pieces[k].count, full.pieces[k].count);
            pattern_checks::ExpectContains(full.pieces[k].outer, net.pieces[k].outer,
                                           "node " + std::to_string(s.node) + " " + net.pieces[k].name);
            EXPECT_GE(patterns::NetArea(full.pieces[k]), patterns::NetArea(net.pieces[k]) - 1e-6);
        }
        pattern_checks::ExpectWellFormed(full);
    }
}

TEST(RoundAllowances, StraightDuctIsItsBlankRectangle) {
    for (double d : {100.0, 799.0, 800.0}) {
        PartSizes s = Sizes(2, d);
        s.L = 1000;
        s.hasL = true;
        s.BlankWidth = std::round((kPi * d + (d < 800 ? 6 : 12)) * 1000) / 1000;
        const PartPattern p = patterns::BuildPattern(s, false);
        ASSERT_EQ(p.pieces.size(), 1u);
        const Piece& duct = p.pieces[0];
        ASSERT_EQ(duct.outer.v.size(), 4u);
        const patterns::Box b = patterns::Bounds(duct);
        EXPECT_NEAR(b.w(), s.BlankWidth, 1e-9);
        EXPECT_NEAR(b.h(), 1000, 1e-9);
        EXPECT_NEAR(patterns::NetArea(duct), s.BlankWidth * 1000, 1e-6);
        // The seam allowance folds along the girth's end.
        ASSERT_EQ(duct.folds.size(), 1u);
        EXPECT_NEAR(duct.folds[0].x1, kPi * d, 1e-9);
    }
}

TEST(RoundNonFlat, SpiralDuctAndFabricAreNamedNotDrawn) {
    PartSizes spiral = Sizes(3, 200);
    spiral.BlankWidth = 5508;
    const PartPattern p = patterns::BuildPattern(spiral, false);
    EXPECT_TRUE(p.pieces.empty());
    ASSERT_EQ(p.notFlat.size(), 1u);
    EXPECT_NE(p.notFlat[0].sizes.find("137 × 5508"), std::string::npos);
    PartSizes flex = Sizes(7, 200);
    flex.BlankWidth = 652;
    flex.L = 350;
    const PartPattern f = patterns::BuildPattern(flex, false);
    EXPECT_TRUE(f.pieces.empty());
    ASSERT_EQ(f.notFlat.size(), 1u);
    EXPECT_NE(f.notFlat[0].sizes.find("652 × 350"), std::string::npos);
}

} // namespace
