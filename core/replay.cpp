// Computing a part again from its inputs on a fresh calculator.
#include "core/replay.h"

namespace calc {

namespace {

// A hidden or disabled control cannot be clicked or typed into.
void RequireUsable(const ui::Control& c, const std::string& name) {
    if (!c.visible || !c.enabled)
        throw SlotNotUsable(name + " is " + (c.visible ? "disabled" : "hidden") +
                            " for this product; a user could not enter it");
}

// The edit of a click's control: any slot but d, which the size prompt of
// the selection takes.
ui::Edit& ClickSlot(ui::FormControls& f, const std::string& control) {
    for (const std::string& name : SlotNames())
        if (name != "d" && SlotControlName(name) == control) return *SlotEdit(f, name);
    throw SlotNotUsable(control + " is no slot of the panel");
}

} // namespace

void RunSteps(HeadlessCore& core, const ReplaySteps& s, std::string* step) {
    Unit1& u = core.unit;
    ScriptedPrompter& prompt = core.prompt;
    std::string unused;
    std::string& at = step ? *step : unused;
    // The size prompt of the selection takes d (or its preset); prompts after
    // it take the answers.
    if (s.d) prompt.Answer(*s.d);
    else prompt.Cancel();
    for (const std::string& a : s.answers) prompt.Answer(a);
    const std::string* d2 = nullptr;
    if (s.d2AnswersSelection)
        for (const auto& [control, answer] : s.clicks)
            if (control == "EdtD2") d2 = &answer;
    if (d2) prompt.Answer(*d2);

    if (s.keepThickness) u.form.ChkKeepThickness.checked = true;
    const size_t askedBefore = prompt.asked.size();
    at = "select";
    u.TreeView1Change(s.node);
    // A group node asks nothing: the size answer is not used.
    const size_t askedInSelection = prompt.asked.size() - askedBefore;
    if (askedInSelection == 0) prompt.DropNext();
    // The second size: answered in the selection, or not asked there.
    const bool d2Answered = d2 && askedInSelection > 1 + s.answers.size();
    if (d2 && !d2Answered) prompt.ClearAnswers();

    at = "t";
    if (s.t) u.form.CmbThickness.SetText(*s.t);
    at = "knt";
    if (s.knt) u.form.EdtKnt.SetText(*s.knt);
    for (const auto& [control, answer] : s.clicks) {
        if (d2Answered && control == "EdtD2") continue;
        at = control;
        ui::Edit& slot = ClickSlot(u.form, control);
        RequireUsable(slot, control);
        prompt.AnswerNext(answer);
        slot.Click();
    }
    if (s.angle) {
        at = "angle";
        RequireUsable(u.form.CmbAngle, "CmbAngle");
        u.form.CmbAngle.SetText(*s.angle);
    }
    at = "repaint";
    u.RunDrawProduct(); // the repaint after the last input
    if (s.flanges && u.form.ChkFlanges.enabled) u.form.ChkFlanges.checked = *s.flanges;
}

ReplaySteps StepsOf(const PartInputs& in) {
    ReplaySteps s;
    s.node = in.node;
    const std::string d = in.Slot("d");
    if (!d.empty()) s.d = d;
    s.d2AnswersSelection = true;
    // Clicked in panel order whatever the order of the list.
    for (const std::string& name : SlotNames()) {
        if (name == "d") continue;
        const std::string text = in.Slot(name);
        if (!text.empty()) s.clicks.emplace_back(SlotControlName(name), text);
    }
    if (!in.thickness.empty()) s.t = in.thickness;
    if (!in.knt.empty()) s.knt = in.knt;
    if (!in.angle.empty()) s.angle = in.angle;
    s.flanges = in.flanges;
    return s;
}

void Replay(HeadlessCore& core, const PartInputs& in, const std::function<void(Unit1&)>& bindMore) {
    core.Restart(bindMore);
    RunSteps(core, StepsOf(in));
}

} // namespace calc
