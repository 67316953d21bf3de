// Round throttle damper (node 9): a body of length L = Round(d + Nn + Nv),
// priced through its composition.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kDamper;
using taps_test::Session;

// Lengths and widths are in mm, areas in m2. areaExtra is the seam width by len: 6 mm at d 279
// gives 0,006 * 0,459 = 0,002754, 8 mm at d 280 gives 0,008 * 0,46 = 0,00368, and at d 610 the
// seam is 10 mm.
struct DamperCase {
    const char* d;
    const char* thickness;
    double len, w, areaS, areaExtra, normaArea, massKg;
    const char* strip; // "#" + (d - 3) + " X 15"
    const char* disc;  // "d " + (d - 3)
};

void PrintTo(const DamperCase& c, std::ostream* os) { *os << "d " << c.d; }

class RoundDamperSizes : public ::testing::TestWithParam<DamperCase> {};

TEST_P(RoundDamperSizes, ResultsAndLabels) {
    const DamperCase& c = GetParam();
    Session s;
    s.Select(kDamper, c.d);
    s.KeepSketch(std::string("damper_") + c.d);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.EdtL.text, store::FloatToStr(c.len));
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, c.w);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, c.len);
    // For d 100 the surface is pi * 0,1 * 0,24 = 0,075. The blank adds the seam, 0,32 * 0,24 =
    // 0,0768, and consumption is 1,2 times that, 0,092; the mass is taken on the blank without the
    // 1,2.
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.NormaMode, "Drsl");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.5);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(" d") + c.d + " t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, ""); // no consumption shown
    const std::string len = store::FloatToStr(c.len);
    // The strip and the disc keep a decimal part of d, so 250,5 gives 247,5, while the length and
    // the blank width are printed already rounded.
    taps_test::ExpectLabels(s, {{"4", 18, 109, 0, 12},
                                {c.strip, 18, 125, 0, 12},
                                {"2", 195, 190, 0, 12},
                                {c.disc, 195, 205, 0, 12},
                                {"1", 60, 165, 0, 12},
                                {len, 30, 52, 0, 12},
                                {std::string("d") + c.d + "*", 90, 25, 0, 12},
                                {"#" + store::FloatToStr(c.w) + " X " + len, 40, 220, 0, 12}});
}

// Worked by hand: W = Round(pi d + SeamB), consumption and mass on W x L.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundDamperSizes,
    ::testing::Values(
        // The two worked examples.
        DamperCase{"100", "0,55", 240, 320, 0.075, 0.00144, 0.092, 0.332, "#97 X 15", "d 97"},
        DamperCase{"315", "0,7", 495, 998, 0.49, 0.00396, 0.593, 2.715, "#312 X 15", "d 312"},
        // Seam and thickness bands.
        DamperCase{"279", "0,55", 459, 883, 0.402, 0.002754, 0.486, 1.750, "#276 X 15", "d 276"},
        DamperCase{"280", "0,55", 460, 888, 0.405, 0.00368, 0.490, 1.764, "#277 X 15", "d 277"},
        DamperCase{"314", "0,55", 494, 994, 0.487, 0.003952, 0.589, 2.120, "#311 X 15", "d 311"},
        DamperCase{"609", "0,7", 809, 1921, 1.548, 0.006472, 1.865, 8.540, "#606 X 15", "d 606"},
        DamperCase{"610", "0,7", 810, 1926, 1.552, 0.0081, 1.872, 8.573, "#607 X 15", "d 607"},
        // d + Nn + Nv = 430,5 rounds to the even 430.
        DamperCase{"250,5", "0,55", 430, 793, 0.338, 0.00258, 0.409, 1.472, "#247,5 X 15", "d 247,5"}));

TEST(RoundDamper, SlotsAndTheCompositionClick) {
    Session s;
    // Switched off beforehand so that the enabled check below proves the routine turns the slot on
    // itself.
    s.form.EdtD.enabled = false; // as another part may leave it
    s.Select(kDamper, "100");
    const ui::FormControls& f = s.form;
    EXPECT_TRUE(f.EdtD.enabled);
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_TRUE(f.EdtL.visible);
    EXPECT_TRUE(f.LblL.visible);
    // Nn and Nv are written into their slots, which stay hidden.
    EXPECT_FALSE(f.EdtNn.visible);
    EXPECT_FALSE(f.EdtNv.visible);
    // These two make up the default length: 100 + 70 + 70 = 240.
    EXPECT_EQ(f.EdtNn.text, "70");
    EXPECT_EQ(f.EdtNv.text, "70");
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100 t 0,55");
    EXPECT_NEAR(s.clicks.back().massKg, 0.332, 1e-9);
    // The area caption is already written when the composition is clicked. Three of the eight
    // labels, the length, the diameter and the blank size, are drawn only after it.
    EXPECT_EQ(s.clicks.back().lblArea, "S= 0,075");
    EXPECT_EQ(s.clicks.back().textsDrawn, 5u); // the callouts and the sizes from d
}

TEST(RoundDamper, EditedLengthKeepsTheStandardBlankLength) {
    Session s;
    s.Select(kDamper, "100");
    s.EditSlot(s.form.EdtL, "300");
    // The prompt offers the length in force before the edit, here the computed one.
    EXPECT_EQ(s.core.prompt.asked.back().preset, "240");
    EXPECT_EQ(s.form.EdtL.text, "300");
    EXPECT_NEAR(s.ctx.AreaS, 0.094, 1e-12);     // pi * 0,1 * 0,3 = 0,0942
    EXPECT_NEAR(s.ctx.NormaArea, 0.115, 1e-12); // 1,2 * 0,32 * 0,3 = 0,1152
    // Only this value stays with d + Nn + Nv; the surface, the consumption and the printed blank
    // all follow the typed 300.
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 240);
    EXPECT_EQ(s.TextAt(40, 220)->text, "#320 X 300");
}

TEST(RoundDamper, LengthMustBeAnIntegerAboveZero) {
    Session s;
    s.Select(kDamper, "100");
    // A finished run sets this to 1,5, so a 0 that survives shows the conversion failed before the
    // factor was written.
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "300,5"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
    // A 0 converts without trouble, so it is turned down by the range check and not by the
    // conversion.
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtL, "0"); }, "Длина L должна быть больше 0");
}

TEST(RoundDamperFaults, DiameterWithoutRoomForTheDiscIsRefused) {
    Session s;
    s.Select(kDamper, "100");
    // The disc and the strip are d - 3 wide, which leaves 0 at a diameter of 3; this is the
    // largest whole diameter refused. The answer is set first because the click asks for it.
    s.core.prompt.Answer("3");
    taps_test::ExpectRefused(s, [&] { s.form.EdtD.Click(); }, "Диаметр d должен быть больше 3");
}

} // namespace
