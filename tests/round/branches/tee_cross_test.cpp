// The round tee and cross: collar allowance, lengths and results at the
// worked examples and at the size and thickness band edges, the differences
// between the two, their slots, labels and the inputs they refuse.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "branch_fixture.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace branch_test {
namespace {

// A tee (one branch) or cross (two) of d and d2 with the default lengths,
// worked out by hand. The collar g is 30 while both sizes are below 250, 40
// while both are below 630, else 45; Nn and Nv are half the standard
// lengths of d and d2; H = d / 2 + g + Nv; L = 2 Nn + d2 + 2 g. The branch
// covers a = pi * d / 2 * alpha / 180 of the main girth, alpha =
// 2 atan((d2 / 2) / sqrt((d / 2)^2 - (d2 / 2)^2)) (180 for d2 = d), and sits
// sag = d / 2 * (1 - cos(alpha / 2)) deep. S = pi d L + n pi d2 (H - d / 2)
// - n pi (d / 2)^2; the allowances SeamB along L and each branch and round
// each opening pi (d2 + a) / 2; consumption 1,2 and mass t * 7,85 times
// both, to 0,001. The labels stand at the scale k = 210 / (pi d).
// Tee 200/100: alpha = 2 atan(50 / 86,60) = 60 degrees, a = 104,72,
// S = 0,18850 + 0,03142 - 0,03142 = 0,18850, allowances (6 * 300 + 6 * 100
// + 6 * 102,36) / 10^6 = 0,0043294; consumption 0,231, mass 0,833.
struct TeeCase {
    int node;
    double d, d2;
    const char* t;
    int g;
    double Nn, Nv, H, L;
    int m, m2; // the main and the branch blank's girth
    double area, extra, norma, mass, blankLength;
    const char* item;
    // Labels: Round(H), the L label's y, the main blank's label anchor, the
    // branch blank's label x and its height text, the d label's anchor, the
    // H label's y.
    struct { int hRound, lTop, mX, mY, m2X, m2H, dX, dY, hY; } at;
};

void PrintTo(const TeeCase& c, std::ostream* os) {
    *os << (c.node == kTee ? "tee " : "cross ") << c.d << "/" << c.d2;
}

class BranchedResults : public ::testing::TestWithParam<TeeCase> {};

TEST_P(BranchedResults, FieldsSlotsAndLabels) {
    const TeeCase& k = GetParam();
    Session s;
    s.SelectBranched(k.node, FloatToStr(k.d), FloatToStr(k.d2));
    const TeeCase& r = k;
    const auto& c = s.ctx;
    EXPECT_EQ(s.form.CmbThickness.text, r.t);
    EXPECT_EQ(c.NormaMode, "A");
    EXPECT_EQ(c.SizeD, k.d);
    EXPECT_EQ(c.SizeD2, k.d2);
    EXPECT_EQ(c.LenNn, r.Nn);
    EXPECT_EQ(c.LenNv, r.Nv);
    EXPECT_EQ(s.form.EdtD2.text, FloatToStr(k.d2));
    EXPECT_EQ(s.form.EdtL.text, FloatToStr(r.L));
    EXPECT_EQ(s.form.EdtNn.text, FloatToStr(r.H));
    EXPECT_NEAR(c.AreaS, r.area, kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_NEAR(c.BlankLength, r.blankLength, 1e-9);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.ItemSpec, r.item);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, r.item);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + FloatToStr(c.NormaArea));
    EXPECT_EQ(s.form.LblL.caption, k.node == kTee ? "L=" : "L");
    ExpectLabels(s, {{"L" + FloatToStr(r.L), 391, r.at.lTop, 0, 14},
                     {std::to_string(r.m) + " x " + FloatToStr(r.L), r.at.mX, r.at.mY, 0, 14},
                     {std::to_string(r.m2) + " x " + std::to_string(r.at.m2H) + "*", r.at.m2X, 227, 0, 14},
                     {"d" + FloatToStr(r.d), r.at.dX, r.at.dY, 900, 14},
                     {"H" + std::to_string(r.at.hRound), 485, r.at.hY, 900, 14}});
    // The labels come after the composition display.
    EXPECT_EQ(s.clicks.back().textsDrawn + 5, s.core.canvas.Texts().size());
    const calc::Canvas& cv = s.core.canvas;
    EXPECT_EQ(cv.Font.orientation, 0);
    EXPECT_EQ(cv.Font.height, 12);
    EXPECT_EQ(cv.Brush.color, s.core.unit.WindowColour());
    s.KeepSketch((k.node == kTee ? "tee_" : "cross_") + FloatToStr(k.d) + "_" + FloatToStr(k.d2));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BranchedResults,
    ::testing::Values(
        // The worked examples.
        TeeCase{kTee, 100, 100, "0,55", 30, 70, 70, 150, 300, 324, 324, 0.118, 0.00482291845624034, 0.147, 0.529, 703.8197427067, " d100*d100 L300 H150 t 0,55", {150, 157, 108, 119, 108, 150, 287, 137, 81}},
        TeeCase{kTee, 200, 100, "0,55", 30, 70, 70, 200, 300, 638, 324, 0.188, 0.00432943823618587, 0.231, 0.833, 621.5730393643, " d200*d100 L300 H200 t 0,55", {200, 157, 107, 65, 54, 113, 329, 137, 102}},
        TeeCase{kCross, 100, 100, "0,55", 30, 70, 70, 150, 300, 320, 324, 0.141, 0.00784583691248068, 0.179, 0.644, 1207.6394854134, " d100*d100 L300 H150 t 0,55", {150, 8, 107, 119, 108, 150, 287, 137, 81}},
        TeeCase{kCross, 200, 100, "0,55", 30, 70, 70, 200, 300, 634, 324, 0.188, 0.00685887647237175, 0.234, 0.843, 1043.1460787286, " d200*d100 L300 H200 t 0,55", {200, 28, 106, 65, 54, 113, 329, 137, 102}},
        // Collar allowance: both below 250, both below 630, else 45.
        TeeCase{kTee, 249, 249, "0,55", 30, 70, 70, 224.5, 449, 792, 792, 0.381, 0.00932706695603845, 0.468, 1.684, 1305.5111593397, " d249*d249 L449 H224 t 0,55", {224, 157, 106, 95, 106, 224, 319, 137, 105}},
        TeeCase{kTee, 250, 250, "0,55", 40, 70, 70, 235, 470, 795, 795, 0.406, 0.00953729614060085, 0.499, 1.796, 1339.5493567668, " d250*d250 L470 H235 t 0,55", {235, 157, 106, 100, 106, 235, 319, 137, 106}},
        TeeCase{kTee, 250, 200, "0,55", 40, 70, 70, 235, 420, 795, 638, 0.350, 0.00724984347559098, 0.429, 1.542, 1008.3072459318, " d250*d200 L420 H235 t 0,55", {235, 157, 106, 87, 85, 160, 325, 137, 106}},
        TeeCase{kCross, 629, 629, "0,7", 40, 100, 100, 454.5, 909, 1986, 1986, 1.728, 0.0626905236325058, 2.149, 9.840, 5640.0523632506, " d629*d629 L909 H454,5 t 0,7", {454, 42, 106, 87, 106, 454, 331, 137, 115}},
        TeeCase{kCross, 630, 630, "0,7", 45, 100, 100, 460, 920, 1989, 1989, 1.771, 0.0629812875810472, 2.201, 10.080, 5668.1287581047, " d630*d630 L920 H460 t 0,7", {460, 42, 106, 88, 106, 460, 332, 137, 115}},
        TeeCase{kTee, 630, 400, "0,7", 45, 100, 90, 450, 690, 1989, 1267, 1.224, 0.0213407125826948, 1.494, 6.841, 1734.0712582695, " d630*d400 L690 H450 t 0,7", {450, 157, 106, 64, 67, 207, 344, 137, 115}},
        // Allowances by d (279/280, 609/610) and thickness (314/315, 899/900).
        TeeCase{kTee, 279, 200, "0,55", 40, 90, 70, 249.5, 460, 887, 638, 0.411, 0.00740664111136542, 0.502, 1.807, 1034.4401852276, " d279*d200 L460 H250 t 0,55", {250, 157, 106, 79, 76, 152, 330, 137, 107}},
        TeeCase{kTee, 280, 200, "0,55", 40, 90, 70, 250, 460, 890, 638, 0.412, 0.00987266976397415, 0.506, 1.822, 1034.0837204968, " d280*d200 L460 H250 t 0,55", {250, 157, 106, 79, 76, 152, 330, 137, 107}},
        TeeCase{kCross, 609, 315, "0,7", 40, 100, 90, 434.5, 595, 1921, 1000, 0.813, 0.0230774428977542, 1.003, 4.595, 2569.6803622193, " d609*d315 L595 H434,5 t 0,7", {434, 42, 105, 55, 55, 174, 347, 137, 115}},
        TeeCase{kCross, 610, 315, "0,7", 40, 100, 90, 435, 595, 1926, 1000, 0.813, 0.0288449010115084, 1.010, 4.626, 2569.4901011508, " d610*d315 L595 H435 t 0,7", {435, 42, 106, 55, 55, 174, 347, 137, 115}},
        TeeCase{kTee, 314, 314, "0,55", 40, 90, 90, 287, 574, 996, 996, 0.617, 0.0157759519367929, 0.759, 2.732, 1657.9939920991, " d314*d314 L574 H287 t 0,55", {287, 157, 106, 96, 106, 287, 323, 137, 109}},
        TeeCase{kCross, 315, 315, "0,7", 40, 90, 90, 287.5, 575, 998, 1000, 0.670, 0.0270325150324189, 0.837, 3.833, 3064.0643790524, " d315*d315 L575 H287,5 t 0,7", {288, 35, 106, 96, 106, 288, 323, 137, 109}},
        TeeCase{kTee, 899, 500, "0,7", 45, 100, 100, 594.5, 790, 2834, 1581, 1.824, 0.02553245624918, 2.220, 10.164, 2053.2456249180, " d899*d500 L790 H594 t 0,7", {594, 157, 105, 56, 59, 221, 348, 137, 117}},
        TeeCase{kCross, 900, 500, "1,0", 45, 100, 100, 595, 790, 2837, 1581, 1.417, 0.0431624215868638, 1.752, 11.461, 3816.2421586864, " d900*d500 L790 H595 t 1,0", {595, 44, 105, 56, 59, 221, 348, 137, 117}},
        TeeCase{kTee, 1250, 800, "1,0", 45, 100, 100, 770, 1090, 3937, 2523, 3.418, 0.0385528121720044, 4.147, 27.131, 3055.2812172004, " d1250*d800 L1090 H770 t 1,0", {770, 157, 105, 60, 67, 290, 348, 137, 118}}));

