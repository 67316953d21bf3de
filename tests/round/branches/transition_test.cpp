// The round transition: results at the worked examples and at the size and
// thickness band edges of its smaller diameter, the prompts for that
// diameter, its slots, labels and the inputs it refuses.
#include <cmath>
#include <string>

#include "branch_fixture.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace branch_test {
namespace {

// A transition of dmax D and dmin D2 worked out by hand. The thickness and
// the allowances are chosen for dmin; L defaults to Round((D - D2) / 2 *
// tan 75 degrees), Nn and Nv to half the standard length of D and of D2.
// The cone wall stands at phi = atan(L / ((D - D2) / 2)); the rims lie
// Rb = D / 2 / cos phi and Rs = D2 / 2 / cos phi from the apex, the sector
// turns pi * D / Rb, its chord is cb = 2 Rb sin(half the turn) and the inner
// rise ss = Rs (1 - cos(half the turn)). S is the frustum's wall
// pi * (D + D2) / 2 * slant plus both ends; the allowances SeamA round both
// rims and SeamB along the wall Rb - Rs; the blank Round(cb + SeamB) wide
// and Round(Rb - Rs + ss) + 2 SeamA + Nn + Nv long; consumption 1,2 and mass
// t * 7,85 times S with its allowances, to 0,001. The end blanks' labels
// stand at the scale 230 / cb.
// D 200, D2 100: L = Round(50 * 3,7321) = 187, Nn = Nv = 70, phi = 75,03
// degrees, Rb = 387,14, Rs = 193,57, the turn 92,99 degrees, cb = 561,59,
// ss = 60,31: blank Round(567,59) = 568 by Round(253,88) + 28 + 140 = 422;
// S = 0,4712 * 0,19357 + 0,04398 + 0,02199 = 0,157, consumption 0,206.
struct TransitionCase {
    double D, D2;
    const char* t;
    int seamA, seamB;
    double L, Nn, Nv, lenStd;
    int W, H;
    double area, extra, norma, mass, blankLength;
    // The end blanks' labels: width text and anchor of the small end, then
    // of the large end.
    struct { int smallW, smallX, smallY, largeW, largeX, largeY; } at;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << "dmax " << c.D << ", dmin " << c.D2; }

void ExpectTransition(const Session& s, const TransitionCase& r) {
    const auto& c = s.ctx;
    EXPECT_EQ(s.form.CmbThickness.text, r.t);
    EXPECT_EQ(c.SeamA, r.seamA);
    EXPECT_EQ(c.SeamB, r.seamB);
    EXPECT_EQ(c.SizeD, r.D);
    EXPECT_EQ(c.SizeD2, r.D2);
    EXPECT_EQ(c.LenNn, r.Nn);
    EXPECT_EQ(c.LenNv, r.Nv);
    EXPECT_EQ(c.LenStd, r.lenStd);
    EXPECT_EQ(s.form.EdtL.text, FloatToStr(r.L));
    EXPECT_EQ(s.form.EdtNn.text, FloatToStr(r.Nn));
    EXPECT_EQ(s.form.EdtNv.text, FloatToStr(r.Nv));
    EXPECT_NEAR(c.AreaS, r.area, kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_EQ(c.BlankWidth, r.W);
    EXPECT_EQ(c.SheetLen, r.H);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_NEAR(c.BlankLength, r.blankLength, 1e-9);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.NormaMode, "A");
    const std::string itemText = " d" + FloatToStr(r.D) + "*d" + FloatToStr(r.D2) + " t " + r.t;
    EXPECT_EQ(c.ItemSpec, itemText);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, itemText);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + FloatToStr(c.NormaArea));
    ExpectLabels(s, {{"#" + std::to_string(r.at.smallW) + " X " + FloatToStr(r.Nv + 14), r.at.smallX,
                      r.at.smallY, 0, 12},
                     {"#" + std::to_string(r.at.largeW) + " X " + FloatToStr(r.Nn + 7), r.at.largeX,
                      r.at.largeY, 0, 12},
                     {"#" + FloatToStr(r.W) + " X " + FloatToStr(r.H), 95, 230, 0, 12}});
    // The blank labels are written before the composition display.
    EXPECT_EQ(s.clicks.back().textsDrawn, s.core.canvas.Texts().size());
    const calc::Canvas& cv = s.core.canvas;
    EXPECT_EQ(cv.Font.orientation, 0);
    EXPECT_EQ(cv.Font.height, 12);
    EXPECT_EQ(cv.Font.color, calc::colors::clSilver);
    EXPECT_EQ(cv.Brush.color, s.core.unit.WindowColour());
}

