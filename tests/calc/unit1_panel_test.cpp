// The parameter panel: start state, the size prompts with their flags, the
// length slots, the angle, thickness and coefficient inputs, and conversion
// errors stopping a handler with what it changed before kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/error.h"
#include "store/numtext.h"
#include "unit1_fixture.h"

using namespace unit1_test;
using ::testing::ElementsAre;

namespace {

// Plays the user on a started calculator and checks what the panel's handlers do to the
// calculation state, to the other controls and to the order of events. A click asks the scripted
// prompter, writes the answer into the slot and ends in a recompute followed by the labour
// summary. Flags in the calculation context decide whether a prompt comes and whether a length
// change counts. Answers must be queued before the click that asks for them, and the counting
// routine goes in after start-up, replacing the installed one.
struct SlotRef {
    const char* name;
    // Pointers to members let one table reach the same slot in the form of whichever calculator a
    // test creates.
    ui::Edit ui::FormControls::*edit;
    ui::Label ui::FormControls::*label;
};
// The order matters: the start test matches its expectations by position, and the list of length
// slots takes entries 2 to 6.
const SlotRef kSlots[] = {
    {"EdtD", &ui::FormControls::EdtD, &ui::FormControls::LblD},
    {"EdtD2", &ui::FormControls::EdtD2, &ui::FormControls::LblD2},
    {"EdtL", &ui::FormControls::EdtL, &ui::FormControls::LblL},
    {"EdtNn", &ui::FormControls::EdtNn, &ui::FormControls::LblNn},
    {"Edt5", &ui::FormControls::Edt5, &ui::FormControls::Lbl5},
    {"EdtNv", &ui::FormControls::EdtNv, &ui::FormControls::LblNv},
    {"EdtSmY", &ui::FormControls::EdtSmY, &ui::FormControls::LblSmY},
};

} // namespace

TEST(PanelStart, SlotsHaveTheirStartTextsCaptionsAndResetVisibility) {
    Started c;
    struct Expected { const char* text; const char* caption; bool visible, enabled; };
    // One row per entry of kSlots, in the same order. The third slot starts visible but disabled.
    const Expected expected[] = {
        {"100", "d", true, true},     {"100", "d2", false, true}, {"1000", "L", true, false},
        {"140", "Nn", false, true},   {"100", "", false, true},   {"", "Nv", false, true},
        {"100", "SmY", false, true},
    };
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        SCOPED_TRACE(kSlots[i].name);
        const ui::Edit& e = c.form.*kSlots[i].edit;
        const ui::Label& l = c.form.*kSlots[i].label;
        EXPECT_EQ(e.text, expected[i].text);
        EXPECT_EQ(l.caption, expected[i].caption);
        EXPECT_EQ(e.visible, expected[i].visible);
        // A label is shown or hidden together with its slot, so both are held against the same
        // value.
        EXPECT_EQ(l.visible, expected[i].visible);
        EXPECT_EQ(e.enabled, expected[i].enabled);
    }
    EXPECT_FALSE(c.form.CmbAngle.enabled);
    EXPECT_EQ(c.form.CmbAngle.text, "90");
    // Numbers in the panel use a decimal comma.
    EXPECT_EQ(c.form.CmbThickness.text, "0,55");
    EXPECT_EQ(c.form.EdtKnt.text, "1,2");
}

TEST(PanelStart, CalculationStateAfterStartUp) {
    Started c;
    EXPECT_EQ(c.ctx.SizeD, 100);
    EXPECT_EQ(c.ctx.ProductType, 1);
    EXPECT_EQ(c.ctx.LenNv, 140);
    EXPECT_EQ(c.ctx.NormaMode, "A");
    // Tests that a routine is installed at all; calling an empty std::function would throw.
    EXPECT_TRUE(c.ctx.DrawProduct);
    EXPECT_EQ(c.ctx.DrawProductName, "DrawDemoPicture");
    EXPECT_FALSE(c.ctx.SizeDAsked);
    EXPECT_FALSE(c.ctx.SizeD2Asked);
    EXPECT_FALSE(c.ctx.LengthsEdited);
    EXPECT_FALSE(c.ctx.D2Edited);
    // Start-up does not prompt; the first question waits for a selection or a click.
    EXPECT_TRUE(c.prompt.asked.empty());
}

