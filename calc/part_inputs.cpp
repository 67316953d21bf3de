// The inputs a part read from the panel.
#include "calc/part_inputs.h"

namespace calc {

namespace {

// The edit is held as a pointer to member, so one constant table serves whichever panel is passed
// in.
struct SlotRef {
    const char* name;
    const char* control;
    ui::Edit ui::ParamPanel::*edit;
};

// The order of the rows matters: SlotNames and slotValues both follow it, and PartInputs compares
// slotValues in order.
constexpr SlotRef kSlots[] = {
    {"d", "EdtD", &ui::ParamPanel::EdtD},      {"d2", "EdtD2", &ui::ParamPanel::EdtD2},
    {"L", "EdtL", &ui::ParamPanel::EdtL},      {"Nn", "EdtNn", &ui::ParamPanel::EdtNn},
    {"5", "Edt5", &ui::ParamPanel::Edt5},      {"Nv", "EdtNv", &ui::ParamPanel::EdtNv},
    {"SmY", "EdtSmY", &ui::ParamPanel::EdtSmY},
};

bool Usable(const ui::Control& c) { return c.visible && c.enabled; }

} // namespace

// A slot kept with an empty text and a slot not kept both give "".
std::string PartInputs::Slot(const std::string& name) const {
    for (const auto& [n, text] : slotValues)
        if (n == name) return text;
    return {};
}

const std::vector<std::string>& SlotNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const SlotRef& s : kSlots) v.emplace_back(s.name);
        return v;
    }();
    return names;
}

// The pointer refers into `form` and is valid only while that panel exists.
ui::Edit* SlotEdit(ui::ParamPanel& form, const std::string& name) {
    for (const SlotRef& s : kSlots)
        if (name == s.name) return &(form.*(s.edit));
    return nullptr;
}

std::string SlotControlName(const std::string& name) {
    for (const SlotRef& s : kSlots)
        if (name == s.name) return s.control;
    return {};
}

// Call this after the run, because the routine itself decides which slots are shown and enabled. A
// slot shown but disabled is left out, while thickness and coefficient are taken whatever the
// state of their controls.
PartInputs InputsRead(int node, const ui::ParamPanel& f) {
    PartInputs in;
    in.node = node;
    // A slot a user cannot enter holds what the part worked out itself: the
    // replay works it out again.
    for (const SlotRef& s : kSlots) {
        const ui::Edit& e = f.*(s.edit);
        if (Usable(e)) in.slotValues.emplace_back(s.name, e.text);
    }
    in.thickness = f.CmbThickness.text;
    in.knt = f.EdtKnt.text;
    if (Usable(f.CmbAngle)) in.angle = f.CmbAngle.text;
    return in;
}

} // namespace calc
