// Passage unit (node 23): a pipe through a pitched roof with a flat plate
// round its elliptical opening; always 1,0 thick.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kPassage;
using taps_test::Session;

struct PassageCase {
    const char* d;
    double areaS, normaArea, massKg;
    const char* blank; int blankX, blankY;  // Round(pi d) " X " L
    const char* plate; int plateX, plateY;  // Round(2H + e) " X " Round(2H + d)
};

void PrintTo(const PassageCase& c, std::ostream* os) { *os << "d " << c.d; }

class PassageUnitSizes : public ::testing::TestWithParam<PassageCase> {};

TEST_P(PassageUnitSizes, DefaultsResultsAndLabels) {
    const PassageCase& c = GetParam();
    Session s;
    s.Select(kPassage, c.d);
    s.KeepSketch(std::string("passage_") + c.d);

    EXPECT_EQ(s.form.CmbThickness.text, "1,0");
    EXPECT_EQ(s.form.CmbAngle.text, "30");
    EXPECT_FALSE(s.ctx.LengthsEdited);
    EXPECT_EQ(s.form.EdtNn.text, "200");
    EXPECT_EQ(s.form.EdtL.text, "500");
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 2.0);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 500);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.ItemSpec, std::string(" d") + c.d + " L500 t 1,0");
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    taps_test::ExpectLabels(s, {{c.blank, c.blankX, c.blankY}, {c.plate, c.plateX, c.plateY}});
    EXPECT_EQ(s.core.canvas.Font.height, 14); // this part leaves the label font at 14
}

// Worked by hand: pi d L + (2H + e)(2H + d) - pi ((e + d)/2000)^2, e = d / cos 30,
// the seam SeamB by L added before the coefficient and the 1,0 thickness.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PassageUnitSizes,
    ::testing::Values(
        // The worked example.
        PassageCase{"100", 0.378, 0.458, 2.994, "314 X 500", 21, 104, "515 X 500", 128, 204},
        // Seam bands 279/280 and 609/610, the thickness band 314/315 does not apply.
        PassageCase{"279", 0.645, 0.777, 5.085, "877 X 500", 34, 83, "722 X 679", 124, 208},
        PassageCase{"280", 0.646, 0.780, 5.101, "880 X 500", 34, 83, "723 X 680", 124, 208},
        PassageCase{"314", 0.678, 0.819, 5.355, "986 X 500", 36, 81, "763 X 714", 123, 209},
        PassageCase{"315", 0.679, 0.820, 5.362, "990 X 500", 36, 80, "764 X 715", 123, 209},
        PassageCase{"609", 0.717, 0.866, 5.663, "1913 X 500", 47, 63, "1103 X 1009", 120, 212},
        PassageCase{"610", 0.717, 0.866, 5.666, "1916 X 500", 47, 63, "1104 X 1010", 120, 212}));

TEST(PassageUnit, SlotsAfterSelection) {
    Session s;
    s.Select(kPassage, "100");
    const ui::FormControls& f = s.form;
    EXPECT_TRUE(f.CmbAngle.enabled);
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_TRUE(f.EdtNn.visible);
    EXPECT_TRUE(f.LblNn.visible);
    EXPECT_EQ(f.LblNn.caption, "H");
    EXPECT_EQ(f.LblL.caption, "L");
    EXPECT_FALSE(f.EdtD2.visible);
    EXPECT_FALSE(f.EdtNv.visible);
}

TEST(PassageUnit, PitchAndEditedSizesStayUntilTheNextSelection) {
    Session s;
    s.Select(kPassage, "200");
    s.form.CmbAngle.SetText("45"); // the user's choice counts as an edit
    EXPECT_TRUE(s.ctx.LengthsEdited);
    EXPECT_NEAR(s.ctx.AreaS, 0.541, 1e-9); // the worked example
    EXPECT_NEAR(s.ctx.NormaArea, 0.653, 1e-9);

    s.core.unit.TreeView1Change(kPassage);
    s.core.prompt.Answer("100");
    s.form.EdtD.Click();
    s.form.CmbAngle.SetText("60");
    s.EditSlot(s.form.EdtNn, "150");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "200");
    s.EditSlot(s.form.EdtL, "700");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "500");
    // e = 100 / cos 60 = 200: 0,21991 + 0,2 - pi 0,15^2.
    EXPECT_NEAR(s.ctx.AreaS, 0.349, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, 0.424, 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, " d100 L700 t 1,0");
    EXPECT_EQ(s.TextAt(18, 108)->text, "314 X 700");
    EXPECT_EQ(s.TextAt(120, 168)->text, "500 X 400");
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100 L700 t 1,0");
    EXPECT_NEAR(s.clicks.back().massKg, 2.774, 1e-9);
    EXPECT_EQ(s.clicks.back().textsDrawn, 0u);

    // The thickness is forced on every run, the pitch only while nothing was edited.
    s.form.CmbThickness.SetText("0,7");
    s.Redraw();
    EXPECT_EQ(s.form.CmbThickness.text, "1,0");
    EXPECT_EQ(s.form.CmbAngle.text, "60");
    s.core.unit.TreeView1Change(kPassage);
    EXPECT_EQ(s.form.CmbAngle.text, "30");
    EXPECT_EQ(s.form.EdtNn.text, "200");
}

TEST(PassageUnit, RightAnglePitchIsRefused) {
    Session s;
    s.Select(kPassage, "200");
    taps_test::ExpectRefused(s, [&] { s.form.CmbAngle.SetText("90"); },
                             "Угол наклона кровли должен быть от 0 до 89 градусов");
    s.form.CmbAngle.SetText("75");
    EXPECT_FALSE(s.ctx.RunFailed);
}

TEST(PassageUnit, MarginTooNarrowForTheOpeningIsRefused) {
    Session s;
    s.Select(kPassage, "200");
    // d 1250 at 30 degrees: the opening counted as a circle of radius
    // (e + d)/2 outweighs pipe and plate until H reaches 295 (294 still
    // gives a negative surface).
    s.core.prompt.Answer("1250");
    taps_test::ExpectRefused(s, [&] { s.form.EdtD.Click(); },
                             "Поле H должно быть не меньше 295 для диаметра 1250 и длины 500");
    s.EditSlot(s.form.EdtNn, "295");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_GT(s.ctx.AreaS, 0);
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNn, "294"); },
                             "Поле H должно быть не меньше 295 для диаметра 1250 и длины 500");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtL, "0"); }, "Длина L должна быть больше 0");
}

TEST(PassageUnit, EditedSizesMustBeIntegers) {
    Session s;
    s.Select(kPassage, "200");
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.EditSlot(s.form.EdtNn, "150,5"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
}

} // namespace
