// The round umbrella: its defaults and results by size, the fixed schematic
// with its computed labels, the slots it shows and the inputs it refuses.
#include <cmath>
#include <string>

#include "branch_fixture.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace branch_test {
namespace {

struct UmbrellaResult {
    double std, L, Np, Nv, Rc, area, extra, norma, mass;
    std::string t;
};

// The umbrella of diameter d worked out from its formulas; the lengths are
// the defaults unless given (L, Np, Nv).
UmbrellaResult Work(double d, double L = -1, double Np = -1, double Nv = -1) {
    UmbrellaResult r{};
    r.t = ThicknessFor(d);
    r.std = StdLenFor(d);
    r.L = L >= 0 ? L : Even(r.std / 2 + 250);
    r.Np = Np >= 0 ? Np : r.std;
    r.Nv = Nv >= 0 ? Nv : r.std / 2;
    r.Rc = Even(d / 2 * 1.8 / std::cos(20 * kPi / 180));
    r.area = kPi * (r.Rc / 1000) * (r.Rc / 1000) + kPi * r.Np * d / 1e6;
    r.extra = SeamBFor(d) * r.Np / 1e6;
    r.norma = To(1.2 * (r.area + r.extra), 0.001);
    r.mass = To(store::StrToFloat(r.t) * (r.area + r.extra) * 7.85, 0.001);
    return r;
}

void ExpectUmbrella(const Session& s, double d, const UmbrellaResult& r, int labelHeight) {
    const auto& c = s.ctx;
    EXPECT_EQ(c.NormaMode, "B");
    EXPECT_EQ(s.form.CmbThickness.text, r.t);
    EXPECT_EQ(s.form.EdtL.text, FloatToStr(r.L));
    EXPECT_EQ(s.form.EdtNn.text, FloatToStr(r.Np));
    EXPECT_EQ(s.form.EdtNv.text, FloatToStr(r.Nv));
    EXPECT_EQ(c.LenStd, r.Np);
    EXPECT_EQ(c.LenNn, r.Nv);
    EXPECT_NEAR(c.AreaS, To(r.area, 0.001), kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.BlankLength, r.Rc + r.Np);
    const std::string itemText = " d" + FloatToStr(d) + " t " + r.t;
    EXPECT_EQ(c.ItemSpec, itemText);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, itemText);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    // The consumption is computed but not shown.
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "");
    const double strip = Even(r.L - r.Nv + 32 + (40 * std::sin(20 * kPi / 180) + 7 + 40));
    ExpectLabels(s, {{"d " + FloatToStr(2 * r.Rc), 110, 23, 0, labelHeight},
                     {FloatToStr(strip), 150, 85, 0, labelHeight},
                     {FloatToStr(Even(kPi * d)) + " x 25", 100, 153, 0, labelHeight},
                     {FloatToStr(Even(kPi * d + 10)) + " x " + FloatToStr(r.Np), 100, 223, 0, labelHeight},
                     {s.form.EdtL.text, 473, 75, 0, labelHeight}});
    // This part leaves the title height.
    EXPECT_EQ(s.core.canvas.Font.height, 14);
    EXPECT_EQ(s.core.canvas.Font.orientation, 0);
    EXPECT_EQ(s.core.canvas.Font.color, calc::colors::clSilver);
}

class UmbrellaSizes : public ::testing::TestWithParam<double> {};

TEST_P(UmbrellaSizes, DefaultsResultsAndLabels) {
    const double d = GetParam();
    Session s;
    s.Select(kUmbrella, FloatToStr(d));
    s.Redraw(); // a repaint: the labels take the height the first run left
    ExpectUmbrella(s, d, Work(d), 14);
    EXPECT_EQ(s.ctx.SeamB, SeamBFor(d));
    s.KeepSketch("umbrella_" + FloatToStr(d));
}

// The worked example, and the edges of the allowance, thickness and
// standard-length bands.
INSTANTIATE_TEST_SUITE_P(Sizes, UmbrellaSizes,
                         ::testing::Values(100.0, 250.0, 251.0, 279.0, 280.0, 314.0, 315.0, 499.0,
                                           500.0, 609.0, 610.0, 899.0, 900.0, 1250.0));