TEST(Tee, EqualDiametersOpenHalfTheGirth) {
    // alpha = 180: the opening takes half the girth, a = 157,08; the blanks
    // are Round(314,16 + 10) = 324 round, the branch's label at
    // Round(210 / 314,16 * 162) = 108.
    Session s;
    s.Select(kTee, "100");
    ASSERT_TRUE(s.TextAt(108, 227));
    EXPECT_EQ(s.TextAt(108, 227)->text, "324 x 150*");
    EXPECT_EQ(s.TextAt(108, 119)->text, "324 x 300");
    // The cross's main blank takes SeamB 6 instead of 10.
    Session x;
    x.Select(kCross, "100");
    EXPECT_EQ(x.TextAt(107, 119)->text, "320 x 300");
}

TEST(Tee, TypedLengthsDropTheCollarAllowance) {
    // d 400, d2 200, H 350, L 700, SeamB 8, g 0, Nn 90, Nv 70: alpha = 60
    // degrees, a = 209,44, the opening's perimeter pi * 409,44 / 2 = 643,15.
    // Tee: S = 0,87965 + 0,09425 - 0,12566 = 0,848, allowances
    // (5600 + 1200 + 8 * 643,15) / 10^6; blank length 70 + 180 + 643,15.
    // Cross: two branches and two openings; blank length 180 + 140 + 1286,30.
    struct Case {
        int node;
        double area, extra, blankLength;
    };
    for (const Case& c : {Case{kTee, 0.848, 0.011945168629829, 893.1460787286},
                          Case{kCross, 0.817, 0.018290337259658, 1606.2921574572}}) {
        SCOPED_TRACE(c.node);
        Session s;
        s.SelectBranched(c.node, "400", "200");
        s.EditSlot(s.form.EdtNn, "350");
        s.EditSlot(s.form.EdtL, "700");
        EXPECT_NEAR(s.ctx.AreaS, c.area, kTol);
        EXPECT_NEAR(s.ctx.AreaExtra, c.extra, 1e-12);
        // The lengths of the last run that derived them stay.
        EXPECT_EQ(s.ctx.LenNn, 90);
        EXPECT_EQ(s.ctx.LenNv, 70);
        EXPECT_NEAR(s.ctx.BlankLength, c.blankLength, 1e-9);
        EXPECT_EQ(s.ctx.ItemSpec, " d400*d200 L700 H350 t 0,7");
        // The H label at 155 - Round(210 / 1256,64 * 260) = 112.
        ASSERT_TRUE(s.TextAt(485, 112));
        EXPECT_EQ(s.TextAt(485, 112)->text, "H350");
    }
}