TEST(ResetParamPanel, HidesOptionalSlotsWithoutTouchingTextsOrCaptions) {
    Started c;
    // Shows and enables all the slots and marks their texts, so that the checks below see the work
    // of the reset and not leftovers of the start state. Assigning the fields directly runs no
    // change handler.
    for (const SlotRef& s : kSlots) {
        (c.form.*s.edit).visible = true;
        (c.form.*s.edit).enabled = true;
        (c.form.*s.edit).text = std::string("t-") + s.name;
        (c.form.*s.label).visible = true;
        (c.form.*s.label).caption = std::string("c-") + s.name;
    }
    c.form.CmbAngle.enabled = true;
    c.u.ResetParamPanel();
    for (const SlotRef& s : kSlots) {
        SCOPED_TRACE(s.name);
        const bool stays = std::string(s.name) == "EdtD" || std::string(s.name) == "EdtL";
        EXPECT_EQ((c.form.*s.edit).visible, stays);
        EXPECT_EQ((c.form.*s.label).visible, stays);
        EXPECT_EQ((c.form.*s.edit).text, std::string("t-") + s.name);
        EXPECT_EQ((c.form.*s.label).caption, std::string("c-") + s.name);
    }
    // Visible and enabled are separate: the length slot stays in view but cannot be edited after a
    // reset, while the main size can.
    EXPECT_FALSE(c.form.EdtL.enabled);
    EXPECT_TRUE(c.form.EdtD.enabled);
    EXPECT_FALSE(c.form.CmbAngle.enabled);
}

// ---- main size ----------------------------------------------------------------

TEST(AskSize, FirstSelectionAsksOnceAndLaterSelectionsDoNot) {
    Started c;
    // Queues the answer and then selects the node, so the prompt raised by the selection finds it.
    // The preset checked below is the start size, 100.
    c.Select(2, "200");
    ASSERT_EQ(c.prompt.asked.size(), 1u);
    EXPECT_EQ(c.prompt.asked[0].caption, "Параметр");
    EXPECT_EQ(c.prompt.asked[0].prompt, "Введите размер");
    EXPECT_EQ(c.prompt.asked[0].preset, "100");
    EXPECT_EQ(c.ctx.SizeD, 200);
    EXPECT_EQ(c.form.EdtD.text, "200");
    EXPECT_TRUE(c.ctx.SizeDAsked);

    // No answer is queued for these two selections; the flag set by the first one keeps the prompt
    // away.
    c.Select(13);
    c.Select(25);
    EXPECT_EQ(c.prompt.asked.size(), 1u);
    EXPECT_EQ(c.ctx.SizeD, 200);
}

TEST(AskSize, KeepsTheNumberAsEnteredNotRounded) {
    Started c;
    c.Select(2, "199,75");
    // 199.75 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(c.ctx.SizeD, 199.75);
    EXPECT_EQ(c.form.EdtD.text, "199,75");
}

TEST(AskSize, ClickOnEdtDClearsEveryFlagAndPromptsWithTheCurrentSize) {
    Started c;
    c.Select(2, "200");
    // Raises the flags first, so that finding them lowered afterwards means something.
    c.ctx.SizeD2Asked = c.ctx.LengthsEdited = c.ctx.D2Edited = true;
    c.EditSlot(c.form.EdtD, "315");
    ASSERT_EQ(c.prompt.asked.size(), 2u);
    EXPECT_EQ(c.prompt.asked[1].preset, "200");
    // The click has to lower this flag to get its prompt, since AskSize returns at once while it
    // is set; asking raises it again.
    EXPECT_TRUE(c.ctx.SizeDAsked);
    EXPECT_FALSE(c.ctx.SizeD2Asked);
    EXPECT_FALSE(c.ctx.LengthsEdited);
    EXPECT_FALSE(c.ctx.D2Edited);
    EXPECT_EQ(c.ctx.SizeD, 315);
    // The change handler chose the thickness for the new size.
    EXPECT_EQ(c.form.CmbThickness.text, "0,7");
}

TEST(AskSize, ConfirmingTheUnchangedSizeStillRecomputes) {
    Started c;
    c.Select(2, "200");
    c.CountRecomputes();
    // Drops what the selection recorded, leaving just the events of the click.
    c.events.clear();
    // A cancelled prompt returns its preset, so the slot receives the text it already has. The
    // recompute therefore cannot depend on the text being different.
    c.prompt.Cancel();
    c.form.EdtD.Click();
    EXPECT_EQ(c.prompt.asked.back().answer, "200");
    EXPECT_EQ(c.form.EdtD.text, "200");
    EXPECT_THAT(c.events, ElementsAre("DrawProduct", "labour"));
}

