// The round umbrella: its defaults and results by size, the fixed schematic
// with its computed labels, the slots it shows and the inputs it refuses.
#include <cmath>
#include <string>

#include "branch_fixture.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace branch_test {
namespace {

// An umbrella worked out by hand. The lengths default to Np = LenStd,
// Nv = LenStd / 2 and L = Round(LenStd / 2 + 250); the cap's radius is
// Rc = Round(d / 2 * 1,8 / cos 20 degrees); the surface is the cap's disc
// pi * Rc^2 and the stub pi * d * Np, the allowance SeamB * Np; consumption
// 1,2 and mass t * 7,85 times both, to 0,001. The support strip's label is
// Round(L - Nv + 32 + 40 sin 20 degrees + 47), the collar's Round(pi * d),
// the stub's Round(pi * d + 10).
// d 100: Rc = Round(95,78) = 96, S = 0,028953 + 0,043982 = 0,072935,
// allowance 6 * 140 = 0,00084, consumption 0,089, mass 0,319; the strip
// Round(320 - 70 + 32 + 13,68 + 47) = 343.
struct UmbrellaCase {
    double d;
    const char* t;
    int seamB, L, Np, Nv, Rc;
    double area, extra, norma, mass;
    int strip, collar, stub;
};

void PrintTo(const UmbrellaCase& c, std::ostream* os) { *os << "d " << c.d; }

void ExpectUmbrella(const Session& s, const UmbrellaCase& r, int labelHeight) {
    const auto& c = s.ctx;
    EXPECT_EQ(c.NormaMode, "B");
    EXPECT_EQ(s.form.CmbThickness.text, r.t);
    EXPECT_EQ(s.form.EdtL.text, FloatToStr(r.L));
    EXPECT_EQ(s.form.EdtNn.text, FloatToStr(r.Np));
    EXPECT_EQ(s.form.EdtNv.text, FloatToStr(r.Nv));
    EXPECT_EQ(c.LenStd, r.Np);
    EXPECT_EQ(c.LenNn, r.Nv);
    EXPECT_NEAR(c.AreaS, r.area, kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.BlankLength, r.Rc + r.Np);
    const std::string itemText = " d" + FloatToStr(r.d) + " t " + r.t;
    EXPECT_EQ(c.ItemSpec, itemText);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, itemText);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    // The consumption is computed but not shown.
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "");
    ExpectLabels(s, {{"d " + std::to_string(2 * r.Rc), 110, 23, 0, labelHeight},
                     {std::to_string(r.strip), 150, 85, 0, labelHeight},
                     {std::to_string(r.collar) + " x 25", 100, 153, 0, labelHeight},
                     {std::to_string(r.stub) + " x " + std::to_string(r.Np), 100, 223, 0, labelHeight},
                     {s.form.EdtL.text, 473, 75, 0, labelHeight}});
    // This part leaves the title height.
    EXPECT_EQ(s.core.canvas.Font.height, 14);
    EXPECT_EQ(s.core.canvas.Font.orientation, 0);
    EXPECT_EQ(s.core.canvas.Font.color, calc::colors::clSilver);
}

class UmbrellaSizes : public ::testing::TestWithParam<UmbrellaCase> {};

TEST_P(UmbrellaSizes, DefaultsResultsAndLabels) {
    const UmbrellaCase& c = GetParam();
    Session s;
    s.Select(kUmbrella, FloatToStr(c.d));
    s.Redraw(); // a repaint: the labels take the height the first run left
    ExpectUmbrella(s, c, 14);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    s.KeepSketch("umbrella_" + FloatToStr(c.d));
}

// The worked example, and the edges of the allowance, thickness and
// standard-length bands.
INSTANTIATE_TEST_SUITE_P(Sizes, UmbrellaSizes,
                         ::testing::Values(
                             UmbrellaCase{100, "0,55", 6, 320, 140, 70, 96, 0.073, 0.00084, 0.089, 0.319, 343, 314, 324},
                             UmbrellaCase{250, "0,55", 6, 320, 140, 70, 239, 0.289, 0.00084, 0.348, 1.253, 343, 785, 795},
                             UmbrellaCase{251, "0,55", 6, 340, 180, 90, 240, 0.323, 0.00108, 0.389, 1.399, 343, 789, 799},
                             UmbrellaCase{279, "0,55", 6, 340, 180, 90, 267, 0.382, 0.00108, 0.459, 1.653, 343, 877, 887},
                             UmbrellaCase{280, "0,55", 8, 340, 180, 90, 268, 0.384, 0.00144, 0.463, 1.664, 343, 880, 890},
                             UmbrellaCase{314, "0,55", 8, 340, 180, 90, 301, 0.462, 0.00144, 0.556, 2.002, 343, 986, 996},
                             UmbrellaCase{315, "0,7", 8, 340, 180, 90, 302, 0.465, 0.00144, 0.559, 2.561, 343, 990, 1000},
                             UmbrellaCase{499, "0,7", 8, 340, 180, 90, 478, 1.000, 0.00144, 1.202, 5.503, 343, 1568, 1578},
                             UmbrellaCase{500, "0,7", 8, 350, 200, 100, 479, 1.035, 0.0016, 1.244, 5.696, 343, 1571, 1581},
                             UmbrellaCase{609, "0,7", 8, 350, 200, 100, 583, 1.450, 0.0016, 1.742, 7.979, 343, 1913, 1923},
                             UmbrellaCase{610, "0,7", 10, 350, 200, 100, 584, 1.455, 0.002, 1.748, 8.005, 343, 1916, 1926},
                             UmbrellaCase{899, "0,7", 10, 350, 200, 100, 861, 2.894, 0.002, 3.475, 15.912, 343, 2824, 2834},
                             UmbrellaCase{900, "1,0", 10, 350, 200, 100, 862, 2.900, 0.002, 3.482, 22.779, 343, 2827, 2837},
                             UmbrellaCase{1250, "1,0", 10, 350, 200, 100, 1197, 5.287, 0.002, 6.346, 41.516, 343, 3927, 3937}));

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
    ExpectUmbrella(s, UmbrellaCase{315, "0,7", 8, 500, 250, 120, 302, 0.534, 0.002, 0.643, 2.945, 473, 990, 1000}, 14);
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
