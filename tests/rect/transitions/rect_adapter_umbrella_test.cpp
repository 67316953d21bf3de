// Rectangular adapter (node 38), a box with a side collar, and rectangular
// umbrella (node 45), a hip-roof cap over the duct.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "tests/rect/rect_fixture.h"

namespace {

using rect_test::Session;
// Nodes 36, 37, 42 and 48 are named in the fixture; these two are needed only by the tests here.
// The transition appears further down as plain 46.
constexpr int kAdapter = 38;
constexpr int kUmbrella = 45;

// One panel slot and the caption its label must carry. The edit and label are references into a
// Session's form, so a Slot must not outlive that Session; the tests build the list inside the
// call and drop it at once.
struct Slot {
    const ui::Edit& edit;
    const ui::Label& label;
    const char* caption;
};

// Visibility is checked for the edit and its label separately, and the trace names the slot by
// caption, since the loop would otherwise report the same line for each failure.
void ExpectSlotsShown(const std::vector<Slot>& shown) {
    for (const Slot& slot : shown) {
        SCOPED_TRACE(slot.caption);
        EXPECT_TRUE(slot.edit.visible);
        EXPECT_TRUE(slot.edit.enabled);
        EXPECT_TRUE(slot.label.visible);
        EXPECT_EQ(slot.label.caption, slot.caption);
    }
}

// ---- adapter ---------------------------------------------------------------------

struct AdapterCase {
    const char* a;
    const char* b;
    const char* thickness;
    double areaS, areaExtra, massKg, normaArea;
    rect_test::Label labels[4];
    // LA and B are drawn rotated, so they stand apart from labels, whose check expects orientation
    // 0. Only their heights vary with the box; both x positions are fixed.
    int laY;    // the vertical LA label at (260, laY)
    int bY;     // the slanted B label at (255, bY)
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as AdapterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.a << " x " << c.b; }

class RectAdapterDefaults : public ::testing::TestWithParam<AdapterCase> {};

// The collar's defaults (C = D = 100, LA = 200, hC = 100) whatever the box;
// expected values worked out by hand from the formulas.
TEST_P(RectAdapterDefaults, ResultsSlotsAndLabels) {
    const AdapterCase& c = GetParam();
    Session s;
    s.Select(kAdapter, c.a, c.b);
    s.KeepSketch(std::string("rect_adapter_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.EdtL.text, "100");
    EXPECT_EQ(s.form.Edt5.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, "200");
    EXPECT_EQ(s.form.EdtNv.text, "100");
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    // The slot's text and the stored number are checked apart: the text may be right while SizeD2
    // still holds the B of an earlier run.
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.PieceMode, 1);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.2);
    // The order is A*B, then the collar C*D with hC in brackets, then LA after H. All three collar
    // sizes are 100 here, so this case can't reveal a swap among them; the typed-size test uses
    // different values for that.
    EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + "*" + c.b + " /100*100(ш100) H200  t " + c.thickness);
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    rect_test::ExpectLabels(s, {c.labels[0], c.labels[1], c.labels[2], c.labels[3]});
    const auto la = s.TextAt(260, c.laY);
    // The lookup returns an optional, so the test must end here when no text is found, before the
    // result is dereferenced.
    ASSERT_TRUE(la.has_value());
    EXPECT_EQ(la->text, "200");
    EXPECT_EQ(la->orientation, 900);
    const auto b = s.TextAt(255, c.bY);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->text, c.b);
    EXPECT_EQ(b->orientation, 450);
    rect_test::ExpectCanvasRestored(s);
}

