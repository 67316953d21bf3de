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

// What the routine had set when it clicked Button6.
struct ClickSnapshot {
    std::string itemSpec;
    double massKg = 0;
    std::string lblArea;
    size_t textsDrawn = 0; // texts on the surface at the click

    static ClickSnapshot Of(const calc::Unit1& u) {
        return {u.ctx.ItemSpec, u.ctx.MassKg, u.form.LblArea.caption, u.canvas.Texts().size()};
    }
};

// Select(node, d) answers the main-size prompt with the diameter `d`.
struct Session : test_common::PartSession<ClickSnapshot> {};

// An expected label: text, anchor, orientation (0 or 900) and font height
// (0: not checked).
struct Label {
    std::string text;
    int x, y;
    int orientation = 0;
    int height = 0;
};

inline void ExpectLabels(const Session& s, const std::vector<Label>& labels) {
    for (const Label& l : labels) {
        SCOPED_TRACE("label \"" + l.text + "\" at (" + std::to_string(l.x) + ", " + std::to_string(l.y) + ")");
        const auto t = s.TextAt(l.x, l.y);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->text, l.text);
        EXPECT_EQ(t->orientation, l.orientation);
        if (l.height) {
            EXPECT_EQ(t->height, l.height);
        }
    }
}

} // namespace round_test