TEST(Tee, CrossHeightInTheItemTextIsTheSlotText) {
    Session s;
    s.SelectBranched(kCross, "400", "200");
    s.EditSlot(s.form.EdtNn, "350,4");
    EXPECT_EQ(s.ctx.ItemSpec, " d400*d200 L" + s.form.EdtL.text + " H350,4 t 0,7");
    Session t;
    t.SelectBranched(kTee, "400", "200");
    t.EditSlot(t.form.EdtNn, "350,4");
    EXPECT_EQ(t.ctx.ItemSpec, " d400*d200 L" + t.form.EdtL.text + " H350 t 0,7");
}

TEST(Tee, SlotsAfterSelection) {
    for (int node : {kTee, kCross}) {
        SCOPED_TRACE(node);
        Session s;
        s.Select(node, "200");
        const auto& f = s.form;
        EXPECT_EQ(f.LblD.caption, "dmax");
        EXPECT_EQ(f.LblD2.caption, "dmin");
        EXPECT_EQ(f.LblNn.caption, "H");
        EXPECT_TRUE(f.EdtNn.visible && f.EdtD2.visible && f.LblL.visible && f.LblD2.visible && f.LblNn.visible);
        EXPECT_TRUE(f.EdtL.enabled);
        EXPECT_FALSE(f.EdtNv.visible);
        EXPECT_FALSE(f.Edt5.visible);
        EXPECT_EQ(s.core.prompt.asked.size(), 1u); // d2 is not asked for
        EXPECT_EQ(s.ctx.SizeD2, 200);
    }
}

