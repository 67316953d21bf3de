// Inputs the formulas of the elbow, the offset and the taps cannot take: the
// run stops with a message naming the input, the results of the run before
// stay, and nothing can be added to an order until a run succeeds. Odd inputs
// the formulas can take are computed as they are.
#include <gtest/gtest.h>

#include <functional>

#include "bends_fixture.h"
#include "orders/add.h"
#include "store/error.h"
#include "tests/common/refused_run.h"

namespace {

using bends_test::kElbow;
using bends_test::kOffset;
using bends_test::kTap;
using bends_test::kTapApron;
using bends_test::Session;

using Step = std::function<void(Session&)>;

Step Slot(ui::Edit ui::FormControls::*slot, std::string answer) {
    return [slot, answer](Session& s) { s.EditSlot(s.form.*slot, answer); };
}
Step Angle(std::string text) {
    return [text](Session& s) { s.form.CmbAngle.SetText(text); };
}

struct FaultCase {
    const char* name;
    int node;
    const char* a;
    const char* b;
    std::vector<Step> before; // accepted edits before the failing one
    Step failing;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RectBendFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RectBendFaults, StopWithTheMessageAndKeepThePreviousResults) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(c.node, c.a, c.b);
    for (const Step& step : c.before) step(s);
    ASSERT_FALSE(s.ctx.RunFailed);
    test_common::ExpectRunRefused(s, [&] { c.failing(s); }, c.message);
}

const auto kEdtD = &ui::FormControls::EdtD;
const auto kEdtD2 = &ui::FormControls::EdtD2;
const auto kEdtL = &ui::FormControls::EdtL;
const auto kEdtNn = &ui::FormControls::EdtNn;
const auto kEdtNv = &ui::FormControls::EdtNv;

INSTANTIATE_TEST_SUITE_P(
    Inputs, RectBendFaults,
    ::testing::Values(
        FaultCase{"ElbowSideA0", kElbow, "500", "300", {}, Slot(kEdtD, "0"), "Сторона A должна быть больше 0"},
        FaultCase{"ElbowSideB0", kElbow, "500", "300", {}, Slot(kEdtD2, "0"), "Сторона B должна быть больше 0"},
        FaultCase{"ElbowNegativeLowerLeg", kElbow, "500", "300", {}, Slot(kEdtNn, "-10"),
                  "Длина hn не может быть отрицательной"},
        FaultCase{"ElbowNegativeUpperLeg", kElbow, "500", "300", {}, Slot(kEdtNv, "-1"),
                  "Длина hv не может быть отрицательной"},
        FaultCase{"ElbowNegativeAngle", kElbow, "500", "300", {}, Angle("-30"), "Угол не может быть отрицательным"},
        FaultCase{"OffsetSideA0", kOffset, "300", "200", {}, Slot(kEdtD, "0"), "Сторона A должна быть больше 0"},
        FaultCase{"OffsetSideB0", kOffset, "300", "200", {}, Slot(kEdtD2, "0"), "Сторона B должна быть больше 0"},
        // L = 2 i leaves no run for the inclined part (a division by zero).
        FaultCase{"OffsetNoRun", kOffset, "300", "200", {}, Slot(kEdtNv, "400"),
                  "Длина L должна быть больше двух прямых участков i (2·i)"},
        FaultCase{"OffsetStraightEndsLongerThanL", kOffset, "300", "200", {}, Slot(kEdtL, "150"),
                  "Длина L должна быть больше двух прямых участков i (2·i)"},
        // H = A and a run of 200 < A: the root of a negative number; a run of
        // exactly A divides by zero.
        FaultCase{"OffsetTooShortToCross", kOffset, "300", "200", {Slot(kEdtNn, "300")}, Slot(kEdtL, "400"),
                  "Смещение H и длина L малы для стороны A: (H − A)² + (L − 2·i)² должно быть больше A²"},
        FaultCase{"OffsetRunEqualToA", kOffset, "300", "200", {Slot(kEdtNn, "300")}, Slot(kEdtL, "500"),
                  "Смещение H и длина L малы для стороны A: (H − A)² + (L − 2·i)² должно быть больше A²"},
        FaultCase{"OffsetNoShift", kOffset, "300", "200", {}, Slot(kEdtNn, "0"), "Смещение H должно быть больше 0"},
        FaultCase{"OffsetNegativeStraightEnd", kOffset, "300", "200", {}, Slot(kEdtNv, "-5"),
                  "Длина прямого участка i не может быть отрицательной"},
        FaultCase{"TapSideA0", kTap, "500", "300", {}, Slot(kEdtD, "0"), "Сторона A должна быть больше 0"},
        FaultCase{"TapSideB0", kTap, "500", "300", {}, Slot(kEdtD2, "0"), "Сторона B должна быть больше 0"},
        FaultCase{"TapNegativeHeight", kTap, "500", "300", {}, Slot(kEdtL, "-5"),
                  "Высота H не может быть отрицательной"},
        FaultCase{"ApronSideB0", kTapApron, "500", "300", {}, Slot(kEdtD2, "0"), "Сторона B должна быть больше 0"},
        FaultCase{"ApronShorterThanA", kTapApron, "500", "300", {}, Slot(kEdtNn, "400"),
                  "Размер фартука С должен быть не меньше стороны A"},
        FaultCase{"ApronNarrowerThanB", kTapApron, "500", "300", {}, Slot(kEdtNv, "250"),
                  "Размер фартука D должен быть не меньше стороны B"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a refused input a run with inputs the formulas take succeeds again.
TEST(RectBendFaults, ARunWithGoodInputsClearsTheFailure) {
    Session s;
    s.Select(kOffset, "300", "200");
    EXPECT_THROW(s.EditSlot(s.form.EdtNv, "400"), calc::InputError);
    EXPECT_TRUE(s.ctx.RunFailed);
    s.EditSlot(s.form.EdtNv, "100");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_NEAR(s.ctx.AreaS, 0.942, 1e-9);
}

// Odd inputs the formulas can take keep the values the formulas give.
TEST(RectBendFaults, OddInputsTheFormulasTakeAreComputed) {
    {
        // No bend: the legs alone, 4 (A + B)(hn + hv) + (hn + hv) B.
        Session s;
        s.Select(kElbow, "500", "300");
        s.form.CmbAngle.SetText("0");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_NEAR(s.ctx.AreaS, 4 * 0.8 * 0.2 + 0.2 * 0.3, 1e-9);
        EXPECT_EQ(s.TextAt(12, 103)->text, "500 x 200"); // A + 0 x 100 + 0 + hn, at 600 * 0,15 + 13
    }
    {
        // An apron exactly the size of the opening adds nothing.
        Session s;
        s.Select(kTapApron, "500", "300");
        s.EditSlot(s.form.EdtNn, "500");
        s.EditSlot(s.form.EdtNv, "300");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_NEAR(s.ctx.AreaS, 0.16, 1e-9);
    }
    {
        // Legs of 0: the bend alone.
        Session s;
        s.Select(kElbow, "500", "300");
        s.EditSlot(s.form.EdtNn, "0");
        s.EditSlot(s.form.EdtNv, "0");
        EXPECT_FALSE(s.ctx.RunFailed);
        // 0,3 * pi * 0,5 / 2 + 0,25 * pi = 0,2356 + 0,7854 = 1,021.
        EXPECT_NEAR(s.ctx.AreaS, 1.021, 1e-9);
    }
}

} // namespace
