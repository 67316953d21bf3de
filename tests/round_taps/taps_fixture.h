#pragma once
// Shared by the tests of this folder: the tree nodes of the parts, a session
// with the sketch kept as PNG on request, and the check of a refused run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "calc/frame.h"
#include "tests/calc/round_fixture.h"

namespace taps_test {

using round_test::Even;
using round_test::ExpectLabels;
using round_test::kPi;
using round_test::Label;
using round_test::To;

inline constexpr int kTap = 5;
inline constexpr int kTapApron = 6;
inline constexpr int kDamper = 9;
inline constexpr int kGrille = 21;
inline constexpr int kPassage = 23;
inline constexpr int kGate = 26;
inline constexpr int kSilencer = 27;

struct Session : round_test::Session {
    // Writes the surface as a PNG into the folder named by TAPS_SKETCH_DIR,
    // when it is set, for looking at the sketch.
    void KeepSketch(const std::string& name) const {
        if (const char* dir = std::getenv("TAPS_SKETCH_DIR"))
            core.canvas.SavePng(std::string(dir) + "/" + name + ".png");
    }
};

// Runs `input` (an edit that recomputes the part) and expects it to be
// refused with `message`: the results of the run before stay, the run counts
// as failed, nothing was added to the composition.
inline void ExpectRefused(Session& s, const std::function<void()>& input, const std::string& message) {
    const calc::CalcContext before = s.ctx;
    const std::string area = s.form.LblArea.caption;
    const size_t clicks = s.clicks.size();
    try {
        input();
        ADD_FAILURE() << "the input was taken";
    } catch (const calc::InputError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.AreaS, before.AreaS);
    EXPECT_DOUBLE_EQ(s.ctx.AreaExtra, before.AreaExtra);
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, before.NormaArea);
    EXPECT_DOUBLE_EQ(s.ctx.MassKg, before.MassKg);
    EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, before.BlankWidth);
    EXPECT_DOUBLE_EQ(s.ctx.BlankLength, before.BlankLength);
    EXPECT_EQ(s.ctx.ItemSpec, before.ItemSpec);
    EXPECT_EQ(s.form.LblArea.caption, area);
    EXPECT_EQ(s.clicks.size(), clicks);
}

} // namespace taps_test
