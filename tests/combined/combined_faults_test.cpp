// Inputs the combined parts' formulas cannot take: a side or diameter of 0
// (a scale divided by zero), a negative length, a rectangular tap wider than
// the round duct (root of a negative number), a branch more than twice the
// run's diameter (arc sine beyond 1), a transition's diameter beyond the
// rectangle's diagonal. The run stops with a message naming the input, the
// results of the last good run stay, and nothing can be added to an order
// until a run succeeds.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "calc/frame.h"
#include "combined_fixture.h"
#include "orders/add.h"
#include "store/error.h"

namespace {

using combined_test::kAdapter;
using combined_test::kTapRectRound;
using combined_test::kTapRoundRect;
using combined_test::kTeeRectRound;
using combined_test::kTeeRoundRect;
using combined_test::kTransition;
using combined_test::Session;

// The slot whose prompt brings the bad value.
enum class Input { D, D2, L, Nn, Five, Nv };

struct FaultCase {
    int node;
    const char* a;     // a good main size to start from
    Input input;
    const char* value; // the bad answer
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << "node " << c.node << " A " << c.a << ", input " << static_cast<int>(c.input) << " = " << c.value;
}

ui::Edit& EditOf(Session& s, Input i) {
    switch (i) {
    case Input::D: return s.form.EdtD;
    case Input::D2: return s.form.EdtD2;
    case Input::L: return s.form.EdtL;
    case Input::Nn: return s.form.EdtNn;
    case Input::Five: return s.form.Edt5;
    case Input::Nv: return s.form.EdtNv;
    }
    return s.form.EdtD;
}

class CombinedFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CombinedFaults, StopsWithTheMessageAndKeepsTheLastResults) {
    const FaultCase& c = GetParam();
    Session s;
    s.Select(c.node, c.a);
    ASSERT_FALSE(s.ctx.RunFailed);
    const calc::CalcContext good = s.ctx;
    const size_t clicks = s.clicks.size();

