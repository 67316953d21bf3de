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

using test_common::ClickSnapshot;

struct Session : test_common::PartSession<> {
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
    for (const Label& l : labels) test_common::ExpectLabel(s.core.canvas, l.text, l.x, l.y, 0, l.height);
}

// The canvas as the frame leaves it after a routine.
inline void ExpectCanvasRestored(const Session& s) {
    test_common::ExpectCanvasRestored(s.core.canvas, s.core.unit.WindowColour());
}

} // namespace rect_test