// The pairs 350/351, 1199/1200 and 1399/1400 stand on both sides of a thickness step. For 500 x
// 300 the wall strip is 500 + 300 + 6 = 806 and the collar strip 2 x (100 + 100) + 2 x 24 = 448 by
// 100 + 6. Mass is (0,5 + 0,0552) x 7,85 x 0,7 = 3,051 and norma 1,2 x 0,5552 = 0,666. At 1,0 mm
// the same sums give 1800 + 25 = 1825 and 400 + 80 = 480.
INSTANTIATE_TEST_SUITE_P(
    Bands, RectAdapterDefaults,
    ::testing::Values(
        // The worked example.
        AdapterCase{"500", "300", "0,7", 0.5, 0.0552, 3.051, 0.666,
                    {{"448x106", 26, 27, 12}, {"806x200", 15, 102, 12}, {"100", 411, 124, 12}, {"500", 303, 160, 12}},
                    149, 123},
        AdapterCase{"350", "200", "0,55", 0.32, 0.0432, 1.568, 0.436,
                    {{"448x106", 30, 31, 12}, {"556x200", 15, 115, 12}, {"100", 406, 115, 12}, {"350", 303, 160, 12}},
                    147, 115},
        AdapterCase{"351", "200", "0,7", 0.321, 0.043248, 1.999, 0.437,
                    {{"448x106", 30, 31, 12}, {"557x200", 15, 115, 12}, {"100", 406, 115, 12}, {"351", 303, 160, 12}},
                    147, 115},
        AdapterCase{"1199", "600", "0,7", 1.469, 0.103152, 8.639, 1.887,
                    {{"448x106", 18, 19, 12}, {"1805x200", 15, 77, 12}, {"100", 424, 141, 12}, {"1199", 303, 160, 12}},
                    154, 138},
        // From 1,0 mm the allowances are 40 and 25.
        AdapterCase{"1200", "600", "1,0", 1.47, 0.178, 12.937, 1.978,
                    {{"480x125", 18, 20, 12}, {"1825x200", 15, 79, 12}, {"100", 424, 141, 12}, {"1200", 303, 160, 12}},
                    154, 138},
        AdapterCase{"1399", "700", "1,0", 1.849, 0.20192, 16.099, 2.461,
                    {{"480x125", 17, 19, 12}, {"2124x200", 15, 75, 12}, {"100", 425, 144, 12}, {"1399", 303, 160, 12}},
                    155, 140},
        AdapterCase{"1400", "700", "1,2", 1.85, 0.202, 19.33, 2.462,
                    {{"480x125", 17, 19, 12}, {"2125x200", 15, 75, 12}, {"100", 425, 144, 12}, {"1400", 303, 160, 12}},
                    155, 140}));

TEST(RectAdapter, PanelSlotsPromptsAndTypedSizes) {
    Session s;
    // Set before the selection so that the check for a hidden slot below proves the routine hides
    // it, not merely that it began hidden.
    s.form.EdtSmY.visible = true; // as the transition leaves it
    s.Select(kAdapter, "500", "300");
    const ui::FormControls& f = s.form;
    ExpectSlotsShown({{f.EdtD, f.LblD, "A"}, {f.EdtD2, f.LblD2, "B"}, {f.EdtL, f.LblL, "C"},
                      {f.EdtNn, f.LblNn, "LA"}, {f.Edt5, f.Lbl5, "D"}, {f.EdtNv, f.LblNv, "hC"}});
    EXPECT_FALSE(f.EdtSmY.visible);
    EXPECT_FALSE(f.LblSmY.visible);

    // Selecting the node has already asked prompts, so the next one is found by its index, not by
    // assuming an empty list.
    const size_t before = s.core.prompt.asked.size();
    s.EditSlot(s.form.EdtNv, "150"); // hC
    ASSERT_EQ(s.core.prompt.asked.size(), before + 1);
    // The prompt opens with the slot's current value, here the default hC.
    EXPECT_EQ(s.core.prompt.asked[before].preset, "100");
    // LA has to grow before C is typed. Each edit reruns the part, and C = 250 against the default
    // LA of 200 would stop with the error that C must not exceed LA.
    s.EditSlot(s.form.EdtNn, "400"); // LA
    s.EditSlot(s.form.EdtL, "250");  // C
    s.EditSlot(s.form.Edt5, "200");  // D
    // Walls 0,8 x 2 x 0,4 + end 0,15 + collar 0,45 x 2 x 0,15 - opening 0,05.
    EXPECT_NEAR(s.ctx.AreaS, 0.875, 1e-9);
    // 0,024 x 1,4 x 2 + 0,006 x 0,8 = 0,072; norma 1,2 x 0,947.
    EXPECT_NEAR(s.ctx.AreaExtra, 0.072, 1e-9);
    // The exact product is 1,1364, so the tight tolerance also checks rounding to three decimals.
    // In the allowance above, 1,4 is A + B + C + D + hC and 0,8 is twice LA.
    EXPECT_NEAR(s.ctx.NormaArea, 1.136, 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, "500*300 /250*200(ш150) H400  t 0,7");
    // k = 150 / 1200: the wall strip's label under it at 50 + 22 + 50.
    EXPECT_EQ(s.TextAt(15, 122)->text, "806x400");
    // A repaint keeps the typed sizes; a new selection takes the defaults.
    s.Redraw();
    EXPECT_EQ(s.form.EdtL.text, "250");
    // Selecting the same node again is enough to drop the typed lengths; the node need not change.
    s.core.unit.TreeView1Change(kAdapter);
    EXPECT_EQ(s.form.EdtL.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, "200");
}

