// The parameter panel of the combined parts: slot captions, visibility and
// defaults after a selection, the prompts of the slots with their presets,
// side B through the prompt of slot 2, typed lengths, and the fields each
// routine leaves alone.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/routines.h"
#include "combined_fixture.h"
#include "store/error.h"
#include "store/numtext.h"

namespace {

using combined_test::kAdapter;
using combined_test::kTapRectRound;
using combined_test::kTapRoundRect;
using combined_test::kTeeRectRound;
using combined_test::kTeeRoundRect;
using combined_test::kTransition;
using combined_test::Session;
using combined_test::Slot;

// A slot as the selection leaves it: shown or hidden, its caption (when the
// routine sets one) and its text (when shown).
struct SlotState {
    bool visible;
    std::optional<std::string> caption;
    std::string text;
};

struct PanelCase {
    int node;
    const char* routine;
    std::string lblD;
    std::string lblL;
    SlotState d2, nn, nv, five;
    bool lbl5Visible;
    int pieceMode;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << "node " << c.node; }

class CombinedPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(CombinedPanel, SlotsAfterSelection) {
    const PanelCase& c = GetParam();
    Session s;
    s.Select(c.node, "200");
    const ui::FormControls& f = s.form;

    EXPECT_EQ(s.ctx.DrawProductName, c.routine);
    EXPECT_EQ(f.LblD.caption, c.lblD);
    EXPECT_EQ(f.LblL.caption, c.lblL);
    EXPECT_TRUE(f.EdtD.visible);
    EXPECT_TRUE(f.EdtL.visible);
    EXPECT_TRUE(f.EdtL.enabled);
    EXPECT_EQ(f.EdtL.text, c.lblL == "H" ? (c.node == kTapRoundRect ? "100" : "50")
                                         : (c.node == kAdapter ? "100" : "300"));
    EXPECT_FALSE(f.CmbAngle.enabled);
    EXPECT_FALSE(f.EdtSmY.visible);
    EXPECT_FALSE(f.LblSmY.visible);
    EXPECT_EQ(f.Lbl5.visible, c.lbl5Visible);

    const struct {
        const char* name;
        const ui::Edit& edit;
        const ui::Label& label;
        const SlotState& want;
    } optional[] = {{"EdtD2", f.EdtD2, f.LblD2, c.d2},
                 {"EdtNn", f.EdtNn, f.LblNn, c.nn},
                 {"EdtNv", f.EdtNv, f.LblNv, c.nv},
                 {"Edt5", f.Edt5, f.Lbl5, c.five}};
    for (const auto& slot : optional) {
        SCOPED_TRACE(slot.name);
        EXPECT_EQ(slot.edit.visible, slot.want.visible);
        if (slot.edit.visible) {
            EXPECT_TRUE(slot.edit.enabled);
            EXPECT_EQ(slot.edit.text, slot.want.text);
        }
        if (slot.want.caption) {
            EXPECT_EQ(slot.label.caption, *slot.want.caption);
            // Edt5 of the tees carries the run length without a caption.
            if (slot.name != std::string("Edt5") || c.lbl5Visible) {
                EXPECT_TRUE(slot.label.visible);
            }
        }
    }

    // Made with flanges, so many per one-metre piece.
    EXPECT_TRUE(f.ChkFlanges.enabled);
    EXPECT_TRUE(f.ChkFlanges.checked);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000);
    EXPECT_EQ(s.ctx.PieceMode, c.pieceMode);
    EXPECT_EQ(f.EdtKnt.text, "1,2");
}

const SlotState kHidden{false, std::nullopt, ""};

INSTANTIATE_TEST_SUITE_P(
    Nodes, CombinedPanel,
    ::testing::Values(
        PanelCase{kAdapter, "DrawCombAdapter", "A", "L", {true, "B", "200"}, {true, "Ld", "70"},
                  {true, "d", "80"}, kHidden, false, 1},
        PanelCase{kTransition, "DrawCombTransition", "A", "L", {true, "B", "200"}, {true, "Nn", "25"},
                  {true, "Nv", "50"}, {true, "d", "80"}, true, 1},
        PanelCase{kTapRoundRect, "DrawTapRoundRect", "d", "H", kHidden, kHidden, kHidden, kHidden, false, 0},
        // The defaults of the rectangular branch on a round duct or run: d = A,
        // the run A + 100 long.
        PanelCase{kTapRectRound, "DrawTapRectRound", "A", "H", {true, "B", "200"}, {true, "d", "200"},
                  kHidden, kHidden, false, 1},
        PanelCase{kTeeRectRound, "DrawTeeRectRound", "A", "H", {true, "B", "200"}, {true, "d", "200"},
                  kHidden, {true, std::nullopt, "300"}, false, 1},
        // The round branch on a rectangular run: d = 80 and L = 180 whatever A is.
        PanelCase{kTeeRoundRect, "DrawTeeRoundRect", "A", "H", {true, "B", "200"}, {true, "d", "80"},
                  kHidden, {true, std::nullopt, "180"}, false, 2}));

