// Rectangular transition (node 46): four trapezoid faces from A x B to C x D
// over L, developed at their true heights, with a 50 mm collar at each end.
#include <gtest/gtest.h>

#include <string>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "tests/rect/rect_fixture.h"

namespace {

using rect_test::Session;
constexpr int kTransition = 46;

struct TransitionCase {
    const char* a;
    const char* b;
    const char* thickness;
    int c, d, smx, smy;
    int s[4]; // true heights of the faces
    double areaS, areaExtra, massKg, normaArea;
    rect_test::Label labels[3];
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.a << " x " << c.b; }

class RectTransitionDefaults : public ::testing::TestWithParam<TransitionCase> {};

// The small end 50 mm smaller each way and centred, L = 300, at the edges of
// the thickness bands. Expected values worked out by hand from the formulas.
TEST_P(RectTransitionDefaults, ResultsSlotsAndLabels) {
    const TransitionCase& c = GetParam();
    Session s;
    s.Select(kTransition, c.a, c.b);
    s.KeepSketch(std::string("rect_transition_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.EdtL.text, std::to_string(c.c));
    EXPECT_EQ(s.form.Edt5.text, std::to_string(c.d));
    EXPECT_EQ(s.form.EdtNn.text, "300");
    EXPECT_EQ(s.form.EdtNv.text, std::to_string(c.smx));
    EXPECT_EQ(s.form.EdtSmY.text, std::to_string(c.smy));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 50);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 50);
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-6);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.PieceMode, 1);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.5);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + "*" + c.b + "-" + std::to_string(c.c) + "*" +
                                  std::to_string(c.d) + " L=300 t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    rect_test::ExpectLabels(s, {c.labels[0], c.labels[1], c.labels[2]});
    rect_test::ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RectTransitionDefaults,
    ::testing::Values(
        TransitionCase{"350", "250", "0,55", 300, 200, 25, 25, {301, 301, 301, 301}, 0.441, 0.007249, 1.935, 0.538,
                       {{"25", 19, 77, 10}, {"250 x 301", 10, 147, 10}, {"250 x 301", 89, 147, 10}}},
        TransitionCase{"351", "251", "0,7", 301, 201, 25, 25, {301, 301, 301, 301}, 0.443, 0.007249, 2.474, 0.54,
                       {{"25", 19, 77, 10}, {"251 x 301", 10, 146, 10}, {"251 x 301", 89, 146, 10}}},
        TransitionCase{"1199", "800", "0,7", 1149, 750, 25, 25, {301, 301, 301, 301}, 1.563, 0.007249, 8.629, 1.884,
                       {{"25", 17, 48, 10}, {"800 x 301", 10, 90, 10}, {"800 x 301", 99, 90, 10}}},
        TransitionCase{"1200", "800", "1,0", 1150, 750, 25, 25, {301, 301, 301, 301}, 1.564, 0.030204, 12.514, 1.913,
                       {{"25", 17, 48, 10}, {"800 x 301", 10, 90, 10}, {"800 x 301", 99, 90, 10}}},
        TransitionCase{"1399", "1000", "1,0", 1349, 950, 25, 25, {301, 301, 301, 301}, 1.884, 0.030204, 15.026, 2.297,
                       {{"25", 16, 46, 10}, {"1000 x 301", 10, 84, 10}, {"1000 x 301", 102, 84, 10}}},
        TransitionCase{"1400", "1000", "1,2", 1350, 950, 25, 25, {301, 301, 301, 301}, 1.885, 0.030204, 18.041, 2.298,
                       {{"25", 16, 46, 10}, {"1000 x 301", 10, 84, 10}, {"1000 x 301", 102, 84, 10}}}));

TEST(RectTransition, PanelSlotsAndPrompts) {
    Session s;
    for (ui::Edit* e : {&s.form.EdtNn, &s.form.Edt5, &s.form.EdtNv, &s.form.EdtSmY}) e->enabled = false;
    s.Select(kTransition, "600");
    const ui::FormControls& f = s.form;
    struct Slot {
        const ui::Edit& edit;
        const ui::Label& label;
        const char* caption;
    };
    for (const Slot& slot : {Slot{f.EdtD, f.LblD, "A"}, Slot{f.EdtD2, f.LblD2, "B"}, Slot{f.EdtL, f.LblL, "C"},
                             Slot{f.EdtNn, f.LblNn, "L"}, Slot{f.Edt5, f.Lbl5, "D"}, Slot{f.EdtNv, f.LblNv, "smx"},
                             Slot{f.EdtSmY, f.LblSmY, "SmY"}}) {
        SCOPED_TRACE(slot.caption);
        EXPECT_TRUE(slot.edit.visible);
        EXPECT_TRUE(slot.edit.enabled);
        EXPECT_TRUE(slot.label.visible);
        EXPECT_EQ(slot.label.caption, slot.caption);
    }
    // B defaults to A; C and D 50 smaller.
    EXPECT_EQ(f.EdtD2.text, "600");
    EXPECT_EQ(f.EdtL.text, "550");

    // Slot 2 asks for the smaller size preset with A; slot 3 with its own text.
    const size_t before = s.core.prompt.asked.size();
    s.EditSlot(s.form.EdtD2, "400");
    s.EditSlot(s.form.EdtL, "300");
    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), before + 2);
    EXPECT_EQ(asked[before].caption, "Параметр");
    EXPECT_EQ(asked[before].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[before].preset, "600");
    EXPECT_EQ(asked[before + 1].prompt, "Введите размер");
    EXPECT_EQ(asked[before + 1].preset, "550");
}