TEST(Tee, OnlyTheTeeResetsThePanelAndEnablesSlot1) {
    for (int node : {kTee, kCross}) {
        SCOPED_TRACE(node);
        Session s;
        s.Select(node, "200");
        s.form.EdtD.enabled = false;
        s.form.Edt5.visible = true;
        s.Redraw();
        EXPECT_EQ(s.form.EdtD.enabled, node == kTee);
        EXPECT_EQ(s.form.Edt5.visible, node == kCross);
    }
}

TEST(Tee, SlotTwoIsAskedWithTheLargerSizeAsPreset) {
    Session s;
    s.SelectBranched(kTee, "315", "200");
    EXPECT_TRUE(s.ctx.D2Edited);
    const auto& last = s.core.prompt.asked.back();
    EXPECT_EQ(last.prompt, "Введите меньший диаметр");
    EXPECT_EQ(last.preset, "315");
}

TEST(Tee, ADiameterWithADecimalPartStopsAtTheCollarAllowance) {
    Session s;
    s.Select(kTee, "200");
    s.core.prompt.Answer("200,5");
    EXPECT_THROW(s.form.EdtD.Click(), store::ConversionError);
    EXPECT_EQ(s.ctx.SizeD2, 200.5); // d2 was stored before the allowance was derived
    EXPECT_TRUE(s.ctx.RunFailed);
}