    try {
        s.EditSlot(EditOf(s, c.input), c.value);
        FAIL() << "the run went through";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    // Nothing of the bad run reached the results or the composition display.
    EXPECT_EQ(s.clicks.size(), clicks);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, good.AreaS);
    EXPECT_DOUBLE_EQ(s.ctx.AreaExtra, good.AreaExtra);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, good.NormaArea);
    EXPECT_DOUBLE_EQ(s.ctx.MassKg, good.MassKg);
    EXPECT_DOUBLE_EQ(s.ctx.QtyFactor, good.QtyFactor);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, good.SheetLen);
    EXPECT_EQ(s.ctx.PieceMode, good.PieceMode);
    EXPECT_EQ(s.ctx.ItemSpec, good.ItemSpec);
    for (double v : {s.ctx.AreaS, s.ctx.AreaExtra, s.ctx.NormaArea, s.ctx.MassKg}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, 0);
    }

    // The add handler refuses the item.
    try {
        orders::AddClik(s.core.unit, s.order);
        FAIL() << "the add went through";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()), orders::kNotCalculated);
    }

    // A good size again: the run goes through and the refusal is gone.
    s.EditSlot(s.form.EdtD, c.a);
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, good.ItemSpec);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, good.NormaArea);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CombinedFaults,
    ::testing::Values(
        // Sides and diameters of 0 or below: the scales divide by them.
        FaultCase{kAdapter, "200", Input::D, "0", "Сторона A должна быть больше 0"},
        FaultCase{kAdapter, "200", Input::D2, "0", "Сторона B должна быть больше 0"},
        FaultCase{kAdapter, "200", Input::D2, "-200", "Сторона B должна быть больше 0"},
        FaultCase{kAdapter, "200", Input::Nv, "0", "Диаметр d должен быть больше 0"},
        FaultCase{kAdapter, "200", Input::L, "-100", "Длина L не может быть меньше 0"},
        FaultCase{kAdapter, "200", Input::Nn, "-1", "Длина Ld не может быть меньше 0"},
        FaultCase{kTapRoundRect, "200", Input::D, "0", "Диаметр d должен быть больше 0"},
        FaultCase{kTapRoundRect, "200", Input::L, "-5", "Высота H не может быть меньше 0"},
        FaultCase{kTapRectRound, "200", Input::D2, "0", "Сторона B должна быть больше 0"},
        FaultCase{kTapRectRound, "200", Input::L, "-50", "Высота H не может быть меньше 0"},
        FaultCase{kTransition, "200", Input::D, "-300", "Сторона A должна быть больше 0"},
        FaultCase{kTransition, "200", Input::Five, "0", "Диаметр d должен быть больше 0"},
        FaultCase{kTransition, "200", Input::L, "-0,5", "Длина L не может быть меньше 0"},
        FaultCase{kTransition, "200", Input::Nv, "-50", "Длина Nv не может быть меньше 0"},
        FaultCase{kTeeRectRound, "200", Input::Nn, "0", "Диаметр d должен быть больше 0"},
        FaultCase{kTeeRectRound, "200", Input::Five, "-1", "Длина L не может быть меньше 0"},
        FaultCase{kTeeRoundRect, "200", Input::D, "0", "Сторона A должна быть больше 0"},
        FaultCase{kTeeRoundRect, "200", Input::Nn, "0", "Диаметр d должен быть больше 0"},
        // A rectangular tap wider than the round duct it is cut into.
        FaultCase{kTapRectRound, "300", Input::Nn, "200", "Сторона A должна быть не больше диаметра d"},
        // With the default d = A rounded, a fractional A above the half is wider.
        FaultCase{kTapRectRound, "300", Input::D, "300,4", "Сторона A должна быть не больше диаметра d"},
        // A branch side B beyond twice the run's diameter.
        FaultCase{kTeeRectRound, "300", Input::Nn, "140", "Сторона B должна быть не больше двух диаметров d"},
        // A round collar larger than the rectangle's diagonal (282,8 for 200 x 200).
        FaultCase{kTransition, "200", Input::Five, "284",
                  "Диаметр d должен быть не больше диагонали прямоугольника A x B"}));

// Odd inputs the formulas can take keep the values they define.
TEST(CombinedOddInputs, ValuesKept) {
    Session s;
    // A branch of the run's own width spans half the run whatever B is.
    s.Select(kTeeRectRound, "200");
    s.EditSlot(s.form.EdtD2, "500");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, "200*500*d200 t 0,55");
    // s = d / 2 = 100 with phi = 180: the branch blank is H + 100 + SeamB high.
    // At 150 / 900 pixels per millimetre its label stands at (117, 25 + 12).
    ASSERT_TRUE(s.TextAt(117, 37).has_value());
    EXPECT_EQ(s.TextAt(117, 37)->text, "1406 x 156*");

    // B exactly twice d: the arc sine of 1, the branch spans the whole run.
    s.core.unit.TreeView1Change(kTeeRectRound);
    s.EditSlot(s.form.EdtD2, "300");
    s.EditSlot(s.form.EdtNn, "150");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, "200*300*d150 t 0,55");
    // phi = 360 and s = d: the branch blank is H + 150 + SeamB high; at
    // 150 / 650 pixels per millimetre its label stands at (116, 46 + 12).
    ASSERT_TRUE(s.TextAt(116, 58).has_value());
    EXPECT_EQ(s.TextAt(116, 58)->text, "1006 x 206*");

    // A collar of exactly the diagonal, and lengths of 0.
    s.core.unit.TreeView1Change(kTransition);
    s.EditSlot(s.form.EdtD2, "150");
    s.EditSlot(s.form.Edt5, "250");
    s.EditSlot(s.form.EdtL, "0");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_EQ(s.ctx.ItemSpec, "200*150* d250 L0 t 0,55");
    s.core.unit.TreeView1Change(kAdapter);
    s.EditSlot(s.form.EdtL, "0");
    EXPECT_FALSE(s.ctx.RunFailed);
    EXPECT_GT(s.ctx.AreaS, 0);
}

} // namespace
