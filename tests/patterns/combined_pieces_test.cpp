// The developments of the combined round-and-rectangular parts: surfaces
// worked out here from the geometry in space (cylinders, the branch cut to
// the duct, the cone quarters of the transition by their own integral),
// girths of π·d, joined edges of equal length, allowances around the net.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "rect_checks.h"

namespace {

using namespace rectcheck;

constexpr double kRel = 0.002; // 0.2 %

void ExpectSurface(const PartPattern& p, double expected) {
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(Surface(p), expected, expected * kRel) << "surface of the pieces";
}

TEST(CombAdapter, WrapPlateWithRoundOpeningAndSpigot) {
    struct Case {
        double A, B, L, Ld, d;
    };
    for (const Case& c : {Case{200, 200, 100, 70, 80}, Case{350, 250, 150, 100, 200}, Case{351, 400, 100, 70, 300},
                          Case{1200, 800, 300, 150, 630}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(29, c.A, c.B);
        s.L = c.L, s.Nn = c.Ld, s.Nv = c.d;
        s.hasL = s.hasNn = s.hasNv = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        ExpectSurface(net, 2 * (c.A + c.B) * c.L + c.A * c.B - kPi * c.d * c.d / 4 + kPi * c.d * c.Ld);
        // The spigot's girth and the opening's perimeter are π·d.
        EXPECT_NEAR(patterns::Bounds(Find(net, "Патрубок")).w(), kPi * c.d, 0.1);
        EXPECT_NEAR(patterns::Perimeter(Find(net, "Торцевая панель").holes.at(0)), kPi * c.d, 0.1);
        // The blanks the routine labels: wrap 2(A+B)+SeamB × L+⅔SeamA, plate A+⅓SeamA.
        const auto wrap = patterns::Bounds(Find(full, "Обечайка"));
        EXPECT_NEAR(wrap.w(), 2 * (c.A + c.B) + s.SeamB, 1e-9);
        EXPECT_NEAR(wrap.h(), c.L + s.SeamA * 2.0 / 3, 1e-9);
        EXPECT_NEAR(patterns::Bounds(Find(full, "Торцевая панель")).w(), c.A + s.SeamA / 3.0, 1e-9);
    }
}

TEST(CombTapRoundRect, OneCollarOfGirthPiD) {
    for (double d : {100.0, 315.0, 1000.0}) {
        PartSizes s = Sizes(30, d, 0);
        s.L = 100, s.hasL = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        ExpectSurface(net, kPi * d * 100);
        EXPECT_NEAR(patterns::Bounds(net.pieces.at(0)).w(), kPi * d, 0.1);
        // Blank (π·d + SeamB) × (H + SeamB).
        EXPECT_NEAR(patterns::Area(full.pieces.at(0).outer), (kPi * d + s.SeamB) * (100 + s.SeamB), 1e-6);
    }
}

// Surface of a rectangular branch on a round duct of radius R: the faces
// across the duct (width `across`) reach down to the duct's surface, the
// faces along it to the duct's side lines; H is the height at the middle.
double BranchSurface(double across, double along, double d, double H) {
    const double R = d / 2, edge = std::sqrt(R * R - across * across / 4);
    const double acrossFace = Integrate([&](double x) { return R + H - std::sqrt(R * R - x * x); }, -across / 2, across / 2);
    return 2 * acrossFace + 2 * along * (R + H - edge);
}

TEST(CombTapRectRound, BranchCutToTheDuct) {
    struct Case {
        double A, B, d, H;
    };
    for (const Case& c : {Case{100, 100, 200, 50}, Case{200, 150, 200, 50}, Case{300, 500, 1000, 80},
                          Case{1200, 400, 1250, 100}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(31, c.A, c.B);
        s.Nn = c.d, s.L = c.H;
        s.hasNn = s.hasL = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        ExpectSurface(net, BranchSurface(c.A, c.B, c.d, c.H));
        const Piece& strip = net.pieces.at(0);
        // The lower edge across the duct is an arc of the duct's radius, as
        // long as the curve the face's plane cuts from the duct.
        const double phi = 2 * std::asin(c.A / c.d);
        int arcs = 0;
        for (size_t i = 0; i < strip.outer.v.size(); ++i)
            if (strip.outer.v[i].bulge != 0) {
                ++arcs;
                EXPECT_NEAR(EdgeLength(strip.outer, i), c.d / 2 * phi, 1e-6);
            }
        EXPECT_EQ(arcs, 2);
        // With allowances: the blank 2(A+B)+SeamB wide, H + saddle + SeamB high.
        const auto box = patterns::Bounds(full.pieces.at(0));
        const double sag = c.d / 2 * (1 - std::cos(phi / 2));
        EXPECT_NEAR(box.w(), 2 * (c.A + c.B) + s.SeamB, 1e-6);
        EXPECT_NEAR(box.h(), c.H + sag + s.SeamB, 1e-6);
    }
    PartSizes wide = Sizes(31, 300, 100);
    wide.Nn = 200, wide.hasNn = true;
    EXPECT_THROW(Build(wide, true), std::invalid_argument);
}

TEST(CombTeeRectRound, RunLessOpeningAndBranch) {
    struct Case {
        double A, B, d, H, L;
    };
    for (const Case& c : {Case{200, 200, 200, 50, 300}, Case{300, 100, 200, 50, 400}, Case{500, 300, 630, 100, 700},
                          Case{1200, 1000, 1250, 80, 1300}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(33, c.A, c.B);
        s.Nn = c.d, s.L = c.H, s.s5 = c.L;
        s.hasNn = s.hasL = s.has5 = true;
        const PartPattern net = BuildChecked(s);
        // The opening: the part of the cylinder with |x| ≤ B/2 under the
        // branch, A long; its width measured round the girth.
        const double R = c.d / 2;
        const double openingWidth = Integrate([&](double th) { return std::fabs(R * std::sin(th)) <= c.B / 2 ? R : 0.0; },
                                              -kPi / 2, kPi / 2, 200000);
        ExpectSurface(net, kPi * c.d * c.L - openingWidth * c.A + BranchSurface(c.B, c.A, c.d, c.H));
        const Piece& run = Find(net, "Корпус");
        EXPECT_NEAR(patterns::Bounds(run).w(), kPi * c.d, 0.1);
        // The opening's edges across the girth are as long as the branch's arcs.
        const auto hole = patterns::Bounds(run.holes.at(0));
        const Piece& branch = Find(net, "Ответвление");
        for (size_t i = 0; i < branch.outer.v.size(); ++i)
            if (branch.outer.v[i].bulge != 0) {
                EXPECT_NEAR(EdgeLength(branch.outer, i), hole.w(), 1e-6);
            }
        EXPECT_NEAR(hole.h(), c.A, 1e-9);
    }
}

TEST(CombTeeRoundRect, RunHalvesWithRoundOpeningAndBranch) {
    struct Case {
        double A, B, d, H, L;
    };
    for (const Case& c : {Case{200, 200, 80, 50, 180}, Case{500, 300, 250, 100, 400}, Case{1200, 800, 630, 80, 900}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(34, c.A, c.B);
        s.Nn = c.d, s.L = c.H, s.s5 = c.L;
        s.hasNn = s.hasL = s.has5 = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        ExpectSurface(net, 2 * (c.A + c.B) * c.L - kPi * c.d * c.d / 4 + kPi * c.d * c.H);
        EXPECT_NEAR(patterns::Bounds(Find(net, "Патрубок")).w(), kPi * c.d, 0.1);
        EXPECT_NEAR(patterns::Perimeter(Find(net, "Стенка с отверстием").holes.at(0)), kPi * c.d, 0.1);
        // Each half's blank: A + B + SeamB by the run's length.
        EXPECT_NEAR(patterns::Bounds(Find(full, "Стенка")).w(), c.A + c.B + s.SeamB, 1e-9);
    }
}

// The round-to-rectangular transition in space: rectangle A × B at z = 0,
// circle d at z = L. Flat triangles from each side to the circle's nearest
// point; the corner pieces are cones from a corner to a quarter circle,
// whose surface is ½∫|(C − K) × C'|dθ.
double TransitionBody(double A, double B, double d, double L) {
    const double r = d / 2;
    const auto C = [&](double th) { return V3{r * std::cos(th), r * std::sin(th), L}; };
    double s = 2 * Tri({-A / 2, -B / 2, 0}, {A / 2, -B / 2, 0}, C(-kPi / 2)) +
               2 * Tri({A / 2, -B / 2, 0}, {A / 2, B / 2, 0}, C(0));
    const V3 K{A / 2, -B / 2, 0};
    const double cone = Integrate(
        [&](double th) {
            const V3 dC{-r * std::sin(th), r * std::cos(th), 0};
            return Norm(Cross(Sub(C(th), K), dC)) / 2;
        },
        -kPi / 2, 0);
    return s + 4 * cone;
}

TEST(CombTransition, TriangulatedBodyInTwoHalvesAndCollars) {
    struct Case {
        double A, B, d, L, Nn, Nv;
    };
    for (const Case& c : {Case{200, 200, 200, 300, 25, 50}, Case{200, 200, 80, 300, 25, 50}, Case{500, 300, 250, 400, 25, 50},
                          Case{351, 600, 400, 200, 40, 60}, Case{200, 200, 250, 300, 25, 50}, Case{300, 200, 320, 250, 25, 50},
                          Case{1200, 800, 1000, 600, 25, 50}, Case{2000, 1000, 400, 1000, 50, 100},
                          Case{2000, 2000, 100, 100, 25, 50}, Case{400, 300, 1200, 150, 25, 50}}) {
        SCOPED_TRACE(testing::Message() << c.A << "x" << c.B << " d" << c.d);
        PartSizes s = Sizes(32, c.A, c.B);
        s.L = c.L, s.Nn = c.Nn, s.Nv = c.Nv, s.s5 = c.d;
        s.hasL = s.hasNn = s.hasNv = s.has5 = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        ExpectSurface(net, TransitionBody(c.A, c.B, c.d, c.L) + 2 * (c.A + c.B) * c.Nn + kPi * c.d * c.Nv);

        const Piece& half = Find(net, "Развертка перехода");
        EXPECT_EQ(half.count, 2);
        // Its outline: the rectangle's half perimeter B/2 + A + B/2, a seam,
        // half the circle as chords, the other seam.
        const auto& v = half.outer.v;
        std::vector<double> edges;
        for (size_t i = 0; i < v.size(); ++i) edges.push_back(std::hypot(v[(i + 1) % v.size()].x - v[i].x, v[(i + 1) % v.size()].y - v[i].y));
        double total = 0;
        for (double e : edges) total += e;
        const double seam = std::hypot(c.L, (c.A - c.d) / 2); // middle of a B side to the circle
        // Perimeter: the rectangle's half (A + B), two seams, half the girth.
        EXPECT_NEAR(total, c.A + c.B + 2 * seam + kPi * c.d / 2, 0.05);
        int seams = 0, halfB = 0, sideA = 0;
        for (double e : edges) {
            seams += std::fabs(e - seam) < 1e-6;
            halfB += std::fabs(e - c.B / 2) < 1e-6;
            sideA += std::fabs(e - c.A) < 1e-6;
        }
        EXPECT_EQ(seams, 2);
        EXPECT_GE(halfB, 2);
        EXPECT_GE(sideA, 1);
        // The fold lines between triangles and cones are the corner lines in space.
        const double corner = Len({c.A / 2, -c.B / 2, 0}, {c.d / 2, 0, c.L});
        const double cornerA = Len({c.A / 2, -c.B / 2, 0}, {0, -c.d / 2, c.L});
        ASSERT_EQ(half.folds.size(), 4u);
        for (const auto& f : half.folds) {
            const double l = std::hypot(f.x2 - f.x1, f.y2 - f.y1);
            EXPECT_TRUE(std::fabs(l - corner) < 1e-6 || std::fabs(l - cornerA) < 1e-6) << l;
        }
        // The round edge of the body joins the round collar, girth π·d.
        EXPECT_NEAR(patterns::Bounds(Find(net, "Патрубок круглый")).w(), kPi * c.d, 0.1);
        EXPECT_NEAR(patterns::Bounds(Find(net, "Патрубок прямоугольный")).w(), 2 * (c.A + c.B), 1e-9);
    }
}

TEST(CombNodes, OtherNodesAreNotAnswered) {
    PartPattern out;
    for (int node : {2, 28, 35, 36, 48}) {
        PartSizes s = Sizes(node, 500, 300);
        EXPECT_FALSE(patterns::BuildCombinedPattern(s, true, out)) << node;
    }
    EXPECT_TRUE(out.pieces.empty());
}

} // namespace