TEST(CombinedPanel, TableNamesTheRoutines) {
    EXPECT_EQ(calc::RoutineForNode(kAdapter), &calc::DrawCombAdapter);
    EXPECT_EQ(calc::RoutineForNode(kTapRoundRect), &calc::DrawTapRoundRect);
    EXPECT_EQ(calc::RoutineForNode(kTapRectRound), &calc::DrawTapRectRound);
    EXPECT_EQ(calc::RoutineForNode(kTransition), &calc::DrawCombTransition);
    EXPECT_EQ(calc::RoutineForNode(kTeeRectRound), &calc::DrawTeeRectRound);
    EXPECT_EQ(calc::RoutineForNode(kTeeRoundRect), &calc::DrawTeeRoundRect);
}

// Every length slot a part shows prompts "Введите размер" with its own text
// as the preset; side B prompts "Введите меньший диаметр" with side A.
struct PromptCase {
    int node;
    Slot slot;
    const char* preset;
    const char* answer;
    const char* itemSpec; // the item after the answer
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << "node " << c.node << " slot " << static_cast<int>(c.slot) << " answered " << c.answer;
}

class CombinedPrompts : public ::testing::TestWithParam<PromptCase> {};

TEST_P(CombinedPrompts, SlotPromptPresetAndAnswer) {
    const PromptCase& c = GetParam();
    Session s;
    s.Select(c.node, "300");
    const size_t before = s.core.prompt.asked.size();
    ui::Edit& slot = s.SlotOf(c.slot);
    s.EditSlot(slot, c.answer);
    ASSERT_EQ(s.core.prompt.asked.size(), before + 1);
    const auto& box = s.core.prompt.asked.back();
    EXPECT_EQ(box.caption, "Параметр");
    EXPECT_EQ(box.prompt, "Введите размер");
    EXPECT_EQ(box.preset, c.preset);
    EXPECT_TRUE(s.ctx.LengthsEdited);
    EXPECT_EQ(slot.text, c.answer);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);

    // A cancelled prompt keeps the text, and the typed length stays in force
    // over repaints.
    s.core.prompt.Cancel();
    slot.Click();
    EXPECT_EQ(s.core.prompt.asked.back().preset, c.answer);
    s.Redraw();
    EXPECT_EQ(slot.text, c.answer);
    EXPECT_EQ(s.ctx.ItemSpec, c.itemSpec);

    // A new selection goes back to the defaults.
    s.core.unit.TreeView1Change(c.node);
    EXPECT_FALSE(s.ctx.LengthsEdited);
    EXPECT_EQ(slot.text, c.preset);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, CombinedPrompts,
    ::testing::Values(
        PromptCase{kAdapter, Slot::L, "100", "250", "300*300 - d80(ш70) L250  t 0,55"},
        PromptCase{kAdapter, Slot::Nn, "70", "90", "300*300 - d80(ш90) L100  t 0,55"},
        PromptCase{kAdapter, Slot::Nv, "80", "160", "300*300 - d160(ш70) L100  t 0,55"},
        // The transition's L may be fractional.
        PromptCase{kTransition, Slot::L, "300", "300,5", "300*300* d80 L300,5 t 0,55"},
        PromptCase{kTransition, Slot::Five, "80", "250", "300*300* d250 L300 t 0,55"},
        PromptCase{kTransition, Slot::Nn, "25", "40", "300*300* d80 L300 t 0,55"},
        PromptCase{kTransition, Slot::Nv, "50", "60", "300*300* d80 L300 t 0,55"},
        PromptCase{kTapRoundRect, Slot::L, "100", "150", " d300*d0 t 0,55"},
        PromptCase{kTapRectRound, Slot::Nn, "300", "400", "300*300 t 0,55"},
        PromptCase{kTapRectRound, Slot::L, "50", "70", "300*300 t 0,55"},
        PromptCase{kTeeRectRound, Slot::Nn, "300", "315", "300*300*d315 t 0,55"},
        PromptCase{kTeeRectRound, Slot::Five, "400", "600", "300*300*d300 t 0,55"},
        PromptCase{kTeeRoundRect, Slot::Nn, "80", "125", " d125*300*300 t 0,55"},
        PromptCase{kTeeRoundRect, Slot::Five, "180", "500", " d80*300*300 t 0,55"}));

// Side B comes through the panel's own prompt for slot 2: preset with side A,
// stored in SizeD2 and shown in the slot; until then the part is square.
TEST(CombinedPanel, SideBThroughTheSlotPrompt) {
    for (int node : {kAdapter, kTransition, kTapRectRound, kTeeRectRound, kTeeRoundRect}) {
        SCOPED_TRACE("node " + std::to_string(node));
        Session s;
        s.Select(node, "500");
        EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 500);
        EXPECT_EQ(s.form.EdtD2.text, "500");

        s.EditSlot(s.form.EdtD2, "300,5");
        const auto& box = s.core.prompt.asked.back();
        EXPECT_EQ(box.caption, "Параметр");
        EXPECT_EQ(box.prompt, "Введите меньший диаметр");
        EXPECT_EQ(box.preset, "500");
        EXPECT_TRUE(s.ctx.D2Edited);
        EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 300.5);
        EXPECT_EQ(s.form.EdtD2.text, "300,5");
        EXPECT_NE(s.ctx.ItemSpec.find("500*300,5"), std::string::npos) << s.ctx.ItemSpec;
        EXPECT_NE(s.clicks.back().itemSpec.find("500*300,5"), std::string::npos);
        EXPECT_DOUBLE_EQ(s.clicks.back().sizeD2, 300.5);

        // A click on EdtD asks for A again, and B follows it.
        s.EditSlot(s.form.EdtD, "400");
        EXPECT_FALSE(s.ctx.D2Edited);
        EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
        EXPECT_EQ(s.form.EdtD2.text, "400");
    }
}