TEST(AskSize, DoesNothingWhileTheSizeWasAsked) {
    Started c;
    // Raises the flag by hand and calls the method directly, without the click that would lower
    // it.
    c.ctx.SizeDAsked = true;
    c.CountRecomputes();
    c.u.AskSize();
    EXPECT_TRUE(c.prompt.asked.empty());
    EXPECT_EQ(c.recomputes, 0);
}

TEST(EdtDChange, TypedSizeSetsSizeChoosesThicknessAndRecomputes) {
    Started c;
    c.CountRecomputes();
    // SetText acts like typing and runs the change handler, unlike an assignment to the text
    // field.
    c.form.EdtD.SetText("");
    EXPECT_TRUE(c.events.empty()); // an empty text does nothing
    c.form.EdtD.SetText("950");
    EXPECT_EQ(c.ctx.SizeD, 950);
    EXPECT_EQ(c.form.CmbThickness.text, "1,0");
    EXPECT_EQ(c.ctx.SeamA, 30);
    // One recompute, although the handler also changes the thickness. The number of labour runs is
    // left open; it just has to come last.
    EXPECT_EQ(c.Count("DrawProduct"), 1);
    EXPECT_EQ(c.events.back(), "labour");
}

// ---- second size --------------------------------------------------------------

struct SecondSizeCase {
    int productType;
    std::vector<std::string> answers;
    // How many prompts the click must raise; a second one means that the first answer was refused.
    size_t prompts;
    double sizeD2;
};

// Gives the test framework a readable form of the case for its messages.
void PrintTo(const SecondSizeCase& k, std::ostream* os) {
    *os << "product " << k.productType << ", answers";
    for (const auto& a : k.answers) *os << ' ' << a;
}

class AskSize2Cases : public ::testing::TestWithParam<SecondSizeCase> {};

TEST_P(AskSize2Cases, RoundTransitionAsksAgainWhenNotSmaller) {
    const SecondSizeCase& k = GetParam();
    Started c;
    c.ctx.ProductType = k.productType;
    c.ctx.SizeD = 200;
    // Differs from the main size, so the preset check below can tell which of the two is offered.
    c.ctx.SizeD2 = 80;
    c.CountRecomputes();
    for (const auto& a : k.answers) c.prompt.Answer(a);
    c.form.EdtD2.Click();
    // Stops the test on a mismatch, because the entries are indexed below.
    ASSERT_EQ(c.prompt.asked.size(), k.prompts);
    EXPECT_EQ(c.prompt.asked[0].prompt, "Введите меньший диаметр");
    for (const auto& a : c.prompt.asked) {
        EXPECT_EQ(a.caption, "Параметр");
        EXPECT_EQ(a.preset, "200"); // the larger size, not the current second size
    }
    if (k.prompts == 2) {
        EXPECT_EQ(c.prompt.asked[1].prompt, "Диаметр должен быть меньше предложенного!");
    }
    EXPECT_EQ(c.ctx.SizeD2, k.sizeD2);
    EXPECT_EQ(c.form.EdtD2.text, store::FloatToStr(k.sizeD2));
    EXPECT_TRUE(c.ctx.SizeD2Asked);
    EXPECT_TRUE(c.ctx.D2Edited);
    // A refused answer does not recompute by itself; one run follows the last prompt.
    EXPECT_EQ(c.recomputes, 1);
}

// The main size is 200 throughout. For product 18, 150 is smaller and is taken at once, 200 is
// refused and 120 follows, and 300 is stored as a second answer although it is larger. Products 5
// and 46 take 250 without a second question.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskSize2Cases,
    ::testing::Values(SecondSizeCase{18, {"250", "250"}, 2, 250},  // second answer not checked
                      SecondSizeCase{18, {"200", "120"}, 2, 120},  // equal is not smaller
                      SecondSizeCase{18, {"250", "300"}, 2, 300},
                      SecondSizeCase{18, {"150"}, 1, 150},
                      SecondSizeCase{5, {"250"}, 1, 250},          // only the transition checks
                      SecondSizeCase{46, {"250"}, 1, 250}));

TEST(AskSize2, ClickClearsSizeD2AskedAndLengthsEditedAndSetsD2Edited) {
    Started c;
    // Were this flag not lowered by the click, AskSize2 would return without asking.
    c.ctx.SizeD2Asked = true;
    c.ctx.LengthsEdited = true;
    c.prompt.Answer("90");
    c.form.EdtD2.Click();
    EXPECT_EQ(c.prompt.asked.size(), 1u);
    EXPECT_TRUE(c.ctx.SizeD2Asked);
    EXPECT_FALSE(c.ctx.LengthsEdited);
    EXPECT_TRUE(c.ctx.D2Edited);
    EXPECT_EQ(c.ctx.SizeD2, 90);
}

