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

struct TeeResult {
    double g, Nn, Nv, H, L, alpha, a, sag, m, m2, area, extra, norma, mass, blankLength;
    std::string t, itemText;
};

// The tee (one branch) or cross (two) of d and d2 with the default lengths,
// worked out from its formulas.
TeeResult Work(int node, double d, double d2) {
    const bool cross = node == kCross;
    const double n = cross ? 2 : 1;
    const double seamB = SeamBFor(d);
    TeeResult r{};
    r.t = ThicknessFor(d);
    r.g = d < 250 && d2 < 250 ? 30 : d < 630 && d2 < 630 ? 40 : 45;
    r.Nn = StdLenFor(d) / 2;
    r.Nv = StdLenFor(d2) / 2;
    r.H = d / 2 + r.g + r.Nv;
    r.L = 2 * r.Nn + d2 + 2 * r.g;
    r.alpha = d2 == d ? 180 : 2 * std::asin(d2 / d) * 180 / kPi;
    r.a = kPi * d / 2 * r.alpha / 180;
    r.sag = d / 2 * (1 - std::cos(r.alpha / 2 * kPi / 180));
    r.m = Even(kPi * d + (cross ? seamB : 10));
    r.m2 = Even(kPi * d2 + 10);
    r.area = (kPi * d * r.L + n * kPi * d2 * (r.H - d / 2) - n * kPi * (d / 2) * (d / 2)) / 1e6;
    r.extra = (seamB * r.L + n * seamB * (r.H - d / 2) + n * kPi * (d2 + r.a) / 2 * seamB) / 1e6;
    r.norma = To(1.2 * (r.area + r.extra), 0.001);
    r.mass = To(store::StrToFloat(r.t) * (r.area + r.extra) * 7.85, 0.001);
    r.blankLength = cross ? 4 * r.g + 2 * r.Nn + 2 * r.Nv + kPi * (d2 + r.a)
                          : r.g + r.Nv + 2 * r.g + 2 * r.Nn + kPi * (d2 + r.a) / 2;
    r.itemText = " d" + FloatToStr(d) + "*d" + FloatToStr(d2) + " L" + FloatToStr(r.L) + " H" +
             FloatToStr(cross ? r.H : Even(r.H)) + " t " + r.t;
    return r;
}

void ExpectLabelsOf(const Session& s, int node, double d, double d2, double g, double H, double L,
                    double m, double m2, double sag) {
    const double k = 210 / (kPi * d);
    const int lTop = node == kTee ? 157 : 155 - Pix(k * (d + 60)) - 40;
    ExpectLabels(s, {{"L" + FloatToStr(L), 391, lTop, 0, 14},
                     {FloatToStr(m) + " x " + FloatToStr(L), Pix(k * m / 2), Pix(k * (d2 + 2 * g)) + 12, 0, 14},
                     {FloatToStr(m2) + " x " + FloatToStr(Even(H - d / 2 + sag)) + "*", Pix(k * m2 / 2), 227, 0, 14},
                     {"d" + FloatToStr(d), 400 - Pix(k * d2 / 2) - Pix(80 * k) - 27, 170 - Pix(k * d / 2), 900, 14},
                     {"H" + FloatToStr(Even(H)), 485, 155 - Pix(k * d / 2 + 60 * k), 900, 14}});
}

struct TeeCase {
    int node;
    double d, d2;
    // Worked example values where known (0: only the formulas).
    double g, area, norma, mass;
};

void PrintTo(const TeeCase& c, std::ostream* os) {
    *os << (c.node == kTee ? "tee " : "cross ") << c.d << "/" << c.d2;
}

class BranchedResults : public ::testing::TestWithParam<TeeCase> {};

