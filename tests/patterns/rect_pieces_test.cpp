// The developments of the rectangular parts: with no allowances the pieces
// cover exactly the part's surface, worked out here from its faces; joined
// edges have equal lengths; allowance outlines contain the net ones.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "patterns/geometry_extra.h"
#include "rect_checks.h"

namespace {

using namespace rectcheck;

constexpr double kRel = 0.002; // 0.2 %

void ExpectSurface(const PartPattern& p, double expected) {
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(Surface(p), expected, expected * kRel) << "surface of the pieces";
}

// Band edges of the thickness rule (350/351, 1199/1200) and sizes far apart.
struct Box {
    double A, B;
};
const Box kBoxes[] = {{100, 100}, {350, 200}, {351, 500}, {500, 300}, {1199, 800}, {1200, 600}, {2000, 1000}};

TEST(RectDuct, TwoFoldedHalvesEachTheBlankRectangle) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        for (double len : {1250.0, 2500.0, 333.5}) {
            PartSizes s = Sizes(36, b.A, b.B);
            s.L = len;
            s.hasL = true;
            s.BlankWidth = b.A + b.B + s.SeamA;
            PartPattern full;
            const PartPattern net = BuildChecked(s, &full);
            ExpectSurface(net, 2 * (b.A + b.B) * len);
            ASSERT_EQ(full.pieces.size(), 1u);
            const Piece& half = full.pieces[0];
            EXPECT_EQ(half.count, 2);
            // With allowances: exactly the blank, BlankWidth × length.
            ASSERT_EQ(half.outer.v.size(), 4u);
            const auto box = patterns::Bounds(half);
            EXPECT_NEAR(box.w(), s.BlankWidth, 1e-9);
            EXPECT_NEAR(box.h(), len, 1e-9);
            EXPECT_NEAR(patterns::Area(half.outer), s.BlankWidth * len, 1e-6);
            // The corner fold and the two allowance folds run the whole length.
            EXPECT_EQ(half.folds.size(), 3u);
            for (const auto& f : half.folds) EXPECT_NEAR(std::fabs(f.y2 - f.y1), len, 1e-9);
        }
    }
}

TEST(RectFlange, IsProfileNotSheet) {
    for (const Box& b : {Box{500, 300}, Box{400, 400}}) {
        const PartPattern p = Build(Sizes(37, b.A, b.B), false);
        EXPECT_TRUE(p.pieces.empty());
        ASSERT_FALSE(p.notFlat.empty());
        int bars = 0;
        for (const auto& nf : p.notFlat)
            if (nf.name == "Шина фланцевая") bars += nf.count;
        EXPECT_EQ(bars, 4);
        EXPECT_NE(p.notFlat[0].sizes.find(patterns::MmText(b.A - 30)), std::string::npos);
    }
}

