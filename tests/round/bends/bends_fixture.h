#pragma once
// A headless calculator for the round elbow and offset: the built-in tables,
// the panel handlers bound, Button6 bound to a recorder of what the
// composition display would see when the routine clicks it, and the rules of
// thickness, allowances and standard lengths written out for the expected
// values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "calc/frame.h"
#include "core/headless.h"
#include "calc/routines.h"
#include "store/numtext.h"
#include "tests/common/core_fixture.h"
#include "tests/common/keep_sketch.h"

namespace bends_test {

using test_common::Even;
using test_common::To;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTol = 1e-9;

inline constexpr int kElbow = 16;
inline constexpr int kOffset = 24;

using test_common::ClickSnapshot;

struct Session : test_common::PartSession<> {
    // Keeps the sketch for looking at (see test_common::KeepSketch).
    void KeepSketch(const std::string& name) const { test_common::KeepSketch(core.canvas, name); }
    // Runs the routine again expecting it to refuse the inputs with `message`.
    void ExpectRefused(const std::function<void()>& action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no InputError, expected \"" << message << "\"";
        } catch (const calc::InputError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_TRUE(ctx.RunFailed);
    }
};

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

// The canvas as a routine leaves it for the next drawing step.
inline void ExpectCanvasRestored(const Session& s) {
    test_common::ExpectCanvasRestored(s.core.canvas, s.core.unit.WindowColour());
    EXPECT_EQ(s.core.canvas.Pen.color, calc::colors::clMedGray);
    EXPECT_EQ(s.core.canvas.Pen.style, calc::PenStyle::Solid);
}

// The results a routine leaves, to check that a refused run keeps them.
struct Results {
    double areaS, areaExtra, normaArea, massKg, blankWidth, blankLength, lenNn, lenNv;
    int32_t seamCount;
    std::string itemSpec, lblArea, lblNorma;

    static Results Of(const Session& s) {
        const calc::CalcContext& c = s.ctx;
        return {c.AreaS,
                c.AreaExtra,
                c.NormaArea,
                c.MassKg,
                c.BlankWidth,
                c.BlankLength,
                c.LenNn,
                c.LenNv,
                c.SeamCount,
                c.ItemSpec,
                s.form.LblArea.caption,
                s.form.LblNorma.caption};
    }
    void ExpectSame(const Results& o) const {
        EXPECT_EQ(areaS, o.areaS);
        EXPECT_EQ(areaExtra, o.areaExtra);
        EXPECT_EQ(normaArea, o.normaArea);
        EXPECT_EQ(massKg, o.massKg);
        EXPECT_EQ(blankWidth, o.blankWidth);
        EXPECT_EQ(blankLength, o.blankLength);
        EXPECT_EQ(lenNn, o.lenNn);
        EXPECT_EQ(lenNv, o.lenNv);
        EXPECT_EQ(seamCount, o.seamCount);
        EXPECT_EQ(itemSpec, o.itemSpec);
        EXPECT_EQ(lblArea, o.lblArea);
        EXPECT_EQ(lblNorma, o.lblNorma);
    }
};

inline std::string Num(double v) { return store::FloatToStr(v); }

} // namespace bends_test
