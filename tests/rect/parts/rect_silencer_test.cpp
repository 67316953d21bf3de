// Rectangular silencer (node 48): a casing of A2 x B2 and length L and a
// collar of A x B and length i at each end; the sheet covers the collars.
#include <gtest/gtest.h>

#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using rect_test::kSilencer;
using rect_test::Session;

struct SilencerCase {
    const char* a;
    const char* b;
    const char* thickness;
    int seamB;
    double i; // collar length: half the standard length for A
    double w;
    double areaS, massKg, normaArea;
    const char* itemSpec;
};

void PrintTo(const SilencerCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectSilencerSizes : public ::testing::TestWithParam<SilencerCase> {};

TEST_P(RectSilencerSizes, DefaultsResultsAndLabels) {
    const SilencerCase& c = GetParam();
    Session s;
    s.Select(kSilencer, c.a, c.b);
    s.KeepSketch(std::string("rect_silencer_") + c.a + "x" + c.b);
    const double a = store::StrToFloat(c.a), b = store::StrToFloat(c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, c.i);
    EXPECT_EQ(s.form.Edt5.text, store::FloatToStr(c.i));
    EXPECT_EQ(s.form.EdtL.text, "900");
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_EQ(s.form.EdtNn.text, store::FloatToStr(a + 100));
    EXPECT_EQ(s.form.EdtNv.text, store::FloatToStr(b + 100));
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, b);
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, c.w);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "Chtmgl");
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_EQ(s.ctx.PieceMode, 2);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.2);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "");

    const std::string w = store::FloatToStr(c.w);
    ExpectLabels(s, {{"Развертка", 50, 75, 14},
                     {w + " X " + store::FloatToStr(c.seamB + c.i) + "(2дет)", 70, 222, 14},
                     {w + " X 900", 70, 175, 14},
                     {"900*", 70, 52, 14},
                     {std::string(c.a) + "x" + c.b, 157, 25, 14}});
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RectSilencerSizes,
    ::testing::Values(
        SilencerCase{"500", "300", "0,7", 6, 100, 1612, 2.3, 1.878, 0.41, "500*300 L900 t 0,7"},
        // The collar length follows the standard length bands of A.
        SilencerCase{"250", "250", "0,55", 6, 70, 1012, 1.52, 0.664, 0.185, "250*250 L900 t 0,55"},
        SilencerCase{"251", "200", "0,55", 6, 90, 914, 1.444, 0.758, 0.211, "251*200 L900 t 0,55"},
        SilencerCase{"499", "300", "0,7", 6, 90, 1610, 2.266, 1.699, 0.371, "499*300 L900 t 0,7"},
        SilencerCase{"1200", "800", "1,0", 25, 100, 4050, 5.18, 7.948, 1.215, "1200*800 L900 t 1,0"}));

TEST(RectSilencer, PanelSlots) {
    Session s;
    for (ui::Edit* e : {&s.form.EdtD2, &s.form.EdtNn, &s.form.Edt5, &s.form.EdtNv})
        e->enabled = false; // as another part may leave them
    s.Select(kSilencer, "500", "300");
    struct Slot {
        const ui::Edit& edit;
        const ui::Label& label;
        const char* caption;
    };
    const ui::FormControls& f = s.form;
    for (const Slot& slot : {Slot{f.EdtD, f.LblD, "A"}, Slot{f.EdtD2, f.LblD2, "B"},
                             Slot{f.EdtL, f.LblL, "L"}, Slot{f.EdtNn, f.LblNn, "A2"},
                             Slot{f.Edt5, f.Lbl5, "i"}, Slot{f.EdtNv, f.LblNv, "B2"}}) {
        SCOPED_TRACE(slot.caption);
        EXPECT_TRUE(slot.edit.visible);
        EXPECT_TRUE(slot.edit.enabled);
        EXPECT_TRUE(slot.label.visible);
        EXPECT_EQ(slot.label.caption, slot.caption);
    }
    EXPECT_FALSE(f.EdtSmY.visible);
}

TEST(RectSilencer, EditedLengthsAndCasingSizes) {
    Session s;
    s.Select(kSilencer, "500", "300");
    // Editing one slot makes all of them count as given.
    s.EditSlot(s.form.Edt5, "120");
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 120);
    s.EditSlot(s.form.EdtL, "1000");
    s.EditSlot(s.form.EdtNn, "700");
    s.EditSlot(s.form.EdtNv, "450,5");

    // Casing 2,301 x 1,0 + collars 1,6 x 0,12 x 2 + end panels 0,7 x 0,4505 x 2
    // less the openings 0,3: 3,0157.
    EXPECT_NEAR(s.ctx.AreaS, 3.016, 1e-9);
    // Two collar blanks of 1612 x 126: 0,406224 m2.
    EXPECT_NEAR(s.ctx.MassKg, 2.232, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.487, 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, "500*300 L1000 t 0,7");
    EXPECT_EQ(s.TextAt(70, 222)->text, "1612 X 126(2дет)");
    EXPECT_EQ(s.TextAt(70, 175)->text, "1612 X 1000");
    EXPECT_EQ(s.TextAt(70, 52)->text, "1000*");
    EXPECT_EQ(s.form.EdtNv.text, "450,5");

    // A repaint keeps them; a new selection takes the defaults again, with
    // B back to A.
    s.Redraw();
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 120);
    EXPECT_EQ(s.form.EdtNn.text, "700");
    s.core.unit.TreeView1Change(kSilencer);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 100);
    EXPECT_EQ(s.form.EdtL.text, "900");
    EXPECT_EQ(s.form.EdtD2.text, "500");
    EXPECT_EQ(s.form.EdtNn.text, "600");
    EXPECT_EQ(s.form.EdtNv.text, "600");
}

TEST(RectSilencer, SlotThatIsNotANumberStopsTheRun) {
    Session s;
    s.Select(kSilencer, "500", "300");
    s.ctx.LengthsEdited = true;
    s.form.EdtNv.text = "четыреста";
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
    EXPECT_EQ(s.ctx.NormaMode, "Chtmgl");
}

} // namespace