// ---- results ----------------------------------------------------------------

class TransitionResults : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionResults, FieldsSlotsAndLabels) {
    const TransitionCase& k = GetParam();
    Session s;
    s.SelectTransition(FloatToStr(k.D), FloatToStr(k.D2));
    s.Redraw(); // a repaint: the labels take the height the last run left
    ExpectTransition(s, k);
    s.KeepSketch("transition_" + FloatToStr(k.D) + "_" + FloatToStr(k.D2));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TransitionResults,
    ::testing::Values(
        // The worked examples.
        TransitionCase{200, 100, "0,55", 14, 6, 187, 70, 70, 140, 568, 422, 0.157, 0.0143561037997117, 0.206, 0.741, 647.7283744647, {324, 53, 39, 638, 118, 93}},
        TransitionCase{315, 200, "0,55", 14, 6, 215, 90, 70, 180, 890, 531, 0.313, 0.0239862200684898, 0.404, 1.455, 1010.8747034025, {638, 71, 28, 1000, 118, 76}},
        // Allowances of dmin: 14/6 below 280, 21/8 from 280, 30/10 from 610.
        TransitionCase{400, 279, "0,55", 14, 6, 226, 90, 90, 180, 1129, 610, 0.442, 0.03126772653706, 0.567, 2.041, 1290.4621456908, {887, 79, 28, 1267, 118, 71}},
        TransitionCase{400, 280, "0,55", 21, 8, 224, 90, 90, 180, 1131, 623, 0.440, 0.0467171153224636, 0.584, 2.101, 1291.5424716553, {890, 79, 28, 1267, 118, 71}},
        TransitionCase{800, 609, "0,7", 21, 8, 356, 100, 100, 200, 2253, 979, 1.258, 0.095905279653509, 1.625, 7.442, 2481.8167543413, {1923, 87, 20, 2523, 118, 55}},
        TransitionCase{800, 610, "0,7", 30, 10, 355, 100, 100, 200, 2256, 996, 1.257, 0.136564284211851, 1.672, 7.657, 2483.8630151900, {1926, 87, 20, 2523, 118, 55}},
        // Thickness of dmin: 0,55 to 314, 0,7 from 315, 1,0 from 900.
        TransitionCase{500, 314, "0,55", 21, 8, 347, 100, 90, 200, 1411, 781, 0.705, 0.0565763562886591, 0.914, 3.289, 1535.7065267516, {996, 70, 25, 1581, 118, 66}},
        TransitionCase{500, 315, "0,7", 21, 8, 345, 100, 90, 200, 1411, 780, 0.703, 0.0566258396747028, 0.912, 4.176, 1536.7868619450, {1000, 70, 25, 1581, 118, 66}},
        TransitionCase{1000, 899, "0,7", 30, 10, 188, 100, 100, 200, 2815, 999, 1.177, 0.180923178023972, 1.630, 7.463, 3218.9562504733, {2834, 105, 18, 3152, 118, 51}},
        TransitionCase{1000, 900, "1,0", 30, 10, 187, 100, 100, 200, 2818, 996, 1.175, 0.181006472345676, 1.627, 10.642, 3221.0024973366, {2837, 105, 18, 3152, 118, 51}}));

TEST(Transition, WorkedExamplesFollowTheStandardLengthOfEachEnd) {
    Session s;
    s.SelectTransition("315", "200");
    EXPECT_EQ(s.ctx.LenNn, 90);
    EXPECT_EQ(s.ctx.LenNv, 70);
    EXPECT_EQ(s.form.CmbThickness.text, "0,55"); // chosen for dmin, not for 315
}