TEST(RectAdapter, WallsLessOpeningEndPanelAndCollar) {
    struct Case {
        double A, B, C, D, LA, hC;
    };
    for (const Case& c : {Case{500, 300, 100, 100, 200, 100}, Case{350, 200, 150, 120, 300, 60},
                          Case{1200, 800, 400, 500, 700, 150}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(38, c.A, c.B);
        s.L = c.C, s.s5 = c.D, s.Nn = c.LA, s.Nv = c.hC;
        s.hasL = s.has5 = s.hasNn = s.hasNv = true;
        const PartPattern net = BuildChecked(s);
        ExpectSurface(net, 2 * (c.A + c.B) * c.LA - c.C * c.D + c.A * c.B + 2 * (c.C + c.D) * c.hC);
        // The collar's girth is the opening's perimeter.
        EXPECT_NEAR(patterns::Bounds(Find(net, "Патрубок")).w(), patterns::Perimeter(Find(net, "Стенка с отверстием").holes.at(0)), 1e-9);
    }
}

TEST(RectTaps, CollarStripsAndApron) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        for (double H : {50.0, 100.0}) {
            PartSizes s = Sizes(39, b.A, b.B);
            s.L = H, s.hasL = true;
            PartPattern full;
            const PartPattern tap = BuildChecked(s, &full);
            ExpectSurface(tap, 2 * (b.A + b.B) * H);
            const auto box = patterns::Bounds(full.pieces.at(0));
            EXPECT_NEAR(box.w(), 2 * (b.A + b.B) + s.SeamB, 1e-9);
            EXPECT_NEAR(box.h(), H + s.SeamB, 1e-9);

            PartSizes a = Sizes(40, b.A, b.B);
            a.L = H, a.Nn = b.A + 100, a.Nv = b.B + 100;
            a.hasL = a.hasNn = a.hasNv = true;
            const PartPattern apron = BuildChecked(a);
            ExpectSurface(apron, 2 * (b.A + b.B) * H + (b.A + 100) * (b.B + 100) - b.A * b.B);
            EXPECT_EQ(Find(apron, "Обечайка врезки").count, 2);
            // Two half strips close round the apron's opening.
            EXPECT_NEAR(2 * patterns::Bounds(Find(apron, "Обечайка врезки")).w(),
                        patterns::Perimeter(Find(apron, "Фартук").holes.at(0)), 1e-9);
        }
    }
    PartSizes small = Sizes(40, 500, 300);
    small.Nn = 400, small.hasNn = true;
    EXPECT_THROW(Build(small, true), std::invalid_argument);
}

TEST(RectFlexInsert, MetalEdgesArePiecesFabricIsNot) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        const PartSizes s = Sizes(41, b.A, b.B);
        const PartPattern net = BuildChecked(s);
        // Two 70 mm metal edges round the perimeter.
        ExpectSurface(net, 2 * 2 * (b.A + b.B) * 70);
        ASSERT_EQ(net.notFlat.size(), 1u);
        const double H = b.A < 500 ? 350 : 450;
        EXPECT_NE(net.notFlat[0].sizes.find(patterns::MmText(H - 140)), std::string::npos) << net.notFlat[0].sizes;
    }
}

TEST(RectDamper, WallsBladeAndStrip) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        PartSizes s = Sizes(42, b.A, b.B);
        s.BlankWidth = std::nearbyint(b.A + b.B + s.SeamA);
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        const double L = std::nearbyint(b.B);
        ExpectSurface(net, 2 * (b.A + b.B) * L + (b.A - 3) * (b.B - 3) + (b.B - 3) * 15);
        EXPECT_NEAR(patterns::Bounds(Find(full, "Стенка")).w(), s.BlankWidth, 1e-9);
        // The blade fits inside the section.
        const auto blade = patterns::Bounds(Find(net, "Заслонка"));
        EXPECT_LT(blade.w(), b.A);
        EXPECT_LT(blade.h(), b.B);
    }
}

TEST(RectPlug, StripAndBottom) {
    struct Case {
        double A, H;
    };
    // The default depth steps at 250, 400, 710, 900, 1120, 1250 and 1800.
    for (const Case& c : {Case{249, 40}, Case{250, 60}, Case{709, 80}, Case{710, 100}, Case{1119, 125},
                          Case{1120, 160}, Case{1799, 200}, Case{1800, 240}}) {
        SCOPED_TRACE(c.A);
        const double B = c.A * 0.6;
        PartPattern full;
        const PartPattern net = BuildChecked(Sizes(43, c.A, B), &full);
        ExpectSurface(net, 2 * (c.A + B) * c.H + c.A * B);
        const PartSizes s = Sizes(43, c.A, B);
        const auto bottom = patterns::Bounds(Find(full, "Дно"));
        EXPECT_NEAR(bottom.w(), c.A + s.SeamB, 1e-9);
        EXPECT_NEAR(bottom.h(), B + s.SeamB, 1e-9);
        // The strip's length is the bottom's perimeter.
        EXPECT_NEAR(patterns::Bounds(Find(net, "Обечайка")).w(), patterns::Perimeter(Find(net, "Дно").outer), 1e-9);
    }
}

