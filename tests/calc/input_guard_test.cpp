// Inputs no part can be made to: a size that is not positive is refused at
// its prompt, a routine that meets an input its formulas cannot take puts the
// previous results back, and nothing is priced from a failed run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calc/frame.h"
#include "orders/add.h"
#include "tests/common/core_fixture.h"

namespace {

struct Results {
    double areaS, normaArea, massKg;
    std::string itemSpec;
    static Results Of(const calc::Unit1& u) {
        return {u.ctx.AreaS, u.ctx.NormaArea, u.ctx.MassKg, u.ctx.ItemSpec};
    }
};

struct Guard : test_common::PartSession<Results> {
    void ExpectResultsOf(const Results& r) {
        EXPECT_EQ(ctx.AreaS, r.areaS);
        EXPECT_EQ(ctx.NormaArea, r.normaArea);
        EXPECT_EQ(ctx.MassKg, r.massKg);
        EXPECT_EQ(ctx.ItemSpec, r.itemSpec);
    }
};

constexpr int kStraightDuct = 2;

// A size no part can be made to: the part refuses it naming the size, the
// results of the last good run stay, and nothing can be added.
TEST(SizePrompt, AFirstSizeThatIsNotPositiveIsRefusedByThePart) {
    for (const char* answer : {"0", "-5", "-0,001", "0,0"}) {
        Guard s;
        try {
            s.Select(kStraightDuct, answer);
            ADD_FAILURE() << answer << " was taken as a size";
        } catch (const calc::InputError& e) {
            EXPECT_STREQ(e.what(), "Диаметр d должен быть больше 0");
        }
        EXPECT_TRUE(s.clicks.empty()) << "the part ran on " << answer;
        EXPECT_EQ(s.ctx.AreaS, 0) << answer;
        EXPECT_TRUE(s.ctx.RunFailed) << "a refused size must not be priced";
        // A good size through the size slot runs the part.
        s.EditSlot(s.form.EdtD, "250");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_EQ(s.ctx.SizeD, 250);
        EXPECT_EQ(s.clicks.size(), 1u);
    }
}

TEST(SizePrompt, TheSizeSlotRefusesASizeThatIsNotPositive) {
    for (const char* answer : {"0", "-5"}) {
        Guard s;
        s.Select(kStraightDuct, "200");
        const Results before = Results::Of(s.core.unit);
        const size_t runs = s.clicks.size();
        EXPECT_THROW(s.EditSlot(s.form.EdtD, answer), calc::InputError) << answer;
        EXPECT_EQ(s.clicks.size(), runs);
        s.ExpectResultsOf(before);
        EXPECT_TRUE(s.ctx.RunFailed);
    }
}

// A routine that writes its results and then finds an input it cannot take.
void FailingRoutine(calc::PartRun& u) {
    u.ctx.AreaS = 99;
    u.ctx.ItemSpec = "half-way";
    calc::RequireInput(false, "Угол должен быть больше 0.");
}

// A routine whose formulas run off to infinity without a check of its own.
void InfiniteRoutine(calc::PartRun& u) {
    u.ctx.AreaS = std::numeric_limits<double>::infinity();
    calc::FinishPart(u, " d1", nullptr);
}

TEST(FailedRun, PreviousResultsArePutBackAndTheItemIsNotAdded) {
    for (calc::PartRoutine routine : {&FailingRoutine, &InfiniteRoutine}) {
        Guard s;
        s.Select(kStraightDuct, "200");
        const Results before = Results::Of(s.core.unit);
        s.core.unit.SetDrawProduct(routine, "Failing");
        EXPECT_THROW(s.Redraw(), calc::InputError);
        s.ExpectResultsOf(before);
        EXPECT_TRUE(std::isfinite(s.ctx.AreaS));
        EXPECT_TRUE(s.ctx.RunFailed);
        try {
            orders::AddClik(s.core.unit, s.order);
            ADD_FAILURE() << "an item was priced from a failed run";
        } catch (const store::Error& e) {
            EXPECT_STREQ(e.what(), orders::kNotCalculated);
        }
    }
}

TEST(FailedRun, AConversionErrorKeepsWhatWasWrittenButStillBlocksTheAdd) {
    Guard s;
    s.Select(kStraightDuct, "200");
    s.form.EdtKnt.text = "1.2"; // a point, not the decimal comma
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_THROW(orders::AddClik(s.core.unit, s.order), store::Error);
    s.form.EdtKnt.text = "1,2";
    s.Redraw();
    EXPECT_FALSE(s.ctx.RunFailed);
}

// Every run that succeeds records what it read from the panel; a refused
// run keeps the inputs of the results it puts back.
TEST(RunInputs, EachRunRecordsWhatItReadAndARefusedRunKeepsThePrevious) {
    constexpr int kElbow = 16;
    Guard s;
    s.Select(kElbow, "200");
    s.EditSlot(s.form.EdtD2, "450");
    s.form.CmbAngle.SetText("45");
    const calc::PartInputs& in = s.ctx.Inputs;
    EXPECT_EQ(in.node, kElbow);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"d", "200"}, {"d2", "450"}, {"Nn", "70"}, {"Nv", "70"}}; // L only shows R
    EXPECT_EQ(in.slotValues, expected);
    EXPECT_EQ(in.thickness, "0,55");
    EXPECT_EQ(in.knt, "1,2");
    EXPECT_EQ(in.angle, "45");
    EXPECT_FALSE(in.flanges);

    const calc::PartInputs before = in;
    s.form.EdtKnt.text = "1,5";
    s.core.unit.SetDrawProduct(&FailingRoutine, "Failing");
    EXPECT_THROW(s.Redraw(), calc::InputError);
    EXPECT_EQ(s.ctx.Inputs, before);

    // A part with no angle records none.
    Guard t;
    t.Select(kStraightDuct, "300");
    EXPECT_EQ(t.ctx.Inputs.node, kStraightDuct);
    EXPECT_EQ(t.ctx.Inputs.Slot("d"), "300");
    EXPECT_EQ(t.ctx.Inputs.angle, "");
}

} // namespace
