// Inputs no part can be made to: a size that is not positive is refused at
// its prompt, a routine that meets an input its formulas cannot take puts the
// previous results back, and nothing is priced from a failed run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

TEST(SizePrompt, AFirstSizeThatIsNotPositiveIsRefusedAndAskedAgain) {
    for (const char* answer : {"0", "-5", "-0,001", "0,0"}) {
        Guard s;
        try {
            s.Select(kStraightDuct, answer);
            ADD_FAILURE() << answer << " was taken as a size";
        } catch (const calc::InputError& e) {
            EXPECT_STREQ(e.what(), "Размер должен быть больше нуля.");
        }
        EXPECT_EQ(s.ctx.SizeD, 100) << answer;
        EXPECT_TRUE(s.clicks.empty()) << "the part ran on " << answer;
        EXPECT_TRUE(s.ctx.RunFailed) << "a selection stopped half-way must not be priced";
        // The next selection asks again; a good answer runs the part.
        s.Select(kStraightDuct, "250");
        EXPECT_FALSE(s.ctx.RunFailed);
        EXPECT_EQ(s.ctx.SizeD, 250);
        EXPECT_EQ(s.clicks.size(), 1u);
    }
}

TEST(SizePrompt, TheSizeSlotRefusesASizeThatIsNotPositive) {
    for (const char* answer : {"0", "-5"}) {
        Guard s;
        s.Select(kStraightDuct, "200");
        const Results before = Results::Of(s.core.u);
        EXPECT_THROW(s.EditSlot(s.form.EdtD, answer), calc::InputError) << answer;
        EXPECT_EQ(s.ctx.SizeD, 200);
        EXPECT_EQ(s.form.EdtD.text, "200");
        s.ExpectResultsOf(before);
    }
}

// A routine that writes its results and then finds an input it cannot take.
void FailingRoutine(calc::Unit1& u) {
    u.ctx.AreaS = 99;
    u.ctx.ItemSpec = "half-way";
    calc::RequireInput(false, "Угол должен быть больше 0.");
}

// A routine whose formulas run off to infinity without a check of its own.
void InfiniteRoutine(calc::Unit1& u) {
    u.ctx.AreaS = std::numeric_limits<double>::infinity();
    calc::FinishPart(u, " d1", nullptr);
}

TEST(FailedRun, PreviousResultsArePutBackAndTheItemIsNotAdded) {
    for (void (*routine)(calc::Unit1&) : {&FailingRoutine, &InfiniteRoutine}) {
        Guard s;
        s.Select(kStraightDuct, "200");
        const Results before = Results::Of(s.core.u);
        s.core.u.SetDrawProduct(routine, "Failing");
        EXPECT_THROW(s.Redraw(), calc::InputError);
        s.ExpectResultsOf(before);
        EXPECT_TRUE(std::isfinite(s.ctx.AreaS));
        EXPECT_TRUE(s.ctx.RunFailed);
        try {
            orders::AddClik(s.core.u);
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
    EXPECT_THROW(orders::AddClik(s.core.u), store::Error);
    s.form.EdtKnt.text = "1,2";
    s.Redraw();
    EXPECT_FALSE(s.ctx.RunFailed);
}

} // namespace