TEST(RectElbow, CheeksWithHeelArcAndWrappers) {
    struct Case {
        double A, B, angle, hn, hv;
    };
    for (const Case& c : {Case{500, 300, 90, 100, 100}, Case{500, 300, 45, 100, 100}, Case{200, 200, 90, 70, 70},
                          Case{350, 150, 30, 0, 50}, Case{1200, 600, 60, 100, 150}, Case{100, 400, 15, 70, 70}, Case{300, 200, 135, 100, 100}}) {
        SCOPED_TRACE(c.angle);
        PartSizes s = Sizes(44, c.A, c.B);
        s.angle = c.angle;
        s.Nn = c.hn, s.Nv = c.hv, s.hasNn = s.hasNv = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        const double a = c.angle * kPi / 180;
        // Cheek: the two straight legs and the heel sector about the sharp throat.
        const double cheek = c.A * c.hn + c.A * c.hv + c.A * c.A * a / 2;
        const double heel = c.hn + c.hv + c.A * a, throat = c.hn + c.hv;
        ExpectSurface(net, 2 * cheek + c.B * heel + c.B * throat);
        const Piece& ch = Find(net, "Щека");
        EXPECT_EQ(ch.count, 2);
        EXPECT_NEAR(patterns::NetArea(ch), cheek, 1e-6);
        // The cheek's edges: throat hn + hv, heel hn + arc + hv, two ends A.
        EXPECT_NEAR(patterns::Perimeter(ch.outer), throat + heel + 2 * c.A, 1e-6);
        // The heel arc is an arc: one vertex with a bulge tan(α/4).
        int arcs = 0;
        for (size_t i = 0; i < ch.outer.v.size(); ++i)
            if (ch.outer.v[i].bulge != 0) {
                ++arcs;
                EXPECT_NEAR(ch.outer.v[i].bulge, std::tan(a / 4), 1e-12);
                EXPECT_NEAR(EdgeLength(ch.outer, i), c.A * a, 1e-6);
            }
        EXPECT_EQ(arcs, 1);
        // Joined edges: the wrappers are as long as the cheek's edges they close.
        EXPECT_NEAR(patterns::Bounds(Find(net, "Спинка")).w(), heel, 1e-9);
        EXPECT_NEAR(patterns::Bounds(Find(net, "Шейка")).w(), throat, 1e-9);
        // The heel wrapper carries SeamA on both long edges.
        EXPECT_NEAR(patterns::Bounds(Find(full, "Спинка")).h(), c.B + 2 * s.SeamA, 1e-9);
    }
    for (double angle : {0.0, 180.0, -30.0}) {
        PartSizes s = Sizes(44, 500, 300);
        s.angle = angle;
        EXPECT_THROW(Build(s, true), std::invalid_argument) << angle;
    }
}

TEST(RectUmbrella, HipRoofFacesAndCollar) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        PartSizes s = Sizes(45, b.A, b.B);
        const double h = std::nearbyint(b.A * 0.9 * std::tan(20 * kPi / 180));
        const double Np = 50;
        s.LenNn = Np;
        const PartPattern net = BuildChecked(s);
        // The roof in space: base corners, ridge ends at height h.
        const double X = 1.8 * b.A, Y = 1.8 * b.B;
        const V3 p0{0, 0, 0}, p1{X, 0, 0}, p2{X, Y, 0};
        const V3 r0{0.4 * b.A, Y / 2, h}, r1{1.4 * b.A, Y / 2, h};
        const double roof = 2 * Quad(p0, p1, r1, r0) + 2 * Tri(p1, p2, r1);
        ExpectSurface(net, roof + 2 * (b.A + b.B) * Np);
        // The hip edge is one length on both faces it joins.
        const double hip = Len(p0, r0);
        const Piece& slope = Find(net, "Скат");
        const Piece& end = Find(net, "Скат торцевой");
        const auto& sv = slope.outer.v;
        const auto& ev = end.outer.v;
        EXPECT_NEAR(std::hypot(sv[2].x - sv[1].x, sv[2].y - sv[1].y), hip, 1e-6);
        EXPECT_NEAR(std::hypot(ev[2].x - ev[1].x, ev[2].y - ev[1].y), hip, 1e-6);
        EXPECT_NEAR(std::hypot(ev[0].x - ev[2].x, ev[0].y - ev[2].y), hip, 1e-6);
    }
}

