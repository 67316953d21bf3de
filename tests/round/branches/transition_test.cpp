// The round transition: results at the worked examples and at the size and
// thickness band edges of its smaller diameter, the prompts for that
// diameter, its slots, labels and the inputs it refuses.
#include <cmath>
#include <optional>
#include <string>

#include "branch_fixture.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace branch_test {
namespace {

// What the transition gives for dmax D and dmin D2, worked out from its
// formulas; the lengths are the defaults unless given.
struct TransitionResult {
    double L, Nn, Nv, seamA, seamB, s, cb, W, H, area, extra, norma, mass, blankLength;
    std::string t;
};

struct Lengths {
    double L, Nn, Nv;
};

TransitionResult Work(double D, double D2, std::optional<Lengths> typed = {}) {
    TransitionResult r{};
    r.t = ThicknessFor(D2);
    r.seamA = SeamAFor(D2);
    r.seamB = SeamBFor(D2);
    r.L = Even((D - D2) / 2 * std::tan(75 * kPi / 180));
    r.Nn = StdLenFor(D) / 2;
    r.Nv = StdLenFor(D2) / 2;
    if (typed) {
        r.L = typed->L;
        r.Nn = typed->Nn;
        r.Nv = typed->Nv;
    }
    const double phi = std::atan(r.L / ((D - D2) / 2));
    const double Rb = D / 2 / std::cos(phi), Rs = D2 / 2 / std::cos(phi);
    const double half = kPi * D / Rb / 2; // half the sector angle, radians
    r.cb = 2 * Rb * std::sin(half);
    const double ss = Rs * (1 - std::cos(half));
    r.s = 230 / r.cb;
    r.area = kPi * (D + D2) / 2 / 1000 * std::hypot(r.L / 1000, (D - D2) / 2 / 1000) +
             kPi * r.Nn * D / 1e6 + kPi * r.Nv * D2 / 1e6;
    r.extra = kPi * r.seamA * (D + D2) / 1e6 + (Rb - Rs) * r.seamB / 1e6;
    r.W = Even(r.cb + r.seamB);
    r.H = Even(Rb - Rs + ss) + 2 * r.seamA + r.Nn + r.Nv;
    r.norma = To(1.2 * (r.area + r.extra), 0.001);
    r.mass = To(store::StrToFloat(r.t) * (r.area + r.extra) * 7.85, 0.001);
    r.blankLength = kPi * D2 + std::hypot((D - D2) / 2, r.L) + r.Nn + r.Nv;
    return r;
}

void ExpectTransition(const Session& s, double D, double D2, const TransitionResult& r) {
    const auto& c = s.ctx;
    EXPECT_EQ(s.form.CmbThickness.text, r.t);
    EXPECT_EQ(c.SeamA, r.seamA);
    EXPECT_EQ(c.SeamB, r.seamB);
    EXPECT_EQ(c.SizeD, D);
    EXPECT_EQ(c.SizeD2, D2);
    EXPECT_EQ(c.LenNn, r.Nn);
    EXPECT_EQ(c.LenNv, r.Nv);
    EXPECT_EQ(c.LenStd, StdLenFor(D));
    EXPECT_EQ(s.form.EdtL.text, FloatToStr(r.L));
    EXPECT_EQ(s.form.EdtNn.text, FloatToStr(r.Nn));
    EXPECT_EQ(s.form.EdtNv.text, FloatToStr(r.Nv));
    EXPECT_NEAR(c.AreaS, To(r.area, 0.001), kTol);
    EXPECT_NEAR(c.AreaExtra, r.extra, 1e-12);
    EXPECT_EQ(c.BlankWidth, r.W);
    EXPECT_EQ(c.SheetLen, r.H);
    EXPECT_NEAR(c.NormaArea, r.norma, kTol);
    EXPECT_NEAR(c.MassKg, r.mass, kTol);
    EXPECT_NEAR(c.BlankLength, r.blankLength, 1e-9);
    EXPECT_EQ(c.QtyFactor, 1.0);
    EXPECT_EQ(c.NormaMode, "A");
    const std::string itemText = " d" + FloatToStr(D) + "*d" + FloatToStr(D2) + " t " + r.t;
    EXPECT_EQ(c.ItemSpec, itemText);
    ASSERT_FALSE(s.clicks.empty());
    EXPECT_EQ(s.clicks.back().itemSpec, itemText);
    EXPECT_NEAR(s.clicks.back().massKg, r.mass, kTol);
    EXPECT_EQ(s.form.LblArea.caption, "S= " + FloatToStr(c.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + FloatToStr(c.NormaArea));
    const int small = Pix(r.s * r.Nv);
    ExpectLabels(s, {{"#" + FloatToStr(Even(kPi * D2 + 10)) + " X " + FloatToStr(r.Nv + 14),
                      Pix(r.s * kPi * D2 / 2) - 11, small + 10, 0, 12},
                     {"#" + FloatToStr(Even(kPi * D + 10)) + " X " + FloatToStr(r.Nn + 7),
                      Pix(r.s * kPi * D / 2) - 11, Pix(r.s * r.Nv + 10) + 25 + Pix(r.s * r.Nn), 0, 12},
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

struct TransitionCase {
    double D, D2;
    // Worked example values where known (0: only the formulas).
    double L, W, H, area, norma;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << "dmax " << c.D << ", dmin " << c.D2; }

class TransitionResults : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionResults, FieldsSlotsAndLabels) {
    const TransitionCase& k = GetParam();
    Session s;
    s.SelectTransition(FloatToStr(k.D), FloatToStr(k.D2));
    s.Redraw(); // a repaint: the labels take the height the last run left
    const TransitionResult r = Work(k.D, k.D2);
    ExpectTransition(s, k.D, k.D2, r);
    if (k.W) {
        EXPECT_EQ(r.L, k.L);
        EXPECT_EQ(s.ctx.BlankWidth, k.W);
        EXPECT_EQ(s.ctx.SheetLen, k.H);
        EXPECT_NEAR(s.ctx.AreaS, k.area, kTol);
        EXPECT_NEAR(s.ctx.NormaArea, k.norma, kTol);
    }
    s.KeepSketch("transition_" + FloatToStr(k.D) + "_" + FloatToStr(k.D2));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TransitionResults,
    ::testing::Values(
        // The worked examples.
        TransitionCase{200, 100, 187, 568, 422, 0.157, 0.206},
        TransitionCase{315, 200, 215, 890, 531, 0.313, 0.404},
        // Allowances of dmin: 14/6 below 280, 21/8 from 280, 30/10 from 610.
        TransitionCase{400, 279, 0, 0, 0, 0, 0}, TransitionCase{400, 280, 0, 0, 0, 0, 0}, TransitionCase{800, 609, 0, 0, 0, 0, 0},
        TransitionCase{800, 610, 0, 0, 0, 0, 0},
        // Thickness of dmin: 0,55 to 314, 0,7 from 315, 1,0 from 900.
        TransitionCase{500, 314, 0, 0, 0, 0, 0}, TransitionCase{500, 315, 0, 0, 0, 0, 0}, TransitionCase{1000, 899, 0, 0, 0, 0, 0},
        TransitionCase{1000, 900, 0, 0, 0, 0, 0}));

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
    ExpectTransition(s, 200, 100, Work(200, 100, Lengths{50, 70, 70}));
    EXPECT_EQ(s.ctx.BlankWidth, 231);
    EXPECT_EQ(s.ctx.SheetLen, 352);
    const double phi = std::atan(50.0 / 50);
    EXPECT_NEAR(360 * std::cos(phi), 254.6, 0.1); // the sector angle
}

TEST(Transition, TypedLengthsAreTaken) {
    Session s;
    s.SelectTransition("400", "250");
    s.EditSlot(s.form.EdtNn, "120");
    s.EditSlot(s.form.EdtNv, "60");
    s.EditSlot(s.form.EdtL, "300");
    EXPECT_TRUE(s.ctx.LengthsEdited);
    ExpectTransition(s, 400, 250, Work(400, 250, Lengths{300, 120, 60}));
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
    ExpectTransition(s, 200, 150, Work(200, 150));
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
    ExpectTransition(s, 200, 125, Work(200, 125));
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
