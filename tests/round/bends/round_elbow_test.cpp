// Round elbow (node 16): one blank of the girth by the developed length of
// the bend with its two straight ends and one joint allowance per joint.
#include <string>

#include "bends_fixture.h"
#include "store/error.h"

namespace bends_test {
namespace {

// The elbow worked out by hand from its formulas, for the expected values.
struct ElbowRef {
    double joints, w, len, areaS, normaArea, massKg, blankLength;
};

ElbowRef Elbow(double d, double r, int angle, double nn, double nv, int seamA, int seamB, double t,
               double knt = 1.2) {
    ElbowRef e{};
    e.joints = angle / 30 + 2 + (d < r ? static_cast<int>(r / d) : 0);
    e.w = Even(kPi * d + seamB);
    e.len = Even(angle * (2 * kPi * r / 360) + nn + nv + seamA * e.joints);
    e.areaS = To((e.len - seamA * e.joints) / 1000 * kPi * d / 1000, 0.001);
    e.normaArea = To(knt * (e.w / 1000 * e.len / 1000), 0.001);
    e.massKg = To(t * (e.w / 1000 * e.len / 1000 * 7.85), 0.001);
    e.blankLength = nn + nv + 2 * kPi * r / 4;
    return e;
}

// Anchors of the five labels at the scale 165 / (R + d + Nn + Nv).
std::vector<Label> ElbowLabels(double d, double r, double nn, double nv, double w, double len) {
    const double k = 165 / (r + d + nn + nv);
    const double dp = Even(d * k), rr = Even(k * r);
    const int u = static_cast<int>(Even(rr + dp / 2));
    const int x = static_cast<int>(Even(k * w / 2)) - 15;
    return {{"Развертка", x, 10, 0, 14},
            {Num(w) + " x " + Num(len), x, static_cast<int>(Even(k * len)) + 30, 0, 14},
            {"d" + Num(d) + "*", 305, static_cast<int>(Even(k * nn)) + u + 13, 0, 14},
            {"R=" + Num(r) + "*", u + 316, u - 5, 0, 14},
            {Num(nn) + "*", 263, u - 3, 900, 14}};
}

struct ElbowCase {
    const char* d;
    const char* r;     // answer to the slot-2 prompt; nullptr keeps R = d
    const char* angle; // nullptr keeps the panel's 90
    const char* thickness;
    int seamA, seamB;
    double ends; // Nn = Nv
    // Results; 0 for a value computed from the formulas.
    int joints;
    double w, len, areaS, normaArea;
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

    const double d = store::StrToFloat(c.d);
    const double r = store::StrToFloat(c.r ? c.r : c.d);
    const int angle = c.angle ? std::stoi(c.angle) : 90;
    const double t = store::StrToFloat(c.thickness);
    const ElbowRef e = Elbow(d, r, angle, c.ends, c.ends, c.seamA, c.seamB, t);

    EXPECT_EQ(s.form.CmbThickness.text, c.thickness);
    EXPECT_EQ(s.ctx.SeamA, c.seamA);
    EXPECT_EQ(s.ctx.SeamB, c.seamB);
    EXPECT_EQ(s.ctx.LenNn, c.ends);
    EXPECT_EQ(s.ctx.LenNv, c.ends);
    EXPECT_EQ(s.ctx.SeamCount, c.joints ? c.joints : e.joints);
    EXPECT_EQ(s.ctx.BlankWidth, c.w ? c.w : e.w);
    const double len = c.len ? c.len : e.len;
    EXPECT_EQ(len, e.len);
    EXPECT_NEAR(s.ctx.AreaS, c.areaS ? c.areaS : e.areaS, kTol);
    EXPECT_NEAR(s.ctx.NormaArea, c.normaArea ? c.normaArea : e.normaArea, kTol);
    EXPECT_NEAR(s.ctx.MassKg, e.massKg, kTol);
    EXPECT_NEAR(s.ctx.BlankLength, e.blankLength, kTol);
    EXPECT_EQ(s.ctx.NormaMode, "A");
    EXPECT_EQ(s.ctx.QtyFactor, 1.0);
    const std::string itemText = std::string(" d") + c.d + "*" + (c.angle ? c.angle : "90") + "гр.R" +
                             Num(r) + " t " + c.thickness;
    EXPECT_EQ(s.ctx.ItemSpec, itemText);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + Num(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + Num(s.ctx.NormaArea));