TEST(AskSize2, DoesNothingWhileAsked) {
    Started c;
    c.ctx.SizeD2Asked = true;
    c.u.AskSize2();
    EXPECT_TRUE(c.prompt.asked.empty());
}

TEST(EdtD2Change, RecomputesOnlyForANonEmptyText) {
    Started c;
    c.CountRecomputes();
    // Clearing the slot is a normal step while typing, so it causes neither a recompute nor a
    // conversion error.
    c.form.EdtD2.SetText("");
    EXPECT_TRUE(c.events.empty());
    c.form.EdtD2.SetText("80");
    EXPECT_THAT(c.events, ElementsAre("DrawProduct", "labour"));
}

// ---- cancel keeps the preset ------------------------------------------------------

TEST(Prompts, CancelKeepsTheProposedText) {
    Started c;
    c.Select(2, "250");
    c.CountRecomputes();
    // Main size.
    c.prompt.Cancel();
    c.form.EdtD.Click();
    EXPECT_EQ(c.ctx.SizeD, 250);
    // Second size: the preset is the main size.
    c.prompt.Cancel();
    // Nothing has set a second size here; the 250 checked below comes from the main size by way of
    // the preset.
    c.form.EdtD2.Click();
    EXPECT_EQ(c.ctx.SizeD2, 250);
    EXPECT_EQ(c.form.EdtD2.text, "250");
    // Length slots.
    for (const SlotRef& s : kSlots) {
        ui::Edit& e = c.form.*s.edit;
        // These two slots propose the main size and were checked above; the others propose their
        // own text.
        if (&e == &c.form.EdtD || &e == &c.form.EdtD2) continue;
        SCOPED_TRACE(s.name);
        // A copy, because the click writes into the slot that the reference names.
        const std::string before = e.text;
        c.prompt.Cancel();
        e.Click();
        EXPECT_EQ(c.prompt.asked.back().preset, before);
        EXPECT_EQ(e.text, before);
    }
}

// ---- length slots -----------------------------------------------------------------

const SlotRef kLengthSlots[] = {kSlots[2], kSlots[3], kSlots[4], kSlots[5], kSlots[6]};

TEST(LengthSlots, ClickSetsLengthsEditedPromptsWithTheSlotTextAndRecomputes) {
    for (const SlotRef& s : kLengthSlots) {
        SCOPED_TRACE(s.name);
        // A new calculator for each slot, since the flag raised by one click would carry over to
        // the next.
        Started c;
        // Keeps out the offset rule of product 46, which would add a second recompute.
        c.ctx.ProductType = 2;
        c.CountRecomputes();
        ui::Edit& e = c.form.*s.edit;
        // Set without the change handler, so the event list below holds the click's events alone.
        e.text = "123";
        c.EditSlot(e, "345");
        ASSERT_EQ(c.prompt.asked.size(), 1u);
        EXPECT_EQ(c.prompt.asked[0].caption, "Параметр");
        EXPECT_EQ(c.prompt.asked[0].prompt, "Введите размер");
        EXPECT_EQ(c.prompt.asked[0].preset, "123");
        EXPECT_EQ(e.text, "345");
        EXPECT_TRUE(c.ctx.LengthsEdited);
        EXPECT_THAT(c.events, ElementsAre("DrawProduct", "labour"));
    }
}

TEST(LengthSlots, TypingBeforeAnySlotWasPromptedDoesNothing) {
    for (const SlotRef& s : kLengthSlots) {
        SCOPED_TRACE(s.name);
        Started c;
        c.ctx.ProductType = 46; // even the transition rules wait for the flag
        c.CountRecomputes();
        // Copies of the start texts, to show that typing did not move the offsets either.
        const std::string nv = c.form.EdtNv.text, smy = c.form.EdtSmY.text;
        (c.form.*s.edit).SetText("777");
        EXPECT_TRUE(c.events.empty());
        // The slot typed into now holds 777 and is left out of the comparison.
        if (&(c.form.*s.edit) != &c.form.EdtNv) {
            EXPECT_EQ(c.form.EdtNv.text, nv);
        }
        if (&(c.form.*s.edit) != &c.form.EdtSmY) {
            EXPECT_EQ(c.form.EdtSmY.text, smy);
        }
    }
}

