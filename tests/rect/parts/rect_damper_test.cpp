// Rectangular throttle damper (node 42): a casing of length L (B unless
// typed) made of two pieces of width Round(A + B + SeamA).
#include <gtest/gtest.h>

#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using rect_test::kDamper;
using rect_test::Session;

// Sizes and thickness are texts with a decimal comma, as the form holds them; the results are
// plain numbers, in millimetres for len and w, square metres for the areas and kilograms for the
// mass.
struct DamperCase {
    const char* a;
    const char* b;
    const char* thickness;
    double len;
    double w;
    // areaS is 2 x (A + B) x L, rounded to three decimals, and areaExtra is the seam strip 2 x
    // SeamA x L, left unrounded. The mass and the consumption start from the rounded areaS: for
    // 400 x 300,5 the surface 0,4203 becomes 0,42, so the mass is (0,42 + 0,0144) x 0,7 x 7,85 =
    // 2,387, where the unrounded surface would give 2,389.
    double areaS, areaExtra, normaArea, massKg;
    const char* itemSpec;
    const char* stripLabel; // "#" + (B - 3) + " X 15"
    const char* bladeLabel; // "d " + (A - 3) + " X " + (B - 3)
    const char* lenLabel;
    const char* sectionLabel;
    const char* blankLabel;
};

void PrintTo(const DamperCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectDamperSizes : public ::testing::TestWithParam<DamperCase> {};

TEST_P(RectDamperSizes, ResultsAndLabels) {
    const DamperCase& c = GetParam();
    Session s;
    s.Select(kDamper, c.a, c.b);
    s.KeepSketch(std::string("rect_damper_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    // B itself keeps its fraction; only the length and the blank width derived from it are
    // rounded.
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_EQ(s.form.EdtL.text, store::FloatToStr(c.len));
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, c.w);
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.NormaMode, "Drsl");
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_EQ(s.ctx.PieceMode, 2);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.5);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, ""); // priced through its composition

    // The blade and strip labels subtract 3 from the sizes as typed, so 300,5 shows as 297,5 while
    // the length label shows the rounded 300.
    ExpectLabels(s, {{c.stripLabel, 18, 125, 12},
                     {"6", 195, 190, 12},
                     {c.bladeLabel, 195, 205, 12},
                     {c.lenLabel, 30, 52, 12},
                     {c.sectionLabel, 90, 25, 12},
                     {c.blankLabel, 40, 220, 12},
                     {"4", 18, 109, 12},
                     {"1", 60, 165, 12}});
    ExpectCanvasRestored(s);
}

// First row: W = 500 + 300 + 24 = 824, L = B = 300, surface 2 x 0,8 x 0,3 = 0,48, seams 2 x 0,024
// x 0,3 = 0,0144, consumption 0,4944 x 1,2 = 0,593. The 1200 row has an allowance of 40 in place
// of 24, hence 2440.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectDamperSizes,
    ::testing::Values(
        DamperCase{"500", "300", "0,7", 300, 824, 0.48, 0.0144, 0.593, 2.717, "500*300 t 0,7",
                   "#297 X 15", "d 497 X 297", "300", "500 X 300", "#824 X 300(2дет)"},
        // The default length is B rounded half to even; so is the blank width.
        DamperCase{"400", "300,5", "0,7", 300, 724, 0.42, 0.0144, 0.521, 2.387, "400*300,5 t 0,7",
                   "#297,5 X 15", "d 397 X 297,5", "300", "400 X 300,5", "#724 X 300(2дет)"},
        DamperCase{"400", "301,5", "0,7", 302, 726, 0.424, 0.014496, 0.526, 2.41, "400*301,5 t 0,7",
                   "#298,5 X 15", "d 397 X 298,5", "302", "400 X 301,5", "#726 X 302(2дет)"},
        DamperCase{"350", "350", "0,55", 350, 724, 0.49, 0.0168, 0.608, 2.188, "350*350 t 0,55",
                   "#347 X 15", "d 347 X 347", "350", "350 X 350", "#724 X 350(2дет)"},
        DamperCase{"1200", "1200", "1,0", 1200, 2440, 5.76, 0.096, 7.027, 45.97, "1200*1200 t 1,0",
                   "#1197 X 15", "d 1197 X 1197", "1200", "1200 X 1200", "#2440 X 1200(2дет)"}));

TEST(RectDamper, PanelSlots) {
    Session s;
    s.form.EdtD.enabled = false; // as another part may leave them
    s.form.EdtD2.enabled = false;
    s.Select(kDamper, "500", "300");
    EXPECT_TRUE(s.form.EdtD2.enabled);
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_TRUE(s.form.EdtD.enabled);
    EXPECT_TRUE(s.form.EdtD2.visible);
    EXPECT_TRUE(s.form.LblD2.visible);
    EXPECT_TRUE(s.form.LblL.visible);
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_EQ(s.form.LblD2.caption, "B");
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_FALSE(s.form.EdtNn.visible);
}

TEST(RectDamper, SlotTwoShowsTheBUsed) {
    Session s;
    s.Select(kDamper, "500", "300");
    // Another main size: B follows A again only after a click on EdtD, and
    // slot 2 then shows it.
    s.core.prompt.Answer("600");
    // The new A discards the typed B of 300, and the default length follows the new B, so all
    // three sizes end at 600.
    s.form.EdtD.Click();
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 600);
    EXPECT_EQ(s.form.EdtD2.text, "600");
    EXPECT_EQ(s.form.EdtL.text, "600");
}

TEST(RectDamper, TypedLengthStaysWhileLengthsAreEdited) {
    Session s;
    s.Select(kDamper, "500", "300");
    s.EditSlot(s.form.EdtL, "450");
    EXPECT_EQ(s.form.EdtL.text, "450");
    EXPECT_NEAR(s.ctx.AreaS, 0.72, 1e-9); // 1,6 m of girth by 0,45 m
    // A repaint runs the routine again; it must not put the default 300 back over the typed
    // length.
    s.Redraw();
    EXPECT_EQ(s.form.EdtL.text, "450");
    EXPECT_EQ(s.TextAt(30, 52)->text, "450");
    // A new selection goes back to the default.
    s.core.unit.TreeView1Change(kDamper);
    // The default is 500 and not 300 because the new selection also drops the typed B: B returns
    // to A, and the length is taken from B.
    EXPECT_EQ(s.form.EdtL.text, "500");
}

TEST(RectDamper, LengthMustBeAnInteger) {
    Session s;
    s.Select(kDamper, "500", "300");
    // Setting the flag by hand makes the run read the slot's text; without it the default would
    // overwrite the text and nothing would throw.
    s.ctx.LengthsEdited = true;
    s.form.EdtL.text = "450,5";
    // The first run left 1,5 here, so a 0 that survives shows that the failed run stopped before
    // this assignment.
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0); // set after the length is read
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
}

} // namespace
