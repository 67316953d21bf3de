#pragma once
// The check every refused run shares: an input the formulas cannot take stops
// the run with its message, every result of the run before stays as it was
// (the context's result fields and the area shown), the run counts as failed,
// and the item cannot be added to an order until a run succeeds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/context.h"
#include "calc/frame.h"
#include "orders/add.h"
#include "store/error.h"

namespace test_common {

// The fields a run writes; a refused run must leave each one as it found it.
// The seam allowances are left out: they go with the thickness, which a new
// main size chooses before the run starts.
inline void ExpectSameResults(const calc::CalcContext& now, const calc::CalcContext& before) {
    EXPECT_EQ(now.AreaS, before.AreaS);
    EXPECT_EQ(now.AreaExtra, before.AreaExtra);
    EXPECT_EQ(now.NormaArea, before.NormaArea);
    EXPECT_EQ(now.MassKg, before.MassKg);
    EXPECT_EQ(now.BlankWidth, before.BlankWidth);
    EXPECT_EQ(now.BlankLength, before.BlankLength);
    EXPECT_EQ(now.LenNn, before.LenNn);
    EXPECT_EQ(now.LenNv, before.LenNv);
    EXPECT_EQ(now.LenStd, before.LenStd);
    EXPECT_EQ(now.QtyFactor, before.QtyFactor);
    EXPECT_EQ(now.SheetLen, before.SheetLen);
    EXPECT_EQ(now.SeamCount, before.SeamCount);
    EXPECT_EQ(now.PieceMode, before.PieceMode);
    EXPECT_EQ(now.NormaMode, before.NormaMode);
    EXPECT_EQ(now.ItemSpec, before.ItemSpec);
    EXPECT_EQ(now.MaterialSpec, before.MaterialSpec);
}

// Runs `input` on the session `s` (a test_common::PartSession) and expects
// it refused with `message`.
template <class S>
void ExpectRunRefused(S& s, const std::function<void()>& input, const std::string& message) {
    const calc::CalcContext before = s.ctx;
    const std::string shownArea = s.form.LblArea.caption;
    try {
        input();
        ADD_FAILURE() << "the input was taken";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    ExpectSameResults(s.ctx, before);
    EXPECT_EQ(s.form.LblArea.caption, shownArea);
    try {
        orders::AddClik(s.core.unit, s.order);
        ADD_FAILURE() << "the add went on after a failed run";
    } catch (const store::Error& e) {
        EXPECT_EQ(std::string(e.what()), orders::kNotCalculated);
    }
}

} // namespace test_common