TEST(LengthSlots, EmptyTextWhileEditedRefreshesLabourOnly) {
    for (const SlotRef& s : kLengthSlots) {
        SCOPED_TRACE(s.name);
        Started c;
        c.ctx.ProductType = 2;
        // Raised by hand to get past the check that stops typing before a prompt.
        c.ctx.LengthsEdited = true;
        c.CountRecomputes();
        (c.form.*s.edit).text = "5";
        (c.form.*s.edit).SetText("");
        // The empty text prevents the recompute but not the labour summary. The slot is given a
        // text first, so that emptying it is a change even for one that starts empty.
        EXPECT_THAT(c.events, ElementsAre("labour"));
    }
}

// The rectangular transition keeps the offsets of slots 6 and 7 at half the
// difference of the sides, rounded half to even.
struct TransitionCase {
    // Picks the pair of slots under test: the edited side and the offset that follows it.
    bool sideB;       // Edt5 -> EdtSmY from SizeD2, else EdtL -> EdtNv from SizeD
    std::string answer;
    std::string offset;
};

void PrintTo(const TransitionCase& k, std::ostream* os) {
    *os << (k.sideB ? "Edt5 " : "EdtL ") << k.answer;
}

class RectTransitionOffsets : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(RectTransitionOffsets, SlotSixOrSevenFollowsTheEditedSide) {
    const TransitionCase& k = GetParam();
    Started c;
    c.ctx.ProductType = 46;
    // Both sizes are equal, so the same answer must give the same offset on either side.
    c.ctx.SizeD = 600;
    c.ctx.SizeD2 = 600;
    c.CountRecomputes();
    ui::Edit& edited = k.sideB ? c.form.Edt5 : c.form.EdtL;
    ui::Edit& offset = k.sideB ? c.form.EdtSmY : c.form.EdtNv;
    // A marker that is no number: the offset has to be overwritten, whatever it held.
    offset.text = "xx";
    c.EditSlot(edited, k.answer);
    // The click raises the flag before the offset is written, so the offset's change handler
    // already counts as an edit and recomputes.
    EXPECT_EQ(offset.text, k.offset);
    // The offset's own change recomputes, then the edited slot's.
    EXPECT_EQ(c.recomputes, 2);
}

// With a size of 600, 401 gives 99.5 and rounds to the even 100, while 403 gives 98.5 and rounds
// to the even 98. In the same way 1.5 becomes 2 and 0.5 becomes 0. A side larger than the size
// gives a negative offset, and 450,5 gives 74.75, which is no tie and rounds to 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransitionOffsets,
    ::testing::Values(TransitionCase{false, "400", "100"}, TransitionCase{false, "401", "100"},
                      TransitionCase{false, "403", "98"}, TransitionCase{false, "597", "2"},
                      TransitionCase{false, "599", "0"}, TransitionCase{false, "800", "-100"},
                      TransitionCase{true, "400", "100"}, TransitionCase{true, "401", "100"},
                      TransitionCase{true, "403", "98"}, TransitionCase{true, "450,5", "75"}));

TEST(RectTransitionOffsets, OtherProductsLeaveTheOffsetsAlone) {
    for (int type : {44, 45, 47, 2}) {
        SCOPED_TRACE(type);
        Started c;
        c.ctx.ProductType = type;
        c.ctx.SizeD = c.ctx.SizeD2 = 600;
        c.CountRecomputes();
        c.EditSlot(c.form.EdtL, "400");
        c.EditSlot(c.form.Edt5, "400");
        EXPECT_EQ(c.form.EdtNv.text, "");
        EXPECT_EQ(c.form.EdtSmY.text, "100");
        // One recompute per edited slot; an offset that was written would have added another.
        EXPECT_EQ(c.recomputes, 2);
    }
}

// ---- angle, thickness, coefficient ---------------------------------------------------

TEST(AngleChange, SetsLengthsEditedAndRecomputesForANonEmptyText) {
    Started c;
    c.CountRecomputes();
    c.form.CmbAngle.SetText("45");
    EXPECT_TRUE(c.ctx.LengthsEdited);
    EXPECT_THAT(c.events, ElementsAre("DrawProduct", "labour"));
    c.events.clear();
    // Lowered again to show that an empty angle raises it too, although it does not recompute.
    c.ctx.LengthsEdited = false;
    c.form.CmbAngle.SetText("");
    EXPECT_TRUE(c.ctx.LengthsEdited);
    EXPECT_THAT(c.events, ElementsAre("labour"));
}

