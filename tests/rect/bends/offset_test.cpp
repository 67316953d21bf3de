// Rectangular offset (node 47): straight ends i, a shift H over the overall
// length L, the inclined walls from the triangle of the shift and the run.
#include <gtest/gtest.h>

#include "bends_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using bends_test::kOffset;
using bends_test::Label;
using bends_test::Session;

// One size with its lengths left at their defaults: a and b go in through Select, and the results,
// slot texts and labels come back. Values the form shows stay text with a decimal comma, so they
// are compared exactly as shown.
struct OffsetCase {
    const char* a;
    const char* b;
    const char* thickness;
    int seamA;
    int h, len; // defaults A + 100 and 2 A + 200
    double k;
    // For 300 x 200 the developed length is 941,7: S = 2 (0,3 + 0,2) 0,9417 = 0,942, the extra is
    // 4 * 0,9417 * SeamA 0,024 = 0,0904, the norm 1,2 * 1,0321 = 1,239 and the mass 0,55 * 7,85 *
    // 1,0321 = 4,456. Norm and mass take the surface before it is rounded; 0,942 would give a mass
    // of 4,457.
    double areaS, areaExtra, normaArea, massKg;
    const char* itemSpec;
    // The strip text is length x width: 942 is the rounded 941,7 and 212 is B + 12. From A = 1200
    // the width adds 50 instead, as in 650 for B = 600.
    std::vector<Label> labels;   // strip, i, L (height 12)
    std::vector<Label> vertical; // H, A (height 12, reading upwards)
};

// GoogleTest finds this overload through the namespace of the type and prints the size of a
// failing row instead of the bytes of the struct.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.a << " X " << c.b; }

class RectOffsetSizes : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RectOffsetSizes, ResultsSlotsAndLabels) {
    const OffsetCase& c = GetParam();
    Session s;
    s.Select(kOffset, c.a, c.b);
    s.KeepSketch(std::string("rect_offset_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    // Of the three band limits only 1199/1200 moves the seam, from 24 to 40.
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    // With i = 100 and L = 2 A + 200 the default run L - 2 i is 2 A, so the defaults pass the
    // check on H and L: for A = 300, 100² + 600² = 370000 against A² = 90000.
    EXPECT_EQ(s.form.EdtNv.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, std::to_string(c.h));
    EXPECT_EQ(s.form.EdtL.text, std::to_string(c.len));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_EQ(s.ctx.PieceMode, 2);
    // The mass is passed before the norm, while the struct lists the norm first. Both are doubles,
    // so a swap compiles and shows up only as failing numbers.
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-12);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    bends_test::ExpectShownResults(s);
    ExpectLabels(s, c.labels);
    bends_test::ExpectVerticalLabels(s, c.vertical);
    ExpectCanvasRestored(s);
    // The near side is filled medium grey from its inlet corner.
    EXPECT_EQ(s.Pixel(277, 168), calc::colors::clMedGray);
}

// The worked example 300 x 200 (S 0,942, strip 942x212(2дет)) and the
// thickness bands 350/351, 1199/1200 and 1399/1400.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RectOffsetSizes,
    ::testing::Values(
        OffsetCase{"300", "200", "0,55", 24, 400, 800, 0.15, 0.942, 0.09040314965511975, 1.239, 4.456,
                   "300*200 L800 H400 t 0,55",
                   {{"942x212(2дет)", 57, 191, 12}, {"100", 12, 55, 12}, {"800", 315, 8, 12}},
                   {{"400", 405, 150, 12}, {"300", 405, 105, 12}}},
        OffsetCase{"350", "350", "0,55", 24, 450, 900, 0.13043478260869565, 1.476, 0.10118990251487944, 1.892,
                   6.808, "350*350 L900 H450 t 0,55",
                   {{"1054x362(2дет)", 56, 207, 12}, {"100", 12, 54, 12}, {"900", 314, 7, 12}},
                   {{"450", 402, 150, 12}, {"350", 402, 106, 12}}},
        OffsetCase{"351", "300", "0,7", 24, 451, 902, 0.13009540329575023, 1.375, 0.10140590637540216, 1.772,
                   8.115, "351*300 L902 H451 t 0,7",
                   {{"1056x312(2дет)", 56, 200, 12}, {"100", 12, 54, 12}, {"902", 314, 7, 12}},
                   {{"451", 402, 150, 12}, {"351", 402, 106, 12}}},
        OffsetCase{"1199", "600", "0,7", 24, 1299, 2598, 0.040573437922639975, 10.704, 0.2855897301307217,
                   13.187, 60.386, "1199*600 L2598 H1299 t 0,7",
                   {{"2975x612(2дет)", 50, 185, 12}, {"100", 12, 51, 12}, {"2598", 310, 9, 12}},
                   {{"1299", 390, 152, 12}, {"1199", 390, 112, 12}}},
        OffsetCase{"1200", "600", "1,0", 40, 1300, 2600, 0.04054054054054054, 10.718, 0.4763454885717783,
                   13.433, 87.874, "1200*600 L2600 H1300 t 1,0",
                   {{"2977x650(2дет)", 50, 185, 12}, {"100", 12, 51, 12}, {"2600", 310, 9, 12}},
                   {{"1300", 390, 152, 12}, {"1200", 390, 112, 12}}},
        OffsetCase{"1399", "1399", "1,0", 40, 1499, 2998, 0.03490807540144287, 19.184, 0.5485113767500276,
                   23.679, 154.902, "1399*1399 L2998 H1499 t 1,0",
                   {{"3428x1449(2дет)", 50, 210, 12}, {"100", 12, 51, 12}, {"2998", 310, 10, 12}},
                   {{"1499", 390, 153, 12}, {"1399", 390, 113, 12}}},
        OffsetCase{"1400", "1000", "1,2", 40, 1500, 3000, 0.03488372093023256, 16.466, 0.5488740517103413,
                   20.418, 160.282, "1400*1000 L3000 H1500 t 1,2",
                   {{"3430x1050(2дет)", 50, 196, 12}, {"100", 12, 51, 12}, {"3000", 310, 10, 12}},
                   {{"1500", 390, 153, 12}, {"1400", 390, 113, 12}}}));