    // The slots show what the run used; EdtL shows the radius.
    EXPECT_EQ(s.form.EdtD2.text, Num(r));
    EXPECT_EQ(s.form.EdtL.text, Num(r));
    EXPECT_EQ(s.form.EdtNn.text, Num(c.ends));
    EXPECT_EQ(s.form.EdtNv.text, Num(c.ends));

    ExpectLabels(s, ElbowLabels(d, r, c.ends, c.ends, e.w, len));
    ExpectCanvasRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Examples, RoundElbowSizes,
                         ::testing::Values(ElbowCase{"100", nullptr, nullptr, "0,55", 14, 6, 70, 5,
                                                     320, 367, 0.093, 0.141},
                                           ElbowCase{"200", "450", nullptr, "0,55", 14, 6, 70, 7,
                                                     634, 945, 0.532, 0.719},
                                           ElbowCase{"315", nullptr, "45", "0,7", 21, 8, 90, 3, 998,
                                                     490, 0.423, 0.587}));

// The allowance bands 279/280 and 609/610, the thickness bands 314/315 and
// 899/900, and the standard lengths 250/251 and 499/500.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, RoundElbowSizes,
    ::testing::Values(ElbowCase{"250", nullptr, nullptr, "0,55", 14, 6, 70, 0, 0, 0, 0, 0},
                      ElbowCase{"251", nullptr, nullptr, "0,55", 14, 6, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"279", nullptr, nullptr, "0,55", 14, 6, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"280", nullptr, nullptr, "0,55", 21, 8, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"314", "600", nullptr, "0,55", 21, 8, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"315", "600", nullptr, "0,7", 21, 8, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"499", nullptr, "60", "0,7", 21, 8, 90, 0, 0, 0, 0, 0},
                      ElbowCase{"500", nullptr, "60", "0,7", 21, 8, 100, 0, 0, 0, 0, 0},
                      ElbowCase{"609", nullptr, "30", "0,7", 21, 8, 100, 0, 0, 0, 0, 0},
                      ElbowCase{"610", nullptr, "30", "0,7", 30, 10, 100, 0, 0, 0, 0, 0},
                      ElbowCase{"899", "1250", nullptr, "0,7", 30, 10, 100, 0, 0, 0, 0, 0},
                      ElbowCase{"900", "1250", nullptr, "1,0", 30, 10, 100, 0, 0, 0, 0, 0},
                      ElbowCase{"1600", nullptr, "75", "1,2", 30, 10, 100, 0, 0, 0, 0, 0}));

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
    const ElbowRef e = Elbow(200, 450, 90, 150, 70, 14, 6, 0.55);
    EXPECT_NEAR(s.ctx.NormaArea, e.normaArea, kTol);
    EXPECT_EQ(s.form.EdtNn.text, "150");

    s.EditSlot(s.form.EdtNv, "0");
    EXPECT_EQ(asked[3].preset, "70");
    EXPECT_EQ(s.ctx.LenNv, 0);

    // The angle from its list recomputes at once.
    s.form.CmbAngle.SetText("45");
    const ElbowRef e45 = Elbow(200, 450, 45, 150, 0, 14, 6, 0.55);
    EXPECT_EQ(s.ctx.SeamCount, e45.joints);
    EXPECT_NEAR(s.ctx.NormaArea, e45.normaArea, kTol);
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
    const double quarter = 140 + 50 * kPi;
    EXPECT_NEAR(s.ctx.BlankLength, quarter, kTol);
    for (const char* angle : {"45", "15", "75", "0"}) {
        s.form.CmbAngle.SetText(angle);
        EXPECT_NEAR(s.ctx.BlankLength, quarter, kTol) << angle;
    }
    // An angle of 0 is a straight piece: the ends and two joints.
    EXPECT_EQ(s.ctx.SeamCount, 2);
    EXPECT_NEAR(s.ctx.NormaArea, To(1.2 * (320.0 / 1000 * (140 + 28) / 1000), 0.001), kTol);
    EXPECT_EQ(s.TextAt(63, Even(165.0 / 340 * 168) + 30)->text, "320 x 168");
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
    EXPECT_NEAR(at.massKg, To(0.55 * (634.0 / 1000 * 945 / 1000 * 7.85), 0.001), kTol);
    EXPECT_EQ(at.lblArea, "S= 0,532");
    EXPECT_EQ(at.blankLength, 5); // written after the composition
    EXPECT_NEAR(s.ctx.BlankLength, 140 + 2 * kPi * 450 / 4, kTol);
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
    EXPECT_NEAR(s.ctx.AreaS, (524.0 - 5 * 14) / 1000 * kPi * 0.2, kTol);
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
