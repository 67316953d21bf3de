// Round grille (node 21): a collar band and slats across the opening about
// 40 mm apart; always 1,2 thick.
#include <gtest/gtest.h>

#include <vector>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kGrille;
using taps_test::Session;

struct GrilleCase {
    const char* d;
    std::vector<int> slats; // lengths, 60 wide
    int w;
    double areaS, normaArea, massKg;
    const char* collar; // "Lкр. = " Round(pi (d + w)) " X " w
};

void PrintTo(const GrilleCase& c, std::ostream* os) { *os << "d " << c.d; }

class RoundGrilleSizes : public ::testing::TestWithParam<GrilleCase> {};

TEST_P(RoundGrilleSizes, SlatsResultsAndLabels) {
    const GrilleCase& c = GetParam();
    Session s;
    s.Select(kGrille, c.d);
    s.KeepSketch(std::string("grille_") + c.d);

    const int n = static_cast<int>(c.slats.size()) + 1;
    EXPECT_EQ(s.form.CmbThickness.text, "1,2");
    EXPECT_EQ(s.form.EdtL.text, std::to_string(n - 1));
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 2.0);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.ItemSpec, std::string(" d") + c.d + " * " + std::to_string(c.w) + " t 1,2");
    std::vector<taps_test::Label> labels;
    for (int i = 1; i < n; ++i)
        labels.push_back({std::to_string(i) + " . " + std::to_string(c.slats[i - 1]) + " X 60", 15, 15 * i - 10, 0, 12});
    labels.push_back({c.collar, 15, 15 * n - 10, 0, 12});
    taps_test::ExpectLabels(s, labels);
    EXPECT_EQ(s.core.canvas.Texts().size(), labels.size());
}

// Worked by hand: n = d/40 rounded up, s = d/n, slat i Round(2 sqrt(d i s - (i s)^2)).
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundGrilleSizes,
    ::testing::Values(
        // The worked examples.
        GrilleCase{"160", {139, 160, 139}, 30, 0.041, 0.049, 0.386, "Lкр. = 597 X 30"},
        GrilleCase{"315", {208, 273, 305, 315, 305, 273, 208}, 50, 0.163, 0.196, 1.535, "Lкр. = 1147 X 50"},
        GrilleCase{"200", {160, 196, 196, 160}, 30, 0.062, 0.074, 0.584, "Lкр. = 723 X 30"},
        GrilleCase{"100", {94, 94}, 30, 0.021, 0.025, 0.198, "Lкр. = 408 X 30"},
        // The collar band edge 314/315 and the round bands.
        GrilleCase{"314", {208, 272, 304, 314, 304, 272, 208}, 30, 0.143, 0.172, 1.347, "Lкр. = 1081 X 30"},
        GrilleCase{"279", {195, 252, 276, 276, 252, 195}, 30, 0.113, 0.136, 1.064, "Lкр. = 971 X 30"},
        GrilleCase{"280", {196, 253, 277, 277, 253, 196}, 30, 0.114, 0.137, 1.074, "Lкр. = 974 X 30"},
        GrilleCase{"609", {295, 403, 475, 527, 565, 590, 604, 609, 604, 590, 565, 527, 475, 403, 295}, 50, 0.547,
                   0.656, 5.153, "Lкр. = 2070 X 50"},
        GrilleCase{"610", {295, 403, 476, 528, 565, 591, 605, 610, 605, 591, 565, 528, 476, 403, 295}, 50, 0.548,
                   0.658, 5.162, "Lкр. = 2073 X 50"},
        // Up to 40 there is no slat: only the collar is counted.
        GrilleCase{"40", {}, 30, 0.004, 0.005, 0.038, "Lкр. = 220 X 30"}));

TEST(RoundGrille, SlotsThicknessAndTheCompositionClick) {
    Session s;
    s.Select(kGrille, "160");
    EXPECT_EQ(s.form.LblL.caption, "Кол");
    EXPECT_TRUE(s.form.EdtL.enabled);
    // The slat count replaces what the user typed, the thickness is forced.
    s.EditSlot(s.form.EdtL, "9");
    EXPECT_EQ(s.form.EdtL.text, "3");
    s.form.CmbThickness.SetText("0,7");
    s.Redraw();
    EXPECT_EQ(s.form.CmbThickness.text, "1,2");
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d160 * 30 t 1,2");
    EXPECT_NEAR(s.clicks.back().massKg, 0.386, 1e-9);
    EXPECT_EQ(s.clicks.back().lblArea, "S= 0,041");
    EXPECT_EQ(s.clicks.back().textsDrawn, 4u); // slats and collar come before the click
    // The ring round the opening is filled grey just below it.
    EXPECT_EQ(test_common::Pixel(s.core.canvas, 400, 152), calc::colors::clMedGray);
}

TEST(RoundGrille, DiameterMustBeWholeAndAboveZero) {
    Session s;
    s.Select(kGrille, "160");
    s.ctx.QtyFactor = 0;
    s.core.prompt.Answer("160,5");
    EXPECT_THROW(s.form.EdtD.Click(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
    // The panel refuses a typed 0 itself; the routine guards the size it is
    // given as well (no slat spacing for n = 0).
    s.ctx.SizeD = 0;
    taps_test::ExpectRefused(s, [&] { s.Redraw(); }, "Диаметр d должен быть больше 0");
}

} // namespace
