#pragma once
// The headless session of the rectangular part tests, with the nodes of the
// elbow, the offset and the two taps and the checks their tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/frame.h"
#include "store/numtext.h"
#include "tests/rect/rect_fixture.h"

namespace bends_test {

inline constexpr int kTap = 39;
inline constexpr int kTapApron = 40;
inline constexpr int kElbow = 44;
inline constexpr int kOffset = 47;

using rect_test::Label;
using rect_test::Session;

// Selects a part after another one: the main size is asked only at the first
// selection, so the new sides are entered as a user does, by clicking slot 1
// (and slot 2 when B differs from A).
inline void SelectNext(Session& s, int node, const std::string& a, const std::string& b) {
    s.core.unit.TreeView1Change(node);
    s.EditSlot(s.form.EdtD, a);
    if (b != a) s.EditSlot(s.form.EdtD2, b);
}

// Labels written reading upwards (orientation 900): text and anchor.
inline void ExpectVerticalLabels(const Session& s, const std::vector<Label>& labels) {
    for (const Label& l : labels) test_common::ExpectLabel(s.core.canvas, l.text, l.x, l.y, 900, l.height);
}

// The results every routine shows: "S= " with the rounded surface and, for a
// part priced on its sheet, "norma= ".
inline void ExpectShownResults(const Session& s) {
    EXPECT_EQ(s.form.LblArea.caption, "S= " + store::FloatToStr(s.ctx.AreaS));
    EXPECT_EQ(s.form.LblNorma.caption, "norma= " + store::FloatToStr(s.ctx.NormaArea));
}

} // namespace bends_test
