// Round offset (node 24): two straight ends of length i joined by a middle
// piece tilted so that the axis moves by H over the length L; one blank of
// the girth plus 21 by the developed length.
#include <cmath>
#include <string>

#include "bends_fixture.h"
#include "store/error.h"

namespace bends_test {
namespace {

// Worked by hand: the slope a = atan((H - d) / (L - 2i)), the diagonal
// D = sqrt((H - d)^2 + (L - 2i)^2), E = sqrt(D^2 - d^2), the tilt
// t = a + atan(d / E), the cut T = d * tan(t / 2), the middle piece
// X = H / sin(t); the blank Lw = Round(2i + T + 42 + X) long and
// W = Round(pi * d + 21) wide; S = pi * d * (Lw - 2 * SeamA), the
// allowances along both cuts and the seam; mass t * 7,85 * (S + allowances)
// and consumption 1,2 * (pi * d + 21) * Lw, to 0,001. The labels stand at
// the scale k = 150 / max(H + 2d, L).
// d 100 (i 100, H 200, L 400): a = atan(100 / 200) = 26,565 degrees,
// D = 223,61, E = 200,00, t = 26,565 + 26,565 = 53,13 degrees, T = 50,
// X = 250, Lw = Round(542) = 542, W = Round(335,16) = 335, S = 0,161,
// consumption 1,2 * 0,33516 * 0,542 = 0,218.
struct OffsetCase {
    const char* d;
    const char* i; // nullptr: the default lengths
    const char* h;
    const char* l;
    const char* thickness;
    int seamA;
    int iShown, hShown, lShown; // i, H and L as the slots show them
    int lw, w;
    double areaS, areaExtra, massKg, normaArea;
    // Anchors of the L label, the blank's label and the H label.
    struct { int lx, ly, wx, wy, hx, hy; } at;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << "d " << c.d;
    if (c.i) *os << ", i " << c.i << ", H " << c.h << ", L " << c.l;
}

class RoundOffsetSizes : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RoundOffsetSizes, ResultsSlotsAndLabels) {
    const OffsetCase& c = GetParam();
    Session s;
    s.Select(kOffset, c.d);
    if (c.i) {
        s.EditSlot(s.form.EdtNv, c.i);
        s.EditSlot(s.form.EdtNn, c.h);
        s.EditSlot(s.form.EdtL, c.l);
    }
    s.KeepSketch(std::string("offset_") + c.d + (c.i ? std::string("_") + c.h + "_" + c.l : ""));

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    const std::string i = std::to_string(c.iShown), h = std::to_string(c.hShown),
                      l = std::to_string(c.lShown);
    EXPECT_EQ(s.form.EdtNv.text, i);
    EXPECT_EQ(s.form.EdtNn.text, h);
    EXPECT_EQ(s.form.EdtL.text, l);
    EXPECT_EQ(s.ctx.BlankLength, c.lw);
    EXPECT_EQ(s.ctx.SeamCount, 2);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
    EXPECT_NEAR(s.ctx.AreaExtra, c.areaExtra, 1e-12);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, kTol);
    EXPECT_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec,
              std::string(" d") + c.d + " L" + l + " H" + h + " t " + c.thickness);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + Num(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + Num(s.ctx.NormaArea));
    ExpectLabels(s, {{l, c.at.lx, c.at.ly, 0, 12},
                     {std::to_string(c.w) + " x " + std::to_string(c.lw), c.at.wx, c.at.wy, 900, 12},
                     {h, c.at.hx, c.at.hy, 900, 12}});
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoundOffsetSizes,
    ::testing::Values(
        OffsetCase{"100", nullptr, nullptr, nullptr, "0,55", 14, 100, 200, 400, 542, 335, 0.161, 0.0159071711841943, 0.766, 0.218, {325, 22, 141, 117, 435, 145}},
        OffsetCase{"200", nullptr, nullptr, nullptr, "0,55", 14, 100, 300, 600, 760, 649, 0.460, 0.0277877334002386, 2.106, 0.592, {318, 28, 154, 96, 414, 149}},
        OffsetCase{"200", "100", "300", "600", "0,55", 14, 100, 300, 600, 760, 649, 0.460, 0.0277877334002386, 2.106, 0.592, {318, 28, 154, 96, 414, 149}}));

