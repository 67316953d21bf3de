// Rectangular duct (node 36): two pieces of width A + B + SeamA, priced per
// running metre, in pieces of 2500 mm or 1250 mm for a blank wider than 1250.
#include <gtest/gtest.h>

#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using rect_test::kDuct;
using rect_test::Session;

// Sizes and thickness are texts with a decimal comma, as the form holds them. The areas and the
// mass are for one running metre, so they do not depend on pieceLen.
struct DuctCase {
    const char* a;
    const char* b;
    const char* thickness; // chosen by the thickness rule from A
    int seamA;
    // Unlike the damper's blank width, this one keeps its fraction, as in 474,5; only the label
    // rounds it.
    double w;
    double pieceLen;
    // areaS is 2 x (A + B) x 1 m. The mass and the consumption add the seam strip 2 x SeamA x 1 m
    // to it, then multiply by thickness and 7,85, or by the coefficient.
    double areaS, massKg, normaArea;
    const char* itemSpec;
    const char* blankLabel;
};

void PrintTo(const DuctCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectDuctSizes : public ::testing::TestWithParam<DuctCase> {};

TEST_P(RectDuctSizes, ResultsPieceLengthAndLabels) {
    const DuctCase& c = GetParam();
    Session s;
    s.Select(kDuct, c.a, c.b);
    s.KeepSketch(std::string("rect_duct_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, c.w);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, c.pieceLen);
    // No length was typed, so the run writes the piece length it chose into the slot.
    EXPECT_EQ(s.form.EdtL.text, store::FloatToStr(c.pieceLen));
    EXPECT_EQ(s.ctx.PieceMode, 2);
    // The expected values have three decimals; the tolerance only absorbs binary representation
    // error, so a change in the third decimal fails.
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(s.ctx.NormaArea));

    // The label "1000*" is the same for each size because the sketch shows one metre; the piece
    // length appears only in the blank label.
    ExpectLabels(s, {{"Развертка", 50, 90, 14},
                     {c.blankLabel, 50, 191, 14},
                     {"1000*", 70, 52, 14},
                     {std::string(c.a) + " X " + c.b, 165, 25, 14}});
    ExpectCanvasRestored(s);
}

// First row: W = 500 + 300 + 24 = 824, which is within 1250, so the piece is 2500. The surface is
// 2 x 0,8 = 1,6, with seams 1,648; the mass is 1,648 x 0,7 x 7,85 = 9,056 and the consumption
// 1,648 x 1,2 = 1,978.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectDuctSizes,
    ::testing::Values(
        DuctCase{"500", "300", "0,7", 24, 824, 2500, 1.6, 9.056, 1.978, "500 * 300 t 0,7",
                 "#824 X 2500(2дет)"},
        DuctCase{"1000", "600", "0,7", 24, 1624, 1250, 3.2, 17.848, 3.898, "1000 * 600 t 0,7",
                 "#1624 X 1250(2дет)"},
        // W = 1250 exactly still fits a piece of 2500; 1251 does not.
        DuctCase{"613", "613", "0,7", 24, 1250, 2500, 2.452, 13.737, 3.0, "613 * 613 t 0,7",
                 "#1250 X 2500(2дет)"},
        DuctCase{"614", "613", "0,7", 24, 1251, 1250, 2.454, 13.748, 3.002, "614 * 613 t 0,7",
                 "#1251 X 1250(2дет)"},
        // Thickness bands of a rectangular product and the allowances they bring.
        DuctCase{"350", "350", "0,55", 24, 724, 2500, 1.4, 6.252, 1.738, "350 * 350 t 0,55",
                 "#724 X 2500(2дет)"},
        DuctCase{"351", "351", "0,7", 24, 726, 2500, 1.404, 7.979, 1.742, "351 * 351 t 0,7",
                 "#726 X 2500(2дет)"},
        DuctCase{"1200", "1200", "1,0", 40, 2440, 1250, 4.8, 38.308, 5.856, "1200 * 1200 t 1,0",
                 "#2440 X 1250(2дет)"},
        // A fractional size: the blank label rounds 474,5 to the even 474.
        DuctCase{"250,5", "200", "0,55", 24, 474.5, 2500, 0.901, 4.097, 1.139, "250,5 * 200 t 0,55",
                 "#474 X 2500(2дет)"}));

TEST(RectDuct, PanelSlotsAndClickOnceSet) {
    Session s;
    s.form.EdtD2.enabled = false; // as another part may leave it
    s.Select(kDuct, "500", "300");
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_TRUE(s.form.EdtD2.visible);
    EXPECT_TRUE(s.form.EdtD2.enabled);
    EXPECT_TRUE(s.form.LblD2.visible);
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_EQ(s.form.LblD2.caption, "B");
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_FALSE(s.form.EdtNn.visible);
    EXPECT_FALSE(s.form.Edt5.visible);
    EXPECT_FALSE(s.form.EdtNv.visible);

    // One run clicks Button6 once, with the item text and mass already set
    // and the results already shown.
    s.clicks.clear();
    // The clicks recorded during the selection were cleared above, so the count belongs to this
    // single run.
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, "500 * 300 t 0,7");
    EXPECT_NEAR(s.clicks[0].massKg, 9.056, 1e-9);
    EXPECT_EQ(s.clicks[0].lblArea, "S= 1,6");
}