TEST_P(BranchedResults, FieldsSlotsAndLabels) {
    const TeeCase& k = GetParam();
    Session s;
    s.SelectBranched(k.node, FloatToStr(k.d), FloatToStr(k.d2));
    const TeeResult r = Work(k.node, k.d, k.d2);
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
    EXPECT_NEAR(c.AreaS, To(r.area, 0.001), kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_NEAR(c.BlankLength, r.blankLength, 1e-9);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.ItemSpec, r.itemText);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, r.itemText);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + FloatToStr(c.NormaArea));
    EXPECT_EQ(s.form.LblL.caption, k.node == kTee ? "L=" : "L");
    ExpectLabelsOf(s, k.node, k.d, k.d2, r.g, r.H, r.L, r.m, r.m2, r.sag);
    // The labels come after the composition display.
    EXPECT_EQ(s.clicks.back().textsDrawn + 5, s.core.canvas.Texts().size());
    const calc::Canvas& cv = s.core.canvas;
    EXPECT_EQ(cv.Font.orientation, 0);
    EXPECT_EQ(cv.Font.height, 12);
    EXPECT_EQ(cv.Brush.color, s.core.unit.WindowColour());
    if (k.g) {
        EXPECT_EQ(r.g, k.g);
        EXPECT_NEAR(c.AreaS, k.area, kTol);
        EXPECT_NEAR(c.NormaArea, k.norma, kTol);
        EXPECT_NEAR(c.MassKg, k.mass, kTol);
    }
    s.KeepSketch((k.node == kTee ? "tee_" : "cross_") + FloatToStr(k.d) + "_" + FloatToStr(k.d2));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BranchedResults,
    ::testing::Values(
        // The worked examples.
        TeeCase{kTee, 100, 100, 30, 0.118, 0.147, 0.529}, TeeCase{kTee, 200, 100, 30, 0.188, 0.231, 0.833},
        TeeCase{kCross, 100, 100, 30, 0.141, 0.179, 0.644},
        TeeCase{kCross, 200, 100, 30, 0.188, 0.234, 0.843},
        // Collar allowance: both below 250, both below 630, else 45.
        TeeCase{kTee, 249, 249, 0, 0, 0, 0}, TeeCase{kTee, 250, 250, 0, 0, 0, 0}, TeeCase{kTee, 250, 200, 0, 0, 0, 0},
        TeeCase{kCross, 629, 629, 0, 0, 0, 0}, TeeCase{kCross, 630, 630, 0, 0, 0, 0}, TeeCase{kTee, 630, 400, 0, 0, 0, 0},
        // Allowances by d (279/280, 609/610) and thickness (314/315, 899/900).
        TeeCase{kTee, 279, 200, 0, 0, 0, 0}, TeeCase{kTee, 280, 200, 0, 0, 0, 0}, TeeCase{kCross, 609, 315, 0, 0, 0, 0},
        TeeCase{kCross, 610, 315, 0, 0, 0, 0}, TeeCase{kTee, 314, 314, 0, 0, 0, 0}, TeeCase{kCross, 315, 315, 0, 0, 0, 0},
        TeeCase{kTee, 899, 500, 0, 0, 0, 0}, TeeCase{kCross, 900, 500, 0, 0, 0, 0}, TeeCase{kTee, 1250, 800, 0, 0, 0, 0}));

TEST(Tee, EqualDiametersOpenHalfTheGirth) {
    Session s;
    s.Select(kTee, "100");
    const TeeResult r = Work(kTee, 100, 100);
    EXPECT_EQ(r.alpha, 180);
    EXPECT_EQ(r.m, 324);
    EXPECT_EQ(r.m2, 324);
    ASSERT_TRUE(s.TextAt(Pix(210 / (kPi * 100) * 324 / 2), 227));
    EXPECT_EQ(s.TextAt(Pix(210 / (kPi * 100) * 324 / 2), 227)->text, "324 x 150*");
    Session x;
    x.Select(kCross, "100");
    EXPECT_EQ(Work(kCross, 100, 100).m, 320);
}

TEST(Tee, TypedLengthsDropTheCollarAllowance) {
    for (int node : {kTee, kCross}) {
        SCOPED_TRACE(node);
        Session s;
        s.SelectBranched(node, "400", "200");
        const double Nn = s.ctx.LenNn, Nv = s.ctx.LenNv;
        s.EditSlot(s.form.EdtNn, "350");
        s.EditSlot(s.form.EdtL, "700");
        const double d = 400, d2 = 200, H = 350, L = 700, n = node == kCross ? 2 : 1, seamB = 8;
        const double alpha = 2 * std::asin(d2 / d) * 180 / kPi, a = kPi * d / 2 * alpha / 180;
        const double area = (kPi * d * L + n * kPi * d2 * (H - d / 2) - n * kPi * (d / 2) * (d / 2)) / 1e6;
        const double extra = (seamB * L + n * seamB * (H - d / 2) + n * kPi * (d2 + a) / 2 * seamB) / 1e6;
        EXPECT_NEAR(s.ctx.AreaS, To(area, 0.001), kTol);
        EXPECT_NEAR(s.ctx.AreaExtra, extra, 1e-12);
        EXPECT_EQ(s.ctx.LenNn, Nn);
        EXPECT_EQ(s.ctx.LenNv, Nv);
        // g is 0: the blank length counts only the straight lengths and the opening.
        const double blank = node == kCross ? 2 * Nn + 2 * Nv + kPi * (d2 + a) : Nv + 2 * Nn + kPi * (d2 + a) / 2;
        EXPECT_NEAR(s.ctx.BlankLength, blank, 1e-9);
        const std::string height = node == kTee ? "350" : s.form.EdtNn.text;
        EXPECT_EQ(s.ctx.ItemSpec, " d400*d200 L700 H" + height + " t 0,7");
        ASSERT_TRUE(s.TextAt(485, 155 - Pix(210 / (kPi * d) * (d / 2 + 60))));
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
    EXPECT_NEAR(s.ctx.AreaS, To(kPi * (1000.0 * 478 + 2 * 100 * 115 - 2 * 500.0 * 500) / 1e6, 0.001),
                kTol);
}

} // namespace
} // namespace branch_test
