// Round tap (node 5): a pipe of diameter d cut into a duct of diameter d2.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kTap;
using taps_test::Session;

struct TapCase {
    const char* d;
    const char* d2;
    const char* thickness;
    double g, nn;        // collar and straight length
    const char* blank;   // girth o " x " height "*"
    int labelX, labelY;  // Round(k o / 2), Round(k h) + 12
    double areaS, normaArea, massKg;
    const char* itemSpec;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.d << " into " << c.d2; }

class RoundTapSizes : public ::testing::TestWithParam<TapCase> {};

TEST_P(RoundTapSizes, ResultsSlotsAndLabel) {
    const TapCase& c = GetParam();
    Session s;
    s.Select(kTap, c.d);
    if (std::string(c.d2) != c.d) s.EditSlot(s.form.EdtD2, c.d2);
    s.KeepSketch(std::string("tap_") + c.d + "_" + c.d2);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.d2));
    EXPECT_EQ(s.form.EdtD2.text, c.d2);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, c.nn);
    EXPECT_EQ(s.form.EdtNn.text, store::FloatToStr(c.g + c.nn));
    EXPECT_EQ(s.form.EdtL.text, store::FloatToStr(c.g + c.nn));
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, c.g + c.nn);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    taps_test::ExpectLabels(s, {{c.blank, c.labelX, c.labelY, 0, 14}});
}

// Expected values worked out by hand from the blank: the girth Round(pi d +
// SeamB) by the collar g, the saddle depth (d2/2)(1 - cos(alpha/2)) and Nn.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundTapSizes,
    ::testing::Values(
        // The two worked examples: an equal tap covers 180 degrees and has the
        // full half duct as its saddle; into a 200 duct it covers 60 degrees.
        TapCase{"100", "100", "0,55", 30, 70, "320 x 150*", 107, 112, 0.047, 0.057, 0.206, " d100*d100 t 0,55"},
        TapCase{"100", "200", "0,55", 30, 70, "320 x 113*", 107, 88, 0.036, 0.043, 0.156, " d100*d200 t 0,55"},
        // Seam bands 279/280 and thickness bands 314/315, collar bands 250 and 630.
        TapCase{"279", "279", "0,55", 40, 90, "883 x 270*", 106, 77, 0.236, 0.284, 1.023, " d279*d279 t 0,55"},
        TapCase{"280", "400", "0,55", 40, 90, "888 x 187*", 106, 57, 0.165, 0.199, 0.715, " d280*d400 t 0,55"},
        TapCase{"314", "500", "0,55", 40, 90, "994 x 185*", 106, 51, 0.183, 0.221, 0.794, " d314*d500 t 0,55"},
        TapCase{"315", "315", "0,7", 40, 90, "998 x 288*", 106, 73, 0.285, 0.343, 1.569, " d315*d315 t 0,7"},
        TapCase{"609", "700", "0,7", 45, 100, "1921 x 322*", 105, 47, 0.617, 0.742, 3.396, " d609*d700 t 0,7"},
        TapCase{"610", "610", "0,7", 40, 100, "1926 x 445*", 106, 61, 0.853, 1.025, 4.694, " d610*d610 t 0,7"}));

TEST(RoundTap, SlotsAfterSelection) {
    Session s;
    s.Select(kTap, "100");
    const ui::FormControls& f = s.form;
    EXPECT_TRUE(f.EdtNn.visible);
    EXPECT_TRUE(f.EdtD2.visible);
    EXPECT_TRUE(f.LblL.visible);
    EXPECT_TRUE(f.LblD2.visible);
    EXPECT_FALSE(f.LblNn.visible); // the length slot has no caption of its own
    EXPECT_FALSE(f.EdtL.enabled);  // it only repeats the length
    EXPECT_FALSE(f.EdtNv.visible);
    EXPECT_FALSE(f.CmbAngle.enabled);
    EXPECT_EQ(f.LblD.caption, "dmax");
    EXPECT_EQ(f.LblD2.caption, "dmin");
    EXPECT_EQ(f.LblL.caption, "L=");
    // The worked example: 100 in both slots (collar 30 + Nn 70).
    EXPECT_EQ(f.EdtNn.text, "100");
    EXPECT_EQ(f.EdtL.text, "100");
}

TEST(RoundTap, SecondDiameterPromptAndCompositionClick) {
    Session s;
    s.Select(kTap, "100");
    s.EditSlot(s.form.EdtD2, "200");
    const auto& asked = s.core.prompt.asked.back();
    EXPECT_EQ(asked.caption, "Параметр");
    EXPECT_EQ(asked.prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked.preset, "100"); // the main size, not the current second one
    EXPECT_TRUE(s.ctx.D2Edited);
    // Each run clicks Button6 once the item text and the mass are set, and
    // before the label is drawn.
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100*d200 t 0,55");
    EXPECT_NEAR(s.clicks.back().massKg, 0.156, 1e-9);
    EXPECT_EQ(s.clicks.back().lblArea, "S= 0,036");
    EXPECT_EQ(s.clicks.back().textsDrawn, 0u);
}

TEST(RoundTap, EditedLengthAlreadyHoldsTheCollar) {
    Session s;
    s.Select(kTap, "100");
    s.EditSlot(s.form.EdtNn, "120");
    const auto& asked = s.core.prompt.asked.back();
    EXPECT_EQ(asked.prompt, "Введите размер");
    EXPECT_EQ(asked.preset, "100");
    // g is 0 now: the blank is 120 plus the 50 of the saddle.
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 120);
    EXPECT_EQ(s.form.EdtNn.text, "120");
    EXPECT_EQ(s.form.EdtL.text, "120");
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 120);
    EXPECT_NEAR(s.ctx.AreaS, 0.053, 1e-12); // pi * 0,1 * 0,17 = 0,0534
    EXPECT_EQ(s.TextAt(107, 126)->text, "320 x 170*"); // Round(k 170) + 12
}

TEST(RoundTap, DuctSmallerThanTheTapIsRefused) {
    Session s;
    s.Select(kTap, "200");
    taps_test::ExpectRefused(
        s, [&] { s.EditSlot(s.form.EdtD2, "100"); },
        "Диаметр воздуховода dmin должен быть не меньше диаметра врезки dmax");
    // A duct as large as the tap is taken again.
    s.EditSlot(s.form.EdtD2, "200");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 200);
}

TEST(RoundTap, DiameterZeroAndNegativeLengthAreRefused) {
    Session s;
    s.Select(kTap, "100");
    // The panel refuses a typed size of 0 itself; the routine guards the
    // size it is given as well.
    s.ctx.SizeD = 0;
    taps_test::ExpectRefused(s, [&] { s.Redraw(); }, "Диаметр dmax должен быть больше 0");
    s.ctx.SizeD = 100;
    s.Redraw();
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNn, "-200"); },
                             "Длина врезки должна быть не меньше 0");
}

TEST(RoundTap, DiameterWithADecimalPartStopsAtTheCollar) {
    Session s;
    s.Select(kTap, "100");
    s.ctx.QtyFactor = 0;
    s.core.prompt.Answer("100,5");
    EXPECT_THROW(s.form.EdtD.Click(), store::ConversionError);
    // The second diameter was stored before the collar was worked out.
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 100.5);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
}

} // namespace
