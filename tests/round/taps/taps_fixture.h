#pragma once
// Shared by the tests of this folder: the tree nodes of the parts, a session
// with the sketch kept as PNG on request, and the check of a refused run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "calc/frame.h"
#include "tests/round/round_fixture.h"
#include "tests/common/refused_run.h"
#include "tests/common/keep_sketch.h"

namespace taps_test {

using round_test::ExpectLabels;
using round_test::Label;

inline constexpr int kTap = 5;
inline constexpr int kTapApron = 6;
inline constexpr int kDamper = 9;
inline constexpr int kGrille = 21;
inline constexpr int kPassage = 23;
inline constexpr int kGate = 26;
inline constexpr int kSilencer = 27;

struct Session : round_test::Session {
    // Keeps the sketch for looking at (see test_common::KeepSketch).
    void KeepSketch(const std::string& name) const { test_common::KeepSketch(core.canvas, name); }
};

// Runs `input` (an edit that recomputes the part) and expects it to be
// refused with `message`: the results of the run before stay, the run counts
// as failed, nothing was added to the composition.
inline void ExpectRefused(Session& s, const std::function<void()>& input, const std::string& message) {
    const size_t clicks = s.clicks.size();
    test_common::ExpectRunRefused(s, input, message);
    EXPECT_EQ(s.clicks.size(), clicks);
}

} // namespace taps_test
