// Round tap with an apron (node 6): a branch d2 on a duct d made as a saddle
// plate with the branch pipe on it.
#include <gtest/gtest.h>

#include "calc/frame.h"
#include "store/error.h"
#include "store/numtext.h"
#include "taps_fixture.h"

namespace {

using taps_test::kTapApron;
using taps_test::Session;

struct ApronCase {
    const char* d;
    const char* d2;
    const char* thickness;
    const char* h;  // EdtNn
    const char* len; // EdtL
    double areaS, normaArea, massKg, blankLength;
    const char* itemSpec;
    const char* plate; int plateX, plateY;   // Round(2g + a) " x " L
    const char* branch; int branchX;         // m2 " x " Round(H - d/2 + sag) "*" at y 227
    int diameterX, diameterY, heightY;       // the vertical labels
    const char* heightLabel;
};

void PrintTo(const ApronCase& c, std::ostream* os) { *os << c.d2 << " on " << c.d; }

class RoundTapApronSizes : public ::testing::TestWithParam<ApronCase> {};

TEST_P(RoundTapApronSizes, ResultsSlotsAndLabels) {
    const ApronCase& c = GetParam();
    Session s;
    s.Select(kTapApron, c.d);
    if (std::string(c.d2) != c.d) s.EditSlot(s.form.EdtD2, c.d2);
    s.KeepSketch(std::string("apron_") + c.d + "_" + c.d2);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, store::StrToFloat(c.d2));
    EXPECT_EQ(s.form.EdtD2.text, c.d2);
    EXPECT_EQ(s.form.EdtNn.text, c.h);
    EXPECT_EQ(s.form.EdtL.text, c.len);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, 1e-9);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, 1e-9);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, 1e-9);
    EXPECT_NEAR(s.ctx.BlankLength, c.blankLength, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 1.0);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(c.normaArea));
    taps_test::ExpectLabels(s, {{std::string("L") + c.len, 391, 157, 0, 14},
                                {c.plate, c.plateX, c.plateY, 0, 14},
                                {c.branch, c.branchX, 227, 0, 14},
                                {std::string("d") + c.d, c.diameterX, c.diameterY, 900, 14},
                                {c.heightLabel, 485, c.heightY, 900, 14}});
}

// Worked by hand: H = d/2 + g + Nv, L = d2 + 2g, the apron arc
// a = Round(pi (d/2) alpha / 180), the opening pi (d2/2)^2 subtracted; the
// labour length g + Nv + pi (d2 + a) / 2 (d 100: 30 + 70 + 403,69).
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundTapApronSizes,
    ::testing::Values(
        // The two worked examples.
        ApronCase{"100", "100", "0,55", "150", "160", 0.058, 0.074, 0.265, 503.6946559863,
                  " d100*d100 L160 H150 t 0,55", "217 x 160", 31, 76, "320 x 150*", 32, 336, 150, 135, "H150"},
        ApronCase{"200", "100", "0,55", "200", "160", 0.050, 0.063, 0.227, 422.0132469930,
                  " d200*d100 L160 H200 t 0,55", "165 x 160", 13, 52, "320 x 113*", 20, 348, 145, 130, "H200"},
        // Seam and thickness bands; H with a half rounds to even in the label.
        ApronCase{"279", "279", "0,55", "269,5", "359", 0.239, 0.296, 1.063, 1256.2609663119,
                  " d279*d279 L359 H269,5 t 0,55", "518 x 359", 40, 77, "883 x 270*", 40, 335, 145, 130, "H270"},
        ApronCase{"280", "200", "0,55", "250", "280", 0.123, 0.154, 0.556, 774.4468462342,
                  " d280*d200 L280 H250 t 0,55", "303 x 280", 21, 65, "636 x 152*", 30, 342, 144, 129, "H250"},
        ApronCase{"315", "314", "0,7", "287,5", "394", 0.268, 0.334, 1.530, 1361.5043202072,
                  " d315*d314 L394 H287,5 t 0,7", "550 x 394", 39, 77, "994 x 275*", 41, 335, 144, 129, "H288"},
        ApronCase{"609", "609", "0,7", "444,5", "689", 0.691, 0.854, 3.912, 2599.8670477608,
                  " d609*d609 L689 H444,5 t 0,7", "1037 x 689", 45, 77, "1921 x 444*", 46, 335, 141, 126, "H444"},
        ApronCase{"610", "500", "0,7", "445", "580", 0.410, 0.514, 2.354, 1845.8848108993,
                  " d610*d500 L580 H445 t 0,7", "666 x 580", 28, 67, "1581 x 270*", 37, 341, 141, 126, "H445"}));

