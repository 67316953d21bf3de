#pragma once
// A headless calculator for the combined parts: the built-in tables, the
// panel handlers bound, and Button6 bound to a recorder of what the
// composition display would see when a routine clicks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/headless.h"
#include "calc/routines.h"
#include "tests/common/core_fixture.h"
#include "tests/common/keep_sketch.h"

namespace combined_test {

// Tree nodes of the six parts.
inline constexpr int kAdapter = 29;
inline constexpr int kTapRoundRect = 30;
inline constexpr int kTapRectRound = 31;
inline constexpr int kTransition = 32;
inline constexpr int kTeeRectRound = 33;
inline constexpr int kTeeRoundRect = 34;

using test_common::ClickSnapshot;

// The length slots a user clicks to type a size.
enum class Slot { L, Nn, Five, Nv };

struct SlotEdit {
    Slot slot;
    const char* answer;
};

struct Session : test_common::PartSession<> {
    using PartSession::Select; // Select(node, size): the main-size prompt answered

    ui::Edit& SlotOf(Slot s) {
        switch (s) {
        case Slot::L: return form.EdtL;
        case Slot::Nn: return form.EdtNn;
        case Slot::Five: return form.Edt5;
        case Slot::Nv: return form.EdtNv;
        }
        return form.EdtL;
    }

    // Selects a node with main size `a`, then enters side B through the
    // prompt of slot 2 when given, then the lengths through their prompts,
    // in order, as a user does.
    void Select(int node, const std::string& a, const char* b, const std::vector<SlotEdit>& edits) {
        Select(node, a);
        if (b) EditSlot(form.EdtD2, b);
        for (const SlotEdit& e : edits) EditSlot(SlotOf(e.slot), e.answer);
    }

    // Keeps the sketch for looking at (see test_common::KeepSketch).
    void KeepSketch(const std::string& name) const { test_common::KeepSketch(core.canvas, name); }
};

// An expected label: text, anchor and orientation.
struct Label {
    std::string text;
    int x, y;
    int orientation;
};

inline void ExpectLabels(const Session& s, const std::vector<Label>& labels, int height) {
    for (const Label& l : labels)
        test_common::ExpectLabel(s.core.canvas, l.text, l.x, l.y, l.orientation, height);
}

// The canvas as the routines leave it: font silver, orientation 0, height 12,
// pen medium grey.
inline void ExpectCanvasRestored(const Session& s) {
    test_common::ExpectCanvasRestored(s.core.canvas, s.core.unit.WindowColour());
    EXPECT_EQ(s.core.canvas.Pen.color, calc::colors::clMedGray);
}

} // namespace combined_test
