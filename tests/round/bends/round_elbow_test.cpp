// Round elbow (node 16): one blank of the girth by the developed length of
// the bend with its two straight ends and one joint allowance per joint.
#include <string>

#include "bends_fixture.h"
#include "store/error.h"

namespace bends_test {
namespace {

// Worked by hand: n = Trunc(angle / 30) + 2, plus Trunc(R / d) when d < R;
// the blank Round(pi * d + SeamB) by L = Round(angle * 2 * pi * R / 360 + Nn +
// Nv + SeamA * n); the surface pi * d * (L - SeamA * n) to 0,001;
// consumption 1,2 and mass t * 7,85 times the blank, to 0,001; the labour
// length Nn + Nv + a quarter of 2 * pi * R. The labels stand at the scale
// k = 165 / (R + d + Nn + Nv): u = Round(Round(k * R) + Round(k * d) / 2).
// d 100: n = 5, blank Round(320,16) = 320 by Round(157,08 + 140 + 70) =
// 367, S = 0,297 * 0,31416 = 0,093, consumption 0,141, mass 0,507, labour
// length 140 + 157,08 = 297,08; k = 165 / 340, u = Round(49 + 24) = 74.
struct ElbowCase {
    const char* d;
    const char* r;     // answer to the slot-2 prompt; nullptr keeps R = d
    const char* angle; // nullptr keeps the panel's 90
    const char* thickness;
    int seamA, seamB;
    double ends; // Nn = Nv
    int joints;
    double w, len, areaS, normaArea, massKg, blankLength;
    // Label anchors: x of the development's labels, y of its size label, y
    // of the diameter label, the outer radius u in pixels.
    struct { int x, yLen, yD, u; } at;
};

void PrintTo(const ElbowCase& c, std::ostream* os) {
    *os << "d " << c.d << ", R " << (c.r ? c.r : c.d) << ", " << (c.angle ? c.angle : "90")
        << " degrees";
}

class RoundElbowSizes : public ::testing::TestWithParam<ElbowCase> {};

TEST_P(RoundElbowSizes, ResultsSlotsAndLabels) {
    const ElbowCase& c = GetParam();
    Session s;
    s.Select(kElbow, c.d);
    if (c.r) s.EditSlot(s.form.EdtD2, c.r);
    if (c.angle) s.form.CmbAngle.SetText(c.angle);
    s.KeepSketch(std::string("elbow_") + c.d + "_R" + (c.r ? c.r : c.d));

    const std::string r = c.r ? c.r : c.d;

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    EXPECT_EQ(s.ctx.LenNn, c.ends);
    EXPECT_EQ(s.ctx.LenNv, c.ends);
    EXPECT_EQ(s.ctx.SeamCount, c.joints);
    EXPECT_EQ(s.ctx.BlankWidth, c.w);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea, kTol);
    EXPECT_NEAR(s.ctx.MassKg, c.massKg, kTol);
    EXPECT_NEAR(s.ctx.BlankLength, c.blankLength, 1e-9);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.QtyFactor, 1.0);
    const std::string itemText = std::string(" d") + c.d + "*" + (c.angle ? c.angle : "90") + "гр.R" + r +
                             " t " + c.thickness;
    EXPECT_EQ(s.ctx.ItemSpec, itemText);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + Num(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + Num(s.ctx.NormaArea));

    // The slots show what the run used; EdtL shows the radius.
    EXPECT_EQ(s.form.EdtD2.text, r);
    EXPECT_EQ(s.form.EdtL.text, r);
    EXPECT_EQ(s.form.EdtNn.text, Num(c.ends));
    EXPECT_EQ(s.form.EdtNv.text, Num(c.ends));

    ExpectLabels(s, {{"Развертка", c.at.x, 10, 0, 14},
                     {Num(c.w) + " x " + Num(c.len), c.at.x, c.at.yLen, 0, 14},
                     {std::string("d") + c.d + "*", 305, c.at.yD, 0, 14},
                     {"R=" + r + "*", c.at.u + 316, c.at.u - 5, 0, 14},
                     {Num(c.ends) + "*", 263, c.at.u - 3, 900, 14}});
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Examples, RoundElbowSizes,
                         ::testing::Values(
                          ElbowCase{"100", nullptr, nullptr, "0,55", 14, 6, 70, 5, 320, 367, 0.093, 0.141, 0.507, 297.0796326795, {63, 208, 121, 74}},
                          ElbowCase{"200", "450", nullptr, "0,55", 14, 6, 70, 7, 634, 945, 0.532, 0.719, 2.587, 846.8583470577, {51, 227, 143, 115}},
                          ElbowCase{"315", nullptr, "45", "0,7", 21, 8, 90, 3, 998, 490, 0.423, 0.587, 2.687, 674.8008429404, {87, 130, 127, 96}}));