TEST(RectDuct, BFollowsAUntilSlotTwoIsEntered) {
    Session s;
    // With no second size given, B takes its default, which is A.
    s.Select(kDuct, "400");
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
    EXPECT_EQ(s.form.EdtD2.text, "400");
    // Slot 2 typed without its prompt does not count.
    s.form.EdtD2.text = "250";
    // The run writes B back into the slot, so the typed 250 is replaced by 400 and not merely
    // ignored.
    s.Redraw();
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
    EXPECT_EQ(s.form.EdtD2.text, "400");
    // Entered through the prompt it does, until another part is selected.
    s.EditSlot(s.form.EdtD2, "250");
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 250);
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, 400 + 250 + 24);
    // The selection forgets that slot 2 was entered, so B follows A again.
    s.core.unit.TreeView1Change(kDuct);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
}

TEST(RectDuct, TypedPieceLengthStaysAndLeavesTheResults) {
    Session s;
    s.Select(kDuct, "500", "300");
    // Reference values from the default piece of 2500. They are per running metre, so no typed
    // length may move them.
    const double area = s.ctx.AreaS, mass = s.ctx.MassKg, norma = s.ctx.NormaArea;
    // The values are shorter than the default, longer than it, and fractional. Each is taken as
    // typed: the duct neither caps the length at 2500 nor rounds it, and it accepts the fraction
    // that the damper's length refuses.
    for (const char* typed : {"1000", "3000", "1250,5"}) {
        SCOPED_TRACE(typed);
        s.EditSlot(s.form.EdtL, typed);
        EXPECT_DOUBLE_EQ(s.ctx.SheetLen, store::StrToFloat(typed));
        EXPECT_EQ(s.form.EdtL.text, typed);
        EXPECT_EQ(s.TextAt(50, 191)->text, std::string("#824 X ") + typed + "(2дет)");
        EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
        EXPECT_DOUBLE_EQ(s.ctx.MassKg, mass);
        EXPECT_DOUBLE_EQ(s.ctx.NormaArea, norma);
        // A second run must keep the typed length and not fall back to the 2500 that a blank of
        // 824 gets by default.
        s.Redraw();
        EXPECT_DOUBLE_EQ(s.ctx.SheetLen, store::StrToFloat(typed));
    }
}

TEST(RectDuct, CoefficientAndThicknessEnterAtTheNextRun) {
    Session s;
    s.Select(kDuct, "500", "300");
    s.form.EdtKnt.text = "1";
    // A thickness set by hand survives the run; the rule that derives 0,7 from A does not override
    // it here. The seam allowance stays at 24, as the area of 1,648 below shows.
    s.form.CmbThickness.text = "1,5";
    s.Redraw();
    // With a coefficient of 1 the consumption is the bare sheet area, 1,6 + 0,048; with 1,2 it was
    // 1,978.
    EXPECT_NEAR(s.ctx.NormaArea, 1.648, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, 19.405, 1e-9); // 1,5 * 1,648 * 7,85 = 19,4046
    EXPECT_EQ(s.ctx.ItemSpec, "500 * 300 t 1,5");
}

TEST(RectDuct, TextThatIsNotANumberStopsTheRunAtItsRead) {
    {
        Session s;
        s.Select(kDuct, "500", "300");
        // The flag makes the run read the slot; otherwise the default length would replace the bad
        // text.
        s.ctx.LengthsEdited = true;
        s.form.EdtL.text = "2500mm";
        // Neither 7 nor the 0 below is a value this duct can produce, so each shows whether the
        // failing run wrote its field.
        s.ctx.SheetLen = 7;
        s.ctx.BlankWidth = 0;
        EXPECT_THROW(s.Redraw(), store::ConversionError);
        EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, 824); // written before the read
        EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 7);     // not reached
    }
    {
        // A fresh session, so that the failed run above leaves no flag or text behind for this
        // one.
        Session s;
        s.Select(kDuct, "500", "300");
        // A point is not the decimal separator here, so this text is refused although "1,2" would
        // be accepted.
        s.form.EdtKnt.text = "1.2";
        s.ctx.NormaArea = 0;
        EXPECT_THROW(s.Redraw(), store::ConversionError);
        EXPECT_NEAR(s.ctx.MassKg, 9.056, 1e-9); // the mass comes before the coefficient
        // The 0 set before the run is still there: the coefficient is read before the consumption
        // is written, so a bad coefficient leaves a new mass beside an old consumption.
        EXPECT_DOUBLE_EQ(s.ctx.NormaArea, 0);
    }
}

} // namespace