TEST(Umbrella, WorkedExample) {
    Session s;
    s.Select(kUmbrella, "100");
    EXPECT_EQ(s.form.EdtL.text, "320");
    EXPECT_EQ(s.form.EdtNn.text, "140");
    EXPECT_EQ(s.form.EdtNv.text, "70");
    EXPECT_EQ(s.ctx.BlankLength, 236);
    ASSERT_TRUE(s.TextAt(110, 23));
    EXPECT_EQ(s.TextAt(110, 23)->text, "d 192");
    EXPECT_EQ(s.TextAt(150, 85)->text, "343");
    EXPECT_EQ(s.TextAt(100, 153)->text, "314 x 25");
    EXPECT_EQ(s.TextAt(100, 223)->text, "324 x 140");
    EXPECT_EQ(s.form.LblNorma.caption, "");
    EXPECT_GT(s.ctx.NormaArea, 0);
}

TEST(Umbrella, SlotsAfterSelection) {
    Session s;
    s.Select(kUmbrella, "200");
    const auto& f = s.form;
    EXPECT_EQ(f.LblL.caption, "L");
    EXPECT_EQ(f.LblNn.caption, "Np");
    EXPECT_EQ(f.LblNv.caption, "Nv");
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_TRUE(f.EdtNn.visible && f.EdtNn.enabled && f.LblNn.visible);
    EXPECT_TRUE(f.EdtNv.visible && f.EdtNv.enabled && f.LblNv.visible);
    EXPECT_FALSE(f.EdtD2.visible);
    EXPECT_FALSE(f.Edt5.visible);
    EXPECT_FALSE(f.CmbAngle.enabled);
    EXPECT_EQ(s.core.prompt.asked.size(), 1u); // only the main size
}

TEST(Umbrella, TypedSlotsAreReadBackUnchanged) {
    Session s;
    s.Select(kUmbrella, "315");
    s.EditSlot(s.form.EdtNn, "250");
    s.EditSlot(s.form.EdtNv, "120");
    s.EditSlot(s.form.EdtL, "500");
    ExpectUmbrella(s, 315, Work(315, 500, 250, 120), 14);
}

TEST(Umbrella, AHeightThatIsNotAWholeNumberStopsAtItsRead) {
    Session s;
    s.Select(kUmbrella, "200");
    s.ctx.LenStd = 0;
    s.core.prompt.Answer("320,5");
    EXPECT_THROW(s.form.EdtL.Click(), store::ConversionError);
    EXPECT_EQ(s.ctx.LenStd, 140); // Np was stored before the height was read
    EXPECT_TRUE(s.ctx.RunFailed);
}

struct RefusedCase {
    const char* what;
    const char* slot;  // "EdtD" for the main size, else a length slot
    const char* value;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class UmbrellaRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(UmbrellaRefuses, KeepsThePreviousResults) {
    const RefusedCase& k = GetParam();
    Session s;
    s.Select(kUmbrella, "200");
    const std::string slot = k.slot;
    test_common::ExpectRunRefused(
        s,
        [&] {
            s.EditSlot(slot == "EdtD" ? s.form.EdtD : slot == "EdtL" ? s.form.EdtL
                       : slot == "EdtNn"                ? s.form.EdtNn
                                                        : s.form.EdtNv,
                       k.value);
        },
        k.message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UmbrellaRefuses,
    ::testing::Values(RefusedCase{"diameter 0", "EdtD", "0", "Диаметр d должен быть больше 0"},
                      RefusedCase{"negative Np", "EdtNn", "-10", "Высота Np должна быть не меньше 0"},
                      RefusedCase{"negative Nv", "EdtNv", "-1", "Длина Nv должна быть не меньше 0"},
                      RefusedCase{"height 0", "EdtL", "0", "Высота L должна быть больше 0"}));

} // namespace
} // namespace branch_test