// The allowance bands 279/280 and 609/610, the thickness bands 314/315 and
// 899/900, and the standard lengths 250/251 and 499/500.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, RoundElbowSizes,
    ::testing::Values(
        ElbowCase{"250", nullptr, nullptr, "0,55", 14, 6, 70, 5, 791, 603, 0.419, 0.572, 2.059, 532.6990816987, {87, 185, 127, 96}},
        ElbowCase{"251", nullptr, nullptr, "0,55", 14, 6, 90, 5, 795, 644, 0.453, 0.614, 2.210, 574.2698780255, {81, 186, 127, 92}},
        ElbowCase{"279", nullptr, nullptr, "0,55", 14, 6, 90, 5, 883, 688, 0.542, 0.729, 2.623, 618.2521751758, {84, 184, 126, 93}},
        ElbowCase{"280", nullptr, nullptr, "0,55", 21, 8, 90, 5, 888, 725, 0.545, 0.773, 2.780, 619.8229715026, {84, 192, 126, 93}},
        ElbowCase{"314", "600", nullptr, "0,55", 21, 8, 90, 6, 994, 1248, 1.107, 1.489, 5.356, 1122.4777960769, {60, 218, 141, 114}},
        ElbowCase{"315", "600", nullptr, "0,7", 21, 8, 90, 6, 998, 1248, 1.110, 1.495, 6.844, 1122.4777960769, {60, 218, 141, 114}},
        ElbowCase{"499", nullptr, "60", "0,7", 21, 8, 90, 4, 1576, 787, 1.102, 1.488, 6.816, 963.8273670707, {95, 140, 131, 105}},
        ElbowCase{"500", nullptr, "60", "0,7", 21, 8, 100, 4, 1579, 808, 1.137, 1.531, 7.011, 985.3981633974, {94, 141, 131, 104}},
        ElbowCase{"609", nullptr, "30", "0,7", 21, 8, 100, 3, 1921, 582, 0.993, 1.342, 6.144, 1156.6149630181, {97, 98, 131, 106}},
        ElbowCase{"610", nullptr, "30", "0,7", 30, 10, 100, 3, 1926, 609, 0.995, 1.408, 6.445, 1158.1857593449, {97, 101, 131, 106}},
        ElbowCase{"899", "1250", nullptr, "0,7", 30, 10, 100, 6, 2834, 2343, 6.109, 7.968, 36.487, 2163.4954084936, {85, 195, 140, 120}},
        ElbowCase{"900", "1250", nullptr, "1,0", 30, 10, 100, 6, 2837, 2343, 6.116, 7.977, 52.180, 2163.4954084936, {85, 195, 140, 120}},
        ElbowCase{"1600", nullptr, "75", "1,2", 30, 10, 100, 4, 5037, 2414, 11.531, 14.591, 114.541, 2713.2741228718, {107, 147, 135, 117}}));

TEST(RoundElbow, SlotsAfterSelection) {
    Session s;
    s.form.EdtNn.enabled = false; // as another part may leave them
    s.form.EdtD2.enabled = false;
    s.Select(kElbow, "200");
    EXPECT_TRUE(s.form.CmbAngle.enabled);
    EXPECT_EQ(s.form.CmbAngle.text, "90");
    EXPECT_EQ(s.form.LblD.caption, "d");
    EXPECT_EQ(s.form.LblD2.caption, "R");
    EXPECT_EQ(s.form.LblL.caption, "L");
    EXPECT_EQ(s.form.LblNn.caption, "Nn");
    EXPECT_EQ(s.form.LblNv.caption, "Nv");
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &s.form.EdtD2, &s.form.LblD2, &s.form.EdtNn, &s.form.LblNn, &s.form.EdtNv,
             &s.form.LblNv, &s.form.EdtL, &s.form.LblL}) {
        EXPECT_TRUE(c->visible);
    }
    EXPECT_TRUE(s.form.EdtD2.enabled);
    EXPECT_TRUE(s.form.EdtNn.enabled);
    EXPECT_TRUE(s.form.EdtNv.enabled);
    EXPECT_FALSE(s.form.EdtL.enabled); // only shows the radius
    EXPECT_FALSE(s.form.Edt5.visible);
    EXPECT_FALSE(s.form.EdtSmY.visible);
    EXPECT_FALSE(s.form.ChkFlanges.checked);
    EXPECT_EQ(s.form.EdtKnt.text, "1,2");
}