TEST(Transition, ShortConeHasASectorAboveAHalfTurn) {
    Session s;
    s.SelectTransition("200", "100");
    s.EditSlot(s.form.EdtL, "50");
    // L 50: phi = 45 degrees, the sector turns 360 cos 45 = 254,6 degrees,
    // and its chord is 2 * 141,42 * sin 127,3 degrees = 224,97: the blank
    // Round(230,97) = 231 by 352.
    ExpectTransition(s, TransitionCase{200, 100, "0,55", 14, 6, 50, 70, 70, 140, 231, 352, 0.099, 0.0136189532137891, 0.135, 0.488, 524.8699434776, {324, 150, 82, 638, 310, 179}});
}

TEST(Transition, TypedLengthsAreTaken) {
    Session s;
    s.SelectTransition("400", "250");
    s.EditSlot(s.form.EdtNn, "120");
    s.EditSlot(s.form.EdtNv, "60");
    s.EditSlot(s.form.EdtL, "300");
    EXPECT_TRUE(s.ctx.LengthsEdited);
    ExpectTransition(s, TransitionCase{400, 250, "0,55", 14, 6, 300, 120, 60, 180, 1145, 660, 0.514, 0.0304438906791951, 0.653, 2.349, 1274.6310853188, {795, 68, 22, 1267, 116, 71}});
}

// ---- panel and prompts --------------------------------------------------------

TEST(Transition, SlotsAfterSelection) {
    Session s;
    s.SelectTransition("200", "100");
    const auto& f = s.form;
    EXPECT_EQ(f.LblD.caption, "dmax");
    EXPECT_EQ(f.LblD2.caption, "dmin");
    EXPECT_EQ(f.LblL.caption, "L");
    EXPECT_EQ(f.LblNn.caption, "Nn");
    EXPECT_EQ(f.LblNv.caption, "Nv");
    for (const ui::Control* c : {static_cast<const ui::Control*>(&f.EdtD2), static_cast<const ui::Control*>(&f.EdtNn),
                                 static_cast<const ui::Control*>(&f.EdtNv), static_cast<const ui::Control*>(&f.LblD2),
                                 static_cast<const ui::Control*>(&f.LblNn), static_cast<const ui::Control*>(&f.LblNv)})
        EXPECT_TRUE(c->visible);
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_FALSE(f.Edt5.visible);
    EXPECT_FALSE(f.EdtSmY.visible);
    EXPECT_FALSE(f.CmbAngle.enabled);
    EXPECT_EQ(f.EdtD2.text, "100");
}

TEST(Transition, AsksForTheSmallerDiameterOncePerSelection) {
    Session s;
    s.SelectTransition("200", "100");
    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].caption, "Параметр");
    EXPECT_EQ(asked[1].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[1].preset, "200");
    s.Redraw();
    EXPECT_EQ(asked.size(), 2u);
    // Selecting it again asks again, preset with the larger size.
    s.core.prompt.Answer("100");
    s.core.unit.TreeView1Change(kTransition);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[2].preset, "200");
}

TEST(Transition, ASecondDiameterNotBelowTheFirstIsAskedAgain) {
    Session s;
    s.core.prompt.Answer("200");
    s.core.prompt.Answer("250");
    s.core.prompt.Answer("150");
    s.core.unit.TreeView1Change(kTransition);
    const auto& asked = s.core.prompt.asked;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].prompt, "Введите меньший диаметр");
    EXPECT_EQ(asked[2].prompt, "Диаметр должен быть меньше предложенного!");
    EXPECT_EQ(asked[2].preset, "200");
    ExpectTransition(s, TransitionCase{200, 150, "0,55", 14, 6, 93, 70, 70, 140, 567, 355, 0.130, 0.0159716136598302, 0.175, 0.630, 707.5405075785, {481, 86, 39, 638, 118, 93}});
}

TEST(Transition, TheSecondAnswerIsTakenAsItIsThenRefused) {
    Session s;
    s.core.prompt.Answer("200");
    s.core.prompt.Answer("250");
    s.core.prompt.Answer("250");
    EXPECT_THROW(s.core.unit.TreeView1Change(kTransition), calc::InputError);
    EXPECT_EQ(s.core.prompt.asked.size(), 3u); // no third prompt
    EXPECT_EQ(s.ctx.SizeD2, 250);
    EXPECT_EQ(s.form.EdtD2.text, "250");
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_TRUE(s.clicks.empty()); // nothing reached the composition
}

