// Rectangular plug (node 43) and flexible insert (node 41): one strip round
// the A x B perimeter, the plug with a bottom panel, the insert with a
// flexible middle band and priced through its composition.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "tests/rect/rect_fixture.h"

namespace {

using rect_test::Session;
constexpr int kFlexInsert = 41;
constexpr int kPlug = 43;

// ---- plug ------------------------------------------------------------------------

struct PlugCase {
    const char* a;
    const char* b;
    const char* thickness;
    int depth;
    double areaS, areaExtra, massKg, normaArea;
    rect_test::Label labels[2];
};

void PrintTo(const PlugCase& c, std::ostream* os) { *os << c.a << " x " << c.b; }

class RectPlugSizes : public ::testing::TestWithParam<PlugCase> {};

// Expected values worked out by hand from the formulas.
TEST_P(RectPlugSizes, DepthResultsAndLabels) {
    const PlugCase& c = GetParam();
    Session s;
    s.Select(kPlug, c.a, c.b);
    s.KeepSketch(std::string("rect_plug_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.form.EdtL.text, std::to_string(c.depth));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    test_common::ExpectSheetResults(s.ctx, c.areaS, c.areaExtra, c.massKg, c.normaArea, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.PieceMode, 0);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + "*" + c.b + " t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    rect_test::ExpectLabels(s, {c.labels[0], c.labels[1]});
    rect_test::ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    BandsAndDepthSteps, RectPlugSizes,
    ::testing::Values(
        // The worked example.
        PlugCase{"500", "300", "0,7", 80, 0.278, 0.01056, 1.586, 0.346, {{"1606 x 86*", 125, 27, 14}, {"506 x 306", 12, 136, 14}}},
        PlugCase{"350", "200", "0,55", 60, 0.136, 0.00732, 0.619, 0.172, {{"1106 x 66*", 126, 29, 14}, {"356 x 206", 12, 137, 14}}},
        PlugCase{"351", "200", "0,7", 60, 0.136, 0.007332, 0.789, 0.172, {{"1108 x 66*", 126, 29, 14}, {"357 x 206", 12, 137, 14}}},
        PlugCase{"1199", "600", "0,7", 160, 1.295, 0.023508, 7.246, 1.582, {{"3604 x 166*", 125, 26, 14}, {"1205 x 606", 12, 129, 14}}},
        PlugCase{"1200", "600", "1,0", 160, 1.296, 0.098, 10.943, 1.673, {{"3625 x 185*", 126, 26, 14}, {"1225 x 625", 12, 131, 14}}},
        PlugCase{"1399", "700", "1,0", 200, 1.819, 0.11495, 15.181, 2.321, {{"4223 x 225*", 126, 27, 14}, {"1424 x 725", 12, 132, 14}}},
        PlugCase{"1400", "700", "1,2", 200, 1.82, 0.115, 18.228, 2.322, {{"4225 x 225*", 126, 27, 14}, {"1425 x 725", 12, 132, 14}}},
        // The depth steps.
        PlugCase{"249", "200", "0,55", 40, 0.086, 0.005868, 0.395, 0.11, {{"904 x 46*", 126, 26, 14}, {"255 x 206", 12, 145, 14}}},
        PlugCase{"250", "200", "0,55", 60, 0.104, 0.00612, 0.475, 0.132, {{"906 x 66*", 126, 32, 14}, {"256 x 206", 12, 151, 14}}},
        PlugCase{"399", "200", "0,7", 60, 0.152, 0.007908, 0.877, 0.192, {{"1204 x 66*", 126, 28, 14}, {"405 x 206", 12, 132, 14}}},
        PlugCase{"400", "200", "0,7", 80, 0.176, 0.00816, 1.012, 0.221, {{"1206 x 86*", 126, 32, 14}, {"406 x 206", 12, 136, 14}}},
        PlugCase{"709", "300", "0,7", 80, 0.374, 0.013068, 2.128, 0.465, {{"2024 x 86*", 125, 25, 14}, {"715 x 306", 12, 124, 14}}},
        PlugCase{"710", "300", "0,7", 100, 0.415, 0.01332, 2.354, 0.514, {{"2026 x 106*", 125, 27, 14}, {"716 x 306", 12, 126, 14}}},
        PlugCase{"899", "300", "0,7", 100, 0.51, 0.015588, 2.885, 0.63, {{"2404 x 106*", 125, 25, 14}, {"905 x 306", 12, 118, 14}}},
        PlugCase{"900", "300", "0,7", 125, 0.57, 0.0159, 3.22, 0.703, {{"2406 x 131*", 125, 28, 14}, {"906 x 306", 12, 121, 14}}},
        PlugCase{"1119", "300", "0,7", 125, 0.69, 0.018528, 3.896, 0.851, {{"2844 x 131*", 125, 26, 14}, {"1125 x 306", 12, 113, 14}}},
        PlugCase{"1120", "300", "0,7", 160, 0.79, 0.01896, 4.447, 0.971, {{"2846 x 166*", 125, 29, 14}, {"1126 x 306", 12, 117, 14}}},
        PlugCase{"1249", "300", "1,0", 160, 0.87, 0.08545, 7.503, 1.147, {{"3123 x 185*", 126, 28, 14}, {"1274 x 325", 12, 116, 14}}},
        PlugCase{"1250", "300", "1,0", 200, 0.995, 0.0875, 8.498, 1.299, {{"3125 x 225*", 126, 31, 14}, {"1275 x 325", 12, 119, 14}}},
        PlugCase{"1799", "300", "1,2", 200, 1.379, 0.11495, 14.076, 1.793, {{"4223 x 225*", 126, 27, 14}, {"1824 x 325", 12, 108, 14}}},
        PlugCase{"1800", "300", "1,5", 240, 1.548, 0.117, 19.605, 1.998, {{"4225 x 265*", 126, 29, 14}, {"1825 x 325", 12, 110, 14}}}));

TEST(RectPlug, PanelSlotsTypedDepthAndPrompt) {
    Session s;
    s.form.EdtNn.visible = true; // as another part leaves it
    s.Select(kPlug, "500", "300");
    const ui::FormControls& f = s.form;
    EXPECT_EQ(f.LblD.caption, "A");
    EXPECT_EQ(f.LblD2.caption, "B");
    EXPECT_EQ(f.LblL.caption, "H");
    EXPECT_TRUE(f.EdtD2.visible && f.LblD2.visible && f.EdtD2.enabled);
    EXPECT_TRUE(f.EdtL.visible && f.EdtL.enabled);
    EXPECT_FALSE(f.EdtNn.visible);
    EXPECT_FALSE(f.Edt5.visible);

    const size_t before = s.core.prompt.asked.size();
    s.EditSlot(s.form.EdtL, "100");
    EXPECT_EQ(s.core.prompt.asked[before].preset, "80");
    // Walls 0,8 x 2 x 0,1 + bottom 0,15; allowance 0,006 x 900 x 2 / 1000.
    EXPECT_NEAR(s.ctx.AreaS, 0.31, 1e-9);
    EXPECT_NEAR(s.ctx.AreaExtra, 0.0108, 1e-9);
    // k = 250 / 1600: the strip's label at Round(100 k) + 15.
    EXPECT_EQ(s.TextAt(125, 31)->text, "1606 x 106*");
    s.Redraw();
    EXPECT_EQ(s.form.EdtL.text, "100");
}

// The faces of the pictorial view at the points a flood fill would start
// from: the plug's top silver, front medium grey, side grey; the insert's
// front and side silver. 500 x 300: k = 250 / 1600 for the plug, 120 / 1600
// for the insert.
TEST(RectPlugFlex, PictorialFaces) {
    Session s;
    s.Select(kPlug, "500", "300");
    // h = Round(12,5) = 12, a = Round(39,06) = 39.
    EXPECT_EQ(s.Pixel(400, 155 - 2 - 12), calc::colors::clSilver);
    EXPECT_EQ(s.Pixel(400, 155 - 3), calc::colors::clMedGray);
    EXPECT_EQ(s.Pixel(401 + 39, 155 - 6), calc::colors::clGray);

    s.core.unit.TreeView1Change(kFlexInsert);
    s.EditSlot(s.form.EdtD2, "300");
    // h = Round(33,75) = 34, a = Round(18,75) = 19; the band from 5 to 29
    // above the base covers the middle of the front face, which stands about
    // x 195, clear of the composition table.
    EXPECT_EQ(s.Pixel(195, 135 - 3), calc::colors::clSilver);
    EXPECT_EQ(s.Pixel(196 + 19, 135 - 17), calc::colors::clSilver);
}

// ---- flexible insert -------------------------------------------------------------

struct FlexCase {
    const char* a;
    const char* b;
    int height;
    double areaS, areaExtra;
    rect_test::Label label;
};

void PrintTo(const FlexCase& c, std::ostream* os) { *os << c.a << " x " << c.b; }

class RectFlexInsertSizes : public ::testing::TestWithParam<FlexCase> {};

TEST_P(RectFlexInsertSizes, HeightResultsAndLabel) {
    const FlexCase& c = GetParam();
    Session s;
    s.Select(kFlexInsert, c.a, c.b);
    s.KeepSketch(std::string("rect_flex_insert_") + c.a + "x" + c.b);

    EXPECT_EQ(s.form.EdtL.text, std::to_string(c.height));
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.b));
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.AreaExtra, c.areaExtra, 1e-12);
    EXPECT_DOUBLE_EQ(s.ctx.MassKg, 0);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, 0);
    EXPECT_EQ(s.ctx.NormaMode, "B");
    EXPECT_EQ(s.ctx.PieceMode, 2);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, std::string(c.a) + "*" + c.b);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(c.areaS));
    EXPECT_EQ(s.form.LblNorma.caption, "");
    rect_test::ExpectLabels(s, {c.label});
    rect_test::ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RectFlexInsertSizes,
    ::testing::Values(
        // The worked examples.
        FlexCase{"500", "300", 450, 0.72, 0.0108, {"1630 x 450*", 60, 47, 14}},
        FlexCase{"400", "400", 350, 0.56, 0.0084, {"1630 x 350*", 60, 39, 14}},
        // The height steps at A = 500.
        FlexCase{"499", "300", 350, 0.559, 0.0084, {"1628 x 350*", 60, 39, 14}},
        FlexCase{"350", "200", 350, 0.385, 0.0084, {"1130 x 350*", 60, 51, 14}},
        FlexCase{"351", "200", 350, 0.386, 0.0084, {"1132 x 350*", 60, 51, 14}},
        FlexCase{"1199", "600", 450, 1.619, 0.0108, {"3628 x 450*", 60, 28, 14}},
        // From 1,0 mm the seam is 25: the strip grows by 19.
        FlexCase{"1200", "600", 450, 1.62, 0.0108, {"3649 x 450*", 60, 28, 14}},
        FlexCase{"1399", "700", 450, 1.889, 0.0108, {"4247 x 450*", 60, 26, 14}},
        FlexCase{"1400", "700", 450, 1.89, 0.0108, {"4249 x 450*", 60, 26, 14}}));