TEST(RoundElbow, PromptsAndWhatTheirAnswersChange) {
    Session s;
    s.Select(kElbow, "200");
    auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Параметр");
    EXPECT_EQ(asked[0].prompt, "Введите размер");
    EXPECT_EQ(asked[0].preset, "100");

    // The radius comes through the second-size prompt, preset with d.
    s.EditSlot(s.form.EdtD2, "450");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[1].preset, "200");
    EXPECT_TRUE(s.ctx.D2Edited);
    EXPECT_EQ(s.ctx.SeamCount, 7);

    // A straight end through its prompt, preset with the slot's text; the
    // other end stays as shown.
    s.EditSlot(s.form.EdtNn, "150");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].prompt, "Введите размер");
    EXPECT_EQ(asked[2].preset, "70");
    EXPECT_TRUE(s.ctx.LengthsEdited);
    EXPECT_EQ(s.ctx.LenNn, 150);
    EXPECT_EQ(s.ctx.LenNv, 70);
    EXPECT_EQ(s.ctx.BlankWidth, 634);
    // L = Round(706,86 + 150 + 70 + 98) = 1025: 1,2 * 0,634 * 1,025 = 0,780.
    EXPECT_NEAR(s.ctx.NormaArea, 0.780, kTol);
    EXPECT_EQ(s.form.EdtNn.text, "150");

    s.EditSlot(s.form.EdtNv, "0");
    EXPECT_EQ(asked[3].preset, "70");
    EXPECT_EQ(s.ctx.LenNv, 0);

    // The angle from its list recomputes at once.
    s.form.CmbAngle.SetText("45");
    // n = 1 + 2 + 2 = 5, L = Round(353,43 + 150 + 0 + 70) = 573:
    // 1,2 * 0,634 * 0,573 = 0,436.
    EXPECT_EQ(s.ctx.SeamCount, 5);
    EXPECT_NEAR(s.ctx.NormaArea, 0.436, kTol);
    EXPECT_EQ(s.ctx.ItemSpec, " d200*45гр.R450 t 0,55");

    // A click on EdtD asks again and brings back R = d and the standard ends.
    s.core.prompt.Answer("250");
    s.form.EdtD.Click();
    EXPECT_FALSE(s.ctx.D2Edited);
    EXPECT_EQ(s.form.EdtD2.text, "250");
    EXPECT_EQ(s.ctx.LenNn, 70);
    EXPECT_EQ(s.ctx.LenNv, 70);
}

TEST(RoundElbow, JointsByRadiusAndAngle) {
    struct Case {
        const char* d;
        const char* r;
        const char* angle;
        int joints;
    };
    // R equal to d adds nothing (strictly d < R); R = 2,5 d adds Trunc(2,5) = 2;
    // 15 degrees add Trunc(15/30) = 0.
    for (const Case& c :
         {Case{"100", "100", "90", 5}, Case{"100", "101", "90", 6}, Case{"100", "250", "90", 7},
          Case{"100", "99", "15", 2}, Case{"100", "100", "15", 2}, Case{"300", "200", "60", 4},
          Case{"100", "100", "0", 2}}) {
        SCOPED_TRACE(std::string(c.d) + " R" + c.r + " " + c.angle);
        Session s;
        s.Select(kElbow, c.d);
        s.EditSlot(s.form.EdtD2, c.r);
        s.form.CmbAngle.SetText(c.angle);
        EXPECT_EQ(s.ctx.SeamCount, c.joints);
    }
}

TEST(RoundElbow, BlankLengthIsAQuarterArcWhateverTheAngle) {
    Session s;
    s.Select(kElbow, "100");
    const double quarter = 297.0796326795; // 140 + 2 * pi * 100 / 4
    EXPECT_NEAR(s.ctx.BlankLength, quarter, kTol);
    for (const char* angle : {"45", "15", "75", "0"}) {
        s.form.CmbAngle.SetText(angle);
        EXPECT_NEAR(s.ctx.BlankLength, quarter, kTol) << angle;
    }
    // An angle of 0 is a straight piece: the ends and two joints.
    EXPECT_EQ(s.ctx.SeamCount, 2);
    // L = 140 + 2 * 14 = 168: 1,2 * 0,32 * 0,168 = 0,065, the label at
    // Round(165 / 340 * 168) + 30 = 112.
    EXPECT_NEAR(s.ctx.NormaArea, 0.065, kTol);
    EXPECT_EQ(s.TextAt(63, 112)->text, "320 x 168");
}

