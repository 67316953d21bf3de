// Typed lengths the damper and the silencer cannot be made of: the run stops
// with a message naming the slot, the results of the run before stay, and
// nothing can be added to an order until a run succeeds. Odd lengths the
// formulas take are computed as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/frame.h"
#include "orders/add.h"
#include "tests/rect/rect_fixture.h"
#include "store/error.h"
#include "tests/common/core_fixture.h"
#include "tests/common/refused_run.h"

namespace {

using rect_test::kDamper;
using rect_test::kSilencer;
using rect_test::Session;

struct Edit {
    ui::Edit ui::FormControls::*slot;
    const char* answer;
};

struct FaultCase {
    const char* name;
    int node;
    std::vector<Edit> before; // accepted edits before the failing one
    Edit failing;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RectLengthFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RectLengthFaults, StopWithTheMessageAndKeepThePreviousResults) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(c.node, "500", "300");
    for (const Edit& e : c.before) s.EditSlot(s.form.*e.slot, e.answer);
    ASSERT_FALSE(s.ctx.RunFailed);
    test_common::ExpectRunRefused(
        s, [&] { s.EditSlot(s.form.*c.failing.slot, c.failing.answer); }, c.message);
    // The slot keeps what the user typed.
    EXPECT_EQ((s.form.*c.failing.slot).text, c.failing.answer);
}

const auto kEdtL = &ui::FormControls::EdtL;
const auto kEdt5 = &ui::FormControls::Edt5;
const auto kEdtNn = &ui::FormControls::EdtNn;
const auto kEdtNv = &ui::FormControls::EdtNv;

INSTANTIATE_TEST_SUITE_P(
    Inputs, RectLengthFaults,
    ::testing::Values(
        // A negative length gives a negative surface and consumption.
        FaultCase{"DamperNegativeLength", kDamper, {}, {kEdtL, "-300"}, "Длина L не может быть отрицательной"},
        FaultCase{"SilencerNegativeCollar", kSilencer, {}, {kEdt5, "-10"}, "Длина i не может быть отрицательной"},
        FaultCase{"SilencerNegativeLength", kSilencer, {}, {kEdtL, "-900"}, "Длина L не может быть отрицательной"},
        // A casing section less than the duct's: each end panel would be less
        // than its opening. With L and i of 0 the surface itself would fall
        // below 0 (2 x 0,1 x 0,4 less 2 x 0,5 x 0,3).
        FaultCase{"SilencerCasingBelowTheDuct", kSilencer, {{kEdtL, "0"}, {kEdt5, "0"}, {kEdtNv, "400"}},
                  {kEdtNn, "100"}, "Сечение корпуса A2 x B2 должно быть не меньше сечения A x B"},
        FaultCase{"SilencerCasingSectionJustBelow", kSilencer, {{kEdtNn, "500"}}, {kEdtNv, "299"},
                  "Сечение корпуса A2 x B2 должно быть не меньше сечения A x B"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lengths of 0, a casing of the duct's own size and a flatter casing of a
// larger section are computed as the formulas give them.
TEST(RectLengthFaults, OddLengthsTheFormulasTakeAreComputed) {
    {
        // A damper of no length: no casing, no sheet.
        Session s;
        s.Select(kDamper, "500", "300");
        s.EditSlot(s.form.EdtL, "0");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_DOUBLE_EQ(s.ctx.AreaS, 0);
        EXPECT_DOUBLE_EQ(s.ctx.NormaArea, 0);
    }
    {
        // A casing of the duct's own size with collars of 0: the casing's
        // girth 1,6 m by 0,9 m; the end panels cancel their openings. Two
        // collar blanks of 2 x Round(500 + 300 + 6) by the seam 6.
        Session s;
        s.Select(kSilencer, "500", "300");
        s.EditSlot(s.form.Edt5, "0");
        s.EditSlot(s.form.EdtNn, "500");
        s.EditSlot(s.form.EdtNv, "300");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_NEAR(s.ctx.AreaS, test_common::To(1.6 * 0.9, 0.001), 1e-9);
        EXPECT_NEAR(s.ctx.NormaArea, test_common::To(1.2 * (1.612 * 0.006 * 2), 0.001), 1e-9);
    }
    {
        // A casing flatter than the duct but of a larger section: casing
        // 2,4 x 0,9, collars 1,6 x 0,1 x 2, end panels 2 x 0,2 less 2 x 0,15.
        Session s;
        s.Select(kSilencer, "500", "300");
        s.EditSlot(s.form.EdtNn, "1000");
        s.EditSlot(s.form.EdtNv, "200");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_NEAR(s.ctx.AreaS, test_common::To(2.4 * 0.9 + 1.6 * 0.1 * 2 + 0.4 - 0.3, 0.001), 1e-9);
    }
}

} // namespace
