// Round silencer (node 27): inner pipe d by L in a casing d2, with two
// nipples; only the nipple blanks are sheet consumption.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kSilencer;
using taps_test::Session;

struct SilencerCase {
    const char* d;
    const char* thickness;
    double d2, w, areaS, normaArea, massKg, blankLength;
    const char* nipple; // W " X " (Np1 + 14)
};

void PrintTo(const SilencerCase& c, std::ostream* os) { *os << "d " << c.d; }

class RoundSilencerSizes : public ::testing::TestWithParam<SilencerCase> {};

TEST_P(RoundSilencerSizes, ResultsAndLabels) {
    const SilencerCase& c = GetParam();
    Session s;
    s.Select(kSilencer, c.d);
    s.KeepSketch(std::string("silencer_") + c.d);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, c.d2);
    EXPECT_EQ(s.form.EdtD2.text, store::FloatToStr(c.d2));
    EXPECT_EQ(s.form.EdtL.text, "900");
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, c.w);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, c.blankLength);
    EXPECT_EQ(s.ctx.NormaMode, "Chtmgl");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.2);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(" d") + c.d + " L900 t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, "");
    const std::string w = store::FloatToStr(c.w);
    taps_test::ExpectLabels(s, {{"Развертка", 50, 75, 0, 14},
                                {c.nipple, 70, 222, 0, 14},
                                {w + " X 900", 70, 175, 0, 14},
                                {"900*", 70, 52, 0, 14},
                                {std::string("d") + c.d + "*", 157, 25, 0, 14}});
}

// Worked by hand: nipples pi d (Nn + Nv), casing pi d2 L, two end rings;
// consumption and mass on the nipple blanks W x (Nn + Nv).
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundSilencerSizes,
    ::testing::Values(
        // The worked example.
        SilencerCase{"100", "0,55", 200, 320, 0.657, 0.054, 0.193, 1040, "320 X 84"},
        // Seam, thickness and standard length bands.
        SilencerCase{"279", "0,55", 379, 883, 1.333, 0.191, 0.686, 1080, "883 X 104"},
        SilencerCase{"280", "0,55", 380, 888, 1.336, 0.192, 0.690, 1080, "888 X 104"},
        SilencerCase{"314", "0,55", 414, 994, 1.462, 0.215, 0.772, 1080, "994 X 104"},
        SilencerCase{"315", "0,7", 415, 998, 1.466, 0.216, 0.987, 1080, "998 X 104"},
        SilencerCase{"609", "0,7", 709, 1921, 2.594, 0.461, 2.111, 1100, "1921 X 114"},
        SilencerCase{"610", "0,7", 710, 1926, 2.598, 0.462, 2.117, 1100, "1926 X 114"}));

TEST(RoundSilencer, SlotsAndTheCompositionClickBeforeTheResults) {
    Session s;
    s.Select(kSilencer, "100");
    const ui::FormControls& f = s.form;
    EXPECT_TRUE(f.EdtL.enabled);
    for (const ui::Control* c : {static_cast<const ui::Control*>(&f.EdtNn), static_cast<const ui::Control*>(&f.EdtD2),
                                 static_cast<const ui::Control*>(&f.EdtNv), static_cast<const ui::Control*>(&f.LblL),
                                 static_cast<const ui::Control*>(&f.LblNn), static_cast<const ui::Control*>(&f.LblNv),
                                 static_cast<const ui::Control*>(&f.LblD), static_cast<const ui::Control*>(&f.LblD2)})
        EXPECT_TRUE(c->visible);
    EXPECT_EQ(f.LblL.caption, "L");
    EXPECT_EQ(f.LblNn.caption, "Np1");
    EXPECT_EQ(f.LblNv.caption, "Np2");
    EXPECT_EQ(f.LblD.caption, "d");
    EXPECT_EQ(f.LblD2.caption, "dнар");
    EXPECT_EQ(f.EdtNn.text, "70");
    EXPECT_EQ(f.EdtNv.text, "70");
    // A repaint: the click comes after the title and before the labels.
    s.Redraw();
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100 L900 t 0,55");
    EXPECT_NEAR(s.clicks.back().massKg, 0.193, 1e-9);
    EXPECT_EQ(s.clicks.back().textsDrawn, 1u);
    // The results are shown after the click: the caption the click sees is
    // the one of the run before, here written over to tell it apart.
    s.form.LblArea.caption = "before";
    s.Redraw();
    EXPECT_EQ(s.clicks.back().lblArea, "before");
    EXPECT_EQ(s.form.LblArea.caption, "S= 0,657");
}

TEST(RoundSilencer, EditedCasingAndLengths) {
    Session s;
    s.Select(kSilencer, "100");
    s.EditSlot(s.form.EdtD2, "300");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "100");
    s.EditSlot(s.form.EdtNn, "100");
    s.EditSlot(s.form.EdtNv, "80");
    s.EditSlot(s.form.EdtL, "1200");
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 300);
    EXPECT_NEAR(s.ctx.AreaS, 1.313, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.069, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, 0.249, 1e-9);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 1380);
    EXPECT_EQ(s.TextAt(70, 222)->text, "320 X 114");
    EXPECT_EQ(s.TextAt(70, 175)->text, "320 X 1200");
    // The sizes are read as numbers: a decimal part is taken.
    s.EditSlot(s.form.EdtL, "1200,5");
    EXPECT_EQ(s.ctx.ItemSpec, " d100 L1200,5 t 0,55");
}

TEST(RoundSilencer, CasingSmallerThanThePipeAndNegativeLengthsAreRefused) {
    Session s;
    s.Select(kSilencer, "200");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtD2, "150"); },
                             "Диаметр dнар должен быть не меньше диаметра d");
    s.EditSlot(s.form.EdtD2, "300");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNn, "-10"); }, "Длина Np1 должна быть не меньше 0");
    s.EditSlot(s.form.EdtNn, "70");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNv, "-10"); }, "Длина Np2 должна быть не меньше 0");
    s.EditSlot(s.form.EdtNv, "70");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtL, "0"); }, "Длина L должна быть больше 0");
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "сто"), store::ConversionError);
}

} // namespace
