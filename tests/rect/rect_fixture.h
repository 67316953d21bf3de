#pragma once
// A headless calculator for the rectangular straight parts: the built-in
// tables, the panel handlers bound, and Button6 bound to a recorder of what
// the composition display would see when a routine clicks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/headless.h"
#include "calc/routines.h"
#include "tests/common/core_fixture.h"
#include "tests/common/keep_sketch.h"

namespace rect_test {

// Tree nodes of the four parts.
inline constexpr int kDuct = 36;
inline constexpr int kFlange = 37;
inline constexpr int kDamper = 42;
inline constexpr int kSilencer = 48;

// What the routine had set when it clicked Button6.
struct ClickSnapshot {
    std::string itemSpec;
    double massKg = 0;
    double areaS = 0;
    std::string lblArea;

    static ClickSnapshot Of(const calc::Unit1& u) {
        return {u.ctx.ItemSpec, u.ctx.MassKg, u.ctx.AreaS, u.form.LblArea.caption};
    }
};

struct Session : test_common::PartSession<ClickSnapshot> {
    using PartSession::Select; // Select(node, a): the main-size prompt answered with A
    // Selects a node with sides A and B: B through the prompt of slot 2,
    // as the user enters it, unless it equals A.
    void Select(int node, const std::string& a, const std::string& b) {
        Select(node, a);
        if (b != a) EditSlot(form.EdtD2, b);
    }

    calc::Color Pixel(int x, int y) const { return test_common::Pixel(core.canvas, x, y); }

    // Keeps the sketch for looking at (see test_common::KeepSketch).
    void KeepSketch(const std::string& name) const { test_common::KeepSketch(core.canvas, name); }
};

// An expected label: text, anchor, orientation and font height in pixels.
struct Label {
    std::string text;
    int x, y;
    int height;
};

inline void ExpectLabels(const Session& s, const std::vector<Label>& labels) {
    for (const Label& l : labels) {
        SCOPED_TRACE("label \"" + l.text + "\" at (" + std::to_string(l.x) + ", " + std::to_string(l.y) + ")");
        const auto t = s.TextAt(l.x, l.y);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->text, l.text);
        EXPECT_EQ(t->orientation, 0);
        EXPECT_EQ(t->height, l.height);
    }
}

// The canvas as the frame leaves it after a routine.
inline void ExpectCanvasRestored(const Session& s) {
    const calc::Canvas& c = s.core.canvas;
    EXPECT_EQ(c.Font.orientation, 0);
    EXPECT_EQ(c.Font.height, 12);
    EXPECT_EQ(c.Font.color, calc::colors::clSilver);
    EXPECT_EQ(c.Brush.style, calc::BrushStyle::Solid);
    EXPECT_EQ(c.Brush.color, s.core.u.WindowColour());
}

} // namespace rect_test