TEST(ThicknessAndCoefficient, OnlyReshowTheResultsAlreadyComputed) {
    Started c;
    c.CountRecomputes();
    // Results are planted directly, as no routine computes them here. The captions show them to
    // three decimals with a comma, so 0.76066 becomes 0,761.
    c.ctx.AreaS = 0.62832;
    c.ctx.NormaArea = 0.76066;
    c.form.CmbThickness.SetText("1,0");
    EXPECT_EQ(c.form.LblArea.caption, "S= 0,628");
    EXPECT_EQ(c.form.LblNorma.caption, "norma= 0,761");
    EXPECT_THAT(c.events, ElementsAre("labour"));

    c.events.clear();
    // A new value, so the changed caption proves that the coefficient's handler wrote it again.
    c.ctx.AreaS = 1.23456;
    c.form.EdtKnt.SetText("1,3");
    EXPECT_EQ(c.form.LblArea.caption, "S= 1,235");
    EXPECT_TRUE(c.events.empty()); // neither a recompute nor the labour summary
}

// ---- conversion errors ----------------------------------------------------------------

TEST(PanelErrors, SizeAnswerThatIsNotANumberKeepsTheFlagAndTheOldSize) {
    Started c;
    c.CountRecomputes();
    c.prompt.Answer("abc");
    // Caught by hand because the message is checked as well as the type.
    try {
        c.form.EdtD.Click();
        FAIL() << "no conversion error";
    } catch (const store::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    // The flag goes up before the answer is converted and stays up after the error, so AskSize
    // does not ask again until a click on the slot lowers it.
    EXPECT_TRUE(c.ctx.SizeDAsked);
    EXPECT_EQ(c.ctx.SizeD, 100);
    EXPECT_EQ(c.form.EdtD.text, "100");
    EXPECT_EQ(c.recomputes, 0);
}

TEST(PanelErrors, SecondSizeAnswerThatIsNotANumber) {
    Started c;
    c.ctx.SizeD = 200;
    c.ctx.SizeD2 = 80;
    // The second character is a letter, so the conversion fails.
    c.prompt.Answer("8O");
    EXPECT_THROW(c.form.EdtD2.Click(), store::ConversionError);
    EXPECT_TRUE(c.ctx.SizeD2Asked);
    EXPECT_TRUE(c.ctx.D2Edited);
    EXPECT_EQ(c.ctx.SizeD2, 80);
    // Still the start text: the sizes were set in the context alone, and the slot is written after
    // a successful conversion.
    EXPECT_EQ(c.form.EdtD2.text, "100");

    // The transition's second answer: the first one is already stored.
    Started t;
    t.ctx.ProductType = 18;
    t.ctx.SizeD = 200;
    // 250 is not smaller than 200, so a second question follows. The first answer is stored by
    // then, which leaves the size at 250 while the slot still shows its old text.
    t.prompt.Answer("250");
    t.prompt.Answer("1.5"); // a point is not the decimal separator
    EXPECT_THROW(t.form.EdtD2.Click(), store::ConversionError);
    EXPECT_EQ(t.ctx.SizeD2, 250);
    EXPECT_EQ(t.form.EdtD2.text, "100");
}

TEST(PanelErrors, TypedMainSizeThatIsNotANumber) {
    Started c;
    c.CountRecomputes();
    EXPECT_THROW(c.form.EdtD.SetText("12a"), store::ConversionError);
    // The text is converted before the size is assigned, so a failed conversion leaves the old
    // size in force.
    EXPECT_EQ(c.ctx.SizeD, 100);
    EXPECT_EQ(c.recomputes, 0);
}

TEST(PanelErrors, TransitionSideThatIsNotANumberStopsBeforeTheRecompute) {
    Started c;
    c.ctx.ProductType = 46;
    c.ctx.SizeD = 600;
    c.CountRecomputes();
    c.form.EdtNv.text = "50";
    c.prompt.Answer("4x0");
    EXPECT_THROW(c.form.EdtL.Click(), store::ConversionError);
    EXPECT_TRUE(c.ctx.LengthsEdited);
    // The slot takes the answer before its change handler converts it, so the wrong text stays
    // visible while the offset keeps its old value.
    EXPECT_EQ(c.form.EdtL.text, "4x0");
    EXPECT_EQ(c.form.EdtNv.text, "50");
    // The error leaves the handler before both the recompute and the labour summary.
    EXPECT_TRUE(c.events.empty());
}
