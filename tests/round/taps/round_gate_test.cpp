// Round slide gate (node 26): a short pipe between two plates, priced
// through its composition; no blank length.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kGate;
using taps_test::Session;

struct GateCase {
    const char* d;
    const char* thickness;
    double len, blankWidth, areaS, areaExtra, normaArea, massKg;
    const char* pipe;  // "#" W " x " (Nn + Nv + 28)
    const char* plate; // "#" Round(L + 80) " x " (d + 120)
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << "d " << c.d; }

class RoundGateSizes : public ::testing::TestWithParam<GateCase> {};

TEST_P(RoundGateSizes, ResultsAndLabels) {
    const GateCase& c = GetParam();
    Session s;
    s.ctx.BlankLength = 777; // the gate leaves it as it was
    s.Select(kGate, c.d);
    s.KeepSketch(std::string("gate_") + c.d);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.EdtL.text, store::FloatToStr(c.len));
    EXPECT_NEAR(s.ctx.BlankWidth, c.blankWidth, 1e-9);
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 777);
    EXPECT_EQ(s.ctx.NormaMode, "B");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 4.0);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(" d") + c.d + " t " + c.thickness);
    EXPECT_EQ(s.form.LblNorma.caption, "");
    taps_test::ExpectLabels(s, {{"Развертка", 50, 150, 0, 14},
                                {"1", 60, 180, 0, 12},
                                {"(2дет.)", 50, 195, 0, 12},
                                {"(2дет.)", 50, 70, 0, 12},
                                {c.pipe, 40, 223, 0, 12},
                                {c.plate, 40, 105, 0, 12},
                                {"1", 70, 52, 0, 12}});
    EXPECT_EQ(s.core.canvas.Font.height, 10); // this part leaves the font at 10
}

// Worked by hand from the plates L x (d + 80), their edges of 8 mm, the pipe
// pi d (Nn + Nv) less the two openings, and the 24 mm flanges.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundGateSizes,
    ::testing::Values(
        // The two worked examples.
        GateCase{"100", "0,55", 320, 320.159, 0.151, 0.04200764473723101, 0.232, 0.835, "#320 x 168", "#400 x 220"},
        GateCase{"200", "0,55", 520, 634.319, 0.329, 0.07148728947446202, 0.481, 1.730, "#634 x 168", "#600 x 320"},
        // Seam, thickness and standard length bands.
        GateCase{"279", "0,55", 678, 882.504, 0.539, 0.0950162088168745, 0.761, 2.737, "#883 x 208", "#758 x 399"},
        GateCase{"280", "0,55", 680, 887.646, 0.541, 0.09572700526424684, 0.765, 2.751, "#888 x 208", "#760 x 400"},
        GateCase{"314", "0,55", 748, 994.46, 0.630, 0.10575008447490537, 0.883, 3.178, "#994 x 208", "#828 x 434"},
        GateCase{"315", "0,7", 750, 997.602, 0.633, 0.10604488092227768, 0.887, 4.062, "#998 x 208", "#830 x 435"},
        GateCase{"609", "0,7", 1338, 1921.23, 1.676, 0.19287503644973686, 2.243, 10.271, "#1921 x 228", "#1418 x 729"},
        GateCase{"610", "0,7", 1340, 1926.372, 1.680, 0.19362583289710916, 2.249, 10.298, "#1926 x 228", "#1420 x 730"}));

TEST(RoundGate, SlotsAndTheCompositionClick) {
    Session s;
    s.Select(kGate, "100");
    const ui::FormControls& f = s.form;
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_TRUE(f.EdtNn.visible);
    EXPECT_TRUE(f.EdtNv.visible);
    EXPECT_TRUE(f.LblNn.visible);
    EXPECT_TRUE(f.LblNv.visible);
    EXPECT_EQ(f.LblNn.caption, "Nn");
    EXPECT_EQ(f.LblNv.caption, "Nv");
    EXPECT_EQ(f.LblL.caption, "L");
    EXPECT_EQ(f.EdtNn.text, "70");
    EXPECT_EQ(f.EdtNv.text, "70");
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100 t 0,55");
    EXPECT_NEAR(s.clicks.back().massKg, 0.835, 1e-9);
    EXPECT_EQ(s.clicks.back().textsDrawn, 4u); // title and callouts; the sizes follow the click
}

TEST(RoundGate, EditedLengthsAreTaken) {
    Session s;
    s.Select(kGate, "100");
    s.EditSlot(s.form.EdtNn, "50");
    s.EditSlot(s.form.EdtNv, "60");
    s.EditSlot(s.form.EdtL, "400");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "320");
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 50);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 60);
    EXPECT_NEAR(s.ctx.AreaS, 0.172, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.261, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, 0.940, 1e-9);
    EXPECT_EQ(s.TextAt(40, 223)->text, "#320 x 138");
    EXPECT_EQ(s.TextAt(40, 105)->text, "#480 x 220");
}

TEST(RoundGate, EditedLengthsMustBeIntegersNotBelowZero) {
    Session s;
    s.Select(kGate, "100");
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.EditSlot(s.form.EdtNn, "50,5"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
    s.EditSlot(s.form.EdtNn, "70");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNv, "-1"); }, "Длина Nv должна быть не меньше 0");
    s.EditSlot(s.form.EdtNv, "70");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNn, "-1"); }, "Длина Nn должна быть не меньше 0");
    s.EditSlot(s.form.EdtNn, "70");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtL, "0"); }, "Длина L должна быть больше 0");
    // The panel refuses a typed negative size itself; the routine guards the
    // size it is given as well.
    s.ctx.SizeD = -100;
    taps_test::ExpectRefused(s, [&] { s.Redraw(); }, "Диаметр d должен быть больше 0");
}

} // namespace