TEST(RoundTapApron, SlotsAfterSelection) {
    Session s;
    s.Select(kTapApron, "200");
    const ui::FormControls& f = s.form;
    for (const ui::Control* c : {static_cast<const ui::Control*>(&f.EdtNn), static_cast<const ui::Control*>(&f.EdtD2),
                                 static_cast<const ui::Control*>(&f.LblL), static_cast<const ui::Control*>(&f.LblD2),
                                 static_cast<const ui::Control*>(&f.LblNn)})
        EXPECT_TRUE(c->visible);
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_FALSE(f.EdtNv.visible);
    EXPECT_EQ(f.LblD.caption, "dmax");
    EXPECT_EQ(f.LblD2.caption, "dmin");
    EXPECT_EQ(f.LblNn.caption, "H");
    EXPECT_EQ(f.LblL.caption, "L");
    // Straight lengths of the duct and of the branch (both 70 below 250).
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 70);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 70);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD, 200);
}

TEST(RoundTapApron, BranchLengthFollowsItsOwnDiameter) {
    Session s;
    s.Select(kTapApron, "400");
    s.EditSlot(s.form.EdtD2, "251");
    // Nn for the 400 duct and Nv for the 251 branch: both 180 / 2.
    EXPECT_DOUBLE_EQ(s.ctx.LenNn, 90);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 90);
    s.EditSlot(s.form.EdtD2, "250");
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 70);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD, 400);
    EXPECT_EQ(s.form.EdtNn.text, "310"); // 400/2 + g 40 + Nv 70
}

TEST(RoundTapApron, EditedHeightAndLengthAndTheCompositionClick) {
    Session s;
    s.Select(kTapApron, "100");
    s.EditSlot(s.form.EdtNn, "300");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "150");
    s.EditSlot(s.form.EdtL, "250");
    EXPECT_EQ(s.core.prompt.asked.back().preset, "160");
    // The collar stays 30; Nv follows the height: 300 - 30 - 50.
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 220);
    // S = 0,05425 + 0,07854 - 0,00785 = 0,12494; allowances 0,0015 +
    // 0,00242 = 0,00392; consumption 1,2 * 0,12886 = 0,155, mass
    // 0,55 * 0,12886 * 7,85 = 0,556; labour length 30 + 220 + 403,69.
    EXPECT_NEAR(s.ctx.AreaS, 0.125, 1e-12);
    EXPECT_NEAR(s.ctx.NormaArea, 0.155, 1e-12);
    EXPECT_NEAR(s.ctx.BlankLength, 653.6946559863, 1e-9);
    EXPECT_EQ(s.ctx.ItemSpec, " d100*d100 L250 H300 t 0,55");
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, " d100*d100 L250 H300 t 0,55");
    EXPECT_NEAR(s.clicks.back().massKg, 0.556, 1e-12);
    EXPECT_EQ(s.clicks.back().textsDrawn, 0u); // the labels come after the click
    EXPECT_EQ(s.TextAt(391, 157)->text, "L250");
}

TEST(RoundTapApron, BranchWiderThanTheDuctIsRefused) {
    Session s;
    s.Select(kTapApron, "200");
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtD2, "250"); },
                             "Диаметр врезки dmin должен быть не больше диаметра воздуховода dmax");
    // The prompt refuses a 0 itself; the routine guards the slot text it reads.
    s.ctx.D2Edited = true;
    s.form.EdtD2.text = "0";
    taps_test::ExpectRefused(s, [&] { s.Redraw(); }, "Диаметр dmin должен быть больше 0");
}

TEST(RoundTapApron, HeightBelowTheCollarAndLengthZeroAreRefused) {
    Session s;
    s.Select(kTapApron, "200");
    // 100 (half the duct) + 30 (collar) is the least height.
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtNn, "129"); },
                             "Высота H должна быть не меньше 130 (половина dmax и припуск на отбортовку)");
    s.EditSlot(s.form.EdtNn, "130");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.LenNv, 0);
    taps_test::ExpectRefused(s, [&] { s.EditSlot(s.form.EdtL, "0"); }, "Длина L должна быть больше 0");
}

TEST(RoundTapApron, LengthWithADecimalPartIsAConversionError) {
    Session s;
    s.Select(kTapApron, "200");
    s.ctx.QtyFactor = 0;
    EXPECT_THROW(s.EditSlot(s.form.EdtL, "250,5"), store::ConversionError);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, 0);
}

} // namespace