struct RefusedCase {
    const char* what;
    int node;
    const char* d2;   // through the prompt of slot 2 ("" none)
    const char* h;    // typed H ("" none)
    const char* len;  // typed L ("" none)
    const char* d;    // a new main size ("" none)
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what << (c.node == kTee ? " (tee)" : " (cross)"); }

class BranchedRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BranchedRefuses, KeepsThePreviousResults) {
    const RefusedCase& k = GetParam();
    Session s;
    s.Select(k.node, "200");
    // The given inputs in this order; the last one is refused, the ones before
    // it are taken and make the results that must stay.
    std::vector<std::function<void()>> steps;
    if (*k.d2) steps.push_back([&] { s.EditSlot(s.form.EdtD2, k.d2); });
    if (*k.h) steps.push_back([&] { s.EditSlot(s.form.EdtNn, k.h); });
    if (*k.len) steps.push_back([&] { s.EditSlot(s.form.EdtL, k.len); });
    if (*k.d) steps.push_back([&] {
        s.core.prompt.Answer(k.d);
        s.form.EdtD.Click();
    });
    ASSERT_FALSE(steps.empty());
    for (size_t i = 0; i + 1 < steps.size(); ++i) steps[i]();
    ASSERT_FALSE(s.ctx.RunFailed);
    test_common::ExpectRunRefused(s, steps.back(), k.message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BranchedRefuses,
    ::testing::Values(
        RefusedCase{"wider branch", kTee, "250", "", "", "", "Диаметр dmin должен быть не больше диаметра dmax"},
        RefusedCase{"wider branch", kCross, "201", "", "", "", "Диаметр dmin должен быть не больше диаметра dmax"},
        RefusedCase{"branch of 0", kTee, "0", "", "", "", "Диаметр dmin должен быть больше 0"},
        RefusedCase{"height inside the duct", kTee, "", "100", "", "", "Высота H должна быть больше половины диаметра dmax"},
        RefusedCase{"height inside the duct", kCross, "", "90", "", "", "Высота H должна быть больше половины диаметра dmax"},
        RefusedCase{"length 0", kTee, "", "", "0", "", "Длина L должна быть больше 0"},
        RefusedCase{"main size 0", kCross, "", "", "", "0", "Диаметр dmax должен быть больше 0"},
        // π·200·L + π·100·10 − π·100² < 0 below L = 45; 2 openings: below L = 90.
        RefusedCase{"main duct shorter than its opening", kTee, "100", "110", "40", "",
                    "Длина L должна быть не меньше 46 для dmax 200, dmin 100 и высоты H 110"},
        RefusedCase{"main duct shorter than its openings", kCross, "100", "110", "50", "",
                    "Длина L должна быть не меньше 91 для dmax 200, dmin 100 и высоты H 110"}));

// With the default lengths a cross 1000/100 has L = 2·100 + 100 + 2·45 = 390
// and H = 500 + 45 + 70 = 615: its two openings of 2·π·500² take more than
// π·1000·390 + 2·π·100·115, which a main duct of L > 477 makes up.
TEST(Tee, ACrossWithSmallBranchesNamesTheLeastMainLength) {
    Session s;
    s.Select(kCross, "1000");
    try {
        s.EditSlot(s.form.EdtD2, "100");
        FAIL() << "no error";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Длина L должна быть не меньше 478 для dmax 1000, dmin 100 и высоты H 615");
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    s.EditSlot(s.form.EdtL, "478");
    EXPECT_FALSE(s.ctx.RunFailed);
    // pi * (478000 + 23000 - 500000) / 10^6 = 0,00314: the openings take
    // nearly all of the main pipe.
    EXPECT_NEAR(s.ctx.AreaS, 0.003, kTol);
}

} // namespace
} // namespace branch_test