TEST(RectFlexInsert, PanelAndTheResultsShownAfterTheComposition) {
    Session s;
    s.Select(kPlug, "500", "300");
    s.clicks.clear();
    s.core.unit.TreeView1Change(kFlexInsert); // no prompt now; B back to A
    const ui::FormControls& f = s.form;
    EXPECT_EQ(f.LblL.caption, "H");
    EXPECT_EQ(f.LblD2.caption, "B");
    EXPECT_FALSE(f.EdtL.enabled); // the height follows A
    EXPECT_TRUE(f.EdtL.visible);
    EXPECT_TRUE(f.EdtD2.visible && f.EdtD2.enabled);
    EXPECT_TRUE(f.ChkFlanges.checked);

    // The composition sees the new item before its results are shown: the
    // area shown at the first click is still the plug's. (Writing B back into
    // slot 2 changes its text, whose handler runs the routine once more.)
    ASSERT_EQ(s.clicks.size(), 2u);
    EXPECT_EQ(s.clicks[0].itemSpec, "500*500");
    EXPECT_DOUBLE_EQ(s.clicks[0].massKg, 0);
    EXPECT_EQ(s.clicks[0].lblArea, "S= 0,278");
    EXPECT_EQ(f.LblArea.caption, "S= 0,9");
}

