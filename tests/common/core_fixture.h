#pragma once
// Helpers shared by the tests that drive a headless calculator core: the
// reference rounding of the tests, lookups on the sketch surface, and a
// session that selects parts and records what each Button6 click saw.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "calc/context.h"
#include "core/headless.h"
#include "orders/order_state.h"

namespace test_common {

// Reference arithmetic of the tests, written apart from the routines: the
// nearest integer with halves to even, and rounding to a step.
inline double Even(double v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}
inline double To(double v, double step) { return Even(v / step) * step; }

// The four sheet results every part shows: surface, the extra of the blank,
// mass and consumption, each to 1e-9 but the extra, which some parts give to
// fewer places (`extraTolerance`).
inline void ExpectSheetResults(const calc::CalcContext& ctx, double areaS, double areaExtra, double massKg,
                               double normaArea, double extraTolerance) {
    EXPECT_NEAR(ctx.AreaS, areaS, 1e-9);
    EXPECT_NEAR(ctx.AreaExtra, areaExtra, extraTolerance);
    EXPECT_NEAR(ctx.MassKg, massKg, 1e-9);
    EXPECT_NEAR(ctx.NormaArea, normaArea, 1e-9);
}

// The last text drawn with its anchor at (x, y), if any.
inline std::optional<calc::DrawnText> TextAt(const calc::Canvas& canvas, int x, int y) {
    std::optional<calc::DrawnText> found;
    for (const auto& t : canvas.Texts())
        if (t.x == x && t.y == y) found = t;
    return found;
}

// Colour of one pixel of the surface.
inline calc::Color Pixel(const calc::Canvas& canvas, int x, int y) {
    const QColor q = canvas.Image().pixelColor(x, y);
    return {static_cast<uint8_t>(q.red()), static_cast<uint8_t>(q.green()),
            static_cast<uint8_t>(q.blue())};
}

// What a routine had set when it clicked Button6: the results the
// composition display reads, the result labels and how many texts were on
// the surface at the click.
struct ClickSnapshot {
    std::string itemSpec;
    double massKg = 0;
    double areaS = 0;
    double normaArea = 0;
    double blankLength = 0;
    int32_t seamCount = 0;
    double sizeD2 = 0;
    std::string lblArea;
    std::string lblNorma;
    size_t textsDrawn = 0;

    static ClickSnapshot Of(const calc::Unit1& u) {
        const calc::CalcContext& c = u.ctx;
        return {c.ItemSpec, c.MassKg, c.AreaS, c.NormaArea, c.BlankLength, c.SeamCount, c.SizeD2,
                u.form.LblArea.caption, u.form.LblNorma.caption, u.canvas.Texts().size()};
    }
};

// A label drawn with its anchor at (x, y): its text, its orientation (0, 450
// or 900) and its font height (0: not checked).
inline void ExpectLabel(const calc::Canvas& canvas, const std::string& text, int x, int y,
                        int orientation, int height) {
    SCOPED_TRACE("label \"" + text + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    const std::optional<calc::DrawnText> t = TextAt(canvas, x, y);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, text);
    EXPECT_EQ(t->orientation, orientation);
    if (height) {
        EXPECT_EQ(t->height, height);
    }
}

// The canvas as a routine leaves it for the next drawing step: font
// orientation 0, silver of height 12, and the brush solid in the window
// colour.
inline void ExpectCanvasRestored(const calc::Canvas& c, calc::Color window) {
    EXPECT_EQ(c.Font.orientation, 0);
    EXPECT_EQ(c.Font.height, 12);
    EXPECT_EQ(c.Font.color, calc::colors::clSilver);
    EXPECT_EQ(c.Brush.style, calc::BrushStyle::Solid);
    EXPECT_EQ(c.Brush.color, window);
}

// A headless calculator after start-up, Button6 bound to a recorder: every
// click appends Snapshot::Of(unit) to `clicks`, what the composition display
// would see at that moment.
template <class Snapshot = ClickSnapshot>
struct PartSession {
    PartSession() {
        calc::EnsureGuiApplication();
        core.Start([this](calc::Unit1& u) {
            u.form.Button6.OnClick = [this, &u] { clicks.push_back(Snapshot::Of(u)); };
        });
        // The first size prompt sets EdtD, whose change handler reruns the
        // routine installed before; no routine yet keeps the demo picture
        // (and its bitmap file) out of these tests.
        core.unit.SetDrawProduct(nullptr, "");
    }
    PartSession(const PartSession&) = delete;
    PartSession& operator=(const PartSession&) = delete;

    // Selects a tree node, answering the main-size prompt with `size`.
    void Select(int node, const std::string& size) {
        core.prompt.Answer(size);
        core.unit.TreeView1Change(node);
    }
    // Clicks a slot and answers its prompt, as a user edits a size or length.
    void EditSlot(ui::Edit& slot, const std::string& answer) {
        core.prompt.Answer(answer);
        slot.Click();
    }
    void Redraw() { core.unit.RunDrawProduct(); }

    std::optional<calc::DrawnText> TextAt(int x, int y) const {
        return test_common::TextAt(core.canvas, x, y);
    }

    calc::HeadlessCore core;
    calc::CalcContext& ctx = core.unit.ctx;
    ui::FormControls& form = core.form;
    orders::OrderState order; // for the tests that add to an order
    std::vector<Snapshot> clicks;
};

} // namespace test_common
