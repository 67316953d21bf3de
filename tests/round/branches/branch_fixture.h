#pragma once
// A headless calculator for the round transition, umbrella, tee and cross:
// the built-in tables, the panel handlers bound and Button6 bound to a
// recorder of what the composition display would see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/frame.h"
#include "core/headless.h"
#include "calc/routines.h"
#include "store/numtext.h"
#include "tests/common/core_fixture.h"
#include "tests/common/keep_sketch.h"

namespace branch_test {

using store::FloatToStr;
inline constexpr double kTol = 1e-9;

inline constexpr int kUmbrella = 11;
inline constexpr int kCross = 12;
inline constexpr int kTransition = 18;
inline constexpr int kTee = 22;

using test_common::ClickSnapshot;

struct Session : test_common::PartSession<> {
    using PartSession::Select;
    // Selects the transition: the main-size prompt answered with `d`, the
    // smaller-diameter prompt with `d2`.
    void SelectTransition(const std::string& d, const std::string& d2) {
        core.prompt.Answer(d);
        core.prompt.Answer(d2);
        core.unit.TreeView1Change(kTransition);
    }
    // Selects a tee or cross of `d`, then enters `d2` through the prompt of
    // slot 2 as a user does, unless it equals d.
    void SelectBranched(int node, const std::string& d, const std::string& d2) {
        Select(node, d);
        if (d2 != d) EditSlot(form.EdtD2, d2);
    }
    // Keeps the sketch for looking at (see test_common::KeepSketch).
    void KeepSketch(const std::string& name) const { test_common::KeepSketch(core.canvas, name); }
};

// An expected label: text, anchor, orientation (0 or 900) and font height.
struct Label {
    std::string text;
    int x, y;
    int orientation;
    int height;
};

inline void ExpectLabels(const Session& s, const std::vector<Label>& labels) {
    for (const Label& l : labels)
        test_common::ExpectLabel(s.core.canvas, l.text, l.x, l.y, l.orientation, l.height);
}

} // namespace branch_test