// The adapter reads B as a number with a decimal comma, and the text goes unrounded into the slot,
// the item and the drawing. The umbrella differs: see SideBIsReadAsAnInteger.
TEST(RectAdapter, ANonIntegerSideBIsKept) {
    Session s;
    s.Select(kAdapter, "500", "300,5");
    EXPECT_EQ(s.form.EdtD2.text, "300,5");
    EXPECT_EQ(s.ctx.ItemSpec, "500*300,5 /100*100(ш100) H200  t 0,7");
    const auto b = s.TextAt(255, 123);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->text, "300,5");
}

struct FaultCase {
    int node;
    const char* slot;
    const char* value;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << "node " << c.node << ", " << c.slot << " = " << c.value; }

// Names without a branch fall through to EdtNv, so a fault case for another slot needs its own
// branch here, or it would edit hC instead.
ui::Edit& SlotNamed(ui::FormControls& f, const std::string& slot) {
    if (slot == "EdtD2") return f.EdtD2;
    if (slot == "EdtL") return f.EdtL;
    if (slot == "Edt5") return f.Edt5;
    if (slot == "EdtNn") return f.EdtNn;
    return f.EdtNv;
}

class RectAdapterUmbrellaFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RectAdapterUmbrellaFaults, StopWithAMessageAndKeepTheResults) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(c.node, "500", "300");
    // Taken after a good run, so the comparisons below show that the failed run left these results
    // untouched rather than cleared or half updated.
    const double area = s.ctx.AreaS, norma = s.ctx.NormaArea, mass = s.ctx.MassKg;
    const std::string item = s.ctx.ItemSpec;
    ui::Edit& edit = SlotNamed(s.form, c.slot);
    try {
        // Slot 2, entered through its prompt before, typed into; the others
        // through their prompts.
        if (std::string(c.slot) == "EdtD2") {
            // SetText fires the slot's change handler, which reruns the part, so the error
            // surfaces inside this try block. Assigning text directly would not do that.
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
    // The rejected value stays in the slot for the user to correct; it is not replaced by the last
    // good one.
    EXPECT_EQ(edit.text, c.value);
}

// The comparisons are tested one step past their limit: D = 301 against B = 300, and LA = 99
// against the default C = 100. For the umbrella, H = -800 makes 500 + 300 + H exactly zero.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectAdapterUmbrellaFaults,
    ::testing::Values(FaultCase{kAdapter, "EdtD2", "0", "Размер B должен быть больше 0"},
                      FaultCase{kAdapter, "EdtL", "0", "Размер C должен быть больше 0"},
                      // The collar wider than its wall, or longer than the box.
                      FaultCase{kAdapter, "Edt5", "301", "Размер D должен быть не больше размера B"},
                      FaultCase{kAdapter, "EdtNn", "99", "Размер C должен быть не больше размера LA"},
                      FaultCase{kAdapter, "EdtNv", "-1", "Размер hC не может быть отрицательным"},
                      FaultCase{kUmbrella, "EdtD2", "0", "Размер B должен быть больше 0"},
                      FaultCase{kUmbrella, "Edt5", "-5", "Размер h не может быть отрицательным"},
                      // A + B + H = 0 would divide the scale by zero.
                      FaultCase{kUmbrella, "EdtL", "-800", "Размер H не может быть отрицательным"},
                      FaultCase{kUmbrella, "EdtNn", "-50", "Размер Np не может быть отрицательным"}));

TEST(RectAdapterUmbrella, MainSizeOfZeroStopsTheRun) {
    for (int node : {kAdapter, kUmbrella}) {
        SCOPED_TRACE(node);
        // A fresh session for each node keeps RunFailed of the first from hiding a missing failure
        // in the second.
        Session s;
        s.Select(node, "500");
        const double area = s.ctx.AreaS;
        EXPECT_THROW(s.form.EdtD.SetText("0"), calc::InputError);
        EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
        EXPECT_TRUE(s.ctx.RunFailed);
    }
}

