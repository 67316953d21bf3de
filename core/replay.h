#pragma once
// Computing a part again from its inputs, the way ozmira-calc applies its
// options to a freshly started calculator: the node selected as the first
// selection after start-up with its size prompt answered, the thickness, the
// coefficient, the slot clicks answered with their texts, the angle and one
// repaint. A replay gives what the window gives for the same entries.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/headless.h"
#include "calc/part_inputs.h"

namespace calc {

// A slot, or the angle, that is hidden or disabled for the part: a user
// could not enter it.
class SlotNotUsable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The steps of one computation, in the order they are taken.
struct ReplaySteps {
    int node = -1;
    std::optional<std::string> d;      // the size prompt of the selection (preset when absent)
    std::vector<std::string> answers;  // later prompts of the selection, in order
    bool keepThickness = false;        // checked before the selection
    std::optional<std::string> t, knt;
    // Slot clicks: control name ("EdtD2", "EdtL", "EdtNn", "Edt5", "EdtNv",
    // "EdtSmY") and the answer to its prompt, in the order they are clicked.
    std::vector<std::pair<std::string, std::string>> clicks;
    std::optional<std::string> angle;
    std::optional<bool> flanges;       // set after the repaint when the switch is open
    // The d2 click also answers the second size prompt of the selection (a
    // part that asks for it as it is selected, as the round transition
    // does): when the selection asked it, the click is not made; otherwise
    // the answer is taken back from the queue and the click is made.
    bool d2AnswersSelection = false;
};

// Takes `s` on a calculator fresh from its start-up. Handler errors pass
// through; a click on a slot a user could not enter raises SlotNotUsable
// (nothing after it is taken). `step`, when given, names the step under way:
// "select", "t", "knt", the control of a click, "angle", "repaint".
void RunSteps(HeadlessCore& core, const ReplaySteps& s, std::string* step = nullptr);

// The steps that compute the part of `in`: "d" answers the size prompt, "d2"
// the second one when the selection asks it, the other slots are clicked in
// panel order; an empty text is no step.
ReplaySteps StepsOf(const PartInputs& in);

// core.Restart, then RunSteps(StepsOf(in)).
void Replay(HeadlessCore& core, const PartInputs& in, const std::function<void(Unit1&)>& bindMore);

} // namespace calc