// The round tap into a rectangular duct sets no second size of its own: its
// item text repeats the second size of the last part that set one.
TEST(CombinedPanel, RoundTapItemTextRepeatsTheLastSecondSize) {
    Session s;
    s.Select(kTapRoundRect, "200");
    EXPECT_EQ(s.ctx.ItemSpec, " d200*d0 t 0,55");
    // The main size is asked once; later selections keep it until EdtD is clicked.
    s.core.unit.TreeView1Change(kTapRectRound);
    s.EditSlot(s.form.EdtD, "300");
    s.EditSlot(s.form.EdtD2, "150");
    s.core.unit.TreeView1Change(kTapRoundRect);
    EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 150);
    EXPECT_EQ(s.ctx.ItemSpec, " d300*d150 t 0,55");
    EXPECT_FALSE(s.form.EdtD2.visible);
}

// Fields the combined parts do not write keep what the previous part left.
TEST(CombinedPanel, FieldsLeftAlone) {
    for (int node : {kAdapter, kTapRoundRect, kTapRectRound, kTransition, kTeeRectRound, kTeeRoundRect}) {
        SCOPED_TRACE("node " + std::to_string(node));
        Session s;
        s.Select(node, "400");
        s.ctx.BlankWidth = 11;
        s.ctx.BlankLength = 12;
        s.ctx.SeamCount = 13;
        s.ctx.LenNn = 14;
        s.ctx.LenNv = 15;
        s.Redraw();
        EXPECT_DOUBLE_EQ(s.ctx.BlankWidth, 11);
        EXPECT_DOUBLE_EQ(s.ctx.BlankLength, 12);
        EXPECT_EQ(s.ctx.SeamCount, 13);
        EXPECT_DOUBLE_EQ(s.ctx.LenNn, 14);
        EXPECT_DOUBLE_EQ(s.ctx.LenNv, 15);
    }
}

// Repainting draws the adapter's size labels horizontally every time; only
// the two side labels of the view are turned.
TEST(CombinedPanel, AdapterRepaintKeepsLabelsHorizontal) {
    Session s;
    s.Select(kAdapter, "200");
    for (int run = 0; run < 2; ++run) {
        s.Redraw();
        for (const calc::DrawnText& t : s.core.canvas.Texts()) {
            const bool side = t.x == 261;
            EXPECT_EQ(t.orientation == 0, !side) << t.text << " at " << t.x << ", " << t.y;
        }
        EXPECT_EQ(s.core.canvas.Font.orientation, 0);
    }
}

// A slot text that is not a whole number stops the run where it is read:
// what was written before stays, the results of the last run stay.
TEST(CombinedPanel, NotANumberStopsTheRunWhereItIsRead) {
    Session s;
    s.Select(kAdapter, "200");
    const double norma = s.ctx.NormaArea;
    s.ctx.SheetLen = 0;
    s.ctx.LengthsEdited = true;
    s.form.EdtNn.text = "70,5";
    EXPECT_THROW(s.Redraw(), store::ConversionError);
    EXPECT_TRUE(s.ctx.RunFailed);
    EXPECT_DOUBLE_EQ(s.ctx.SheetLen, 1000); // set before the lengths are read
    EXPECT_DOUBLE_EQ(s.ctx.NormaArea, norma);

    // The transition takes a fractional L but whole millimetres elsewhere.
    s.core.unit.TreeView1Change(kTransition);
    s.EditSlot(s.form.EdtL, "250,5");
    EXPECT_FALSE(s.ctx.RunFailed);
    s.form.Edt5.text = "80,5";
    EXPECT_THROW(s.Redraw(), store::ConversionError);

    // The taps and tees store B in SizeD2 as they read it, but write it back
    // into its slot only with the lengths: a height that is not a whole number
    // leaves slot 2 as it was.
    for (int node : {kTapRectRound, kTeeRectRound, kTeeRoundRect}) {
        SCOPED_TRACE(node);
        s.core.unit.TreeView1Change(node);
        s.form.EdtD.SetText("300");
        ASSERT_EQ(s.form.EdtD2.text, "300");
        s.ctx.LengthsEdited = true;
        s.form.EdtL.text = "50,5";
        // A new side A typed into slot 1; B follows it.
        EXPECT_THROW(s.form.EdtD.SetText("400"), store::ConversionError);
        EXPECT_DOUBLE_EQ(s.ctx.SizeD2, 400);
        EXPECT_EQ(s.form.EdtD2.text, "300");
    }
}

} // namespace