TEST(Transition, ClickOnSlot2PromptsAndKeepsTheAnswer) {
    Session s;
    s.SelectTransition("200", "100");
    s.EditSlot(s.form.EdtD2, "125");
    EXPECT_TRUE(s.ctx.D2Edited);
    EXPECT_EQ(s.core.prompt.asked.back().preset, "200");
    ExpectTransition(s, TransitionCase{200, 125, "0,55", 14, 6, 140, 70, 70, 140, 567, 388, 0.145, 0.0151638585562717, 0.193, 0.694, 677.6344121051, {403, 69, 39, 638, 118, 93}});
    const size_t asked = s.core.prompt.asked.size();
    s.Redraw();
    EXPECT_EQ(s.core.prompt.asked.size(), asked);
}

// ---- inputs it cannot take ---------------------------------------------------------

struct RefusedCase {
    const char* what;
    const char* d2;         // answer to the smaller-diameter prompt of slot 2
    const char* slot;       // a length slot to type into first ("" for none)
    const char* slotValue;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class TransitionRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TransitionRefuses, KeepsThePreviousResults) {
    const RefusedCase& k = GetParam();
    Session s;
    s.SelectTransition("200", "100");
    const std::string thickness = s.form.CmbThickness.text;
    const std::string slot = k.slot;
    test_common::ExpectRunRefused(
        s,
        [&] {
            if (slot.empty()) {
                // The prompt of slot 2 and, for an answer not below dmax, its second prompt.
                s.core.prompt.Answer(k.d2);
                s.core.prompt.Answer(k.d2);
                s.form.EdtD2.Click();
            } else {
                s.EditSlot(slot == "EdtL" ? s.form.EdtL : slot == "EdtNn" ? s.form.EdtNn : s.form.EdtNv,
                           k.slotValue);
            }
        },
        k.message);
    EXPECT_EQ(s.form.CmbThickness.text, thickness);
    // A good size afterwards calculates again.
    s.core.prompt.ClearAnswers();
    s.EditSlot(s.form.EdtD2, "160");
    EXPECT_FALSE(s.ctx.RunFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TransitionRefuses,
    ::testing::Values(
        RefusedCase{"equal diameters", "200", "", "", "Диаметр dmin должен быть меньше диаметра dmax"},
        RefusedCase{"larger dmin", "250", "", "", "Диаметр dmin должен быть меньше диаметра dmax"},
        RefusedCase{"dmin of 0", "0", "", "", "Диаметр dmin должен быть больше 0"},
        RefusedCase{"cone of length 0", "", "EdtL", "0", "Длина L должна быть больше 0"},
        RefusedCase{"negative Nn", "", "EdtNn", "-5", "Длина Nn должна быть не меньше 0"},
        RefusedCase{"negative Nv", "", "EdtNv", "-1", "Длина Nv должна быть не меньше 0"}));

TEST(Transition, AMainSizeOf0IsRefused) {
    Session s;
    s.SelectTransition("200", "100");
    const double area = s.ctx.AreaS;
    s.core.prompt.Answer("0");   // the main size
    s.core.prompt.Answer("100"); // the smaller diameter, asked again after a click on slot 1
    s.core.prompt.Answer("100"); // and once more, as it is not below 0
    try {
        s.form.EdtD.Click();
        FAIL() << "no error";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), "Диаметр dmax должен быть больше 0");
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.AreaS, area);
}

TEST(Transition, ATextThatIsNotANumberStopsAtItsRead) {
    Session s;
    s.SelectTransition("400", "250");
    s.ctx.SeamA = 0;
    s.core.prompt.Answer("abc");
    EXPECT_THROW(s.form.EdtNn.Click(), store::ConversionError);
    // The allowances for dmin were chosen before the slot was read.
    EXPECT_EQ(s.ctx.SeamA, 14);
    EXPECT_EQ(s.form.EdtNn.text, "abc");
}

} // namespace
} // namespace branch_test