// The worked examples: 600 x 400 to 300 x 200 over 300, centred, then flush
// against one corner (smx = SmY = 0).
TEST(RectTransition, WorkedExamplesKeepTheSmallEndCentredUntilTyped) {
    Session s;
    s.Select(kTransition, "600", "400");
    s.EditSlot(s.form.EdtL, "300"); // C: smx follows, Round((600 - 300) / 2)
    EXPECT_EQ(s.form.EdtNv.text, "150");
    s.EditSlot(s.form.Edt5, "200"); // D: SmY follows from B
    EXPECT_EQ(s.form.EdtSmY.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, "300");
    EXPECT_NEAR(s.ctx.AreaS, 0.635, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.772, 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, "600*400-300*200 L=300 t 0,7");
    // The labels of the B-D faces: both 335 high.
    EXPECT_EQ(s.TextAt(10, 123)->text, "400 x 335");
    EXPECT_EQ(s.TextAt(93, 123)->text, "400 x 335");
    EXPECT_EQ(s.TextAt(26, 64)->text, "100");

    // Typed offsets stay, and give different heights to the opposite faces.
    s.EditSlot(s.form.EdtNv, "0");
    s.EditSlot(s.form.EdtSmY, "0");
    EXPECT_EQ(s.form.EdtNv.text, "0");
    EXPECT_NEAR(s.ctx.AreaS, 0.665, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.809, 1e-9);
    EXPECT_EQ(s.TextAt(10, 118)->text, "400 x 300");
    EXPECT_EQ(s.TextAt(93, 131)->text, "400 x 424");
    EXPECT_EQ(s.TextAt(15, 62)->text, "0");
    // The collars stay 50 once lengths are typed; a repaint changes nothing.
    s.ctx.LenNn = 70;
    s.Redraw();
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 70);
    EXPECT_NEAR(s.ctx.AreaS, 0.665, 1e-9);
}

TEST(RectTransition, CentringRoundsHalvesToEven) {
    Session s;
    s.Select(kTransition, "600");
    s.EditSlot(s.form.EdtL, "401");
    EXPECT_EQ(s.form.EdtNv.text, "100");
    s.EditSlot(s.form.EdtL, "403");
    EXPECT_EQ(s.form.EdtNv.text, "98");
}

TEST(RectTransition, EachRunClicksTheCompositionOnce) {
    Session s;
    s.Select(kTransition, "600", "400");
    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, s.ctx.ItemSpec);
    EXPECT_DOUBLE_EQ(s.clicks[0].massKg, s.ctx.MassKg);
    // The results are shown before the composition sees them.
    EXPECT_EQ(s.clicks[0].lblArea, "S= " + store::FloatToStr(s.ctx.AreaS));
}

struct FaultCase {
    const char* slot; // "EdtD", "EdtD2", "EdtL", "Edt5", "EdtNn"
    const char* value;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.slot << " = " << c.value; }

class RectTransitionFaults : public ::testing::TestWithParam<FaultCase> {};

// Sizes the formulas cannot take stop the run with a message; the results of
// the last good run stay and the panel keeps what the user typed.
TEST_P(RectTransitionFaults, StopWithAMessageAndKeepTheResults) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(kTransition, "600", "400");
    const double area = s.ctx.AreaS, norma = s.ctx.NormaArea, mass = s.ctx.MassKg;
    const std::string item = s.ctx.ItemSpec;
    const std::string slot = c.slot;
    ui::Edit& edit = slot == "EdtD"    ? s.form.EdtD
                     : slot == "EdtD2" ? s.form.EdtD2
                     : slot == "EdtL"  ? s.form.EdtL
                     : slot == "Edt5"  ? s.form.Edt5
                                       : s.form.EdtNn;
    try {
        // Sizes typed into slots 1 and 2 (slot 2 entered through its prompt
        // before); the other slots through their prompts.
        if (slot == "EdtD" || slot == "EdtD2") {
            edit.SetText(c.value);
        } else {
            s.EditSlot(edit, c.value);
        }
        FAIL() << "no error";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, norma);
    EXPECT_DOUBLE_EQ(s.ctx.MassKg, mass);
    EXPECT_EQ(s.ctx.ItemSpec, item);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
    EXPECT_EQ(edit.text, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RectTransitionFaults,
    ::testing::Values(FaultCase{"EdtD", "0", "Размер A должен быть больше 0"},
                      FaultCase{"EdtD2", "0", "Размер B должен быть больше 0"},
                      FaultCase{"EdtL", "0", "Размер C должен быть больше 0"},
                      FaultCase{"Edt5", "-20", "Размер D должен быть больше 0"},
                      // A + B + L = 0 would divide the scale by zero.
                      FaultCase{"EdtNn", "-1000", "Размер L не может быть отрицательным"}));

TEST(RectTransition, DefaultsOfANarrowDuctLeaveNoSmallEnd) {
    Session s;
    s.Select(kTransition, "600", "400");
    const double area = s.ctx.AreaS;
    // A side of 50 leaves a small end of 0 by default.
    EXPECT_THROW(s.EditSlot(s.form.EdtD2, "50"), calc::InputError);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
    EXPECT_TRUE(s.ctx.RunFailed);
    // A larger outlet is a diffuser the formulas still take.
    s.EditSlot(s.form.EdtD2, "400");
    s.EditSlot(s.form.EdtL, "800");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.form.EdtNv.text, "-100");
    EXPECT_GT(s.ctx.AreaS, 0);
}

TEST(RectTransition, TextThatIsNotAnIntegerStopsTheRun) {
    Session s;
    s.Select(kTransition, "600", "400");
    s.ctx.LengthsEdited = true;
    s.form.EdtSmY.text = "1,5";
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
}

} // namespace