// ---- umbrella --------------------------------------------------------------------

struct UmbrellaCase {
    const char* a;
    const char* b;
    const char* thickness;
    // Rise h and full height H, held as integers because their slots show whole numbers. In each
    // row H is twice h, for example 164 and 328.
    int h, height;
    double areaS, areaExtra, massKg, normaArea;
    rect_test::Label labels[2];
};

void PrintTo(const UmbrellaCase& c, std::ostream* os) { *os << c.a << " x " << c.b; }

class RectUmbrellaDefaults : public ::testing::TestWithParam<UmbrellaCase> {};

TEST_P(RectUmbrellaDefaults, ResultsSlotsAndLabels) {
    const UmbrellaCase& c = GetParam();
    Session s;
    s.Select(kUmbrella, c.a, c.b);
    s.KeepSketch(std::string("rect_umbrella_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.Edt5.text, std::to_string(c.h));
    EXPECT_EQ(s.form.EdtL.text, std::to_string(c.height));
    EXPECT_EQ(s.form.EdtNn.text, "50");
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 50);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    // The tolerance is wider than the adapter's because the allowance comes from a square root and
    // the table gives it to six decimals.
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-6);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.PieceMode, 1);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    // This factor does not enter the norma: for 500 x 300 it is 1,2 x (0,662 + 0,009279) = 0,806,
    // not 1,5 times the area.
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.5);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + "*" + c.b + " t " + c.thickness);
    rect_test::ExpectLabels(s, {c.labels[0], c.labels[1]});
    rect_test::ExpectCanvasRestored(s);
}

// The cap's base is 1,8 times the duct, 900 x 540 for 500 x 300, and its ridge is as long as A.
// The long slopes run 540 / 2 = 270 sideways, so Y = Sqrt(270^2 + 164^2) = 316; the ends run (900
// - 500) / 2 = 200, so X = Sqrt(200^2 + 164^2) = 259. The area is 1,4 x 0,316 + 0,54 x 0,259 + 0,8
// x 2 x 0,05 = 0,662, the last term being the Np strip round the duct.
INSTANTIATE_TEST_SUITE_P(
    Bands, RectUmbrellaDefaults,
    ::testing::Values(
        // The worked example: h = 164 for A = 500, Y = 316, X = 259.
        UmbrellaCase{"500", "300", "0,7", 164, 328, 0.662, 0.009279, 3.689, 0.806,
                     {{"900 x 316(2дет)", 12, 55, 12}, {"540 x 259(2дет)", 12, 129, 12}}},
        UmbrellaCase{"350", "200", "0,55", 115, 230, 0.33, 0.006426, 1.453, 0.404,
                     {{"630 x 214(2дет)", 12, 54, 12}, {"360 x 181(2дет)", 12, 129, 12}}},
        UmbrellaCase{"351", "200", "0,7", 115, 230, 0.331, 0.006426, 1.854, 0.405,
                     {{"632 x 214(2дет)", 12, 54, 12}, {"360 x 181(2дет)", 12, 129, 12}}},
        UmbrellaCase{"1199", "600", "0,7", 393, 786, 3.092, 0.020033, 17.101, 3.734,
                     {{"2158 x 668(2дет)", 12, 52, 12}, {"1080 x 620(2дет)", 12, 128, 12}}},
        UmbrellaCase{"1200", "600", "1,0", 393, 786, 3.094, 0.083469, 24.943, 3.813,
                     {{"2160 x 668(2дет)", 12, 52, 12}, {"1080 x 620(2дет)", 12, 128, 12}}},
        UmbrellaCase{"1399", "700", "1,0", 458, 916, 4.172, 0.097147, 33.513, 5.123,
                     {{"2518 x 779(2дет)", 12, 52, 12}, {"1260 x 723(2дет)", 12, 128, 12}}},
        UmbrellaCase{"1400", "700", "1,2", 459, 918, 4.176, 0.097223, 40.254, 5.128,
                     {{"2520 x 779(2дет)", 12, 52, 12}, {"1260 x 724(2дет)", 12, 128, 12}}}));

