// Rectangular taps: the plain collar (node 39), one strip round the whole
// perimeter, and the collar with an apron plate (node 40), two strips of half
// the perimeter and the plate less its opening.
#include <gtest/gtest.h>

#include "bends_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using bends_test::kTap;
using bends_test::kTapApron;
using bends_test::Label;
using bends_test::Session;

// The fields both taps write, whatever the size.
void ExpectTapFields(const Session& s) {
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    // The apron tap reports 1 as well, although its strip is made in two pieces; the offset
    // reports 2.
    EXPECT_EQ(s.ctx.PieceMode, 1);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    bends_test::ExpectShownResults(s);
    ExpectCanvasRestored(s);
}

// One size of the plain collar at the default height of 100, which the strip, the surface and the
// label all contain.
struct TapCase {
    const char* a;
    const char* b;
    const char* thickness;
    int seamB;
    int strip; // 2 (A + B) + SeamB
    // For 500 x 300: S = 1,6 * 0,1 = 0,16, the extra SeamB (2 (A + B) + 2 H) = 0,006 * 1,8 =
    // 0,0108, the norm 1,2 * 0,1708 = 0,205 and the mass 0,7 * 7,85 * 0,1708 = 0,939. The mass
    // takes the surface before rounding: for 1399 x 500, 0,3798 gives 3,766 where 0,38 would give
    // 3,768.
    double areaS, areaExtra, normaArea, massKg;
    const char* itemSpec;
    // The second number of the text is H + SeamB, so it goes from 106 to 125 at A = 1200 together
    // with the seam.
    Label label;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectTapSizes : public ::testing::TestWithParam<TapCase> {};

TEST_P(RectTapSizes, ResultsSlotsAndLabel) {
    const TapCase& c = GetParam();
    Session s;
    s.Select(kTap, c.a, c.b);
    s.KeepSketch(std::string("rect_tap_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    EXPECT_EQ(s.form.EdtL.text, "100");
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    // Mass before norm, the reverse of their order in TapCase.
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    // rfind with position 0 tests for a prefix. Both sides come from the row, so this checks that
    // the label typed into the table agrees with the strip formula before the drawing is compared
    // with it.
    EXPECT_EQ(c.label.text.rfind(std::to_string(c.strip) + " x ", 0), 0u);
    ExpectLabels(s, {c.label});
    ExpectTapFields(s);
}

// The worked example 500 x 300 (S 0,16, norma 0,205) and the thickness bands
// 350/351, 1199/1200 and 1399/1400 with their seams.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectTapSizes,
    ::testing::Values(
        TapCase{"500", "300", "0,7", 6, 1606, 0.16, 0.0108, 0.205, 0.939, "500*300 t 0,7",
                {"1606 x 106*", 100, 24, 14}},
        TapCase{"350", "200", "0,55", 6, 1106, 0.11, 0.0078, 0.141, 0.509, "350*200 t 0,55",
                {"1106 x 106*", 101, 30, 14}},
        TapCase{"351", "200", "0,7", 6, 1108, 0.11, 0.007812, 0.142, 0.648, "351*200 t 0,7",
                {"1108 x 106*", 101, 30, 14}},
        TapCase{"1199", "1199", "0,7", 6, 4802, 0.48, 0.029976, 0.611, 2.8, "1199*1199 t 0,7",
                {"4802 x 106*", 100, 16, 14}},
        TapCase{"1200", "700", "1,0", 25, 3825, 0.38, 0.1, 0.576, 3.768, "1200*700 t 1,0",
                {"3825 x 125*", 101, 17, 14}},
        TapCase{"1399", "500", "1,0", 25, 3823, 0.38, 0.09995, 0.576, 3.766, "1399*500 t 1,0",
                {"3823 x 125*", 101, 17, 14}},
        TapCase{"1400", "1400", "1,2", 25, 5625, 0.56, 0.145, 0.846, 6.641, "1400*1400 t 1,2",
                {"5625 x 125*", 100, 16, 14}}));

// One size of the collar with its apron, all lengths at their defaults. The members c and d are
// the expected texts of the slots С and D.
struct ApronCase {
    const char* a;
    const char* b;
    const char* thickness;
    int seamB;
    int c, d; // defaults A + 100 and B + 100
    int strip; // A + B + SeamB
    // For 500 x 300: S = 0,16 + 0,6 * 0,4 - 0,5 * 0,3 = 0,25. The extra is 0,006 * 2 (0,8 + 0,1) =
    // 0,0108, the norm 1,2 * 0,2608 = 0,313 and the mass 0,7 * 7,85 * 0,2608 = 1,433.
    double areaS, areaExtra, normaArea, massKg;
    const char* itemSpec;
    // The strip comes first and the plate second; the test relies on this order when it reads
    // labels[0].
    std::vector<Label> labels;
};

void PrintTo(const ApronCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectTapApronSizes : public ::testing::TestWithParam<ApronCase> {};

TEST_P(RectTapApronSizes, ResultsSlotsAndLabels) {
    const ApronCase& c = GetParam();
    Session s;
    s.Select(kTapApron, c.a, c.b);
    s.KeepSketch(std::string("rect_tap_apron_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    EXPECT_EQ(s.form.EdtL.text, "100");
    // EdtNn follows A and EdtNv follows B. Rows with unequal sides, such as 600 and 400 for 500 x
    // 300, would show the two slots exchanged.
    EXPECT_EQ(s.form.EdtNn.text, std::to_string(c.c));
    EXPECT_EQ(s.form.EdtNv.text, std::to_string(c.d));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    // The half strip carries a whole SeamB: 500 + 300 + 6 = 806, not half of the plain collar's
    // 1606.
    EXPECT_EQ(c.labels[0].text.rfind(std::to_string(c.strip) + " x ", 0), 0u);
    ExpectLabels(s, c.labels);
    ExpectTapFields(s);
}

// The worked examples 500 x 300 (S 0,25, norma 0,313) and 200 x 200 (S 0,13,
// norma 0,163), and the thickness bands.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectTapApronSizes,
    ::testing::Values(
        ApronCase{"500", "300", "0,7", 6, 600, 400, 806, 0.25, 0.0108, 0.313, 1.433, "500*300/ 600*400 t 0,7",
                  {{"806 x 106(2дет.)", 13, 22, 14}, {"600 x 400", 13, 100, 14}}},
        ApronCase{"200", "200", "0,55", 6, 300, 300, 406, 0.13, 0.006, 0.163, 0.587, "200*200/ 300*300 t 0,55",
                  {{"406 x 106(2дет.)", 13, 32, 14}, {"300 x 300", 13, 129, 14}}},
        ApronCase{"350", "350", "0,55", 6, 450, 450, 706, 0.22, 0.0096, 0.276, 0.991, "350*350/ 450*450 t 0,55",
                  {{"706 x 106(2дет.)", 13, 24, 14}, {"450 x 450", 13, 113, 14}}},
        ApronCase{"351", "250", "0,7", 6, 451, 350, 607, 0.19, 0.008412, 0.238, 1.092, "351*250/ 451*350 t 0,7",
                  {{"607 x 106(2дет.)", 13, 25, 14}, {"451 x 350", 13, 110, 14}}},
        ApronCase{"1199", "900", "0,7", 6, 1299, 1000, 2105, 0.64, 0.026388, 0.799, 3.66,
                  "1199*900/ 1299*1000 t 0,7",
                  {{"2105 x 106(2дет.)", 13, 17, 14}, {"1299 x 1000", 13, 93, 14}}},
        ApronCase{"1200", "900", "1,0", 25, 1300, 1000, 2125, 0.64, 0.11, 0.9, 5.887, "1200*900/ 1300*1000 t 1,0",
                  {{"2125 x 125(2дет.)", 13, 17, 14}, {"1300 x 1000", 13, 93, 14}}},
        ApronCase{"1399", "1399", "1,0", 25, 1499, 1499, 2823, 0.849, 0.1449, 1.193, 7.805,
                  "1399*1399/ 1499*1499 t 1,0",
                  {{"2823 x 125(2дет.)", 13, 16, 14}, {"1499 x 1499", 13, 97, 14}}},
        ApronCase{"1400", "600", "1,2", 25, 1500, 700, 2025, 0.61, 0.105, 0.858, 6.735, "1400*600/ 1500*700 t 1,2",
                  {{"2025 x 125(2дет.)", 13, 17, 14}, {"1500 x 700", 13, 84, 14}}}));

TEST(RectTaps, PanelSlots) {
    Session s;
    s.Select(kTap, "500", "300");
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_EQ(s.form.LblL.caption, "H");
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_EQ(s.form.LblD2.caption, "B");
    EXPECT_TRUE(s.form.EdtD2.visible);
    EXPECT_TRUE(s.form.LblD2.visible);
    // The plain collar has no apron, so both apron slots are hidden. The second half of the test
    // needs this start to show that they come back.
    EXPECT_FALSE(s.form.EdtNn.visible);
    EXPECT_FALSE(s.form.EdtNv.visible);
    EXPECT_FALSE(s.form.CmbAngle.enabled);

    // The same session goes on to the apron node, so the slots must be switched over from the
    // plain tap's state and not just set up on a fresh form.
    bends_test::SelectNext(s, kTapApron, "500", "300");
    EXPECT_TRUE(s.form.EdtL.enabled);
    for (const auto& [edit, label, caption] :
         {std::tuple{&s.form.EdtNn, &s.form.LblNn, "С"}, std::tuple{&s.form.EdtNv, &s.form.LblNv, "D"},
          std::tuple{&s.form.EdtD2, &s.form.LblD2, "B"}, std::tuple{&s.form.EdtL, &s.form.LblL, "H"}}) {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(edit->visible);
        EXPECT_TRUE(edit->enabled);
        EXPECT_TRUE(label->visible);
        EXPECT_EQ(label->caption, caption);
    }
    // The apron's caption is the Cyrillic capital Es, not the Latin C.
    EXPECT_EQ(s.form.LblNn.caption, "\xD0\xA1");
}

TEST(RectTaps, OneClickWithTheResultsSet) {
    for (const auto& [node, itemText, mass, area] :
         {std::tuple{kTap, "500*300 t 0,7", 0.939, "S= 0,16"},
          std::tuple{kTapApron, "500*300/ 600*400 t 0,7", 1.433, "S= 0,25"}}) {
        SCOPED_TRACE(node);
        // A new session for each node keeps the clicks and slots of one tap out of the other's
        // check.
        Session s;
        s.Select(node, "500", "300");
        // The clicks recorded during Select are dropped, so that one redraw accounts for the
        // single click expected.
        s.clicks.clear();
        s.Redraw();
        ASSERT_EQ(s.clicks.size(), 1u);
        EXPECT_EQ(s.clicks[0].itemSpec, itemText);
        EXPECT_NEAR(s.clicks[0].massKg, mass, 1e-9);
        EXPECT_EQ(s.clicks[0].lblArea, area);
    }
}

// The seams of the collar are the same for both taps of one size; the apron
// adds its plate less the opening to the surface only.
TEST(RectTaps, ApronAddsItsPlateNotItsEdges) {
    Session plain, apron;
    plain.Select(kTap, "500", "300");
    apron.Select(kTapApron, "500", "300");
    EXPECT_DOUBLE_EQ(plain.ctx.AreaExtra, apron.ctx.AreaExtra);
    // This size is chosen with care for rounding: 0,16 and 0,25 are exact at three decimals. At
    // 351 x 250 the surfaces 0,1202 and 0,1902 round to 0,12 and 0,19, and their difference would
    // miss the plate's 0,0701 by far more than 1e-9.
    EXPECT_NEAR(apron.ctx.AreaS - plain.ctx.AreaS, 0.6 * 0.4 - 0.5 * 0.3, 1e-9);
}

// H, С and D are typed one after another, and each edit must keep the earlier ones. The apron
// stays at least as large as the opening throughout, or the run would be refused.
TEST(RectTaps, TypedHeightAndApron) {
    Session s;
    s.Select(kTapApron, "500", "300");
    s.EditSlot(s.form.EdtL, "150");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "100");
    s.EditSlot(s.form.EdtNn, "700");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "600");
    s.EditSlot(s.form.EdtNv, "500");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "400");
    // (0,8 * 2 * 0,15 + 0,7 * 0,5 - 0,15) and seams 0,006 * 950 * 2 / 1000.
    const double area = 0.8 * 2 * 0.15 + 0.7 * 0.5 - 0.5 * 0.3;
    // The sum is H + A + B for one of the two strips: 0,006 * 950 * 2 / 1000 = 0,0114. The apron's
    // С and D do not enter.
    const double extra = 6.0 / 1000 * (150 + 500 + 300) * 2 / 1000;
    EXPECT_NEAR(s.ctx.AreaS, test_common::To(area, 0.001), 1e-9);
    EXPECT_NEAR(s.ctx.AreaExtra, extra, 1e-12);
    // Computed from the unrounded sum and rounded once at the end: 1,2 * 0,4514 = 0,54168, so
    // 0,542.
    EXPECT_NEAR(s.ctx.NormaArea, test_common::To(1.2 * (area + extra), 0.001), 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, test_common::To(0.7 * ((area + extra) * 7.85), 0.001), 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, "500*300/ 700*500 t 0,7");
    // The scale is 150 / (2 (A + B)). It does not contain H, С or D, so typing them moves the
    // labels but does not rescale the sketch.
    const double k = 150.0 / 1600;
    const auto px = [](double v) { return static_cast<int>(test_common::Even(v)); };
    // 150 k = 14,06, so y = 14 + 13 = 27. The text shows the typed height plus the seam, 150 + 6.
    EXPECT_EQ(s.TextAt(13, px(150 * k) + 13)->text, "806 x 156(2дет.)");
    // The plate label lies below the strip, so it moves with D, H and the seam: 656 k = 61,5
    // rounds to 62 and y = 115.
    EXPECT_EQ(s.TextAt(13, px((500 + 150 + 6) * k) + 53)->text, "700 x 500");
    // A typed height must be a whole number.
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "150,5"), store::ConversionError);
}

} // namespace