TEST(RectTransition, FacesAtTrueSizeWithCollars) {
    struct Case {
        double A, B, C, D, L, smx, smy, Np;
    };
    for (const Case& c : {Case{600, 400, 300, 200, 300, 150, 100, 50}, Case{600, 400, 300, 200, 300, 0, 0, 50},
                          Case{351, 200, 301, 150, 150, 25, 25, 50}, Case{1200, 800, 500, 700, 600, 700, 100, 40},
                          Case{300, 300, 300, 300, 200, 100, -50, 50}}) {
        SCOPED_TRACE(c.smx);
        PartSizes s = Sizes(46, c.A, c.B);
        s.L = c.C, s.s5 = c.D, s.Nn = c.L, s.Nv = c.smx, s.SmY = c.smy, s.LenNn = c.Np;
        s.hasL = s.has5 = s.hasNn = s.hasNv = s.hasSmY = true;
        const PartPattern net = BuildChecked(s);
        // The ends in space: A × B at z = 0, C × D at z = L shifted by smx, SmY.
        const V3 a0{0, 0, 0}, a1{c.A, 0, 0}, a2{c.A, c.B, 0}, a3{0, c.B, 0};
        const V3 b0{c.smx, c.smy, c.L}, b1{c.smx + c.C, c.smy, c.L}, b2{c.smx + c.C, c.smy + c.D, c.L},
            b3{c.smx, c.smy + c.D, c.L};
        const double faces = Quad(a0, a1, b1, b0) + Quad(a1, a2, b2, b1) + Quad(a2, a3, b3, b2) + Quad(a3, a0, b0, b3);
        ExpectSurface(net, faces + 2 * (c.A + c.B) * c.Np + 2 * (c.C + c.D) * c.Np);
        // Every corner edge appears on the two faces it joins with its true length.
        std::vector<double> slants;
        for (const Piece& p : net.pieces) {
            // The side edges: all but the horizontal ends and collar junctions.
            for (size_t i = 0; i < p.outer.v.size(); ++i) {
                const auto& u = p.outer.v[i];
                const auto& w = p.outer.v[(i + 1) % p.outer.v.size()];
                if (std::fabs(u.y - w.y) > 1e-9)
                    for (int k = 0; k < p.count; ++k) slants.push_back(std::hypot(u.x - w.x, u.y - w.y));
            }
        }
        for (const double corner : {Len(a0, b0), Len(a1, b1), Len(a2, b2), Len(a3, b3)}) {
            int found = 0;
            for (double e : slants) found += std::fabs(e - corner) < 1e-6;
            EXPECT_GE(found, 2) << corner; // on both faces it joins
        }
    }
}

