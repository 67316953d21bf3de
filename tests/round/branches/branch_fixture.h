#pragma once
// A headless calculator for the round transition, umbrella, tee and cross:
// the built-in tables, the panel handlers bound, Button6 bound to a recorder
// of what the composition display would see, and the size rules of the
// selection written out again for the expected values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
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
using test_common::Even;
using test_common::To;
inline constexpr double kPi = std::numbers::pi;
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

// The selection's rules for a round product of diameter d.
inline std::string ThicknessFor(double d) {
    const double a = Even(d);
    if (a <= 314) return "0,55";
    if (a <= 899) return "0,7";
    if (a <= 1399) return "1,0";
    if (a <= 1799) return "1,2";
    return "1,5";
}
inline double SeamAFor(double d) { return d < 280 ? 14 : d < 610 ? 21 : 30; }
inline double SeamBFor(double d) { return d < 280 ? 6 : d < 610 ? 8 : 10; }
inline double StdLenFor(double d) { return d <= 250 ? 140 : d < 500 ? 180 : 200; }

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

inline int Pix(double v) { return static_cast<int>(Even(v)); }

} // namespace branch_test