TEST(RectOffset, PanelAndOneClickWithTheResultsSet) {
    Session s;
    s.Select(kOffset, "300", "200");
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_FALSE(s.form.CmbAngle.enabled);
    for (const auto& [edit, label, caption] :
         {std::tuple{&s.form.EdtNn, &s.form.LblNn, "H"}, std::tuple{&s.form.EdtNv, &s.form.LblNv, "i"},
          std::tuple{&s.form.EdtD2, &s.form.LblD2, "B"}, std::tuple{&s.form.EdtL, &s.form.LblL, "L"}}) {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(edit->visible);
        EXPECT_TRUE(edit->enabled);
        EXPECT_TRUE(label->visible);
        EXPECT_EQ(label->caption, caption);
    }
    EXPECT_EQ(s.form.LblD.caption, "A");
    EXPECT_FALSE(s.form.Edt5.visible);

    // Select has already recorded clicks. Dropping them makes the count below that of one redraw.
    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, "300*200 L800 H400 t 0,55");
    EXPECT_NEAR(s.clicks[0].massKg, 4.456, 1e-9);
    EXPECT_EQ(s.clicks[0].lblArea, "S= 0,942");
}

// Typed lengths: prompted with the slot's text, kept while LengthsEdited is
// set; the scale takes L alone when H + 2 A does not exceed it (equality
// picks L), which moves the L label.
TEST(RectOffset, TypedLengthsAndTheScaleRule) {
    Session s;
    s.Select(kOffset, "300", "200");
    s.EditSlot(s.form.EdtL, "1200");
    EXPECT_EQ(s.core.prompt.asked.back().prompt, "Введите размер");
    // The preset is the slot's text before the edit, here the default 2 * 300 + 200.
    EXPECT_EQ(s.core.prompt.asked.back().preset, "800");
    EXPECT_EQ(s.ctx.ItemSpec, "300*200 L1200 H400 t 0,55");
    // H + 2 A = 1000 < 1200: k = 150 / 1200, the L label at 275 + Round(400 k).
    EXPECT_EQ(s.TextAt(275 + 50, 170 - 38 - 50 - 19 - 35)->text, "1200");
    s.EditSlot(s.form.EdtL, "1000"); // equality: 150 / L, the same 0,15
    // A k, H k and A k / 2 are rounded one by one before they are subtracted: 45, 60 and 22 for
    // 22,5, so y = 8. Rounding their sum 127,5 once would move the label by a pixel.
    EXPECT_EQ(s.TextAt(275 + 50, 170 - 45 - 60 - 22 - 35)->text, "1000");
    s.EditSlot(s.form.EdtNn, "500"); // H + 2 A = 1100 > 1000: k = 150 / 1100
    // A new H changes the scale but leaves the typed L alone.
    EXPECT_EQ(s.form.EdtL.text, "1000");
    const double k = 150.0 / 1100;
    // Halves go to the even neighbour, as in the 38 for 37,5 and the 22 for 22,5 above.
    const auto px = [](double v) { return static_cast<int>(test_common::Even(v)); };
    // x = 275 + 45 and y = 170 - 41 - 68 - 20 - 35 = 6.
    EXPECT_EQ(s.TextAt(275 + px(1000.0 / 3 * k), 170 - px(300 * k) - px(500 * k) - px(150 * k) - 35)->text,
              "1000");
    s.EditSlot(s.form.EdtNv, "150");
    // The place of the i label depends on A and the scale, not on i: y = 100 - 41 = 59.
    EXPECT_EQ(s.TextAt(12, 100 - px(300 * k))->text, "150");
    // The item text carries L and H but not i, so it stays the same after the edit of i.
    EXPECT_EQ(s.ctx.ItemSpec, "300*200 L1000 H500 t 0,55");
    // A plain redraw must not bring back the default 100.
    s.Redraw();
    EXPECT_EQ(s.form.EdtNv.text, "150");
}

TEST(RectOffset, TypedLengthsMustBeWholeNumbers) {
    Session s;
    s.Select(kOffset, "300", "200");
    // Taken before the refused edit, to show that the old surface survives although RunFailed is
    // set.
    const double area = s.ctx.AreaS;
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "800,5"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
    EXPECT_TRUE(s.ctx.RunFailed);
}

} // namespace
