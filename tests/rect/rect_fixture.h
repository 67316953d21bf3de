#pragma once
// A headless calculator for the rectangular straight parts: the built-in
// tables, the panel handlers bound, and Button6 bound to a recorder of what
// the composition display would see when a routine clicks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "calc/headless.h"
#include "calc/routines.h"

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
};

struct Session {
    Session() {
        calc::EnsureGuiApplication();
        core.Start([this](calc::Unit1& u) {
            u.form.Button6.OnClick = [this, &u] {
                clicks.push_back({u.ctx.ItemSpec, u.ctx.MassKg, u.ctx.AreaS, u.form.LblArea.caption});
            };
        });
        // Without a routine installed the first size prompt recomputes
        // nothing (the demo picture would need its bitmap file).
        core.u.SetDrawProduct(nullptr, "");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Selects a tree node, answering the main-size prompt with `a`.
    void Select(int node, const std::string& a) {
        core.prompt.Answer(a);
        core.u.TreeView1Change(node);
    }
    // Selects a node with sides A and B: B through the prompt of slot 2,
    // as the user enters it, unless it equals A.
    void Select(int node, const std::string& a, const std::string& b) {
        Select(node, a);
        if (b != a) EditSlot(form.EdtD2, b);
    }
    // Clicks a slot and answers its prompt.
    void EditSlot(ui::Edit& slot, const std::string& answer) {
        core.prompt.Answer(answer);
        slot.Click();
    }
    void Redraw() { core.u.RunDrawProduct(); }

    // The last text drawn with its anchor at (x, y), if any.
    std::optional<calc::DrawnText> TextAt(int x, int y) const {
        std::optional<calc::DrawnText> found;
        for (const auto& t : core.canvas.Texts())
            if (t.x == x && t.y == y) found = t;
        return found;
    }

    // Colour of one pixel of the surface.
    calc::Color Pixel(int x, int y) const {
        const QColor q = core.canvas.Image().pixelColor(x, y);
        return {static_cast<uint8_t>(q.red()), static_cast<uint8_t>(q.green()),
                static_cast<uint8_t>(q.blue())};
    }

    // Writes the surface as a PNG into the folder named by RECT_SKETCH_DIR,
    // when it is set, for looking at the sketch.
    void KeepSketch(const std::string& name) const {
        if (const char* dir = std::getenv("RECT_SKETCH_DIR"))
            core.canvas.SavePng(std::string(dir) + "/" + name + ".png");
    }

    calc::HeadlessCore core;
    calc::CalcContext& ctx = core.u.ctx;
    ui::FormControls& form = core.form;
    std::vector<ClickSnapshot> clicks;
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