struct FaultCase {
    int node;
    const char* b;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << "node " << c.node << ", B = " << c.b; }

class RectPlugFlexFaults : public ::testing::TestWithParam<FaultCase> {};

// A side of 0 makes the scale divide by zero: the run stops with a message,
// the results of the last good run stay.
TEST_P(RectPlugFlexFaults, SideOfZeroStopsTheRun) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(c.node, "500", "300");
    const double area = s.ctx.AreaS, extra = s.ctx.AreaExtra, norma = s.ctx.NormaArea;
    const std::string item = s.ctx.ItemSpec;
    try {
        s.form.EdtD2.SetText(c.b); // typed into slot 2, entered through its prompt before
        FAIL() << "no error";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, area);
    EXPECT_DOUBLE_EQ(s.ctx.AreaExtra, extra);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, norma);
    EXPECT_EQ(s.ctx.ItemSpec, item);
    // A good size calculates again.
    s.form.EdtD2.SetText("300");
    EXPECT_FALSE(s.ctx.RunFailed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RectPlugFlexFaults,
                         ::testing::Values(FaultCase{kPlug, "0", "Размер B должен быть больше 0"},
                                           FaultCase{kPlug, "-500", "Размер B должен быть больше 0"},
                                           FaultCase{kFlexInsert, "0", "Размер B должен быть больше 0"}));