TEST(RectUmbrella, PanelSlotsAndTypedSizes) {
    Session s;
    s.form.EdtNv.visible = true; // as the adapter leaves it
    s.Select(kUmbrella, "500", "300");
    const ui::FormControls& f = s.form;
    ExpectSlotsShown({{f.EdtD, f.LblD, "A"}, {f.EdtD2, f.LblD2, "B"}, {f.EdtL, f.LblL, "H"},
                      {f.EdtNn, f.LblNn, "Np"}, {f.Edt5, f.Lbl5, "h"}});
    EXPECT_FALSE(f.EdtNv.visible);
    EXPECT_FALSE(f.EdtSmY.visible);

    s.EditSlot(s.form.EdtNn, "80,5"); // Np is read as a number
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 80.5);
    EXPECT_EQ(s.form.EdtNn.text, "80,5");
    s.EditSlot(s.form.Edt5, "200");
    // The default H is 2h, but a typed h does not carry over to it: after the edit H is an
    // independent length, and the scale's 1128 is still 500 + 300 + 328.
    EXPECT_EQ(s.form.EdtL.text, "328"); // H stays as it was
    // Y = Round(Sqrt(270^2 + 200^2)) = 336, X = Round(Sqrt(200^2 + 200^2)) = 283;
    // k = 150 / 1128.
    EXPECT_EQ(s.TextAt(12, 13 + 45)->text, "900 x 336(2дет)");
    // The second pattern lies below the first, so its label moves with both: (336 + 283) x 150 /
    // 1128 = 82,3, rounded to 82.
    EXPECT_EQ(s.TextAt(12, 53 + 82)->text, "540 x 283(2дет)");
    // 1,4 x 0,336 + 0,54 x 0,283 + 0,8 x 2 x 0,0805 = 0,75202.
    EXPECT_NEAR(s.ctx.AreaS, 0.752, 1e-9);

    // A new B through its prompt takes the defaults again; the rise does not
    // depend on B.
    s.EditSlot(s.form.EdtD2, "900");
    // The 200 typed above is gone and h is again the value for A = 500.
    EXPECT_EQ(s.form.Edt5.text, "164");
    EXPECT_EQ(s.form.EdtNn.text, "50");
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 50);
}

// Side B is taken before the lengths are read: when a length is not an
// integer, the run stops with the new B already stored. Typing a new A into
// slot 1 (without clicking it, so the lengths stay as typed) reruns the part
// with B = A.
struct LengthTextCase {
    int node;
    const char* slot; // the slot whose text is not an integer
};

void PrintTo(const LengthTextCase& c, std::ostream* os) { *os << c.node << " " << c.slot; }

class LengthThatIsNotAnInteger : public ::testing::TestWithParam<LengthTextCase> {};

TEST_P(LengthThatIsNotAnInteger, StopsTheRunWithSideBStored) {
    const LengthTextCase& c = GetParam();
    Session s;
    s.Select(c.node, "600");
    ASSERT_DOUBLE_EQ(s.ctx.SizeD2, 600);
    const double area = s.ctx.AreaS;
    // Marks the lengths as typed, so the rerun reads the slot's text. Otherwise it would fill in
    // the default and the bad text would never be read.
    s.ctx.LengthsEdited = true;
    const std::string slot = c.slot;
    // The last branch takes any other name as SmY, the slot used for the transition.
    ui::Edit& edit = slot == "EdtNv" ? s.form.EdtNv : slot == "Edt5" ? s.form.Edt5 : s.form.EdtSmY;
    // A plain assignment does not run the handler, so nothing fails until slot 1 changes inside
    // the EXPECT_THROW.
    edit.text = "1,5";
    EXPECT_THROW(s.form.EdtD.SetText("700"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD, 700);
    // B was 600 before, so 700 can only come from the failed run: it took B = A and stored it
    // before reaching the bad length. The unchanged area shows that it went no further.
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 700);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
}

// The last length each routine reads: hC of the adapter, SmY of the
// transition; the first one of the umbrella, its rise h.
INSTANTIATE_TEST_SUITE_P(Slots, LengthThatIsNotAnInteger,
                         ::testing::Values(LengthTextCase{kAdapter, "EdtNv"}, LengthTextCase{kUmbrella, "Edt5"},
                                           LengthTextCase{46, "EdtSmY"}));

TEST(RectUmbrella, SideBIsReadAsAnInteger) {
    Session s;
    s.Select(kUmbrella, "500", "300");
    // A marker value: a complete run sets this factor to 1,5, so finding 0 afterwards proves that
    // the run stopped at B, before that assignment.
    s.ctx.QtyFactor = 0;
    s.form.EdtD2.text = "300,5";
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
}

} // namespace
