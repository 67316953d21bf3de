#pragma once
// A headless calculator for the round straight parts: the built-in tables,
// the panel handlers bound, and Button6 bound to a recorder that notes what
// the composition display would see when the routine clicks it.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "calc/headless.h"
#include "calc/routines.h"

namespace round_test {

// Reference arithmetic of the tests, written apart from the routines: the
// nearest integer with halves to even, and rounding to a step.
inline double Even(double v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}
inline double To(double v, double step) { return Even(v / step) * step; }
inline constexpr double kPi = std::numbers::pi;

// What the routine had set when it clicked Button6.
struct ClickSnapshot {
    std::string itemSpec;
    double massKg = 0;
    std::string lblArea;
    size_t textsDrawn = 0; // texts on the surface at the click
};

struct Session {
    Session() {
        calc::EnsureGuiApplication();
        core.Start([this](calc::Unit1& u) {
            u.form.Button6.OnClick = [this, &u] {
                clicks.push_back({u.ctx.ItemSpec, u.ctx.MassKg, u.form.LblArea.caption,
                                  u.canvas.Texts().size()});
            };
        });
        // The first size prompt sets EdtD, whose change handler reruns the
        // routine installed before; no routine yet keeps the demo picture
        // (and its bitmap file) out of these tests.
        core.u.SetDrawProduct(nullptr, "");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Selects a tree node, answering the main-size prompt with `d`.
    void Select(int node, const std::string& d) {
        core.prompt.Answer(d);
        core.u.TreeView1Change(node);
    }
    // Clicks a slot and answers its prompt, as a user edits a length.
    void EditSlot(ui::Edit& slot, const std::string& answer) {
        core.prompt.Answer(answer);
        slot.Click();
    }
    void Redraw() { core.u.RunDrawProduct(); }

    // The recorded text at (x, y), if one was drawn there.
    std::optional<calc::DrawnText> TextAt(int x, int y) const {
        std::optional<calc::DrawnText> found;
        for (const auto& t : core.canvas.Texts())
            if (t.x == x && t.y == y) found = t;
        return found;
    }

    calc::HeadlessCore core;
    calc::CalcContext& ctx = core.u.ctx;
    ui::FormControls& form = core.form;
    std::vector<ClickSnapshot> clicks;
};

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