TEST(RectPlugFlex, MainSizeOfZeroAndNegativeHeight) {
    for (int node : {kPlug, kFlexInsert}) {
        SCOPED_TRACE(node);
        Session s;
        s.Select(node, "500");
        EXPECT_THROW(s.form.EdtD.SetText("0"), calc::InputError);
        EXPECT_TRUE(s.ctx.RunFailed);
        s.form.EdtD.SetText("500");
        s.ctx.LengthsEdited = true;
        s.form.EdtL.text = "-10";
        try {
            s.Redraw();
            FAIL() << "no error";
        } catch (const calc::InputError& e) {
            EXPECT_EQ(std::string(e.what()), "Размер H не может быть отрицательным");
        }
    }
}

struct TextFault {
    int node;
    const char* b;      // typed into slot 2 (entered through its prompt before)
    const char* height; // typed into slot 3 while the lengths count as edited
    double sizeD2;      // SizeD2 after the failed read
    int32_t pieceMode;
    const char* normaMode;
};

void PrintTo(const TextFault& c, std::ostream* os) {
    *os << "node " << c.node << ", B \"" << c.b << "\", H \"" << c.height << "\"";
}

class RectPlugFlexText : public ::testing::TestWithParam<TextFault> {};

// A text that is not a number (B) or not an integer (H) stops the run where it
// is read: the fixed fields, the cleared surface and, for H, B stored in
// SizeD2 are done; nothing after the read is, not even the slots' write-back.
TEST_P(RectPlugFlexText, StopsTheRunWhereItIsRead) {
    const TextFault& c = GetParam();
    Session s;
    s.Select(c.node, "500", "300");
    ASSERT_FALSE(s.core.canvas.Texts().empty());
    s.ctx.LengthsEdited = true;
    s.form.EdtD2.text = c.b;
    s.form.EdtL.text = c.height;
    s.ctx.QtyFactor = 0;
    s.ctx.PieceMode = 7;
    s.ctx.NormaMode = "X";
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_EQ(s.ctx.PieceMode, c.pieceMode);
    EXPECT_EQ(s.ctx.NormaMode, c.normaMode);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, c.sizeD2);
    EXPECT_TRUE(s.core.canvas.Texts().empty());
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
    EXPECT_EQ(s.form.EdtD2.text, c.b);
    EXPECT_EQ(s.form.EdtL.text, c.height);
}

INSTANTIATE_TEST_SUITE_P(Texts, RectPlugFlexText,
                         ::testing::Values(TextFault{kPlug, "250", "80,5", 250, 0, "A"},
                                           TextFault{kPlug, "2x0", "80", 300, 0, "A"},
                                           TextFault{kFlexInsert, "250", "450,5", 250, 2, "B"},
                                           TextFault{kFlexInsert, "2x0", "450", 300, 2, "B"}));

} // namespace