// Allowance bands 279/280 and 609/610, thickness bands 314/315 and 899/900;
// sizes typed in, with H + 2d above and below L.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, RoundOffsetSizes,
    ::testing::Values(
        OffsetCase{"279", nullptr, nullptr, nullptr, "0,55", 14, 100, 379, 758, 937, 898, 0.797, 0.037227642300442, 3.601, 1.009, {315, 30, 159, 90, 406, 150}},
        OffsetCase{"280", nullptr, nullptr, nullptr, "0,55", 21, 100, 380, 760, 939, 901, 0.789, 0.0560209103340387, 3.649, 1.015, {315, 30, 159, 90, 406, 150}},
        OffsetCase{"314", nullptr, nullptr, nullptr, "0,55", 21, 100, 414, 828, 1015, 1007, 0.960, 0.0621241971395835, 4.412, 1.227, {315, 30, 160, 88, 404, 150}},
        OffsetCase{"315", nullptr, nullptr, nullptr, "0,7", 21, 100, 415, 830, 1017, 1011, 0.965, 0.0623037608000584, 5.644, 1.233, {315, 30, 160, 88, 404, 150}},
        OffsetCase{"609", nullptr, nullptr, nullptr, "0,7", 21, 100, 709, 1418, 1681, 1934, 3.136, 0.115162130624104, 17.864, 3.902, {312, 32, 166, 80, 395, 152}},
        OffsetCase{"610", nullptr, nullptr, nullptr, "0,7", 30, 100, 710, 1420, 1683, 1937, 3.110, 0.164774346886462, 17.996, 3.913, {312, 32, 166, 80, 395, 152}},
        OffsetCase{"899", nullptr, nullptr, nullptr, "0,7", 30, 100, 999, 1998, 2337, 2845, 6.431, 0.23907064654794, 36.652, 7.979, {311, 33, 168, 78, 392, 152}},
        OffsetCase{"900", nullptr, nullptr, nullptr, "1,0", 30, 100, 1000, 2000, 2339, 2848, 6.444, 0.239327770477082, 52.462, 7.995, {311, 33, 168, 78, 392, 152}},
        OffsetCase{"200", "150", "500", "900", "0,55", 14, 150, 500, 900, 1144, 649, 0.701, 0.0331590363181628, 3.171, 0.891, {325, 18, 123, 110, 435, 142}},
        OffsetCase{"315", "50", "150", "2000", "0,7", 21, 50, 150, 2000, 2048, 1011, 1.985, 0.0836915530786976, 11.368, 2.484, {325, 100, 91, 92, 435, 166}},
        OffsetCase{"100,5", nullptr, nullptr, nullptr, "0,55", 14, 100, 200, 401, 543, 337, 0.163, 0.0159596444341608, 0.771, 0.219, {325, 22, 141, 117, 435, 145}}));

TEST(RoundOffset, SlotsAfterSelection) {
    Session s;
    s.Select(kOffset, "100");
    EXPECT_TRUE(s.form.EdtL.enabled);
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_EQ(s.form.LblNn.caption, "H");
    EXPECT_EQ(s.form.LblNv.caption, "i");
    for (const ui::Control* c :
         std::initializer_list<const ui::Control*>{&s.form.EdtNn, &s.form.LblNn, &s.form.EdtNv,
                                                   &s.form.LblNv, &s.form.EdtL, &s.form.LblL}) {
        EXPECT_TRUE(c->visible);
    }
    EXPECT_FALSE(s.form.EdtD2.visible);
    EXPECT_FALSE(s.form.Edt5.visible);
    EXPECT_FALSE(s.form.EdtSmY.visible);
    EXPECT_FALSE(s.form.CmbAngle.enabled);
    EXPECT_EQ(s.form.EdtNv.text, "100");
    EXPECT_EQ(s.form.EdtNn.text, "200");
    EXPECT_EQ(s.form.EdtL.text, "400");
}

TEST(RoundOffset, LengthsFollowDUntilOneIsPrompted) {
    Session s;
    s.Select(kOffset, "100");
    auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Введите размер");

    s.core.prompt.Answer("150,4");
    s.form.EdtD.Click();
    EXPECT_EQ(s.form.EdtNn.text, "250"); // 250,4 rounded
    EXPECT_EQ(s.form.EdtL.text, "501");  // 500,8 rounded

    // A prompted slot, preset with its text; the others are read as shown.
    s.EditSlot(s.form.EdtL, "700");
    EXPECT_EQ(asked.back().caption, "Параметр");
    EXPECT_EQ(asked.back().preset, "501");
    EXPECT_TRUE(s.ctx.LengthsEdited);
    // d 150,4, i 100, H 250, L 700: Lw = 805, consumption 1,2 * 0,4935 *
    // 0,805 = 0,477.
    EXPECT_EQ(s.ctx.BlankLength, 805);
    EXPECT_NEAR(s.ctx.NormaArea, 0.477, kTol);
    EXPECT_EQ(s.ctx.ItemSpec, " d150,4 L700 H250 t 0,55");

    s.EditSlot(s.form.EdtNv, "120");
    EXPECT_EQ(asked.back().preset, "100");
    EXPECT_EQ(s.ctx.BlankLength, 811);

    // Another selection gives the defaults back.
    s.core.unit.TreeView1Change(kOffset);
    EXPECT_EQ(s.form.EdtL.text, "501");
    EXPECT_EQ(s.form.EdtNv.text, "100");
}