// Inclined part of an offset worked out independently: the angle θ at which
// a band of width A through the inner corners P = (i, A) and Q = (L − i, H)
// runs, found by bisection on the distance from Q to the upper wall.
TEST(RectOffset, CheeksAndWallsOfTheInclinedDuct) {
    struct Case {
        double A, B, H, L, i;
    };
    for (const Case& c : {Case{300, 200, 400, 800, 100}, Case{500, 300, 600, 1200, 100}, Case{200, 200, 150, 700, 50},
                          Case{1200, 600, 1300, 2600, 100}}) {
        SCOPED_TRACE(c.A);
        PartSizes s = Sizes(47, c.A, c.B);
        s.Nn = c.H, s.L = c.L, s.Nv = c.i;
        s.hasNn = s.hasL = s.hasNv = true;
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        const double px = c.i, py = c.A, qx = c.L - c.i, qy = c.H;
        const auto gap = [&](double t) { // signed distance of Q below the upper wall through P
            return (qx - px) * std::sin(t) - (qy - py) * std::cos(t);
        };
        double lo = 1e-9, hi = kPi / 2;
        for (int k = 0; k < 200; ++k) {
            const double mid = (lo + hi) / 2;
            (gap(mid) < c.A ? lo : hi) = mid;
        }
        const double t = lo;
        // Upper wall: from P up to y = H + A; lower wall: from y = 0 up to Q.
        const double ux = px + c.H / std::tan(t), lx = qx - c.H / std::tan(t);
        const std::vector<std::pair<double, double>> outline = {
            {0, 0}, {lx, 0}, {qx, qy}, {c.L, c.H}, {c.L, c.H + c.A}, {ux, c.H + c.A}, {px, py}, {0, c.A}};
        double twice = 0;
        for (size_t k = 0; k < outline.size(); ++k) {
            const auto& [x0, y0] = outline[k];
            const auto& [x1, y1] = outline[(k + 1) % outline.size()];
            twice += x0 * y1 - x1 * y0;
        }
        const double cheek = std::fabs(twice) / 2;
        const double wall = c.i + c.H / std::sin(t) + (c.L - ux);
        EXPECT_NEAR(wall, lx + c.H / std::sin(t) + c.i, 1e-6); // both walls one length
        ExpectSurface(net, 2 * cheek + 2 * c.B * wall);
        EXPECT_NEAR(patterns::Bounds(Find(net, "Стенка верхняя")).w(), wall, 1e-6);
        // The cheek's inclined edges are the walls' inclined parts, A apart.
        const Piece& ch = Find(net, "Боковина");
        const auto& v = ch.outer.v;
        ASSERT_EQ(v.size(), 8u);
        const double dx = v[2].x - v[1].x, dy = v[2].y - v[1].y, len = std::hypot(dx, dy);
        EXPECT_NEAR(len, c.H / std::sin(t), 1e-6);
        EXPECT_NEAR(std::fabs((v[6].x - v[1].x) * dy - (v[6].y - v[1].y) * dx) / len, c.A, 1e-6);
        // The wrapper blanks carry SeamB on both long edges.
        EXPECT_NEAR(patterns::Bounds(Find(full, "Стенка нижняя")).h(), c.B + 2 * s.SeamB, 1e-9);
    }
    PartSizes bad = Sizes(47, 300, 200);
    bad.Nn = 400, bad.L = 200, bad.Nv = 100;
    bad.hasNn = bad.hasL = bad.hasNv = true;
    EXPECT_THROW(Build(bad, true), std::invalid_argument);
}

TEST(RectSilencer, CasingCollarsAndEndPanels) {
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.A);
        PartSizes s = Sizes(48, b.A, b.B);
        s.BlankWidth = 2 * std::nearbyint(b.A + b.B + s.SeamB);
        PartPattern full;
        const PartPattern net = BuildChecked(s, &full);
        const double A2 = b.A + 100, B2 = b.B + 100, L = 900, i = s.LenNn;
        ExpectSurface(net, 2 * (A2 + B2) * L + 2 * 2 * (b.A + b.B) * i + 2 * (A2 * B2 - b.A * b.B));
        const auto collar = patterns::Bounds(Find(full, "Патрубок"));
        EXPECT_NEAR(collar.w(), s.BlankWidth, 1e-9);
        EXPECT_NEAR(collar.h(), i + s.SeamB, 1e-9);
    }
}

TEST(RectNodes, OtherNodesAreNotAnswered) {
    PartPattern out;
    for (int node : {0, 2, 16, 29, 35, 49}) {
        PartSizes s = Sizes(node, 500, 300);
        EXPECT_FALSE(patterns::BuildRectPattern(s, true, out)) << node;
    }
    EXPECT_TRUE(out.pieces.empty());
}

} // namespace
