#pragma once
// A headless calculator for the round straight parts: the built-in tables,
// the panel handlers bound, and Button6 bound to a recorder that notes what
// the composition display would see when the routine clicks it.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "core/headless.h"
#include "calc/routines.h"
#include "tests/common/core_fixture.h"

namespace round_test {

using test_common::Even;
using test_common::To;
inline constexpr double kPi = std::numbers::pi;

using test_common::ClickSnapshot;

// Select(node, d) answers the main-size prompt with the diameter `d`.
struct Session : test_common::PartSession<> {};

// An expected label: text, anchor, orientation (0 or 900) and font height
// (0: not checked).
struct Label {
    std::string text;
    int x, y;
    int orientation = 0;
    int height = 0;
};

inline void ExpectLabels(const Session& s, const std::vector<Label>& labels) {
    for (const Label& l : labels)
        test_common::ExpectLabel(s.core.canvas, l.text, l.x, l.y, l.orientation, l.height);
}

} // namespace round_test