// k = 150 / (H + 2d) only when H + 2d is larger than L: the H label moves.
TEST(RoundOffset, ScaleTakesTheLargerOfHPlus2dAndL) {
    Session s;
    s.Select(kOffset, "100"); // H + 2d = L = 400: k = 150 / 400
    EXPECT_EQ(s.TextAt(435, 145)->text, "200");
    s.EditSlot(s.form.EdtNn, "201"); // 401 > 400: k = 150 / 401
    // Round(400 * 150 / 401) + 285 = 435; 170 - Round(67 * 150 / 401) = 145.
    ASSERT_TRUE(s.TextAt(435, 145).has_value());
    EXPECT_EQ(s.TextAt(435, 145)->text, "201");
}

TEST(RoundOffset, LeavesTheFieldsItDoesNotOwnAndWritesTheBlankAfterTheClick) {
    Session s;
    s.Select(kOffset, "200");
    s.ctx.BlankWidth = 123;
    s.ctx.NormaMode = "A";
    s.ctx.SheetLen = 2500;
    s.ctx.PieceMode = 2;
    s.ctx.LenNn = 11;
    s.ctx.LenNv = 12;
    s.ctx.BlankLength = 5;
    s.ctx.SeamCount = 9;
    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0].itemSpec, " d200 L600 H300 t 0,55");
    EXPECT_NEAR(s.clicks[0].massKg, 2.106, kTol);
    EXPECT_EQ(s.clicks[0].blankLength, 5);
    EXPECT_EQ(s.clicks[0].seamCount, 9);
    EXPECT_EQ(s.ctx.BlankLength, 760);
    EXPECT_EQ(s.ctx.SeamCount, 2);
    EXPECT_EQ(s.ctx.BlankWidth, 123);
    EXPECT_EQ(s.ctx.SheetLen, 2500);
    EXPECT_EQ(s.ctx.PieceMode, 2);
    EXPECT_EQ(s.ctx.LenNn, 11);
    EXPECT_EQ(s.ctx.LenNv, 12);
    // The labels are drawn before the composition display.
    EXPECT_EQ(s.clicks[0].textsDrawn, s.core.canvas.Texts().size());
}

TEST(RoundOffset, TextsThatAreNotIntegersStopTheRunAtTheirRead) {
    Session s;
    s.Select(kOffset, "200");
    s.EditSlot(s.form.EdtNn, "300");
    const Results before = Results::Of(s);
    EXPECT_THROW(s.EditSlot(s.form.EdtNn, "300,5"), store::ConversionError);
    Results::Of(s).ExpectSame(before);
    s.EditSlot(s.form.EdtNn, "300");
    s.form.CmbThickness.text = "0.55";
    s.ctx.MassKg = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_NEAR(s.ctx.AreaS, 0.4599291644, 1e-9); // pi * 0,2 * 0,732, written before
    EXPECT_EQ(s.ctx.MassKg, 0);
}

// Inputs the formulas cannot take: the run stops with a message naming the
// input, every result of the last run stays, and a good input clears it.
TEST(RoundOffset, RefusedInputsKeepTheLastResults) {
    Session s;
    s.Select(kOffset, "200");
    const Results before = Results::Of(s);
    const auto expectKept = [&] { Results::Of(s).ExpectSame(before); };

    // L = 2i: the slope divides by zero.
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "200"); },
                    "Длина L должна быть больше 2·i = 200");
    expectKept();
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "150"); },
                    "Длина L должна быть больше 2·i = 200");
    expectKept();
    s.EditSlot(s.form.EdtL, "600");
    EXPECT_FALSE(s.ctx.RunFailed);

    // The inner corners closer than d take the root of a negative number;
    // exactly d apart (120² + 160² = 200²) the tilt divides by 0.
    const std::string tooClose =
        "Смещение H и длина L слишком малы для диаметра d: расстояние между внутренними углами "
        "√((H − d)² + (L − 2·i)²) должно быть больше d";
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "300"); }, tooClose); // 100² + 100² < 200²
    expectKept();
    s.EditSlot(s.form.EdtL, "600");
    s.EditSlot(s.form.EdtNn, "320");
    EXPECT_FALSE(s.ctx.RunFailed);
    const Results atH320 = Results::Of(s);
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtL, "360"); }, tooClose);
    Results::Of(s).ExpectSame(atH320);
    s.EditSlot(s.form.EdtNn, "321"); // 121² + 160² > 200²
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, " d200 L360 H321 t 0,55");

    // No offset at all: H / sin 0.
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNn, "0"); }, "Смещение H должно быть больше 0");
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNv, "-10"); }, "Длина i должна быть не меньше 0");
    s.ExpectRefused(
        [&] {
            s.core.prompt.Answer("0");
            s.form.EdtD.Click();
        },
        "Диаметр d должен быть больше 0");

    s.core.prompt.Answer("200");
    s.form.EdtD.Click();
    EXPECT_FALSE(s.ctx.RunFailed);
    expectKept();
}

} // namespace
} // namespace bends_test