TEST(RoundElbow, OneCompositionClickWithTheItemSetAndLabelsAfterIt) {
    Session s;
    s.Select(kElbow, "200");
    s.EditSlot(s.form.EdtD2, "450");
    s.ctx.BlankLength = 5; // the last run's labour measure
    s.clicks.clear();
    s.Redraw();
    ASSERT_EQ(s.clicks.size(), 1u);
    const ClickSnapshot& at = s.clicks[0];
    EXPECT_EQ(at.itemSpec, " d200*90гр.R450 t 0,55");
    EXPECT_NEAR(at.massKg, 2.587, kTol); // 0,55 * 0,634 * 0,945 * 7,85
    EXPECT_EQ(at.lblArea, "S= 0,532");
    EXPECT_EQ(at.blankLength, 5); // written after the composition
    EXPECT_NEAR(s.ctx.BlankLength, 846.8583470577, 1e-9); // 140 + 2 * pi * 450 / 4
    EXPECT_EQ(s.core.canvas.Texts().size(), at.textsDrawn + 5);
}

TEST(RoundElbow, TextsThatAreNotNumbersStopTheRunAtTheirRead) {
    Session s;
    s.Select(kElbow, "200");
    s.ctx.LengthsEdited = true;
    s.form.EdtNn.text = "70mm";
    s.ctx.LenStd = 0;
    s.ctx.AreaS = 7;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_EQ(s.ctx.LenStd, 140); // the standard lengths come before the read
    EXPECT_EQ(s.ctx.AreaS, 7);

    // The angle is a whole number, read after the ends are stored and shown.
    s.form.EdtNn.text = "150";
    s.form.EdtL.text = "";
    s.form.CmbAngle.text = "22,5";
    s.ctx.LenNn = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_EQ(s.ctx.LenNn, 150);
    EXPECT_EQ(s.ctx.LenNv, 70);
    EXPECT_EQ(s.form.EdtL.text, "200");
    EXPECT_EQ(s.ctx.AreaS, 7);
    s.form.EdtNn.text = "70";
    s.form.CmbAngle.text = "90";
    s.form.EdtKnt.text = "1.2";
    s.ctx.NormaArea = 0;
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    // The surface, not yet rounded, comes before the coefficient.
    EXPECT_NEAR(s.ctx.AreaS, 0.2852566129, 1e-9); // 0,454 * pi * 0,2
    EXPECT_EQ(s.ctx.NormaArea, 0);
    s.form.EdtKnt.text = "1,2";
    s.Redraw();
    EXPECT_FALSE(s.ctx.RunFailed);
}

// Inputs the formulas cannot take: the run stops with a message naming the
// input, every result of the last run stays, and a good input clears it.
TEST(RoundElbow, RefusedInputsKeepTheLastResults) {
    Session s;
    s.Select(kElbow, "200");
    s.EditSlot(s.form.EdtD2, "450");
    const Results before = Results::Of(s);

    // d = 0 with a radius would divide R by d.
    s.ExpectRefused(
        [&] {
            s.core.prompt.Answer("0");
            s.form.EdtD.Click();
        },
        "Диаметр d должен быть больше 0");
    Results::Of(s).ExpectSame(before);
    s.ExpectRefused(
        [&] {
            s.core.prompt.Answer("-200");
            s.form.EdtD.Click();
        },
        "Диаметр d должен быть больше 0");
    Results::Of(s).ExpectSame(before);

    s.core.prompt.Answer("200");
    s.form.EdtD.Click();
    EXPECT_FALSE(s.ctx.RunFailed);
    s.EditSlot(s.form.EdtD2, "450");
    Results::Of(s).ExpectSame(before);

    s.ExpectRefused([&] { s.EditSlot(s.form.EdtD2, "-1"); }, "Радиус R должен быть не меньше 0");
    Results::Of(s).ExpectSame(before);
    s.EditSlot(s.form.EdtD2, "450");
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNn, "-70"); }, "Длина Nn должна быть не меньше 0");
    Results::Of(s).ExpectSame(before);
    s.EditSlot(s.form.EdtNn, "70");
    s.ExpectRefused([&] { s.EditSlot(s.form.EdtNv, "-1"); }, "Длина Nv должна быть не меньше 0");
    Results::Of(s).ExpectSame(before);
    s.EditSlot(s.form.EdtNv, "70");
    s.ExpectRefused([&] { s.form.CmbAngle.SetText("-30"); }, "Угол должен быть не меньше 0");
    Results::Of(s).ExpectSame(before);
    s.form.CmbAngle.SetText("90");
    EXPECT_FALSE(s.ctx.RunFailed);

    // A radius of 0 is a sharp bend, which the formulas take.
    s.EditSlot(s.form.EdtD2, "0");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.SeamCount, 5);
    EXPECT_NEAR(s.ctx.BlankLength, 140, kTol);
}

} // namespace
} // namespace bends_test
